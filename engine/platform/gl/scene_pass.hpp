#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/platform/gl/mesh_buffers.hpp"
#include "engine/platform/gl/program.hpp"
#include "engine/platform/gl/texture_cache.hpp"
#include "engine/render/guides.hpp"
#include "engine/render/scene_draw_list.hpp"

namespace engine {
class Camera;
class Scene;
}  // namespace engine

namespace engine::gl {

// Draws a scene as one camera sees it: lit meshes, then sprites and particles, in the order of
// the scene draw list.
class ScenePass {
public:
    // Starts the programs' builds and makes the buffers; Finish must succeed before Draw.
    explicit ScenePass(TextureCache& textures);
    // Waits for the programs and reads their uniforms; false with the reason in `error`.
    bool Finish(std::string* error);

    // Clears the bound framebuffer of width x height pixels to the camera's background and draws
    // the scene, then `guides` over it; black and nothing else without a camera. Without
    // `keepAlpha` the clear is opaque.
    void Draw(const Scene* scene, const Camera* camera, int width, int height, bool keepAlpha,
              std::span<const GuideLine> guides = {});

private:
    struct QuadVertex {
        Vec3 position;
        Vec2 uv;
        Rgba color;
    };
    struct View {
        Mat4 viewProjection;
        Vec3 position, right, up;
    };
    // What both programs take once a frame.
    struct FrameUniforms {
        GLint viewProjection = -1, cameraPosition = -1, fogColor = -1, fogRange = -1;
        void Read(const Program& program);
    };
    struct LitUniforms {
        FrameUniforms frame;
        GLint model = -1, normal = -1, color = -1;
        GLint toLight = -1, lightColor = -1, sky = -1, equator = -1, ground = -1;
    };
    struct UnlitUniforms {
        FrameUniforms frame;
        GLint texture = -1;
    };
    static void SetFrameUniforms(const Program& program, const FrameUniforms& uniforms,
                                 const View& view);
    // The program and face culling the next draw needs, switched only when they differ.
    void Use(const Program& program, bool culling);
    void DrawMesh(const DrawItem& item);
    void DrawQuads(const DrawItem& item, const View& view);
    void AddSprite(const DrawItem& item, const View& view);
    void AddParticles(const DrawItem& item, const View& view);
    void AddQuad(Vec3 centre, Vec3 right, Vec3 up, Rgba color);
    void DrawLines(std::span<const GuideLine> lines);
    void DrawUnlit(GLuint texture, GLenum primitive);

    // The GL state the draws of this frame have set so far.
    struct State {
        const Program* program = nullptr;
        bool culling = false;
        GLenum frontFace = 0;
    };

    Program lit_, unlit_;
    State state_;
    LitUniforms litUniforms_;
    UnlitUniforms unlitUniforms_;
    TextureCache* textures_;
    MeshBuffers meshes_;
    VertexArray quadVao_;
    Buffer quadBuffer_;
    std::vector<DrawItem> items_;
    std::vector<QuadVertex> quads_;
};

}  // namespace engine::gl

/*
 * Draws a scene as seen by a camera: lit meshes, then or between them unlit sprites and particles
 * in the order the collected items come, and guide lines on top. Draw sets the values shared by a
 * whole frame on both programs, then walks the items, changing GL state only where the next one
 * differs. Sprites, particles and lines are built on the CPU in one shared vertex list and sent
 * through one streaming buffer. Finish must succeed first, since it looks up the uniform locations
 * that drawing uses.
 */
#include "engine/platform/gl/scene_pass.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/platform/gl/shader_sources.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/particle_effect.hpp"
#include "engine/render/render_settings.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/scene.hpp"

namespace engine::gl {

namespace {

// Particles fade out over the last quarter of their life.
constexpr float kFadeShare = 0.25f;
// Confetti pieces are strips, not squares.
constexpr float kConfettiAspect = 0.6f;

void SetColor3(GLint location, Rgba c) {
    glUniform3f(location, c.r, c.g, c.b);
}

}  // namespace

ScenePass::ScenePass(TextureCache& textures)
    : lit_(Program::Start("lit", shaders::kLitVertex, shaders::kLitFragment)),
      unlit_(Program::Start("unlit", shaders::kUnlitVertex, shaders::kUnlitFragment)),
      textures_(&textures),
      quadVao_(MakeVertexArray()),
      quadBuffer_(MakeBuffer()) {
    // The vertex array remembers the buffer and layout set here. DrawUnlit later refills the same
    // buffer, so the attribute pointers stay right.
    glBindVertexArray(quadVao_.id());
    glBindBuffer(GL_ARRAY_BUFFER, quadBuffer_.id());
    const auto stride = static_cast<GLsizei>(sizeof(QuadVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(QuadVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(QuadVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(QuadVertex, color)));
    glBindVertexArray(0);
}

bool ScenePass::Finish(std::string* error) {
    // Locations exist only once a program has linked, so both are finished before any is read.
    if (!lit_.Finish(error) || !unlit_.Finish(error)) return false;
    LitUniforms& lit = litUniforms_;
    lit.frame.Read(lit_);
    lit.model = lit_.Uniform("uModel");
    lit.normal = lit_.Uniform("uNormalMatrix");
    lit.color = lit_.Uniform("uColor");
    lit.toLight = lit_.Uniform("uToLight");
    lit.lightColor = lit_.Uniform("uLightColor");
    lit.sky = lit_.Uniform("uSky");
    lit.equator = lit_.Uniform("uEquator");
    lit.ground = lit_.Uniform("uGround");
    unlitUniforms_.frame.Read(unlit_);
    unlitUniforms_.texture = unlit_.Uniform("uTexture");
    return true;
}

void ScenePass::FrameUniforms::Read(const Program& program) {
    viewProjection = program.Uniform("uViewProjection");
    cameraPosition = program.Uniform("uCameraPosition");
    fogColor = program.Uniform("uFogColor");
    fogRange = program.Uniform("uFogRange");
}

void ScenePass::SetFrameUniforms(const Program& program, const FrameUniforms& uniforms,
                                 const View& view) {
    // glUniform calls write to the program in use, so it must be bound before the values below.
    program.Use();
    glUniformMatrix4fv(uniforms.viewProjection, 1, GL_FALSE, view.viewProjection.m.data());
    glUniform3f(uniforms.cameraPosition, view.position.x, view.position.y, view.position.z);
    const RenderSettings& settings = RenderSettings::Current();
    SetColor3(uniforms.fogColor, settings.fogColor);
    // The third component switches the fog: 1 for on, 0 for off.
    glUniform3f(uniforms.fogRange, settings.fogStartDistance, settings.fogEndDistance,
                settings.fog ? 1.0f : 0.0f);
}

void ScenePass::Draw(const Scene* scene, const Camera* camera, int width, int height,
                     bool keepAlpha, std::span<const GuideLine> guides) {
    glViewport(0, 0, width, height);
    // A clear skips the depth buffer while depth writes are off, so they are turned on first.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    Rgba clear = camera ? camera->clearColor() : Rgba::Black();
    // Unless the caller keeps alpha, the background is fully opaque whatever the camera's colour
    // says.
    glClearColor(clear.r, clear.g, clear.b, keepAlpha ? clear.a : 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Checked after the clear, so a frame without a scene or camera is blank rather than stale; it
    // also keeps a zero height out of the aspect ratio below.
    if (!scene || !camera || width <= 0 || height <= 0) return;

    const SceneNode& eye = camera->node();
    View view;
    view.position = eye.position();
    Quat rotation = eye.rotation();
    view.right = rotation * Vec3::Right();
    view.up = rotation * Vec3::Up();
    view.viewProjection = Mat4::Perspective(camera->fieldOfView, static_cast<float>(width) / height,
                                            camera->nearClip, camera->farClip) *
                          Mat4::View(view.position, rotation);

    const LitUniforms& lit = litUniforms_;
    // Uniform values stay with their program, so setting them once here serves all items of the
    // frame, however often the programs alternate.
    SetFrameUniforms(lit_, lit.frame, view);
    const RenderSettings& settings = RenderSettings::Current();
    // Settings give the direction the light travels; the shader is handed the opposite one,
    // towards the light, at unit length.
    Vec3 toLight = (-settings.lightDirection).Normalized();
    glUniform3f(lit.toLight, toLight.x, toLight.y, toLight.z);
    SetColor3(lit.lightColor, settings.lightColor);
    SetColor3(lit.sky, settings.ambientSkyColor);
    SetColor3(lit.equator, settings.ambientEquatorColor);
    SetColor3(lit.ground, settings.ambientGroundColor);
    SetFrameUniforms(unlit_, unlitUniforms_.frame, view);
    glUniform1i(unlitUniforms_.texture, 0);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Alpha has its own factors so that coverage adds up in pictures that keep it: a colour of
    // alpha 0.5 over a clear background leaves 0.5 + 0 * 0.5 = 0.5, where GL_SRC_ALPHA for both
    // would leave 0.25.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // From here each state is set only when the next item needs another: a frame draws a
    // hundred items, and in a browser each call crosses into the page's script.
    state_ = {&unlit_, false, 0};
    bool blending = false;
    CollectDrawItems(*scene, view.position, items_);
    for (const DrawItem& item : items_) {
        // Transparent items still test depth, so solid things hide them, but do not write it, so
        // they cannot hide one another.
        if (item.transparent != blending) {
            blending = item.transparent;
            if (blending) {
                glEnable(GL_BLEND);
                glDepthMask(GL_FALSE);
            } else {
                glDisable(GL_BLEND);
                glDepthMask(GL_TRUE);
            }
        }
        if (item.kind == DrawItem::Kind::Mesh)
            DrawMesh(item);
        else
            DrawQuads(item, view);
    }
    items_.clear();
    // The last item may have been transparent or a mesh, so the state is put back whatever the
    // loop ended on.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    // Over everything, so a guide inside a wall still shows.
    DrawLines(guides);
    glBindVertexArray(0);
}

// Programs are compared by address. Changes of program or culling while items are drawn must go
// through here, or `state_` stops matching GL and a needed call is skipped.
void ScenePass::Use(const Program& program, bool culling) {
    if (state_.program != &program) {
        program.Use();
        state_.program = &program;
    }
    if (state_.culling != culling) {
        if (culling)
            glEnable(GL_CULL_FACE);
        else
            glDisable(GL_CULL_FACE);
        state_.culling = culling;
    }
}

// The winding follows the sign of the placement's determinant: a scale of (-1, 1, 1) gives -1 and
// so GL_CCW. Without that, culling would remove the outer faces of mirrored meshes and show the
// inner ones.
void ScenePass::DrawMesh(const DrawItem& item) {
    Use(lit_, true);
    // Meshes wind clockwise seen from outside; a mirroring placement turns that around.
    const GLenum front = item.model.Determinant3() < 0 ? GL_CCW : GL_CW;
    if (state_.frontFace != front) {
        glFrontFace(front);
        state_.frontFace = front;
    }
    glUniformMatrix4fv(litUniforms_.model, 1, GL_FALSE, item.model.m.data());
    glUniformMatrix3fv(litUniforms_.normal, 1, GL_FALSE, item.model.NormalMatrix().data());
    glUniform4f(litUniforms_.color, item.color.r, item.color.g, item.color.b, item.color.a);
    meshes_.Draw(item.mesh);
}

void ScenePass::DrawQuads(const DrawItem& item, const View& view) {
    quads_.clear();
    // The white texture serves particles of any shape but Heart; sprites and hearts replace it
    // below.
    GLuint texture = textures_->white();
    if (item.kind == DrawItem::Kind::Sprite) {
        AddSprite(item, view);
        texture = textures_->Get(item.texture);
    } else {
        AddParticles(item, view);
        if (item.effect->shape == ParticleEffect::Shape::Heart) texture = textures_->heart();
    }
    DrawUnlit(texture, GL_TRIANGLES);
}

void ScenePass::DrawLines(std::span<const GuideLine> lines) {
    quads_.clear();
    for (const GuideLine& line : lines)
        quads_.insert(quads_.end(),
                      {{line.from, {0, 0}, line.color}, {line.to, {0, 0}, line.color}});
    DrawUnlit(textures_->white(), GL_LINES);
}

// The vertices in `quads_`, drawn unlit with `texture`.
void ScenePass::DrawUnlit(GLuint texture, GLenum primitive) {
    // Leaving here keeps an effect without live particles from touching any state.
    if (quads_.empty()) return;
    // Culling is off because sprites may be seen from behind and lines have no facing.
    Use(unlit_, false);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindVertexArray(quadVao_.id());
    glBindBuffer(GL_ARRAY_BUFFER, quadBuffer_.id());
    // Replaces the buffer's whole contents for each draw; draws already issued keep the data they
    // were given.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads_.size() * sizeof(QuadVertex)),
                 quads_.data(), GL_STREAM_DRAW);
    glDrawArrays(primitive, 0, static_cast<GLsizei>(quads_.size()));
}

void ScenePass::AddSprite(const DrawItem& item, const View& view) {
    Vec3 centre = item.model.Column(3);
    Vec3 right, up;
    // A sprite facing the camera takes its axes from the view and only the lengths from its
    // placement, so its own rotation is ignored and a mirroring scale does not flip it. With scale
    // 2 and size 3 it is 6 wide, or 3 to each side of the centre.
    if (item.faceCamera) {
        right = view.right * (item.model.Column(0).Length() * item.size.x);
        up = view.up * (item.model.Column(1).Length() * item.size.y);
    } else {
        right = item.model.Column(0) * item.size.x;
        up = item.model.Column(1) * item.size.y;
    }
    AddQuad(centre, right * 0.5f, up * 0.5f, item.color);
}

void ScenePass::AddParticles(const DrawItem& item, const View& view) {
    const ParticleEffect& effect = *item.effect;
    bool confetti = effect.shape == ParticleEffect::Shape::Confetti;
    // The lower bound prevents a division by zero when the lifetime is 0.
    float fadeTime = std::max(effect.lifetime * kFadeShare, 1e-4f);
    for (const ParticleEffect::Particle& p : effect.particles()) {
        Rgba color = p.color;
        // With a lifetime of 2 the fade takes 0.5: at age 1 the ratio is 2 and clamps to full
        // alpha, at age 1.75 it is 0.5, and at age 2 it reaches 0.
        color.a *= Clamp01((effect.lifetime - p.age) / fadeTime);
        float half = effect.size * 0.5f;
        Vec3 right = view.right * half, up = view.up * half;
        if (confetti) {
            float a = p.spin * kDegToRad, c = std::cos(a), s = std::sin(a);
            // Turns both axes within the camera's plane, so the piece spins but keeps facing the
            // viewer; at 90 degrees right becomes up and up becomes minus right. Both are computed
            // from the old axes before either is overwritten.
            Vec3 r = right * c + up * s, u = up * c - right * s;
            right = r;
            up = u * kConfettiAspect;
        }
        AddQuad(p.position, right, up, color);
    }
}

void ScenePass::AddQuad(Vec3 centre, Vec3 right, Vec3 up, Rgba color) {
    // The picture's top row is v = 0.
    QuadVertex bl{centre - right - up, {0, 1}, color}, tl{centre - right + up, {0, 0}, color},
        tr{centre + right + up, {1, 0}, color}, br{centre + right - up, {1, 1}, color};
    // `right` and `up` reach from the centre to the edges. The two triangles share the diagonal
    // from bottom left to top right, so a quad takes six vertices and needs no index buffer.
    quads_.insert(quads_.end(), {bl, tl, tr, bl, tr, br});
}

}  // namespace engine::gl

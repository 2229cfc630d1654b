#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/object/object.hpp"
#include "engine/platform/gl/gl_name.hpp"

namespace engine {
class Texture;
struct Image;
struct UiFontAtlas;
}  // namespace engine

namespace engine::gl {

// GL textures for the engine's pictures, uploaded on first use and again when they change.
class TextureCache {
public:
    TextureCache();
    // The texture for `texture`, or a white one for null.
    GLuint Get(const Texture* texture);
    // The glyph atlas as a one-channel texture (a white one while the atlas is empty).
    GLuint Atlas(const UiFontAtlas* atlas);
    // Made on first use: only the hearts of a win draw with it.
    GLuint heart();
    GLuint white() const { return white_.id(); }
    // Frees the textures of assets that no longer exist.
    void Prune();

private:
    struct Entry {
        TextureName name;
        std::uint32_t version = 0;
        std::shared_ptr<detail::Handle> owner;  // reads null once the asset is gone
    };
    std::unordered_map<std::uint64_t, Entry> byId_;
    TextureName white_, whiteAlpha_, heart_, atlas_;
    std::uint32_t atlasVersion_ = 0;
    int atlasWidth_ = 0, atlasHeight_ = 0;
};

}  // namespace engine::gl

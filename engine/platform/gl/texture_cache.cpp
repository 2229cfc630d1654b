/*
 * Maps each engine texture's id to a GL texture and uploads its pixels when the entry is new or
 * the asset's version has changed. The font atlas has a single slot of its own, checked by version
 * and size. White one-pixel textures stand in when there is no picture, so callers always get a
 * name they can bind. Uploads change the binding of the active texture unit, so callers bind the
 * returned name themselves. The constructor already makes GL calls and needs a current context.
 */
#include "engine/platform/gl/texture_cache.hpp"

#include <vector>

#include "engine/render/procedural_images.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/ui_draw_list.hpp"

namespace engine::gl {

namespace {

void Upload(GLuint name, const Image& image) {
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // GL's first row is the bottom one; images keep the top row first, so v runs downward.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, image.rgba.data());
    // The default minifying filter reads mipmaps; with only level 0 uploaded, the texture would be
    // incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void UploadAlpha(GLuint name, int width, int height, const std::uint8_t* alpha) {
    glBindTexture(GL_TEXTURE_2D, name);
    // One-byte pixels need this: under the default alignment of 4, a row 5 pixels wide would be
    // read as 8 bytes and the glyphs would shear.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, alpha);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace

TextureCache::TextureCache()
    : white_(MakeTexture()), whiteAlpha_(MakeTexture()), atlas_(MakeTexture()) {
    Upload(white_.id(), Image(1, 1, {255, 255, 255, 255}));
    const std::uint8_t full = 255;
    UploadAlpha(whiteAlpha_.id(), 1, 1, &full);
}

GLuint TextureCache::heart() {
    if (!heart_) {
        heart_ = MakeTexture();
        Upload(heart_.id(), MakeHeartImage(64));
    }
    return heart_.id();
}

GLuint TextureCache::Get(const Texture* texture) {
    if (!texture || texture->image().empty()) return white_.id();
    Entry& e = byId_[texture->id()];
    // The name is tested as well as the version, since a new entry's version of 0 could equal the
    // asset's.
    if (!e.name || e.version != texture->version()) {
        if (!e.name) e.name = MakeTexture();
        Upload(e.name.id(), texture->image());
        e.version = texture->version();
    }
    // The entry holds the handle rather than the asset, which lets Prune see that the asset is
    // gone.
    e.owner = texture->handle();
    return e.name.id();
}

GLuint TextureCache::Atlas(const UiFontAtlas* atlas) {
    // An alpha array shorter than width times height would make the upload read past its end.
    if (!atlas || atlas->width <= 0 || atlas->height <= 0 ||
        atlas->alpha.size() <
            static_cast<std::size_t>(atlas->width) * static_cast<std::size_t>(atlas->height))
        return whiteAlpha_.id();
    // The stored size starts at 0 and the width is positive here, so the first usable atlas is
    // uploaded whatever its version.
    if (atlas->version != atlasVersion_ || atlas->width != atlasWidth_ ||
        atlas->height != atlasHeight_) {
        UploadAlpha(atlas_.id(), atlas->width, atlas->height, atlas->alpha.data());
        atlasVersion_ = atlas->version;
        atlasWidth_ = atlas->width;
        atlasHeight_ = atlas->height;
    }
    return atlas_.id();
}

void TextureCache::Prune() {
    std::erase_if(byId_, [](const auto& kv) { return !kv.second.owner->target; });
}

}  // namespace engine::gl

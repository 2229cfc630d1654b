#pragma once

#include <cstdint>

#include "engine/render/image.hpp"
#include "engine/scene/shared_asset.hpp"

namespace engine {

// A picture the renderer can draw with. The renderer uploads it once and again after each
// change (`version` counts changes).
class Texture : public SharedAsset {
public:
    Texture() = default;
    explicit Texture(Image picture) : image_(std::move(picture)) {}

    const Image& image() const { return image_; }
    void SetImage(Image picture) {
        image_ = std::move(picture);
        ++version_;
    }
    std::uint32_t version() const { return version_; }

private:
    Image image_;
    std::uint32_t version_ = 0;
};

}  // namespace engine

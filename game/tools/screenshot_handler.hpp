#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/input/input.hpp"
#include "engine/object/ref.hpp"
#include "engine/render/image.hpp"
#include "engine/scene/component.hpp"
#include "engine/ui/canvas.hpp"

// A picture size in pixels.
struct Resolution {
    std::int32_t Width = 0;
    std::int32_t Height = 0;
};

// Declared beside the handler; the pictures are always PNG.
enum class PictureExtension { PNG = 0, JPG = 1, EXR = 2, TGA = 3 };

// On its key, renders the frame once per authored resolution and saves each picture as a PNG in
// a folder per size under the "screenshots" folder beside the data folder. All pictures of one
// press share the number kept under "shotIndex" in the preference store.
class ScreenshotHandler : public engine::SceneComponent {
public:
    static constexpr const char* kShotIndexKey = "shotIndex";

    bool useDateTime = false;
    bool IsTransparent = false;
    bool OpenFileDirecoty = true;
    engine::PixelFormat transp = engine::PixelFormat::ARGB32;
    engine::PixelFormat nonTransp = engine::PixelFormat::RGB24;
    engine::Key ShotKey = engine::Key::Space;
    std::vector<Resolution> Resolutions;
    // The development overlay, kept out of the pictures: they show the game as a player sees it.
    engine::Ref<engine::Canvas> developmentOverlay;

    void ResetCount() { SetShotIndex(1); }

    void OnCreated() override;
    void OnLateFrame() override;

    static constexpr engine::Operation kOperations[] = {
        engine::Offer<&ScreenshotHandler::ResetCount>("ResetCount"),
    };
    std::span<const engine::Operation> Operations() const override { return kOperations; }

private:
    int ShotIndex() const;
    void SetShotIndex(int value);
    // One picture per resolution, in order, until a size that cannot be; false at such a size.
    bool CaptureEach();
    void Capture(int width, int height);
    std::string ScreenshotName(const std::string& directory, int width, int height) const;
};

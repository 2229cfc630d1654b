/*
 * A key press hides the overlay, renders and saves the sizes in turn, puts the overlay back and
 * only then moves the stored shot number on. File names read that number while saving, so it must
 * not change until the whole set is done.
 */
#include "game/tools/screenshot_handler.hpp"

#include <ctime>
#include <limits>

#include "engine/device/folder_viewer.hpp"
#include "engine/io/files.hpp"
#include "engine/io/log.hpp"
#include "engine/io/preferences.hpp"
#include "engine/render/graphics.hpp"

namespace {

std::string ScreenshotsFolder() {
    return engine::DataFolder::path() + "/../screenshots/";
}

std::string LocalDateTime() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    // Fills the caller's own struct, unlike localtime, which returns shared storage.
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d_%H-%M-%S", &local);
    return text;
}

}  // namespace

void ScreenshotHandler::OnCreated() {
    engine::Log::Info(engine::DataFolder::path());
}

void ScreenshotHandler::OnLateFrame() {
    if (!engine::Input::GetKeyDown(ShotKey)) return;
    if (Resolutions.empty()) {
        engine::Log::Warning("no resolution found !");
        return;
    }
    engine::Canvas* overlay = developmentOverlay.get();
    // Remembered so that an overlay that was already off is not switched on afterwards.
    bool overlayShown = overlay && overlay->enabled();
    if (overlayShown) overlay->SetEnabled(false);
    bool allSizes = CaptureEach();
    if (overlayShown) overlay->SetEnabled(true);
    // A refused size leaves the number as it was, so the next press uses it again. A picture that
    // fails to render or save does not hold it back.
    if (!allSizes) return;
    int shot = ShotIndex();
    if (shot == std::numeric_limits<int>::max()) {
        // Going round would name the next pictures shot_-2147483648.
        engine::Log::Warning("The shot counter is at its largest; the next pictures replace these");
        return;
    }
    SetShotIndex(shot + 1);
}

bool ScreenshotHandler::CaptureEach() {
    for (const Resolution& r : Resolutions) {
        // A negative size is refused as a zero one is: there is no such picture to make.
        if (r.Width <= 0 || r.Height <= 0) {
            engine::Log::Warning("Resolution can't be 0 !");
            return false;
        }
        // Sizes listed before a refused one have already been saved by then.
        Capture(r.Width, r.Height);
    }
    return true;
}

int ScreenshotHandler::ShotIndex() const {
    return engine::Preferences::GetInt(kShotIndexKey, 1);
}

void ScreenshotHandler::SetShotIndex(int value) {
    engine::Preferences::SetInt(kShotIndexKey, value);
}

void ScreenshotHandler::Capture(int width, int height) {
    // IsTransparent only picks the format; whether the picture has alpha depends on that format.
    bool alpha = engine::HasAlpha(IsTransparent ? transp : nonTransp);
    std::optional<engine::Image> picture = engine::Graphics::RenderFrame(width, height, alpha);
    if (!picture) return;
    std::vector<std::uint8_t> png = engine::EncodePng(*picture, alpha);

    std::string folder =
        ScreenshotsFolder() + std::to_string(width) + "x" + std::to_string(height) + "/";
    std::string path = ScreenshotName(folder, width, height);
    std::string error;
    // The write is tried only if the folder could be made, and `error` then holds the message of
    // the step that failed.
    if (!engine::Files::CreateFolder(folder, &error) ||
        !engine::Files::WriteBytes(path, png, &error)) {
        engine::Log::Warning("Screenshot not saved: " + error);
        return;
    }
    // Runs for each saved picture and opens the common folder, not the one for its size.
    if (OpenFileDirecoty) engine::FolderViewer::Open(ScreenshotsFolder());
}

std::string ScreenshotHandler::ScreenshotName(const std::string& directory, int width,
                                              int height) const {
    // Shot 3 at 1920 by 1080 without the time is shot_3_1920x1080_.png; the last underscore stays.
    return directory + "shot_" + std::to_string(ShotIndex()) + "_" + std::to_string(width) + "x" +
           std::to_string(height) + "_" + (useDateTime ? LocalDateTime() : std::string()) + ".png";
}

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {

enum class BackendMode {
    Windowed,  // a window on the display, frames at the display's rate
    Headless,  // no display: an off-screen GL context, fixed 1/60 s frames, no waiting
};

struct WindowOptions {
    std::string title = "Castle Climb";
    int width = 720;  // the size wanted; a window is shrunk to fit the screen, keeping the shape
    int height = 1280;
};

// Every service a platform gives the game: the window and its GL ES 3.0 context, events,
// frame timing, the per-user data folder, the desktop's file viewer and the vibration motor.
class Backend {
public:
    virtual ~Backend() = default;

    enum class Opening { Going, Open, Failed };
    // Takes the next piece of opening the window (or the off-screen surface) and making its GL
    // context current, so that a browser's page gets its turn between them: Going while there is
    // more, Open once done. On failure returns Failed with a message a player can act on in
    // `error`.
    virtual Opening OpenNext(const WindowOptions& options, std::string& error) = 0;
    // Every piece at once; false with the message in `error` on failure.
    bool Open(const WindowOptions& options, std::string& error) {
        Opening opening = Opening::Going;
        while (opening == Opening::Going)
            opening = OpenNext(options, error);
        return opening == Opening::Open;
    }
    virtual BackendMode mode() const = 0;

    // Reads the events that arrived since the last call into engine::Input, and the drawable
    // size into engine::Screen.
    virtual void PumpEvents() = 0;
    // The window was closed or the process was asked to stop.
    virtual bool quitRequested() const = 0;
    // Focus lost or minimised (or the GL context lost): no game time should pass until this
    // reads false again.
    virtual bool suspended() const = 0;
    // Sleeps until an event arrives or a short while passes.
    virtual void WaitForEvents() = 0;
    // The real time, in seconds, that the next frame steps by.
    virtual float NextFrameTime() = 0;
    // Shows the frame drawn into the window's framebuffer.
    virtual void Present() = 0;
    virtual int drawableWidth() const = 0;
    virtual int drawableHeight() const = 0;

    // The per-user folder for the game's files; empty with the reason in `error` when the
    // platform has none.
    virtual std::string UserDataFolder(std::string& error) const = 0;

    // Shows `folder` in the desktop's file viewer, once per run for each folder. A headless run
    // opens nothing.
    virtual void OpenFolder(const std::string& folder) = 0;

    // Whether the Escape key ends the run: on a desktop it closes the game; a browser tab is
    // closed by the browser.
    virtual bool escapeQuits() const { return true; }

    // Counts the times the GL context came back after the platform took it away (a browser's
    // WebGL after backgrounding or a GPU reset): every GL resource made before is gone.
    virtual std::uint64_t graphicsRestorations() const { return 0; }
    // Whether the GL context is gone now, until the platform gives it back.
    virtual bool graphicsLost() const { return false; }

    // Calls `open` (which opens the sound device) once sound may start: at once, or in a
    // browser in the player's first touch, click or key, which is when a page may begin sound;
    // opening it there also keeps its cost out of the start.
    virtual void WhenSoundMayStart(std::function<void()> open) { open(); }

    // Runs `work`, which the first frame does not need: at once, or in a browser on a frame after
    // the first, so that the start's steps hold only what it needs.
    virtual void AfterFirstFrame(std::function<void()> work) { work(); }

    // The device's vibration motor (a phone's), where the platform reaches one; a device with one
    // is a phone.
    virtual bool hasVibrationMotor() const { return false; }
    virtual void Vibrate(int /*milliseconds*/) {}
    // Whether the system asks apps for less motion, where the platform tells.
    virtual bool prefersReducedMotion() const { return false; }
};

std::unique_ptr<Backend> MakeSdlBackend(BackendMode mode);

// Whether the files kept between runs are back in the data folder. A browser brings them from
// its storage while the start goes on; until they are in, nothing may read or write the folder.
bool StoredFilesLoaded();

}  // namespace engine

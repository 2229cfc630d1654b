#include <SDL.h>

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>
#endif

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>

#include "engine/device/screen.hpp"
#include "engine/io/log.hpp"
#include "engine/platform/backend.hpp"
#include "engine/platform/gl/gl.hpp"
#include "engine/platform/sdl_input.hpp"

#if defined(__EMSCRIPTEN__)
#include "engine/platform/browser/browser_device.hpp"
#include "engine/platform/browser/browser_files.hpp"
#include "engine/platform/browser/browser_page.hpp"
#endif

namespace engine {

namespace {

constexpr float kHeadlessFrameTime = 1.0f / 60.0f;
// Room left on the screen for the window's frame and the desktop's panels.
constexpr float kScreenShareWide = 0.95f;
constexpr float kScreenShareTall = 0.90f;
// The folders SDL's preference path is made of: <user data>/CastleClimb/CastleClimb. The outer
// folder also holds what the game keeps beside its data folder (screenshots).
constexpr const char* kOrganisation = "CastleClimb";
constexpr const char* kApplication = "CastleClimb";

// On Linux a desktop session names its display in the environment. Without one, SDL's probes
// would print library noise before falling back to its off-screen stand-in.
bool NoDisplayInEnvironment() {
#if defined(__linux__)
    auto unset = [](const char* name) {
        const char* value = SDL_getenv(name);
        return !value || !*value;
    };
    return unset("SDL_VIDEODRIVER") && unset("DISPLAY") && unset("WAYLAND_DISPLAY");
#else
    return false;
#endif
}

bool IsDisplayDriver(const char* driver) {
    return driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

// A file URL for `path`, made absolute; every byte but the unreserved ones and '/' is
// percent-encoded, so the viewer gets the path exactly as it is.
std::string FileUrl(const std::string& path) {
    std::error_code ec;
    std::string absolute = std::filesystem::absolute(path, ec).lexically_normal().string();
    if (ec) absolute = path;
    std::string url = "file://";
    for (unsigned char c : absolute) {
        if (std::isalnum(c) || std::strchr("-._~/", c)) {
            url += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            url += escaped;
        }
    }
    return url;
}

// The GL driver keeps allocations for the life of the process, reachable from its own globals.
// SDL unloads it on quitting, after which the leak checker of sanitizer builds reports them as
// lost. Keeping every library loaded now mapped until the process ends keeps them reachable.
void KeepDriverLoaded() {
#if defined(__SANITIZE_ADDRESS__)
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) -> int {
            if (info->dlpi_name && *info->dlpi_name)
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
#endif
}

class SdlBackend final : public Backend {
public:
    explicit SdlBackend(BackendMode mode) : mode_(mode) {}
    ~SdlBackend() override;

    Opening OpenNext(const WindowOptions& options, std::string& error) override;
    BackendMode mode() const override { return mode_; }
    void PumpEvents() override;
    bool quitRequested() const override { return quit_; }
    bool suspended() const override { return !focused_ || minimised_ || hidden_ || held_; }
    void WaitForEvents() override;
    float NextFrameTime() override;
    void Present() override;
    int drawableWidth() const override { return drawableWidth_; }
    int drawableHeight() const override { return drawableHeight_; }
    std::string UserDataFolder(std::string& error) const override;
    void OpenFolder(const std::string& folder) override;
#if defined(__EMSCRIPTEN__)
    bool escapeQuits() const override {
        return false;
    }
    bool hasVibrationMotor() const override {
        return browser::HasVibrationMotor();
    }
    void Vibrate(int milliseconds) override {
        browser::Vibrate(milliseconds);
    }
    std::uint64_t graphicsRestorations() const override {
        return browser::GraphicsContextRestorations();
    }
    bool graphicsLost() const override {
        return browser::GraphicsContextLost();
    }
    void WhenSoundMayStart(std::function<void()> open) override {
        browser::WhenPlayerActs(std::move(open));
    }
    bool prefersReducedMotion() const override {
        return browser::PrefersReducedMotion();
    }
    void AfterFirstFrame(std::function<void()> work) override {
        browser::AfterFirstFrame(std::move(work));
    }
#endif

private:
    bool headless() const {
        return mode_ == BackendMode::Headless;
    }
    // The pieces of opening, in their order.
    bool StartVideo(std::string& error);
    bool MakeWindow(const WindowOptions& options, std::string& error);
    bool MakeContext(std::string& error);
    void FitToScreen(int& width, int& height) const;
    void ReadSizes();
    void OnWindowEvent(const SDL_WindowEvent& e);

    BackendMode mode_;
    bool videoStarted_ = false;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    SdlInput input_;
    SdlInput::Sizes sizes_{};
    int drawableWidth_ = 0, drawableHeight_ = 0;
    bool quit_ = false;
    bool focused_ = true;  // assumed until the window manager says otherwise
    bool minimised_ = false;
    bool hidden_ = false;    // a browser tab out of sight
    bool held_ = false;      // a browser's GL context lost, or its page covering the game
    bool wentAway_ = false;  // suspended at some point of the events being read
    Uint64 lastFrame_ = 0;
    std::set<std::string> openedFolders_;
};

SdlBackend::~SdlBackend() {
#if defined(__EMSCRIPTEN__)
    browser::WhenPlayerActs({});
#endif
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Quit();
}

Backend::Opening SdlBackend::OpenNext(const WindowOptions& options, std::string& error) {
    const bool ok = !videoStarted_ ? StartVideo(error)
                    : !window_     ? MakeWindow(options, error)
                                   : MakeContext(error);
    if (!ok) return Opening::Failed;
    return context_ ? Opening::Open : Opening::Going;
}

bool SdlBackend::StartVideo(std::string& error) {
    const std::string noDisplay = "no display found; run with --headless to play without a window";
    if (!headless() && NoDisplayInEnvironment()) {
        error = noDisplay;
        return false;
    }
    if (headless()) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // Fingers are handled as touches here; SDL's mouse copies of them would count twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = headless()
                    ? std::string("cannot start the off-screen video driver: ") + SDL_GetError()
                    : std::string("no display found (") + SDL_GetError() +
                          "); run with --headless to play without a window";
        return false;
    }
    videoStarted_ = true;
    if (!headless() && !IsDisplayDriver(SDL_GetCurrentVideoDriver())) {
        error = noDisplay;
        return false;
    }

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    return true;
}

bool SdlBackend::MakeWindow(const WindowOptions& options, std::string& error) {
    int width = options.width, height = options.height;
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (!headless()) {
        FitToScreen(width, height);
        flags |= SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    }
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window_) {
        error = std::string("cannot open the window: ") + SDL_GetError();
        return false;
    }
    return true;
}

bool SdlBackend::MakeContext(std::string& error) {
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = std::string("cannot create an OpenGL ES 3.0 context: ") + SDL_GetError();
        return false;
    }
    KeepDriverLoaded();
#if defined(__EMSCRIPTEN__)
    browser::WatchGraphicsContext();
#endif
    // Windowed frames wait for the display; headless ones run as fast as they can.
    if (headless() || SDL_GL_SetSwapInterval(1) != 0) SDL_GL_SetSwapInterval(0);
    ReadSizes();
    lastFrame_ = SDL_GetPerformanceCounter();
    return true;
}

void SdlBackend::FitToScreen(int& width, int& height) const {
    SDL_Rect usable;
    int display = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0) return;
    float scale = std::min({1.0f, usable.w * kScreenShareWide / static_cast<float>(width),
                            usable.h * kScreenShareTall / static_cast<float>(height)});
    width = std::max(1, static_cast<int>(std::lround(width * scale)));
    height = std::max(1, static_cast<int>(std::lround(height * scale)));
}

void SdlBackend::ReadSizes() {
    SDL_GetWindowSize(window_, &sizes_.windowWidth, &sizes_.windowHeight);
    SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
    sizes_.drawableWidth = drawableWidth_;
    sizes_.drawableHeight = drawableHeight_;
    Screen::SetSize(drawableWidth_, drawableHeight_);
}

void SdlBackend::OnWindowEvent(const SDL_WindowEvent& e) {
    if (e.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
    // A headless run has no one to look away: its time always runs.
    if (headless()) return;
    switch (e.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            focused_ = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            focused_ = true;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            minimised_ = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            minimised_ = false;
            break;
        case SDL_WINDOWEVENT_HIDDEN:
            hidden_ = true;
            break;
        case SDL_WINDOWEVENT_SHOWN:
            hidden_ = false;
            break;
        default:
            break;
    }
    wentAway_ = wentAway_ || suspended();
}

void SdlBackend::PumpEvents() {
    wentAway_ = suspended();
#if defined(__EMSCRIPTEN__)
    // Read once a frame, after the state the frame began with, so a return is seen as one.
    held_ = browser::GraphicsContextLost() || browser::PageHoldsGame();
    wentAway_ = wentAway_ || held_;
#endif
    input_.BeginFrame();
    ReadSizes();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT)
            quit_ = true;
        else if (e.type == SDL_WINDOWEVENT)
            OnWindowEvent(e.window);
        else
            input_.Handle(e, sizes_);
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            ReadSizes();
    }
    input_.EndFrame();
    // The time spent away is not game time, even when the return came in the same events.
    if (wentAway_ && !suspended()) lastFrame_ = SDL_GetPerformanceCounter();
}

void SdlBackend::WaitForEvents() {
    // A browser's page must not block: its main loop simply calls again.
#if !defined(__EMSCRIPTEN__)
    SDL_WaitEventTimeout(nullptr, 100);
#endif
}

float SdlBackend::NextFrameTime() {
    if (headless()) return kHeadlessFrameTime;
    Uint64 now = SDL_GetPerformanceCounter();
    auto seconds = static_cast<float>(static_cast<double>(now - lastFrame_) /
                                      static_cast<double>(SDL_GetPerformanceFrequency()));
    lastFrame_ = now;
    return seconds;
}

void SdlBackend::Present() {
    if (!headless()) {
        SDL_GL_SwapWindow(window_);
#if defined(__EMSCRIPTEN__)
        browser::ReportFrameShown();
#endif
        return;
    }
    // Nothing shows an off-screen frame, so nothing would ever wait for it: without this the
    // driver queues unfinished frames without bound on a machine with few cores.
    glFinish();
}

std::string SdlBackend::UserDataFolder(std::string& error) const {
    char* path = SDL_GetPrefPath(kOrganisation, kApplication);
    if (!path) {
        error = SDL_GetError();
        return {};
    }
    std::string folder = path;
    SDL_free(path);
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

void SdlBackend::OpenFolder(const std::string& folder) {
    if (headless() || !openedFolders_.insert(folder).second) return;
    if (SDL_OpenURL(FileUrl(folder).c_str()) != 0)
        Log::Warning("cannot open the folder " + folder + ": " + SDL_GetError());
}

}  // namespace

std::unique_ptr<Backend> MakeSdlBackend(BackendMode mode) {
    return std::make_unique<SdlBackend>(mode);
}

bool StoredFilesLoaded() {
#if defined(__EMSCRIPTEN__)
    return browser::StoredFilesLoaded();
#else
    return true;
#endif
}

}  // namespace engine

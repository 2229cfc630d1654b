#pragma once

#include <functional>
#include <string>

namespace engine {

// Shows a folder in the system's file viewer. The backend installs the viewer of its platform;
// without one (headless runs, tests, devices with no file viewer) a request does nothing.
class FolderViewer {
public:
    using Opener = std::function<void(const std::string& folder)>;

    static void SetOpener(Opener opener) { opener_ = std::move(opener); }
    static void Open(const std::string& folder) {
        if (opener_) opener_(folder);
    }
    static void Reset() { opener_ = {}; }

private:
    static inline Opener opener_;
};

}  // namespace engine

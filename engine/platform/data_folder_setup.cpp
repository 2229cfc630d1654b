/*
 * Chooses where saves go and proves the place writable by creating the folder, then writing and
 * deleting a probe file in it.
 */
#include "engine/platform/data_folder_setup.hpp"

#include "engine/io/files.hpp"
#include "engine/io/log.hpp"

namespace engine {

namespace {
// Below a file, so no folder can be made there, whoever runs the game.
constexpr const char* kNowhere = "/dev/null/castle-climb";
constexpr const char* kProbeName = ".write-test";
}  // namespace

bool SetUpDataFolder(const std::string& path, const std::string& reasonIfEmpty) {
    if (path.empty()) {
        DataFolder::Set(kNowhere);
        Log::Warning("Data folder: none available (" + reasonIfEmpty +
                     "); the game runs on without saving");
        return false;
    }
    // Set before the check because the probe's path comes from DataFolder; it stays set when the
    // check fails.
    DataFolder::Set(path);
    std::string error;
    std::string probe = DataFolder::File(kProbeName);
    // The steps stop at the first failure, so `error` tells of that step.
    bool usable = Files::CreateFolder(path, &error) && Files::WriteText(probe, "", &error) &&
                  Files::Delete(probe, &error);
    if (!usable) {
        Log::Warning("Data folder '" + path + "' cannot be used (" + error +
                     "); the game runs on without saving");
        return false;
    }
    Log::Info("Data folder: " + path);
    return true;
}

}  // namespace engine

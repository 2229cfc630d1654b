#include "engine/io/data_folder_setup.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "engine/io/files.hpp"
#include "engine/io/folder_lock.hpp"
#include "engine/io/log.hpp"

namespace engine {

namespace {
// Below a file, so no folder can be made there, whoever runs the game.
constexpr const char* kNowhere = "/dev/null/castle-climb";

// Held for the rest of the process, so no other game writes the same files meanwhile.
std::optional<FolderLock>& HeldFolder() {
    static std::optional<FolderLock> lock;
    return lock;
}

bool RunWithoutSaving(const std::string& why) {
    DataFolder::Set(kNowhere);
    Log::Warning(why + "; the game runs on without saving");
    return false;
}
}  // namespace

bool SetUpDataFolder(const std::string& path, const std::string& reasonIfEmpty) {
    HeldFolder().reset();
    if (path.empty())
        return RunWithoutSaving("Data folder: none available (" + reasonIfEmpty + ")");
    std::string error;
    if (!Files::CreateFolder(path, &error))
        return RunWithoutSaving("Data folder '" + path + "' cannot be used (" + error + ")");
    switch (FolderLock::Take(path, HeldFolder(), &error)) {
        case FolderLock::Outcome::Taken:
            break;
        case FolderLock::Outcome::InUse:
            // The player's progress is still theirs to play: read it, and write nothing there.
            DataFolder::SetReadOnly(path);
            Log::Warning("Data folder '" + path +
                         "' is in use by another game; this window reads its progress and keeps "
                         "none of it");
            return false;
        case FolderLock::Outcome::Failed:
            return RunWithoutSaving("Data folder '" + path + "' cannot be used (" + error + ")");
    }
    DataFolder::Set(path);
    // Asked of the system rather than tried, so a start that changes nothing writes nothing.
    if (::faccessat(AT_FDCWD, path.c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
        const std::string reason = std::strerror(errno);
        HeldFolder().reset();
        return RunWithoutSaving("Data folder '" + path + "' cannot be used (" + reason + ")");
    }
    Log::Info("Data folder: " + path);
    return true;
}

void TidyDataFolder() {
    // Whatever a killed write left is nobody's now that the folder is this process's.
    if (HeldFolder()) Files::RemoveStaleTemporaries(DataFolder::path());
}

}  // namespace engine

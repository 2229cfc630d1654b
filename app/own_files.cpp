/*
 * Compares the places where writes would land, not the spelling of the paths. The output path and
 * each of the game's own files go through the same resolution, and the first match becomes the
 * error text.
 */
#include "app/own_files.hpp"

#include <filesystem>

#include "engine/io/files.hpp"
#include "engine/io/preferences.hpp"
#include "game/save/save_load.hpp"

namespace {

namespace fs = std::filesystem;

// Where a write to `path` lands, with every link and ".." on the way resolved.
fs::path Landing(const std::string& path) {
    std::string target = engine::Files::WriteTarget(path).value_or(path);
    std::error_code ec;
    // The weak form accepts a path whose last parts do not exist yet, so an output still to be
    // created can be compared too.
    fs::path resolved = fs::weakly_canonical(fs::absolute(target, ec), ec);
    // If resolving fails, the path is only tidied as text.
    return ec ? fs::path(target).lexically_normal() : resolved;
}

}  // namespace

std::optional<std::string> OwnFileFault(std::string_view flag, const std::string& output,
                                        const std::string& dataFolder) {
    const std::string save = SaveLoad::fileName + ".json";
    fs::path landing = Landing(output);
    for (const std::string& name :
         {save, save + SaveLoad::kKeptSuffix, std::string(engine::Preferences::kFileName)})
        if (landing == Landing((fs::path(dataFolder) / name).string()))
            return std::string(flag) + " " + output + " is the game's own " + name + " in " +
                   dataFolder + "; name another file";
    return std::nullopt;
}

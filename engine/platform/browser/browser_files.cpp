/*
 * Asks the page to store files only when the change count differs from the last one handled.
 */
#include "engine/platform/browser/browser_files.hpp"

#include <emscripten.h>

#include <cstdint>

#include "engine/io/files.hpp"

namespace engine::browser {

namespace {
std::uint64_t stored = 0;
}  // namespace

void StoreChangedFiles() {
    if (Files::changes() == stored) return;
    stored = Files::changes();
    EM_ASM({
        if (Module.storeFiles) Module.storeFiles();
    });
}

bool StoredFilesLoaded() {
    // An unset flag is undefined, which does not equal false, so it counts as loaded.
    return EM_ASM_INT({ return Module.storedFilesLoaded == false ? 0 : 1; }) != 0;
}

}  // namespace engine::browser

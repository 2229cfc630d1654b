#pragma once

namespace engine::browser {

// The data folder lives in memory and is kept in the browser's IndexedDB: the page
// (web/site/index.html) loads it before main and copies it back when asked. This asks once after
// each frame in which a file changed, so the writes of one frame go in one copy.
void StoreChangedFiles();

}  // namespace engine::browser

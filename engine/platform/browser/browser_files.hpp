#pragma once

namespace engine::browser {

// The data folder lives in memory and is kept in the browser's IndexedDB: the page
// (web/site/index.html) loads it while the game starts and copies it back when asked. This asks
// once after each frame in which a file changed, so the writes of one frame go in one copy.
void StoreChangedFiles();

// Whether the page has loaded the stored files, or has none to load (no storage, or it failed).
bool StoredFilesLoaded();

}  // namespace engine::browser

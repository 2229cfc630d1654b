#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/save/save_load.hpp"

// The save file's texts exactly as nlohmann's dump(4) lays them out (the digest depends on every
// byte), written into the caller's buffer so a save in play allocates nothing once the buffer
// has grown. A key or text that is no valid UTF-8 cannot be written: the writers return false.
namespace save_document {

// The entry list on its own, the text the digest covers; `indent` spaces start each line after
// the first, as the list stands inside the document.
bool AppendEntryList(std::string& out, const std::vector<SaveLoad::DictionaryParsing>& entries,
                     int indent = 0);
// The whole file: the digest, then the entry list.
bool AppendDocument(std::string& out, std::string_view digest,
                    const std::vector<SaveLoad::DictionaryParsing>& entries);

}  // namespace save_document

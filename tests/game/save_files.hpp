#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/io/file_writer.hpp"
#include "engine/io/files.hpp"
#include "engine/io/json.hpp"
#include "engine/io/sha256.hpp"
#include "engine/math/vec.hpp"
#include "game/save/save_load.hpp"

// The save file as the save tests read and write it by hand.
namespace save_files {

using engine::Files;
using engine::Json;
using engine::Vec3;

inline const SaveKeys::Keys<Vec3> kOffset{"Follow_defaultOffset", Vec3::Zero()};

// The file once the saves asked for so far are written.
inline std::string FileText() {
    engine::FileWriter::Wait();
    return Files::ReadText(SaveLoad::GetPath()).value();
}

inline std::vector<std::pair<std::string, std::string>> FileEntries() {
    std::vector<std::pair<std::string, std::string>> entries;
    Json document = Json::parse(FileText());
    for (const Json& e : document["_savedData"])
        entries.emplace_back(e["_key"], e["_value"]);
    return entries;
}

// Writes a save file by hand, with the digest a correct writer would give it.
inline void WriteSaveFile(const std::vector<std::pair<std::string, std::string>>& entries) {
    Json list = Json::array();
    for (const auto& [key, value] : entries)
        list.push_back({{"_key", key}, {"_value", value}});
    Json document = {{"hashValue", engine::Sha256Hex(list.dump(4))}, {"_savedData", list}};
    ASSERT_TRUE(Files::WriteText(SaveLoad::GetPath(), document.dump(4)));
}

// The save store as the next process finds it.
inline void NewProcess() {
    SaveLoad::Reset();
}

}  // namespace save_files

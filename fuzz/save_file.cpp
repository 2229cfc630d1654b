// The save-file loader. The first input byte picks a mode: odd gives the document the digest a
// correct writer would, so the entries are read instead of being reset at the digest check.
//
// Oracle: a file that loads is unchanged by the load and, written back, loads the same entries
// in the same order; a file that does not load is kept byte for byte as .corrupt and replaced by
// an empty file that loads; a well-formed document with a correct digest always loads.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "engine/io/files.hpp"
#include "engine/io/json.hpp"
#include "engine/io/log.hpp"
#include "engine/io/sha256.hpp"
#include "engine/math/vec.hpp"
#include "fuzz/fuzz_folder.hpp"
#include "game/save/save_load.hpp"

namespace {

using engine::Json;
using Entries = std::vector<std::pair<std::string, std::string>>;

void Check(bool holds) {
    if (!holds) std::abort();
}

// The entries of a document shaped as the store writes it, or nothing.
std::optional<Entries> WellFormedEntries(const Json& document) {
    if (!document.is_object()) return std::nullopt;
    Entries entries;
    auto list = document.find("_savedData");
    if (list == document.end()) return entries;
    if (!list->is_array()) return std::nullopt;
    std::set<std::string> keys;
    for (const Json& element : *list) {
        if (!element.is_object()) return std::nullopt;
        auto key = element.find("_key"), value = element.find("_value");
        if (key == element.end() || value == element.end() || !key->is_string() ||
            !value->is_string() || !keys.insert(key->get<std::string>()).second)
            return std::nullopt;
        entries.emplace_back(key->get<std::string>(), value->get<std::string>());
    }
    return entries;
}

// The input with a correct digest, when it is a document with a readable entry list.
std::string WithCorrectDigest(const std::string& text, bool& wellFormed) {
    Json document = Json::parse(text, nullptr, false);
    std::optional<Entries> entries = WellFormedEntries(document);
    wellFormed = entries.has_value();
    if (!entries) return text;
    Json list = Json::array();
    for (const auto& [key, value] : *entries)
        list.push_back({{"_key", key}, {"_value", value}});
    document["hashValue"] = engine::Sha256Hex(list.dump(4));
    return document.dump(4);
}

Entries StoreEntries() {
    return Entries(SaveLoad::_dictionary.begin(), SaveLoad::_dictionary.end());
}

bool TamperingLogged() {
    const std::vector<engine::LogLine>& lines = engine::Log::Captured();
    return std::any_of(lines.begin(), lines.end(), [](const engine::LogLine& line) {
        return line.text.starts_with("File tampering");
    });
}

// A new process's first fetch; returns whether the load reset the store.
bool LoadAsANewProcess() {
    engine::Log::ClearCaptured();
    SaveLoad::Reset();
    // Every typed read of the stored texts, as the game makes them.
    SaveLoad::Fetch(SaveKeys::_level);
    SaveLoad::Fetch(SaveKeys::Keys<engine::Vec3>{"Follow_defaultOffset", engine::Vec3::Zero()});
    SaveLoad::Fetch(SaveKeys::Keys<float>{"Volume", 1});
    return TamperingLogged();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::DataFolder::Set(fuzz_support::FuzzFolder());
    engine::Log::StartCapture();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    bool correctDigest = data[0] & 1;
    std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    bool wellFormed = false;
    if (correctDigest) text = WithCorrectDigest(text, wellFormed);

    const std::string path = SaveLoad::GetPath();
    engine::Files::Delete(path + ".corrupt");
    Check(engine::Files::WriteText(path, text));
    bool reset = LoadAsANewProcess();
    if (correctDigest && wellFormed) Check(!reset);

    if (reset) {
        Check(engine::Files::ReadText(path + ".corrupt").value_or("") == text);
        Check(StoreEntries().empty());
        Check(!LoadAsANewProcess());
        Check(StoreEntries().empty());
        return 0;
    }
    Check(engine::Files::ReadText(path).value_or("") == text);
    Entries loaded = StoreEntries();
    SaveLoad::SaveProgress();
    Check(!LoadAsANewProcess());
    Check(StoreEntries() == loaded);
    return 0;
}

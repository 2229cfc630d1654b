#include "game/save/save_load.hpp"

#include <set>

#include "engine/io/files.hpp"
#include "engine/io/json.hpp"
#include "engine/io/log.hpp"
#include "engine/io/sha256.hpp"

namespace {

using engine::Json;

Json ListToJson(const std::vector<SaveLoad::DictionaryParsing>& list) {
    Json array = Json::array();
    for (const auto& entry : list)
        array.push_back({{"_key", entry._key}, {"_value", entry._value}});
    return array;
}

// The digest covers the entry list serialised on its own, so the file's layout does not count.
std::string DigestText(const Json& list) {
    return list.dump(4);
}

// The document in `text`, or nothing when it is no save document or lists a key twice.
std::optional<SaveLoad::SavedInformation> ParseSavedInformation(const std::string& text) {
    Json document = Json::parse(text, nullptr, false);
    if (!document.is_object()) return std::nullopt;
    SaveLoad::SavedInformation information;
    if (auto hash = document.find("hashValue"); hash != document.end() && !hash->is_null()) {
        if (!hash->is_string()) return std::nullopt;
        information.hashValue = hash->get<std::string>();
    }
    auto list = document.find("_savedData");
    if (list == document.end()) return information;
    if (!list->is_array()) return std::nullopt;
    std::set<std::string> keys;
    for (const Json& element : *list) {
        if (!element.is_object()) return std::nullopt;
        auto key = element.find("_key");
        auto value = element.find("_value");
        if (key == element.end() || !key->is_string() || value == element.end() ||
            !value->is_string())
            return std::nullopt;
        if (!keys.insert(key->get<std::string>()).second) return std::nullopt;
        information._savedData.emplace_back(key->get<std::string>(), value->get<std::string>());
    }
    return information;
}

}  // namespace

std::string SaveLoad::GetPath() {
    return engine::DataFolder::File(fileName + ".json");
}

std::string SaveLoad::HashGenerator(const std::string& saveContent) {
    return engine::Sha256Hex(saveContent);
}

void SaveLoad::DictionaryToList() {
    _savedInformation._savedData.clear();
    for (const auto& [key, value] : _dictionary)
        _savedInformation._savedData.emplace_back(key, value);
}

void SaveLoad::ListToDictionary() {
    _dictionary.Clear();
    for (const auto& entry : _savedInformation._savedData)
        _dictionary.Set(entry._key, entry._value);
}

std::string SaveLoad::SavedJSON() {
    DictionaryToList();
    Json list = ListToJson(_savedInformation._savedData);
    _savedInformation.hashValue = HashGenerator(DigestText(list));
    Json document = {{"hashValue", *_savedInformation.hashValue}, {"_savedData", std::move(list)}};
    return document.dump(4);
}

void SaveLoad::SaveProgress() {
    WriteProgress();
}

bool SaveLoad::WriteProgress() {
    if (keepUnreadFile) {
        engine::Log::Warning("Save: progress not written: " + GetPath() +
                             " could not be read and is left as it was");
        return false;
    }
    std::string error;
    if (!engine::Files::WriteText(GetPath(), SavedJSON(), &error)) {
        engine::Log::Warning("Save: progress not written: " + error);
        return false;
    }
    return true;
}

void SaveLoad::DeleteProgress() {
    std::string path = GetPath();
    std::string error;
    // Whatever stands there goes, a pipe or a link too: saving must be able to replace it.
    if (!engine::Files::Delete(path, &error))
        engine::Log::Warning("Save: saved progress not deleted: " + error);
    else
        keepUnreadFile = false;  // the unreadable file is gone: saving may replace it now
    _dictionary.Clear();
}

void SaveLoad::LoadProgress() {
    std::string path = GetPath();
    if (engine::Files::Exists(path)) {
        std::string error;
        std::optional<std::string> text = engine::Files::ReadText(path, &error);
        if (!text) {
            // The progress in it may be readable later: this run plays on without saving.
            engine::Log::Warning("Save: saved progress not read, starting empty: " + error);
            keepUnreadFile = true;
        } else {
            std::optional<SavedInformation> read = ParseSavedInformation(*text);
            if (read) _savedInformation = std::move(*read);
            bool verified =
                read && _savedInformation.hashValue ==
                            HashGenerator(DigestText(ListToJson(_savedInformation._savedData)));
            if (verified)
                engine::Log::Info("Game Load Successful: " + path);
            else
                ResetDamaged(path, *text);
        }
    } else if (WriteProgress()) {
        engine::Log::Info("New Game Creation Successful: " + path);
    }
    ListToDictionary();
    isProgressLoaded = true;
}

void SaveLoad::ResetDamaged(const std::string& path, const std::string& text) {
    // One flipped bit must not lose the progress for good: the damaged text is kept first.
    std::string kept = path + ".corrupt";
    std::string error;
    if (!engine::Files::WriteText(kept, text, &error)) {
        engine::Log::Warning("Save: the damaged save file could not be kept (" + error +
                             "); it is left as it was and this run plays on without saving");
        _savedInformation = SavedInformation();
        keepUnreadFile = true;
        return;
    }
    // Replaced in place rather than deleted first, so a linked save file keeps its link.
    _dictionary.Clear();
    SaveProgress();
    engine::Log::Info("File tampering detected. Resetting Progress");
    engine::Log::Info("Game Load Successful: " + path);
    engine::Log::Info("Save: the damaged save file was kept as " + kept);
}

void SaveLoad::WarnUnreadable(const std::string& key) {
    engine::Log::Warning("Save: the value stored under \"" + key +
                         "\" is unreadable; using its default");
}

void SaveLoad::Reset() {
    _dictionary.Clear();
    _savedInformation = SavedInformation();
    fileName = "SaveData";
    isProgressLoaded = false;
    keepUnreadFile = false;
}

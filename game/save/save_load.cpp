#include "game/save/save_load.hpp"

#include <set>

#include "engine/io/file_writer.hpp"
#include "engine/io/files.hpp"
#include "engine/io/json.hpp"
#include "engine/io/log.hpp"
#include "engine/io/sha256.hpp"
#include "game/save/save_document.hpp"

namespace {

using engine::Json;

constexpr std::string_view kNotWritten = "Save: progress not written: ";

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
    std::string path;
    engine::DataFolder::AppendFile(path, fileName);
    return path + ".json";
}

std::string SaveLoad::HashGenerator(const std::string& saveContent) {
    return engine::Sha256Hex(saveContent);
}

void SaveLoad::DictionaryToList() {
    // Entries are assigned in place, so their texts keep the room they had.
    auto& list = _savedInformation._savedData;
    if (list.size() > _dictionary.size()) list.erase(list.begin() + _dictionary.size(), list.end());
    std::size_t i = 0;
    for (const auto& [key, value] : _dictionary) {
        if (i < list.size()) {
            list[i]._key.assign(key);
            list[i]._value.assign(value);
        } else {
            list.emplace_back(key, value);
        }
        ++i;
    }
}

void SaveLoad::ListToDictionary() {
    _dictionary.Clear();
    for (const auto& entry : _savedInformation._savedData)
        _dictionary.Set(entry._key, entry._value);
}

bool SaveLoad::SavedJSON() {
    DictionaryToList();
    // The digest covers the entry list serialised on its own, so the file's layout does not count.
    listText_.clear();
    if (!save_document::AppendEntryList(listText_, _savedInformation._savedData)) return false;
    if (!_savedInformation.hashValue) _savedInformation.hashValue.emplace();
    engine::Sha256Hex(listText_, *_savedInformation.hashValue);
    documentText_.clear();
    return save_document::AppendDocument(documentText_, *_savedInformation.hashValue,
                                         _savedInformation._savedData);
}

const std::string& SaveLoad::KeptPath() {
    path_.clear();
    engine::DataFolder::AppendFile(path_, fileName);
    path_ += ".json";
    return path_;
}

void SaveLoad::KeepRoom() {
    if (!isProgressLoaded) return;
    const std::size_t entries = _dictionary.size() + kRoomEntries;
    _dictionary.Reserve(entries);
    _savedInformation._savedData.reserve(entries);
    // The document as it stands tells how long the texts are; a loaded store has not built it.
    if (documentText_.empty()) SavedJSON();
    const std::size_t bytes = documentText_.size() + kRoomEntries * kRoomEntryBytes;
    listText_.reserve(bytes);
    documentText_.reserve(bytes);
    if (!engine::DataFolder::readOnly()) engine::FileWriter::KeepRoom(KeptPath(), bytes);
}

void SaveLoad::SaveProgress() {
    WriteProgress(false);
}

bool SaveLoad::WriteProgress(bool now) {
    // Another game holds the folder: its file is that game's to write.
    if (engine::DataFolder::readOnly()) return false;
    if (keepUnreadFile) {
        engine::Log::Warning(std::string(kNotWritten) + GetPath() +
                             " could not be read and is left as it was");
        return false;
    }
    if (!SavedJSON()) {
        engine::Log::Warning(std::string(kNotWritten) + "a key or a text is no valid UTF-8");
        return false;
    }
    if (!now) {
        engine::FileWriter::Request(KeptPath(), documentText_, kNotWritten);
        return true;
    }
    std::string error;
    if (!engine::FileWriter::WriteNow(KeptPath(), documentText_, &error)) {
        engine::Log::Warning(std::string(kNotWritten) + error);
        return false;
    }
    return true;
}

void SaveLoad::DeleteProgress() {
    _dictionary.Clear();
    if (engine::DataFolder::readOnly()) return;
    std::string path = GetPath();
    // No save asked for earlier may bring the file back.
    engine::FileWriter::Discard(path);
    std::string error;
    // Whatever stands there goes, a pipe or a link too: saving must be able to replace it.
    if (!engine::Files::Delete(path, &error))
        engine::Log::Warning("Save: saved progress not deleted: " + error);
    else
        keepUnreadFile = false;  // the unreadable file is gone: saving may replace it now
}

void SaveLoad::LoadProgress() {
    // A save asked for before the load is the file the load reads.
    engine::FileWriter::Wait();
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
            std::string listText;
            bool verified =
                read && save_document::AppendEntryList(listText, _savedInformation._savedData) &&
                _savedInformation.hashValue == HashGenerator(listText);
            if (verified)
                engine::Log::Info("Game Load Successful: " + path);
            else
                ResetDamaged(path, *text);
        }
    } else if (WriteProgress(true)) {
        engine::Log::Info("New Game Creation Successful: " + path);
    }
    ListToDictionary();
    isProgressLoaded = true;
}

void SaveLoad::ResetDamaged(const std::string& path, const std::string& text) {
    // One flipped bit must not lose the progress for good: the damaged text is kept first.
    std::string kept = path + kKeptSuffix;
    std::string error;
    if (engine::DataFolder::readOnly()) {
        // The game that holds the folder keeps the damaged file; this one starts empty.
        _savedInformation = SavedInformation();
        return;
    }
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
    engine::FileWriter::Wait();
    _dictionary.Clear();
    _savedInformation = SavedInformation();
    documentText_.clear();
    fileName = "SaveData";
    isProgressLoaded = false;
    keepUnreadFile = false;
}

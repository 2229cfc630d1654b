#pragma once

#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "game/save/json_helper.hpp"
#include "game/save/ordered_dictionary.hpp"
#include "game/save/save_keys.hpp"

// The game's one save store: stored texts by key, kept in SaveData.json in the data folder with
// a SHA-256 digest over the entry list. Loaded by the first Save or Fetch of the process.
class SaveLoad {
public:
    // One saved entry: the key and the stored text of its value.
    class DictionaryParsing {
    public:
        DictionaryParsing(std::string key, std::string value)
            : _key(std::move(key)), _value(std::move(value)) {}

        std::string _key;
        std::string _value;
    };

    // The save file's document.
    class SavedInformation {
    public:
        std::optional<std::string> hashValue;
        std::vector<DictionaryParsing> _savedData;
    };

    static inline OrderedDictionary _dictionary;
    static inline SavedInformation _savedInformation;
    static inline std::string fileName = "SaveData";
    // Added to the save file's name for the copy of a damaged one.
    static constexpr const char* kKeptSuffix = ".corrupt";
    static inline bool isProgressLoaded = false;

    // Writes every entry in memory to the save file: the text is built here and written by the
    // file writer (engine/io/file_writer) off the main thread; a text the file already holds
    // writes nothing. A failed write is a warning line and leaves the previous file as it was;
    // so does a save file that was there but could not be read, which is never overwritten by
    // this process.
    static void SaveProgress();
    // Keeps room in the store, its texts and the file writer for kRoomEntries more entries of up
    // to kRoomEntryBytes each, so the saves of a level (its first win adds a key) allocate
    // nothing. Called as a scene loads, once the store is loaded.
    static void KeepRoom();
    static constexpr std::size_t kRoomEntries = 8;
    static constexpr std::size_t kRoomEntryBytes = 256;
    // Deletes the save file and empties the entries in memory; the store stays loaded.
    static void DeleteProgress();

    // Stores `value` under `key` in memory only; SaveProgress writes it. The text is built in a
    // kept buffer, so saving a key that is there allocates nothing.
    template <class T>
    static void Save(const std::string& key, const T& value) {
        if (!isProgressLoaded) LoadProgress();
        valueText_.clear();
        JsonHelper::Append(valueText_, std::span<const T>(&value, 1));
        _dictionary.Set(key, valueText_);
    }

    // The value stored under `key.Key`, or the key's default when there is none. A stored text
    // that is no value of T also gives the default, with a warning; the entry is kept.
    template <class T>
    static T Fetch(const SaveKeys::Keys<T>& key) {
        if (!isProgressLoaded) LoadProgress();
        const std::string* text = _dictionary.Find(key.Key);
        if (!text) return key.defaultValue;
        std::optional<std::vector<T>> values = JsonHelper::FromJson<T>(*text);
        if (!values || values->empty()) {
            WarnUnreadable(key.Key);
            return key.defaultValue;
        }
        return values->front();
    }

    static std::string GetPath();

    // Back to how a new process finds the store: nothing loaded, nothing in memory.
    static void Reset();

private:
    static void LoadProgress();
    // `now`: written before returning, for the load, which logs the outcome; otherwise by the
    // file writer.
    static bool WriteProgress(bool now);
    static inline bool keepUnreadFile = false;
    // The document text into `documentText_`; false for a key or text that is no UTF-8.
    static bool SavedJSON();
    // The save file's path, in `path_`.
    static const std::string& KeptPath();
    static std::string HashGenerator(const std::string& saveContent);
    static void DictionaryToList();
    static void ListToDictionary();
    static void WarnUnreadable(const std::string& key);
    // Keeps the damaged file as <path>.corrupt, then starts the store empty.
    static void ResetDamaged(const std::string& path, const std::string& text);

    // Buffers kept from save to save, so a save in play allocates nothing.
    static inline std::string valueText_;
    static inline std::string listText_;
    static inline std::string documentText_;
    static inline std::string path_;
};

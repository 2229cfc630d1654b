#pragma once

#include <map>
#include <string>

namespace engine {

// Integers by key, kept in prefs.json in the data folder. Every change is written through; one
// the file cannot take is a warning and holds in memory for the rest of the run.
class Preferences {
public:
    static constexpr const char* kFileName = "prefs.json";

    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    // Forgets what was read, so the next access reads the file of the current data folder.
    static void Reset();

private:
    static void Load();
    static void Save();
    static inline bool loaded_ = false;
    static inline std::map<std::string, int> values_;
};

}  // namespace engine

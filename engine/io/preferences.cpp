#include "engine/io/preferences.hpp"

#include <nlohmann/json.hpp>

#include "engine/io/files.hpp"
#include "engine/io/log.hpp"

namespace engine {

namespace {
const char* kFileName = "prefs.json";
}

void Preferences::Load() {
    if (loaded_) return;
    loaded_ = true;
    values_.clear();
    std::string path = DataFolder::File(kFileName);
    if (!Files::Exists(path)) return;
    auto text = Files::ReadText(path);
    nlohmann::json doc = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!doc.is_object()) {
        Log::Warning("Preferences: " + path + " is unreadable; starting with no preferences");
        return;
    }
    for (auto& [key, value] : doc.items())
        if (value.is_number_integer()) values_[key] = value.get<int>();
}

void Preferences::Save(const std::map<std::string, int>& values) {
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : values)
        doc[key] = value;
    std::string error;
    if (!Files::WriteText(DataFolder::File(kFileName), doc.dump(4), &error)) {
        Log::Warning("Preferences: not saved: " + error);
        return;
    }
    values_ = values;
}

int Preferences::GetInt(const std::string& key, int defaultValue) {
    Load();
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

void Preferences::SetInt(const std::string& key, int value) {
    Load();
    auto next = values_;
    next[key] = value;
    // A failed write changes nothing, so memory never claims what the file does not hold.
    Save(next);
}

bool Preferences::HasKey(const std::string& key) {
    Load();
    return values_.count(key) > 0;
}

void Preferences::DeleteKey(const std::string& key) {
    Load();
    auto next = values_;
    if (next.erase(key) == 0) return;
    Save(next);
}

void Preferences::Reset() {
    loaded_ = false;
    values_.clear();
}

}  // namespace engine

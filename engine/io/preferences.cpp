#include "engine/io/preferences.hpp"

#include "engine/io/files.hpp"
#include "engine/io/json.hpp"
#include "engine/io/log.hpp"

namespace engine {

void Preferences::Load() {
    if (loaded_) return;
    loaded_ = true;
    values_.clear();
    std::string path = DataFolder::File(kFileName);
    if (!Files::Exists(path)) return;
    auto text = Files::ReadText(path);
    Json doc = text ? Json::parse(*text, nullptr, false) : Json();
    if (!doc.is_object()) {
        Log::Warning("Preferences: " + path + " is unreadable; starting with no preferences");
        return;
    }
    // A number out of range reads as absent, as a wrong type does, rather than wrapping.
    for (auto& [key, value] : doc.items())
        if (std::optional<int> number = WholeNumber<int>(value)) values_[key] = *number;
}

void Preferences::Save() {
    if (DataFolder::readOnly()) return;  // another game holds the file
    Json doc = Json::object();
    for (const auto& [key, value] : values_)
        doc[key] = value;
    std::string error;
    if (!Files::WriteText(DataFolder::File(kFileName), doc.dump(4), &error))
        Log::Warning("Preferences: not saved: " + error + "; kept for this run only");
}

int Preferences::GetInt(const std::string& key, int defaultValue) {
    Load();
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

void Preferences::SetInt(const std::string& key, int value) {
    Load();
    // Memory takes the value even when the file cannot: the run goes on with what was asked.
    values_[key] = value;
    Save();
}

bool Preferences::HasKey(const std::string& key) {
    Load();
    return values_.count(key) > 0;
}

void Preferences::DeleteKey(const std::string& key) {
    Load();
    if (values_.erase(key) == 0) return;
    Save();
}

void Preferences::Reset() {
    loaded_ = false;
    values_.clear();
}

}  // namespace engine

#include "game/save/ordered_dictionary.hpp"

const std::string* OrderedDictionary::Find(std::string_view key) const {
    for (const Entry& entry : entries_)
        if (entry.first == key) return &entry.second;
    return nullptr;
}

void OrderedDictionary::Set(std::string_view key, std::string value) {
    for (Entry& entry : entries_) {
        if (entry.first == key) {
            entry.second = std::move(value);
            return;
        }
    }
    entries_.emplace_back(std::string(key), std::move(value));
}

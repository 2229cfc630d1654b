#include "game/save/ordered_dictionary.hpp"

const std::string* OrderedDictionary::Find(std::string_view key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
}

void OrderedDictionary::Set(std::string_view key, std::string_view value) {
    if (auto it = index_.find(key); it != index_.end()) {
        entries_[it->second].second.assign(value);
        return;
    }
    index_.emplace(std::string(key), entries_.size());
    entries_.emplace_back(std::string(key), std::string(value));
}

void OrderedDictionary::Clear() {
    entries_.clear();
    index_.clear();
}

#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Texts by key, enumerated in the order the keys were first added. Save stores hold a handful
// of entries, so a linear search beats any hashing.
class OrderedDictionary {
public:
    using Entry = std::pair<std::string, std::string>;

    const std::string* Find(std::string_view key) const;
    // Replaces the text of a present key in its place, or adds the key at the end.
    void Set(std::string_view key, std::string value);
    void Clear() { entries_.clear(); }

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
    std::vector<Entry>::const_iterator end() const { return entries_.end(); }

private:
    std::vector<Entry> entries_;
};

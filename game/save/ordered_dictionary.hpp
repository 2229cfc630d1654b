#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

// Texts by key, enumerated in the order the keys were first added. An index by key keeps each
// lookup constant, so a file of many entries loads in time linear in its size.
class OrderedDictionary {
public:
    using Entry = std::pair<std::string, std::string>;

    const std::string* Find(std::string_view key) const;
    // Replaces the text of a present key in its place (into the room it has), or adds the key
    // at the end.
    void Set(std::string_view key, std::string_view value);
    void Clear();

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
    std::vector<Entry>::const_iterator end() const { return entries_.end(); }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    std::vector<Entry> entries_;
    std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>> index_;
};

#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Texts by key, enumerated in the order the keys were first added. An open-addressed index by
// key keeps each lookup constant, so a file of many entries loads in time linear in its size,
// and adding a key within the room reserved allocates nothing beyond the key and text.
class OrderedDictionary {
public:
    using Entry = std::pair<std::string, std::string>;

    const std::string* Find(std::string_view key) const;
    // Replaces the text of a present key in its place (into the room it has), or adds the key
    // at the end.
    void Set(std::string_view key, std::string_view value);
    void Clear();
    // Room for `count` entries in all.
    void Reserve(std::size_t count);

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
    std::vector<Entry>::const_iterator end() const { return entries_.end(); }

private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    // The entry of `key`, or kNone.
    std::size_t IndexOf(std::string_view key) const;
    // The slot that holds `key`, or the empty one where it would go.
    std::size_t SlotOf(std::string_view key) const;
    void Rehash(std::size_t slotCount);

    std::vector<Entry> entries_;
    // A power of two of slots, at most half of them used: an entry's index plus one, 0 if empty.
    std::vector<std::size_t> slots_;
};

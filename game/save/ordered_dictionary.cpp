/*
 * Entries lie in a vector in the order added, and a separate slot table finds them by linear
 * probing. Single keys are never removed, so a probe can stop at the first empty slot.
 */
#include "game/save/ordered_dictionary.hpp"

#include <algorithm>
#include <bit>
#include <functional>

std::size_t OrderedDictionary::SlotOf(std::string_view key) const {
    // The mask needs a table that is not empty: IndexOf checks for that and Set reserves first.
    // With half the slots free the probe always ends.
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = std::hash<std::string_view>{}(key)&mask;; i = (i + 1) & mask) {
        std::size_t slot = slots_[i];
        if (slot == 0 || entries_[slot - 1].first == key) return i;
    }
}

void OrderedDictionary::Rehash(std::size_t slotCount) {
    slots_.assign(slotCount, 0);
    for (std::size_t i = 0; i < entries_.size(); ++i)
        slots_[SlotOf(entries_[i].first)] = i + 1;
}

std::size_t OrderedDictionary::IndexOf(std::string_view key) const {
    if (slots_.empty()) return kNone;
    std::size_t slot = slots_[SlotOf(key)];
    return slot == 0 ? kNone : slot - 1;
}

const std::string* OrderedDictionary::Find(std::string_view key) const {
    std::size_t i = IndexOf(key);
    return i == kNone ? nullptr : &entries_[i].second;
}

void OrderedDictionary::Set(std::string_view key, std::string_view value) {
    if (std::size_t i = IndexOf(key); i != kNone) {
        entries_[i].second.assign(value);
        return;
    }
    // Reserve may rebuild the table, so the key's slot is looked up only afterwards.
    Reserve(entries_.size() + 1);
    entries_.emplace_back(std::string(key), std::string(value));
    slots_[SlotOf(key)] = entries_.size();
}

void OrderedDictionary::Clear() {
    entries_.clear();
    std::fill(slots_.begin(), slots_.end(), 0);
}

void OrderedDictionary::Reserve(std::size_t count) {
    if (count > entries_.capacity()) entries_.reserve(std::max(count, 2 * entries_.capacity()));
    // Eight entries fit 16 slots; a ninth needs 18, which rounds up to 32.
    if (2 * count > slots_.size()) Rehash(std::bit_ceil(std::max<std::size_t>(2 * count, 16)));
}

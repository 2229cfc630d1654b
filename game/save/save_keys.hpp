#pragma once

#include <string>
#include <utility>

// The game's fixed save keys. Other keys are made where they are used.
class SaveKeys {
public:
    // A typed save key: the entry's key and what a fetch gives while nothing is stored there.
    template <class T>
    class Keys {
    public:
        Keys(std::string _key, T _defaultValue)
            : Key(std::move(_key)), defaultValue(std::move(_defaultValue)) {}

        const std::string Key;
        const T defaultValue;
    };

    static inline const Keys<int> _level{"Level", 1};
};

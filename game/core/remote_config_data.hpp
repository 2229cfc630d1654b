#pragma once

#include <string>

#include "engine/scene/shared_asset.hpp"

// Holds remotely configurable values; each pairs an identifier with the value to use when no
// remote value is known.
class RemoteConfigData : public engine::SharedAsset {
public:
    template <class T>
    struct RemoteConfig {
        std::string _id;
        T _defaultValue{};
    };
};

#pragma once

#include <cstdint>
#include <string>

#include "engine/object/ref.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/shared_asset.hpp"

// The game's identity and build settings, an authored shared asset loaded by name.
class GameSetting : public engine::SharedAsset {
public:
    bool developmentMode = false;
    std::string orginizationName;
    std::string gameName;
    std::string packageName;
    std::string version;
    std::int32_t build = 0;
    std::string signingTeamID;
    engine::Ref<engine::Texture> icon;

    // The asset named "GameSetting", loaded on first use and again while none is found.
    static GameSetting* Instance();
    void ApplySetting() {}

    // Forgets the cached asset, as a new process would not have one yet.
    static void Reset() { instance = nullptr; }

private:
    static inline engine::Ref<GameSetting> instance;
};

#pragma once

#include <memory>
#include <string>

#include "engine/math/vec.hpp"
#include "engine/object/ref.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/signal.hpp"

// Process-wide state of the settings screens, made on first request and kept for the process.
class GameManager {
public:
    // Opens (true) or closes (false) the settings panel named `settingName`.
    using SettingDelegate = engine::Signal<bool, const std::string&>;
    using Vector3Delegate = engine::Signal<engine::Vec3>;
    using BoolDelegate = engine::Signal<bool>;

    static GameManager& Instance();

    bool isPlaying = false;
    // The settings node hidden while a settings panel is open.
    engine::Ref<engine::SceneNode> settingBG;
    SettingDelegate _setting;

    // Forgets the instance, as a new process would not have one yet.
    static void Reset() { instance.reset(); }

private:
    static inline std::unique_ptr<GameManager> instance;
};

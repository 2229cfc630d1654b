#include "content/game_assets.hpp"

#include <string>

#include "engine/scene/shared_asset.hpp"
#include "game/camera/rotator_camera.hpp"
#include "game/camera/simple_follow.hpp"

namespace {

template <class T>
T& FindOrCreate(const std::string& name) {
    if (T* found = engine::Assets::Find<T>(name)) return *found;
    return engine::Assets::Create<T>(name);
}

BaseCameraState& MakeFollow() {
    auto& follow = FindOrCreate<SimpleFollow>("Camera-Follow");
    follow.followSpeed = 5;
    follow.lookSpeed = 6;
    follow.SetPosOffset({0, 1.6f, -9.5f});
    follow.SetLookOffset({8, 0, 0});
    follow.deafultFOV = 55;
    return follow;
}

BaseCameraState& MakeOrbit() {
    auto& orbit = FindOrCreate<RotatorCamera>("Camera-Orbit");
    orbit.rotateSpeed = 25;
    orbit.angleLerpSpeed = 2;
    orbit.rotateOffset = {15, 0, 0};
    orbit.SetPosOffset({0, 1.6f, -9.5f});
    orbit.deafultFOV = 55;
    return orbit;
}

}  // namespace

GameAssets EnsureGameAssets() {
    auto& levelNumber = FindOrCreate<IntVariable>("Variable-Int LevelNumber");
    levelNumber.SetDefaultValue(1);
    return {FindOrCreate<GameEvent>("Event-GameState"),
            levelNumber,
            FindOrCreate<IntVariable>("Variable-Int LevelIndex"),
            FindOrCreate<GameStateVariable>("Variable-GameState"),
            MakeFollow(),
            MakeOrbit()};
}

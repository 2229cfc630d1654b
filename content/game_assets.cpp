#include "content/game_assets.hpp"

#include <string>

#include "engine/scene/shared_asset.hpp"
#include "game/camera/simple_follow.hpp"
#include "game/core/authored_names.hpp"
#include "game/settings/game_setting.hpp"

namespace {

// The asset named `name`; made on first use, when `author` gives it its authored values, so
// values changed at run time survive later scene loads.
template <class T, class Author>
T& Authored(const std::string& name, Author author) {
    if (T* found = engine::Assets::Find<T>(name)) return *found;
    T& made = engine::Assets::Create<T>(name);
    author(made);
    return made;
}

void AuthorFollow(SimpleFollow& follow) {
    follow.followSpeed = 5;
    follow.lookSpeed = 6;
    follow.SetPosOffset(kFollowPosOffset);
    follow.SetLookOffset(kFollowLookOffset);
    follow.deafultFOV = 55;
}

// After a win: drawn back and up over a second or two, until the player and the queen above
// him both stand in the upper half of the picture, over the level-complete card.
void AuthorWin(SimpleFollow& win) {
    win.followSpeed = 1.5f;
    win.lookSpeed = 1.5f;
    win.SetPosOffset({0, -1, -12});
    win.SetLookOffset({14, 0, 0});
    win.deafultFOV = 55;
}

void AuthorGameSetting(GameSetting& setting) {
    setting.orginizationName = "Castle Climb";
    setting.gameName = "Castle Climb";
    setting.packageName = "org.castleclimb.game";
    setting.version = "1.0.0";
    setting.build = 1;
}

}  // namespace

GameSetting& EnsureGameSetting() {
    return Authored<GameSetting>(AssetNames::GameSetting, AuthorGameSetting);
}

GameAssets EnsureGameAssets() {
    return {engine::Assets::FindOrCreate<GameEvent>(AssetNames::GameStateEvent),
            Authored<IntVariable>(AssetNames::LevelNumber,
                                  [](IntVariable& v) { v.SetDefaultValue(1); }),
            engine::Assets::FindOrCreate<IntVariable>(AssetNames::LevelIndex),
            engine::Assets::FindOrCreate<GameStateVariable>(AssetNames::GameState),
            Authored<SimpleFollow>(AssetNames::FollowCamera, AuthorFollow),
            Authored<SimpleFollow>(AssetNames::WinCamera, AuthorWin),
            EnsureGameSetting()};
}

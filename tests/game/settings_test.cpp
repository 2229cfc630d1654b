#include <gtest/gtest.h>

#include "engine/scene/shared_asset.hpp"
#include "game/core/generic_variable.hpp"
#include "game/settings/game_setting.hpp"
#include "tests/support/test_world.hpp"

using testing_support::TestWorld;

namespace {

TEST(GameSettingTest, InstanceLoadsTheAssetByNameAndTriesAgainWhileThereIsNone) {
    TestWorld world;
    EXPECT_EQ(GameSetting::Instance(), nullptr);
    engine::Assets::Create<IntVariable>("GameSetting");  // the name, but of another type
    EXPECT_EQ(GameSetting::Instance(), nullptr);

    GameSetting& made = engine::Assets::Create<GameSetting>("GameSetting");
    made.developmentMode = true;
    EXPECT_EQ(GameSetting::Instance(), &made);
    EXPECT_TRUE(GameSetting::Instance()->developmentMode);

    engine::Assets::Reset();  // the cached asset is gone
    EXPECT_EQ(GameSetting::Instance(), nullptr);
    GameSetting& again = engine::Assets::Create<GameSetting>("GameSetting");
    EXPECT_EQ(GameSetting::Instance(), &again);
}

}  // namespace

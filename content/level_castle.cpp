/*
 * Builds one level's castle when the component is created, then connects it to what the scene
 * supplied. BuildCastle has to run first, because sounds and strikes are bound to the castle it
 * returns. The sounds, the strike reaction and the level record are independent: an empty
 * reference skips its own part and the rest still runs.
 */
#include "content/level_castle.hpp"

#include "content/castle_builder.hpp"
#include "content/sound_builder.hpp"
#include "engine/anim/animator.hpp"
#include "game/core/authored_names.hpp"
#include "game/gameplay/knight.hpp"

namespace {

// Every knight's spear, striking home, reaches the player.
void BindStrikes(engine::SceneNode& castle, StrikeReaction& reaction) {
    std::vector<Knight*> knights;
    castle.GetComponentsInChildren(knights, true);
    engine::Ref<StrikeReaction> player(reaction);
    for (Knight* knight : knights) {
        auto* animator = knight->node().GetComponent<engine::Animator>();
        if (!animator) continue;
        engine::Ref<engine::Animator> striker(*animator);
        animator->onEvent.Add(reaction, [player, striker](const std::string& event) {
            if (event == AnimationEvents::Hit) player->OnStruck(*striker);
        });
    }
}

}  // namespace

void LevelCastle::OnCreated() {
    engine::SceneNode& castle =
        BuildCastle(node(), levels->levels.at(index), static_cast<int>(index));
    if (SoundManager* manager = sounds.get()) BindKnightSounds(castle, *manager);
    if (StrikeReaction* player = strikes.get()) BindStrikes(castle, *player);
    if (LMLevelRecord* keeper = record.get()) {
        const std::string number = std::to_string(index + 1);
        keeper->par = MinimumSwipes(levels->levels[index]).value_or(0);
        keeper->dailyDay = dailyDay;
        // A daily tower has no number in the levels file, so `starsKey` and `place` stay as they
        // were.
        if (dailyDay < 0) {
            keeper->starsKey = "Stars_" + number;
            keeper->place = "level " + number + " of " + std::to_string(levels->levels.size());
        }
    }
}

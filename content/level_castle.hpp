#pragma once

#include <cstddef>
#include <memory>

#include "content/level_data.hpp"
#include "engine/object/ref.hpp"
#include "engine/scene/component.hpp"
#include "game/audio/sound_manager.hpp"
#include "game/flow/lm_level_record.hpp"
#include "game/presentation/strike_reaction.hpp"

// Stands for one level in the level container and builds its castle under itself the first time
// the level is shown, so a scene holds the castle of the selected level only, however long the
// levels file is.
class LevelCastle : public engine::SceneComponent {
public:
    std::shared_ptr<const LevelsFile> levels;
    std::size_t index = 0;                // of the level in `levels`
    engine::Ref<SoundManager> sounds;     // plays the knights' attacks
    engine::Ref<StrikeReaction> strikes;  // the player, who feels their blows
    engine::Ref<LMLevelRecord> record;    // told the par, the save key and the place of the level
    int dailyDay = -1;  // the day number of a daily tower; -1 for a level of the levels file

    void OnCreated() override;
};

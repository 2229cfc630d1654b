#include "content/level_castle.hpp"

#include "content/castle_builder.hpp"
#include "content/sound_builder.hpp"

void LevelCastle::OnCreated() {
    engine::SceneNode& castle =
        BuildCastle(node(), levels->levels.at(index), static_cast<int>(index));
    if (SoundManager* manager = sounds.get()) BindKnightSounds(castle, *manager);
    if (LMLevelRecord* keeper = record.get()) {
        const std::string number = std::to_string(index + 1);
        keeper->par = MinimumSwipes(levels->levels[index]).value_or(0);
        keeper->starsKey = "Stars_" + number;
        keeper->place = "level " + number + " of " + std::to_string(levels->levels.size());
    }
}

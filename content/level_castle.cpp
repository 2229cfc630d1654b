#include "content/level_castle.hpp"

#include "content/castle_builder.hpp"
#include "content/sound_builder.hpp"

void LevelCastle::OnCreated() {
    engine::SceneNode& castle =
        BuildCastle(node(), levels->levels.at(index), static_cast<int>(index));
    if (SoundManager* manager = sounds.get()) BindKnightSounds(castle, *manager);
}

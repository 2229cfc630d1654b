/*
 * Plays short climbs through the game's own state event and checks the stars, the result line and
 * the keys they leave in the save. Load builds a fresh scene with a castle and a record keeper;
 * Win then raises Gameplay, turns a section, and raises LevelComplete, so the keeper reacts as an
 * event listener. Saved values outlive a scene: a second Load on the same rig still sees what the
 * win before it stored. The daily test leans on this to carry a streak from one win to the next.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/io/file_writer.hpp"
#include "engine/io/files.hpp"
#include "engine/scene/scene.hpp"
#include "game/core/game_event.hpp"
#include "game/core/game_event_listener.hpp"
#include "game/core/game_state.hpp"
#include "game/flow/daily_keys.hpp"
#include "game/flow/lm_level_record.hpp"
#include "game/gameplay/castle.hpp"
#include "game/gameplay/tower.hpp"
#include "game/save/save_load.hpp"
#include "tests/support/test_world.hpp"

using engine::Scene;
using engine::SceneNode;
using testing_support::TestWorld;

namespace {

// A castle of five sections and the record keeper on the state event, as the game scene has
// them, with three stars and a result line to show.
struct RecordRig {
    TestWorld world;
    GameEvent& event = engine::Assets::Create<GameEvent>("State");
    engine::Ref<LMLevelRecord> record;
    engine::Ref<Castle> castle;

    // With the default of -1 a win is stored under starsKey; the daily test passes a day instead
    // and expects that key to stay unwritten.
    void Load(int par, int dailyDay = -1) {
        world.Load("GameScene", [this, par, dailyDay](Scene& s) {
            SceneNode& c = s.CreateNode("Castle");
            castle = c.AddComponent<Castle>();
            for (int i = 0; i < 5; ++i)
                c.CreateChild("Section").AddComponent<Tower>();
            SceneNode& node = s.CreateNode("Record");
            auto& r = node.AddComponent<LMLevelRecord>();
            r.par = par;
            r.starsKey = "Stars_4";
            r.place = "level 4 of 9";
            r.dailyDay = dailyDay;
            for (auto& star : r.stars)
                star = node.CreateChild("Star").AddComponent<engine::UiImage>();
            r.result = node.CreateChild("Result").AddComponent<engine::UiText>();
            auto& listener = node.AddComponent<GameEventListener>();
            listener.Event = event;
            listener.Response.Add(r, &LMLevelRecord::OnEventRaisedCallback);
            record = r;
        });
        // A frame must run before Win, which indexes the castle's towerParts without a check.
        world.Step();
    }

    // A climb of `swipes` turns of the free section (a menu swipe before it does not count).
    int Win(int swipes) {
        Tower& free = *castle->towerParts[1];
        free.OnSwipeHandler(true);
        world.StepFor(0.2f);
        event.Raise(GameStatePayload(GameState::Gameplay));
        for (int i = 0; i < swipes; ++i) {
            // The direction alternates, so a climb of 4 is two turns each way and must still be
            // reported as 4 swipes.
            free.OnSwipeHandler(i % 2 == 0);
            world.StepFor(0.2f);
        }
        event.Raise(GameStatePayload(GameState::LevelComplete));
        int lit = 0;
        for (auto& star : record->stars)
            lit += star->color == LMLevelRecord::kLit;
        return lit;
    }
};

TEST(LevelRecordTest, StarsAreWonAgainstTheParAndTheBestIsKeptUnderTheLevelsKey) {
    struct Case {
        int swipes, stars;
        const char* result;
    };
    // At or under the par of 4 gives three stars, one or two swipes over gives two, and three over
    // gives one.
    const Case cases[] = {
        {4, 3, "Par 4, 4 swipes - level 4 of 9"}, {3, 3, "Par 4, 3 swipes - level 4 of 9"},
        {5, 2, "Par 4, 5 swipes - level 4 of 9"}, {6, 2, "Par 4, 6 swipes - level 4 of 9"},
        {7, 1, "Par 4, 7 swipes - level 4 of 9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        // Each case needs its own rig because the best result is kept: after the three stars of
        // the first case, the 5-swipe case would read 3 from the save, not 2.
        RecordRig rig;
        rig.Load(4);
        EXPECT_EQ(rig.Win(c.swipes), c.stars);
        EXPECT_EQ(rig.record->result->text, c.result);
        EXPECT_EQ(SaveLoad::Fetch(SaveKeys::Keys<int>{"Stars_4", 0}), c.stars);
    }
    // A worse climb later keeps the better record; a restart reads it back from the file.
    RecordRig rig;
    rig.Load(4);
    rig.Win(4);
    rig.Load(4);
    EXPECT_EQ(rig.Win(7), 1);
    // The write may still be under way, so it has to finish before Reset drops the values in
    // memory and the next Fetch goes to the file.
    engine::FileWriter::Wait();
    SaveLoad::Reset();
    EXPECT_EQ(SaveLoad::Fetch(SaveKeys::Keys<int>{"Stars_4", 0}), 3);
    EXPECT_EQ(SaveLoad::Fetch(SaveKeys::_level), 1) << "the level's own key is untouched";
}

TEST(LevelRecordTest, AWrongTypedRecordReadsAsAbsentAndADamagedSaveResetsIt) {
    RecordRig rig;
    SaveLoad::Save("Stars_4", std::string("three"));
    // A float under a key read as int must give the default of 0, not 2.5 cut down to 2.
    SaveLoad::Save(DailyKeys::streak.Key, 2.5f);
    SaveLoad::SaveProgress();
    EXPECT_EQ(SaveLoad::Fetch(SaveKeys::Keys<int>{"Stars_4", 0}), 0);
    EXPECT_EQ(SaveLoad::Fetch(DailyKeys::streak), 0);
    rig.Load(2);
    // Four swipes against a par of 2 is two over, hence two stars; the text stored above counts as
    // no record and is replaced.
    EXPECT_EQ(rig.Win(4), 2);
    EXPECT_EQ(SaveLoad::Fetch(SaveKeys::Keys<int>{"Stars_4", 0}), 2);

    // Hand-edited: the digest no longer matches, so the next process starts without it.
    const std::string path = SaveLoad::GetPath();
    engine::FileWriter::Wait();
    std::string text = *engine::Files::ReadText(path);
    // One digit changes and the length stays the same, so the text is still well formed and only
    // the digest can give the edit away.
    text.replace(text.find("[2]"), 3, "[3]");
    ASSERT_TRUE(engine::Files::WriteText(path, text));
    SaveLoad::Reset();
    EXPECT_EQ(SaveLoad::Fetch(SaveKeys::Keys<int>{"Stars_4", 0}), 0);
}

TEST(LevelRecordTest, ADailyWinKeepsTheStreakOfDaysInARow) {
    struct Case {
        int day, swipes;
        // Day 100 won twice keeps the streak at 1 while its stars rise from 2 to 3. Day 101 stores
        // one star although the day before had three, so the best is kept within a day and not
        // across days.
        int streak, stars;
    };
    // Won on day 100, again on 100, then 101 and 102; a day missed starts again.
    const Case days[] = {
        {100, 4, 1, 2}, {100, 2, 1, 3}, {101, 9, 2, 1}, {102, 2, 3, 3}, {104, 2, 1, 3}};
    // One rig serves all the days, since each expected streak builds on the day saved by the win
    // before.
    RecordRig rig;
    for (const Case& d : days) {
        SCOPED_TRACE("day " + std::to_string(d.day));
        rig.Load(2, d.day);
        rig.Win(d.swipes);
        EXPECT_EQ(SaveLoad::Fetch(DailyKeys::day), d.day);
        EXPECT_EQ(SaveLoad::Fetch(DailyKeys::streak), d.streak);
        EXPECT_EQ(SaveLoad::Fetch(DailyKeys::stars), d.stars);
        EXPECT_NE(rig.record->result->text.find(std::to_string(d.streak) + " day"),
                  std::string::npos);
    }
    EXPECT_EQ(SaveLoad::Fetch(SaveKeys::Keys<int>{"Stars_4", 0}), 0) << "no level record";
}

}  // namespace

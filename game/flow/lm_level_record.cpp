/*
 * Scores a climb by the turns made between the Gameplay and LevelComplete announcements. The
 * difference becomes stars, which light the card, and then either the daily record or the level's
 * own best is saved. The card's text is put together along the way and shown last.
 */
#include "game/flow/lm_level_record.hpp"

#include <algorithm>
#include <charconv>

#include "engine/scene/node.hpp"
#include "engine/scene/scene.hpp"
#include "game/core/game_state.hpp"
#include "game/flow/daily_keys.hpp"
#include "game/gameplay/castle.hpp"
#include "game/gameplay/tower.hpp"
#include "game/save/save_load.hpp"

namespace {

// Room for the longest card text: three numbers of any size and the level's place.
constexpr std::size_t kTextRoom = 128;

// The longest 32-bit int, -2147483648, takes 11 characters, so the buffer cannot run out. to_chars
// writes no terminator, hence the append by range.
void AppendNumber(std::string& out, int n) {
    char digits[16];
    auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    out.append(digits, end);
}

}  // namespace

// With par 4, 4 swipes give three stars, 6 give two and 7 give one.
int StarsFor(int swipesUsed, int par) {
    return swipesUsed <= par ? 3 : swipesUsed <= par + 2 ? 2 : 1;
}

int LMLevelRecord::TurnsTaken() const {
    const Castle* castle = node().scene().FindFirstOfType<Castle>();
    int turns = 0;
    if (castle)
        for (const auto& tower : castle->towerParts)
            if (const Tower* t = tower.get()) turns += t->turnsTaken;
    return turns;
}

void LMLevelRecord::OnCreated() {
    // The card's text is built at a win, in room kept from here.
    text_.reserve(kTextRoom);
    if (engine::UiText* label = result.get()) label->text.reserve(kTextRoom);
}

void LMLevelRecord::OnEventRaisedCallback(engine::ObjectArray param) {
    const GameState state = ReadGameState(param);
    // Towers keep running totals, so a baseline is noted here; 5 turns now and 12 at the win count
    // as 7.
    if (state == GameState::Gameplay) turnsAtStart_ = TurnsTaken();
    if (state != GameState::LevelComplete) return;
    const int used = TurnsTaken() - turnsAtStart_;
    const int won = StarsFor(used, par);
    for (std::size_t i = 0; i < stars.size(); ++i)
        if (engine::UiImage* star = stars[i].get())
            star->color = static_cast<int>(i) < won ? kLit : kUnlit;
    text_.assign("Par ");
    AppendNumber(text_, par);
    text_ += ", ";
    AppendNumber(text_, used);
    text_ += used == 1 ? " swipe" : " swipes";
    if (dailyDay >= 0) {
        // Must come before the streak is fetched, so that the card shows the count with today's
        // win in it.
        KeepDaily(won);
        const int streak = SaveLoad::Fetch(DailyKeys::streak);
        text_ += ", ";
        AppendNumber(text_, streak);
        text_ += streak == 1 ? " day in a row" : " days in a row";
    } else if (!starsKey.empty()) {
        const SaveKeys::Keys<int> key{starsKey, 0};
        // The larger value is kept, so a poorer replay never lowers the saved stars.
        SaveLoad::Save(starsKey, std::max(won, SaveLoad::Fetch(key)));
        SaveLoad::SaveProgress();
        text_ += " - ";
        text_ += place;
    }
    if (engine::UiText* label = result.get()) label->text = text_;
}

void LMLevelRecord::KeepDaily(int won) {
    const int last = SaveLoad::Fetch(DailyKeys::day);
    int streak = SaveLoad::Fetch(DailyKeys::streak);
    int best = won;
    // Another win on the same day may raise the stars but does not lengthen the streak.
    if (last == dailyDay) {
        best = std::max(won, SaveLoad::Fetch(DailyKeys::stars));
        streak = std::max(streak, 1);
    } else {
        // Only a win on the very next day extends the streak: last day 41 with streak 3 makes 4 on
        // day 42, but 1 on day 43.
        streak = last == dailyDay - 1 && streak > 0 ? streak + 1 : 1;
    }
    SaveLoad::Save(DailyKeys::day.Key, dailyDay);
    SaveLoad::Save(DailyKeys::streak.Key, streak);
    SaveLoad::Save(DailyKeys::stars.Key, best);
    SaveLoad::SaveProgress();
}

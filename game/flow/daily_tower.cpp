/*
 * Offers a daily tower only while the device clock is within the supported years, starts one by
 * loading the game scene, and words the menu label from the saved day and streak.
 */
#include "game/flow/daily_tower.hpp"

#include "engine/io/log.hpp"
#include "engine/scene/scene_manager.hpp"
#include "game/core/authored_names.hpp"
#include "game/flow/daily_keys.hpp"
#include "game/save/save_load.hpp"

std::optional<engine::Date> DailyTower::Today() {
    const engine::Date today = engine::Calendar::Today();
    if (today.year >= kFirstYear && today.year <= kLastYear) return today;
    // Logged once; later calls return empty silently until ResetDailyTower clears the flag.
    if (!clockReported_)
        engine::Log::Warning("Daily tower: the device clock reads " + today.Text() + ", outside " +
                             std::to_string(kFirstYear) + " to " + std::to_string(kLastYear) +
                             "; no daily tower is offered");
    clockReported_ = true;
    return std::nullopt;
}

void DailyTower::OnTapDaily() {
    // Set before the load, as this static flag outlives the scene change.
    requested = true;
    engine::SceneManager::LoadScene(SceneNames::GameScene);
}

void DailyMenuLabel::OnStart() {
    const int day = SaveLoad::Fetch(DailyKeys::day);
    const int streak = SaveLoad::Fetch(DailyKeys::streak);
    const auto inARow = [](int n) {
        return std::to_string(n) + (n == 1 ? " day" : " days") + " in a row";
    };
    // With today at 100, a saved day of 100 reads as won today, 99 with a streak of 3 gives "3
    // days in a row: climb on today", and 98 falls to the plain text because the run is broken.
    if (day == today)
        label->text = "Won today, " + inARow(streak);
    else if (day == today - 1 && streak > 0)
        label->text = inARow(streak) + ": climb on today";
    else
        label->text = "A new tower every day";
}

void ResetDailyTower() {
    DailyTower::requested = false;
    DailyTower::clockReported_ = false;
}

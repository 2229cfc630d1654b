#pragma once

#include <optional>
#include <span>
#include <string>

#include "engine/object/ref.hpp"
#include "engine/scene/component.hpp"
#include "engine/time/calendar.hpp"
#include "engine/ui/text.hpp"
#include "game/flow/main_menu_ui.hpp"

// The daily tower: a castle of the day, played from the menu's DAILY control. Asking for it
// reloads the game scene, which then shows that tower in place of the saved level and starts the
// climb at once; the load after it is the saved level's again.
class DailyTower : public engine::SceneComponent {
public:
    // Process-wide: whether the next load of the game scene is the daily tower's. Taken by it.
    static inline bool requested = false;

    // The days a daily tower is offered for; a device clock outside them is taken to be wrong.
    static constexpr int kFirstYear = 2020;
    static constexpr int kLastYear = 2100;
    // Today's date when the device clock is believable; otherwise nothing, said once a process.
    static std::optional<engine::Date> Today();

    // Bound to the menu's DAILY control.
    void OnTapDaily();

    static constexpr engine::Operation kOperations[] = {
        engine::Offer<&DailyTower::OnTapDaily>("OnTapDaily"),
    };
    std::span<const engine::Operation> Operations() const override { return kOperations; }

private:
    static inline bool clockReported_ = false;
    friend void ResetDailyTower();
};

// Starts the climb in the first frame, as a tap on the play control would.
class PlayAtStart : public engine::SceneComponent {
public:
    engine::Ref<MainMenuUI> menu;
    void OnStart() override { menu->OnTapToPlay(); }
};

// The menu's line under DAILY: today's result, or the streak that today's climb would go on.
class DailyMenuLabel : public engine::SceneComponent {
public:
    engine::Ref<engine::UiText> label;
    int today = 0;  // day number

    void OnStart() override;
};

void ResetDailyTower();

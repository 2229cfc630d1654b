#pragma once

#include <array>
#include <string>

#include "engine/object/object_array.hpp"
#include "engine/object/ref.hpp"
#include "engine/scene/component.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/core/i_generic_callback.hpp"

// Stars for a climb won in `swipesUsed` against a par of `par`: three at par or better, two
// within two swipes of it, one for any other win.
int StarsFor(int swipesUsed, int par);

// Keeps how well a level was climbed. On Gameplay it notes the castle's turns so far; on
// LevelComplete it gives the stars for the turns since, keeps the best under `starsKey` in the
// save, and shows them on the complete card. On a daily tower it also keeps the streak.
class LMLevelRecord : public engine::SceneComponent, public IGenericCallback {
public:
    // Set by the level shown.
    int par = 0;
    std::string starsKey;  // empty: nothing is kept
    std::string place;     // where the level stands, as the card says it
    int dailyDay = -1;     // the daily tower's day number; -1 for a level of the curve

    std::array<engine::Ref<engine::UiImage>, 3> stars;  // on the card, lit from the left
    engine::Ref<engine::UiText> result;

    static inline const engine::Rgba kLit{0.98f, 0.76f, 0.18f, 1};
    static inline const engine::Rgba kUnlit{0.78f, 0.76f, 0.72f, 1};

    void OnCreated() override;
    void OnEventRaisedCallback(engine::ObjectArray param) override;

private:
    int TurnsTaken() const;
    void KeepDaily(int won);
    int turnsAtStart_ = 0;
    std::string text_;  // the card's text, built in its kept room
};

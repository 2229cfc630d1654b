#pragma once

#include <cstdint>
#include <functional>

namespace engine::browser {

// Follows the WebGL context of the page's canvas. A browser takes it away after backgrounding
// or a GPU reset; the loss is kept from being final, so the browser gives the context back,
// with every GL resource gone.
void WatchGraphicsContext();
bool GraphicsContextLost();
// Counts the times the context came back.
std::uint64_t GraphicsContextRestorations();

// Calls `then` in the player's first touch, click or key (the page reports them), or at once
// when there has been one; none forgets a call still waiting.
void WhenPlayerActs(std::function<void()> then);

// Tells the page a frame is on the canvas (the first one takes the loading screen away).
void ReportFrameShown();
// Whether a frame has been reported.
bool FrameShown();

// The page holds the game while it covers it (the screen that asks for the phone upright).
bool PageHoldsGame();
// The tab is out of sight.
bool PageHidden();

// Keeps `work` for a frame after the first.
void AfterFirstFrame(std::function<void()> work);
// Runs the oldest work kept; false when none is left.
bool RunLaterWork();

}  // namespace engine::browser

/*
 * Holds the input state that the game reads during a frame. Presses and releases change the held
 * state, which lasts across frames, and the down, up and typed-text records, which last until
 * EndFrame clears them. EndFrame has to come after the frame's readers, or they would miss the new
 * presses.
 */
#include "engine/input/input.hpp"

#include <algorithm>
#include <cctype>

#include "engine/object/errors.hpp"

namespace engine {

namespace {
bool ValidButton(int b) {
    return b >= 0 && b < 3;
}
// std::tolower is undefined for negative values other than EOF, so the character goes through
// unsigned char first.
char Fold(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}
}  // namespace

bool Input::GetMouseButtonDown(int b) {
    return ValidButton(b) && down_[b];
}
bool Input::GetMouseButtonUp(int b) {
    return ValidButton(b) && up_[b];
}
bool Input::GetMouseButton(int b) {
    return ValidButton(b) && held_[b];
}

const Touch& Input::GetTouch(int index) {
    if (index < 0 || index >= touchCount()) throw IndexError("Touch index out of bounds");
    return touches_[static_cast<std::size_t>(index)];
}

// The character counts only for Key::Char. Stored characters were folded by PressKey, so folding
// the asked one makes 'R' match a held 'r'.
bool Input::Holds(const std::vector<KeyState>& list, Key key, char c) {
    return std::any_of(list.begin(), list.end(), [&](const KeyState& k) {
        return k.key == key && (key != Key::Char || k.c == Fold(c));
    });
}

bool Input::GetKey(Key key, char c) {
    return Holds(keysHeld_, key, c);
}
bool Input::GetKeyDown(Key key, char c) {
    return Holds(keysDown_, key, c);
}

void Input::SetPointer(Vec2 p, PointerSource source) {
    mousePosition_ = p;
    pointerSource_ = source;
}

void Input::PressPointer(int b) {
    if (!ValidButton(b)) return;
    // A press while already held sets no new down flag. A press and release within one frame leave
    // both down and up set, so a quick click is still seen.
    if (!held_[b]) down_[b] = true;
    held_[b] = true;
}

void Input::ReleasePointer(int b) {
    if (!ValidButton(b)) return;
    if (held_[b]) up_[b] = true;
    held_[b] = false;
}

void Input::SetTouches(std::vector<Touch> touches) {
    touches_ = std::move(touches);
}

void Input::PressKey(Key key, char c) {
    c = Fold(c);
    if (!Holds(keysHeld_, key, c)) {
        keysHeld_.push_back({key, c});
        keysDown_.push_back({key, c});
    }
}

void Input::ReleaseKey(Key key, char c) {
    c = Fold(c);
    // `keysDown_` is left alone, so a key pressed and released within one frame still answers
    // GetKeyDown.
    std::erase_if(keysHeld_, [&](const KeyState& k) {
        return k.key == key && (key != Key::Char || k.c == c);
    });
}

void Input::TypeText(std::string_view text) {
    typed_ += text;
}

void Input::EndFrame() {
    for (int b = 0; b < kButtons; ++b)
        down_[b] = up_[b] = false;
    keysDown_.clear();
    typed_.clear();
    // Ended touches are reported for one frame only; the rest become stationary until moved.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
}

void Input::Reset() {
    mousePosition_ = {};
    pointerSource_ = PointerSource::Mouse;
    for (int b = 0; b < kButtons; ++b)
        held_[b] = down_[b] = up_[b] = false;
    touches_.clear();
    keysHeld_.clear();
    keysDown_.clear();
    typed_.clear();
}

}  // namespace engine

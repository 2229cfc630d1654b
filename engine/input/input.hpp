#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vec.hpp"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;       // screen pixels, origin bottom-left
    Vec2 deltaPosition;  // movement since the last frame
};

// What moved the pointer last: a mouse, or the first finger on a touch screen.
enum class PointerSource { Mouse, Touch };

// Named keys the game asks for; letters and digits use their character.
enum class Key { None, Escape, Space, Return, Backspace, Left, Right, Up, Down, Char };

// This frame's input. Screen positions are in pixels with the origin at the bottom-left, y up.
// The "this frame" flags are transient: cleared when the frame ends.
class Input {
public:
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static bool GetMouseButton(int button);
    static Vec2 mousePosition() { return mousePosition_; }
    static PointerSource pointerSource() { return pointerSource_; }

    static int touchCount() { return static_cast<int>(touches_.size()); }
    static const Touch& GetTouch(int index);

    static bool GetKey(Key key, char c = 0);
    static bool GetKeyDown(Key key, char c = 0);
    static const std::string& inputString() { return typed_; }

    // Filled by the backend or a test, before the frame runs.
    static void SetPointer(Vec2 screenPosition, PointerSource source = PointerSource::Mouse);
    static void PressPointer(int button = 0);
    static void ReleasePointer(int button = 0);
    static void SetTouches(std::vector<Touch> touches);
    static void PressKey(Key key, char c = 0);
    static void ReleaseKey(Key key, char c = 0);
    static void TypeText(std::string_view text);

    static void EndFrame();
    static void Reset();

private:
    static constexpr int kButtons = 3;
    struct KeyState {
        Key key;
        char c;
    };
    static bool Holds(const std::vector<KeyState>& list, Key key, char c);
    static inline Vec2 mousePosition_;
    static inline PointerSource pointerSource_ = PointerSource::Mouse;
    static inline bool held_[kButtons] = {};
    static inline bool down_[kButtons] = {};
    static inline bool up_[kButtons] = {};
    static inline std::vector<Touch> touches_;
    static inline std::vector<KeyState> keysHeld_;
    static inline std::vector<KeyState> keysDown_;
    static inline std::string typed_;
};

}  // namespace engine

/*
 * Translates SDL events into calls on Input and keeps the list of fingers on the screen between
 * frames. A frame must run BeginFrame, then Handle for its events, then EndFrame: the first ages
 * the fingers, the second changes them, the last publishes their touches. Mouse, key and text
 * events go straight to Input, while fingers pass through fingers_ so that their phase and
 * movement can build up over several events. The primary finger also drives the pointer and button
 * 0.
 */
#include "engine/platform/sdl_input.hpp"

#include <algorithm>
#include <cctype>

namespace engine {

namespace {

// Scales window points to drawable pixels and flips y, since SDL counts it from the top. With a
// 600-high window and a 1200-high drawable, y = 150 becomes 1200 - 150 * 2 = 900. A window side of
// zero gives a scale of 1 instead of a division by zero.
Vec2 WindowToScreen(float x, float y, const SdlInput::Sizes& s) {
    float sx = s.windowWidth > 0 ? static_cast<float>(s.drawableWidth) / s.windowWidth : 1;
    float sy = s.windowHeight > 0 ? static_cast<float>(s.drawableHeight) / s.windowHeight : 1;
    return {x * sx, static_cast<float>(s.drawableHeight) - y * sy};
}

// SDL gives finger positions as fractions of the window, so only the drawable size is needed: y =
// 0.25 on a 1200-high drawable becomes 0.75 * 1200 = 900.
Vec2 FingerToScreen(float x, float y, const SdlInput::Sizes& s) {
    return {x * static_cast<float>(s.drawableWidth),
            (1 - y) * static_cast<float>(s.drawableHeight)};
}

int ButtonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            // Handle ignores buttons that map to -1.
            return -1;
    }
}

struct KeyName {
    Key key;
    char c;
};

KeyName Translate(SDL_Keycode sym) {
    switch (sym) {
        case SDLK_ESCAPE:
            return {Key::Escape, 0};
        case SDLK_SPACE:
            return {Key::Space, 0};
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return {Key::Return, 0};
        case SDLK_BACKSPACE:
            return {Key::Backspace, 0};
        case SDLK_LEFT:
            return {Key::Left, 0};
        case SDLK_RIGHT:
            return {Key::Right, 0};
        case SDLK_UP:
            return {Key::Up, 0};
        case SDLK_DOWN:
            return {Key::Down, 0};
        default:
            // The range test comes first because isalnum is undefined for values outside unsigned
            // char, and SDL's codes for keys without a character are far larger.
            if (sym > 0 && sym < 128 && std::isalnum(sym))
                return {Key::Char, static_cast<char>(sym)};
            return {Key::None, 0};
    }
}

}  // namespace

// The pointer goes into fingers_, so it is good only until a finger is added or erased.
SdlInput::Finger* SdlInput::Find(SDL_FingerID id) {
    for (Finger& f : fingers_)
        if (f.sdlId == id) return &f;
    return nullptr;
}

// Gives the lowest number not in use: with 0 and 2 taken, the next finger gets 1. An ended finger
// keeps its number until BeginFrame erases it.
int SdlInput::FreeFingerId() const {
    for (int id = 0;; ++id)
        if (std::none_of(fingers_.begin(), fingers_.end(),
                         [&](const Finger& f) { return f.touch.fingerId == id; }))
            return id;
}

void SdlInput::Lift(Finger& finger, Vec2 at) {
    // The last stretch is added to the movement before the position is overwritten, so the delta
    // covers the whole frame.
    finger.touch.deltaPosition = finger.touch.deltaPosition + (at - finger.touch.position);
    finger.touch.position = at;
    finger.touch.phase = TouchPhase::Ended;
    if (finger.primary) {
        Input::SetPointer(at, PointerSource::Touch);
        Input::ReleasePointer(0);
    }
}

void SdlInput::BeginFrame() {
    // Erasing comes before the lifting below; the other way round, a touch lifted here would
    // vanish before EndFrame could publish its Ended phase.
    std::erase_if(fingers_, [](const Finger& f) { return f.touch.phase == TouchPhase::Ended; });
    for (Finger& f : fingers_) {
        f.touch.deltaPosition = {};
        if (f.liftPending) {
            f.liftPending = false;
            Lift(f, f.liftAt);
        } else {
            f.touch.phase = TouchPhase::Stationary;
        }
    }
}

void SdlInput::Handle(const SDL_Event& e, const Sizes& sizes) {
    switch (e.type) {
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            Input::SetPointer(WindowToScreen(static_cast<float>(e.motion.x),
                                             static_cast<float>(e.motion.y), sizes));
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return;
            int button = ButtonIndex(e.button.button);
            if (button < 0) return;
            Input::SetPointer(WindowToScreen(static_cast<float>(e.button.x),
                                             static_cast<float>(e.button.y), sizes));
            if (e.type == SDL_MOUSEBUTTONDOWN)
                Input::PressPointer(button);
            else
                Input::ReleasePointer(button);
            return;
        }
        case SDL_FINGERDOWN: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || Find(e.tfinger.fingerId)) return;
            Vec2 at = FingerToScreen(e.tfinger.x, e.tfinger.y, sizes);
            bool othersDown = std::any_of(fingers_.begin(), fingers_.end(), [](const Finger& f) {
                return f.touch.phase != TouchPhase::Ended;
            });
            // A finger that lands while the left mouse button is held does not become primary, so
            // lifting it won't release the mouse's press.
            bool primary = !othersDown && !Input::GetMouseButton(0);
            fingers_.push_back({e.tfinger.fingerId,
                                {FreeFingerId(), TouchPhase::Began, at, {}},
                                primary,
                                false,
                                {}});
            if (primary) {
                Input::SetPointer(at, PointerSource::Touch);
                Input::PressPointer(0);
            }
            return;
        }
        case SDL_FINGERMOTION: {
            Finger* f = Find(e.tfinger.fingerId);
            if (!f || f->liftPending || f->touch.phase == TouchPhase::Ended) return;
            Vec2 at = FingerToScreen(e.tfinger.x, e.tfinger.y, sizes);
            f->touch.deltaPosition = f->touch.deltaPosition + (at - f->touch.position);
            f->touch.position = at;
            // A finger that came down this frame stays Began even if it moves; its movement still
            // shows in deltaPosition.
            if (f->touch.phase == TouchPhase::Stationary) f->touch.phase = TouchPhase::Moved;
            if (f->primary) Input::SetPointer(at, PointerSource::Touch);
            return;
        }
        case SDL_FINGERUP: {
            Finger* f = Find(e.tfinger.fingerId);
            if (!f || f->liftPending || f->touch.phase == TouchPhase::Ended) return;
            Vec2 at = FingerToScreen(e.tfinger.x, e.tfinger.y, sizes);
            // Down and up within one frame: the lift waits for the next BeginFrame, and for a
            // primary finger the release of button 0 waits with it, so the press lasts into the
            // next frame.
            if (f->touch.phase == TouchPhase::Began) {
                f->liftPending = true;
                f->liftAt = at;
                if (f->primary) Input::SetPointer(at, PointerSource::Touch);
            } else {
                Lift(*f, at);
            }
            return;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Holding a key makes SDL send repeated key-downs; only the first counts as a press.
            if (e.key.repeat) return;
            KeyName k = Translate(e.key.keysym.sym);
            if (k.key == Key::None) return;
            if (e.type == SDL_KEYDOWN)
                Input::PressKey(k.key, k.c);
            else
                Input::ReleaseKey(k.key, k.c);
            return;
        }
        case SDL_TEXTINPUT:
            Input::TypeText(e.text.text);
            return;
        default:
            return;
    }
}

void SdlInput::EndFrame() const {
    std::vector<Touch> touches;
    touches.reserve(fingers_.size());
    for (const Finger& f : fingers_)
        touches.push_back(f.touch);
    // Sent even when the list is empty, which clears the touches of the frame before.
    Input::SetTouches(std::move(touches));
}

}  // namespace engine

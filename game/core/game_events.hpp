#pragma once

#include "engine/scene/signal.hpp"

// The process-wide gameplay signals. Subscribers subscribe at start and unsubscribe when
// disabled or destroyed.
class GameEvents {
public:
    static inline engine::Signal<> OnCameraMove;
    static inline engine::Signal<bool> OnSwipe;
    static inline engine::Signal<> OnGameComplete;

    static void InvokeCameraMove() { OnCameraMove.Invoke(); }
    static void InvokeSwipe(bool isRight) { OnSwipe.Invoke(isRight); }
    static void InvokeGameComplete() { OnGameComplete.Invoke(); }

    // Back to how a new process has them.
    static void Reset();
};

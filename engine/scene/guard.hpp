#pragma once

#include <exception>
#include <string>

#include "engine/io/log.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/node.hpp"

namespace engine {

// Runs one callback for the frame loop: an error ends that callback only and becomes one error
// line naming the component and its node.
inline void LogCallbackError(const SceneComponent* component, const char* phase,
                             const std::exception& error) {
    std::string who = component ? component->TypeName() + " on '" + component->node().name + "'"
                                : std::string("engine");
    Log::Error(who + " in " + phase + ": " + error.what());
}

template <class F>
void Guarded(const SceneComponent* component, const char* phase, F&& callback) {
    try {
        callback();
    } catch (const std::exception& e) {
        LogCallbackError(component, phase, e);
    }
}

}  // namespace engine

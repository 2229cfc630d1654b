#pragma once

#include <exception>
#include <string>

#include "engine/io/log.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/node.hpp"

namespace engine {

// Runs one callback for the frame loop: an error ends that callback only and becomes one error
// line naming the component and its node.
template <class F>
void Guarded(const SceneComponent* component, const char* phase, F&& callback) {
    try {
        callback();
    } catch (const std::exception& e) {
        std::string who = component ? component->TypeName() + " on '" + component->node().name + "'"
                                    : std::string("engine");
        Log::Error(who + " in " + phase + ": " + e.what());
    }
}

}  // namespace engine

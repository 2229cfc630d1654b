#pragma once

#include "content/game_assets.hpp"
#include "engine/scene/node.hpp"
#include "game/core/game_event_listener.hpp"
#include "game/core/generic_reference.hpp"

// How the builders wire components to the shared assets, as an authoring tool would.
namespace wiring {

// Binds a responder's OnEventRaisedCallback to `event` through a listener of its own on `node`.
template <class Responder>
void Listen(engine::SceneNode& node, Responder& responder, GameEvent& event) {
    auto& listener = node.AddComponent<GameEventListener>();
    listener.Event = event;
    listener.Response.Add(responder, &Responder::OnEventRaisedCallback);
}

// A reference to the one shared level-number variable.
inline GenericReference<int> SharedLevel(const GameAssets& assets) {
    GenericReference<int> ref;
    ref.UseConstant = false;
    ref.Variable = assets.levelNumber;
    return ref;
}

}  // namespace wiring

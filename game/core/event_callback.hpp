#pragma once

#include "engine/object/object_array.hpp"
#include "engine/scene/signal.hpp"

// The response list of a trigger entry, named so that it can be authored as a field.
class EventCallback : public engine::ResponseList<engine::ObjectArray> {};

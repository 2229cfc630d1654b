#pragma once

#include "engine/object/object_array.hpp"

// A per-state responder: bound in a response list to an event and called with its payload.
class IGenericCallback {
public:
    virtual ~IGenericCallback() = default;
    virtual void OnEventRaisedCallback(engine::ObjectArray param) = 0;
};

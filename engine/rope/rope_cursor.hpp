#pragma once

#include "engine/scene/component.hpp"

namespace engine {

class Rope;

// Changes the length of the Rope on this node while it runs. Every segment takes its share of
// the change; the rope keeps its particle count.
class RopeCursor : public SceneComponent {
public:
    float minLength = 0.1f;

    // Sets the rope's rest length, no shorter than `minLength`. Throws ArgumentError for a length
    // that is not a finite number and NullReferenceError when the node has no rope; the length
    // is left as it was.
    void ChangeLength(float newLength);
    Rope& rope() const;
};

}  // namespace engine

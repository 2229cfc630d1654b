/*
 * Sets the rest length of the rope on the same node, which the rope reads at its next step.
 */
#include "engine/rope/rope_cursor.hpp"

#include <algorithm>
#include <cmath>

#include "engine/object/errors.hpp"
#include "engine/rope/rope.hpp"
#include "engine/scene/node.hpp"

namespace engine {

void RopeCursor::ChangeLength(float newLength) {
    // Checked before the clamp, since std::max would pass a NaN first argument through.
    if (!std::isfinite(newLength))
        throw ArgumentError("A rope length must be a finite number", "newLength");
    rope().restLength = std::max(newLength, minLength);
}

Rope& RopeCursor::rope() const {
    Rope* r = node().GetComponent<Rope>();
    if (!r) throw NullReferenceError("The rope cursor on '" + node().name + "' has no rope");
    return *r;
}

}  // namespace engine

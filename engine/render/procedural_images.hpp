#pragma once

#include "engine/render/image.hpp"

namespace engine {

// Small white pictures with soft edges, tinted by whoever draws them.
Image MakeDiscImage(int size);
// Opaque at the centre and fading to nothing at the rim: a soft shadow.
Image MakeSoftDiscImage(int size);
Image MakeHeartImage(int size);

}  // namespace engine

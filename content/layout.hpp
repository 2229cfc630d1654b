#pragma once

// Where things stand in the game scene. The castle rises along +y at the origin; the player
// hangs on the -z side, looking along +z at it.
namespace layout {

inline constexpr float kSectionHeight = 2.0f;  // one jump climbs one section
inline constexpr float kSectionHalfWidth = 1.5f;
inline constexpr float kHolderDistance = 4.2f;  // rope holder in front of the castle face
inline constexpr float kJumpTime = 0.6f;
inline constexpr float kHolderHeight = 0.3f;  // above the middle of the section it faces
inline constexpr float kRopeLength = 1.0f;
inline constexpr float kFinaleRopeSpeed = 0.5f;  // the finale takes in 0.75 of rope

}  // namespace layout

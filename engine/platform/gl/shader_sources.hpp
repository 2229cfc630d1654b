#pragma once

namespace engine::gl::shaders {

// Lit meshes: hemisphere ambient, one directional light, linear fog by distance.
extern const char* const kLitVertex;
extern const char* const kLitFragment;
// Sprites and particles: a tinted texture with the same fog.
extern const char* const kUnlitVertex;
extern const char* const kUnlitFragment;
// Screen-space UI: fills, glyphs from the alpha atlas, rounded corners.
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace engine::gl::shaders

#pragma once

#include "engine/math/vec.hpp"

// The colours the screens share.
namespace palette {

inline constexpr engine::Rgba kInk{0.16f, 0.13f, 0.22f, 1};
inline constexpr engine::Rgba kInkSoft{0.38f, 0.33f, 0.42f, 1};  // a second line under a title
inline constexpr engine::Rgba kPaper{1, 0.98f, 0.94f, 1};
inline constexpr engine::Rgba kGo{0.22f, 0.62f, 0.36f, 1};
inline constexpr engine::Rgba kWarn{0.84f, 0.33f, 0.27f, 1};
inline constexpr engine::Rgba kAccent{0.95f, 0.62f, 0.18f, 1};

}  // namespace palette

#pragma once

#include "engine/enum_names.h"

namespace vorrak {

// clang-format off
// `Shift` and `Control` are either of the two; `Control` is also the command key.
enum class Key {
  Escape, Return, Space, Tab, Backspace, Delete, Home, End, Left, Right, Up, Down, Shift, Control, Alt,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
};
VORRAK_ENUM(Key,
  Escape, Return, Space, Tab, Backspace, Delete, Home, End, Left, Right, Up, Down, Shift, Control, Alt,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9)
// clang-format on

enum class MouseButton { Left, Right, Middle };

}  // namespace vorrak

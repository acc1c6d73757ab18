// The keys the game and its tools read. Backends map their own key codes onto these.
#pragma once

#include <cstddef>

namespace holdout {

enum class Key { Space, Return, Escape, Backspace, Tab, Left, Right, Up, Down, W, A, S, D, P, M, F1, Count };

inline constexpr size_t kKeyCount = static_cast<size_t>(Key::Count);

}  // namespace holdout

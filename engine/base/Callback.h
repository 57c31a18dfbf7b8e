#pragma once
#include <functional>

namespace engine {

// Completion and result notifications throughout the engine, the SDK and the game.
template <class... A>
using Callback = std::function<void(A...)>;

}  // namespace engine

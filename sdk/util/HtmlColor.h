#pragma once
#include <optional>
#include <string_view>

#include "engine/base/Math.h"

namespace KV {

// An HTML colour text: "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" (hexadecimal digits of either
// case) or one of the usual colour names (red, cyan, blue, darkblue, lightblue, purple, yellow,
// lime, fuchsia, white, silver, grey, gray, black, orange, brown, maroon, green, olive, navy,
// teal, aqua, magenta; any case). None for anything else.
std::optional<engine::Color> ParseHtmlColor(std::string_view text);

}  // namespace KV

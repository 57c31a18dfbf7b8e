#pragma once
#include <cstdint>

namespace KV {

// Where a network draws its banner.
enum class AdBannerPosition : int32_t { Top = 0, Bottom = 1, Custom = 2 };

}  // namespace KV

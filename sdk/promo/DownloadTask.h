#pragma once
#include <cstdint>
#include <string>

#include "engine/base/Callback.h"

namespace KV {

// One queued fetch of AssetDownloader. `delay` is kept as the caller gave it; the queue does not
// wait for it.
struct DownloadTask {
  std::string url{};
  bool isContent = false;  // hand the body over as text instead of storing it as a file
  engine::Callback<std::string> callback{};
  float delay = 0;
  int32_t retry = 0;  // retries left
  std::string hashKey{};
  bool disableCache = false;
};

}  // namespace KV

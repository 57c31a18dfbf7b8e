#pragma once
#include <memory>
#include <string>

namespace engine {

// A sound a source can play: the name it was asked for ("Sound/btn_click"), the file behind it,
// and its length. Backends keep their decoded data keyed by the file.
struct AudioClip {
  std::string name;
  std::string file;
  float length = 0;  // seconds; 0 when the file does not tell
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine

#pragma once
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

// Where a text (or a layout group's children) sits in its rect.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// A string drawn in its rect with a font of the app's resources ("Fonts/<fontName>").
class Text : public Graphic {
 public:
  std::string text;
  std::string fontName;  // empty: the app's default font
  int fontSize = 36;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool resizeTextForBestFit = false;
  float lineSpacing = 1;
};

}  // namespace engine

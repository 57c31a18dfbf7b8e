#pragma once
#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

namespace engine {

class SceneObject;

struct RectPadding {
  float left = 0, right = 0, top = 0, bottom = 0;
  float Horizontal() const { return left + right; }
  float Vertical() const { return top + bottom; }
};

// Lays its active children out in a row, left to right in sibling order, inside its rect less
// the padding, `spacing` apart. childAlignment places the row (and each child across it) when
// there is room to spare. With childControlWidth/Height it sets the children's sizes (between
// their min and preferred sizes, plus a share of the spare room for flexible children); without,
// it only moves them. childForceExpand makes every child flexible. Children get anchors at the
// group's top-left.
//
// The layout is rebuilt in LateUpdate when anything it depends on changed (its rect and
// settings, the children, their active flags and sizes), or at once with Rebuild.
class HorizontalLayoutGroup : public Component {
 public:
  RectPadding padding;
  float spacing = 0;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;

  void Rebuild();

 protected:
  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;

 private:
  struct ChildSizes {
    float min, preferred, flexible;
  };
  ChildSizes SizesOf(const SceneObject& child, int axis) const;
  void LayOutAlong(int axis);
  void LayOutAcross(int axis);
  uint64_t Signature() const;

  uint64_t lastSignature_ = 0;
};

}  // namespace engine

/*
 * Places a group's children in a row: LayOutAlong sets x positions and widths, LayOutAcross y
 * positions and heights. Both ask SizesOf for each child's min, preferred and flexible size on
 * their axis and write the result through SetChildAlongAxis. Rebuild runs both passes on enable,
 * and LateUpdate runs it again only when Signature, a hash of the layout's inputs, differs from
 * the one stored after the last rebuild.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include <algorithm>
#include <cstring>
#include <cstdint>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"

namespace engine {
namespace {

float& At(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

std::vector<SceneObject*> LaidOutChildren(const SceneObject& group) {
  std::vector<SceneObject*> out;
  for (const auto& c : group.Children()) {
    if (!c->ActiveSelf() || !c->IsRect()) continue;
    const auto* le = c->GetComponent<LayoutElement>();
    if (le && le->Enabled() && le->ignoreLayout) continue;
    out.push_back(c.get());
  }
  return out;
}

// Puts a child at `pos` units from the group's left (axis 0) or top (axis 1), optionally sized.
void SetChildAlongAxis(SceneObject& child, int axis, float pos, float size, bool setSize) {
  RectFields& rt = child.Rt();
  // With both anchors on the parent's top left corner, sizeDelta is the child's own size and
  // anchoredPosition runs from that corner to its pivot.
  rt.anchorMin = rt.anchorMax = {0, 1};
  if (setSize) At(rt.sizeDelta, axis) = size;
  else size = At(rt.sizeDelta, axis);
  // At pos 20 with size 100 and pivot 0.5, x becomes 70. Vertically y grows upward, so pos 10 with
  // size 40 and pivot 0.5 gives -30.
  if (axis == 0) rt.anchoredPosition.x = pos + size * rt.pivot.x;
  else rt.anchoredPosition.y = -pos - size * (1 - rt.pivot.y);
}

// Hashes the float's raw bits, and the result depends on the order of the calls.
void Mix(uint64_t& h, float v) {
  uint32_t bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  h ^= bits + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
}

}  // namespace

void HorizontalLayoutGroup::Awake() { GetSceneObject()->MakeRect(); }
void HorizontalLayoutGroup::OnEnable() { Rebuild(); }

void HorizontalLayoutGroup::LateUpdate() {
  if (Signature() != lastSignature_) Rebuild();
}

void HorizontalLayoutGroup::Rebuild() {
  LayOutAlong(0);
  LayOutAcross(1);
  // Taken after both passes, because they write child sizes that the hash includes; an earlier
  // hash would differ at the next LateUpdate and cause a needless rebuild.
  lastSignature_ = Signature();
}

HorizontalLayoutGroup::ChildSizes HorizontalLayoutGroup::SizesOf(const SceneObject& child, int axis) const {
  const bool control = axis == 0 ? childControlWidth : childControlHeight;
  const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  ChildSizes s{};
  if (!control) {
    // A size the group does not control is fixed: min and preferred are both the child's current
    // size.
    s.min = s.preferred = At(child.Rt().sizeDelta, axis);
    s.flexible = 0;
  } else {
    const auto* le = child.GetComponent<LayoutElement>();
    if (le && !le->Enabled()) le = nullptr;
    const auto* image = child.GetComponent<Image>();
    const float native = image && image->Enabled() ? At(image->NativeSize(), axis) : 0.f;
    // A negative value means unset. Min and flexible then fall back to 0, and preferred to the
    // image's native size, or 0 without an enabled image.
    const float leMin = le ? (axis == 0 ? le->minWidth : le->minHeight) : -1;
    const float lePref = le ? (axis == 0 ? le->preferredWidth : le->preferredHeight) : -1;
    const float leFlex = le ? (axis == 0 ? le->flexibleWidth : le->flexibleHeight) : -1;
    s.min = std::max(leMin, 0.f);
    // Preferred is kept at or above min: min 50 with a native size of 30 gives 50.
    s.preferred = std::max(s.min, lePref >= 0 ? lePref : native);
    s.flexible = std::max(leFlex, 0.f);
  }
  // Force expand gives a child a weight of at least 1, so it takes a share of spare room even
  // without a LayoutElement.
  if (expand) s.flexible = std::max(s.flexible, 1.f);
  return s;
}

// Along the row: lerp every child between min and preferred when the row is short of room, share
// spare room among flexible children, or, with no flexible child, place the whole row by the
// alignment.
void HorizontalLayoutGroup::LayOutAlong(int axis) {
  SceneObject* self = GetSceneObject();
  const std::vector<SceneObject*> children = LaidOutChildren(*self);
  const float size = At(self->RectSize(), axis);
  const bool control = childControlWidth;
  // The remainder by 3 is the alignment's column: 0, 1 and 2 become 0, 0.5 and 1, for left, centre
  // and right.
  const float alignment = static_cast<float>(static_cast<int>(childAlignment) % 3) * 0.5f;

  float totalMin = padding.Horizontal(), totalPreferred = padding.Horizontal(), totalFlexible = 0;
  for (size_t i = 0; i < children.size(); ++i) {
    const ChildSizes s = SizesOf(*children[i], axis);
    // Spacing goes between children only, so three children add two gaps.
    totalMin += s.min + (i > 0 ? spacing : 0);
    totalPreferred += s.preferred + (i > 0 ? spacing : 0);
    totalFlexible += s.flexible;
  }

  float pos = padding.left;
  float flexibleMultiplier = 0;
  // In a 300 wide row without padding, two children of preferred width 100 and spacing 10 leave
  // 90. Flexible weights 1 and 2 get 30 a unit, making them 130 and 160 wide; with no flexible
  // child, centre alignment starts the row at 45 instead.
  const float surplus = size - totalPreferred;
  if (surplus > 0) {
    if (totalFlexible == 0) pos = padding.left + surplus * alignment;
    else flexibleMultiplier = surplus / totalFlexible;
  }
  // The test avoids dividing by zero when min and preferred totals are equal. With mins of 50 and
  // preferreds of 100 for two children in 150 units, the lerp is 0.5 and each gets 75. Below the
  // total min it stays 0, and the row overflows.
  const float minMaxLerp = totalMin != totalPreferred ? Clamp01((size - totalMin) / (totalPreferred - totalMin)) : 0.f;

  for (SceneObject* child : children) {
    const ChildSizes s = SizesOf(*child, axis);
    const float childSize = Lerp(s.min, s.preferred, minMaxLerp) + s.flexible * flexibleMultiplier;
    if (control) {
      SetChildAlongAxis(*child, axis, pos, childSize, true);
    } else {
      // The child keeps its width and is aligned inside its cell, which is wider than the child
      // when it got a share of the surplus.
      const float offsetInCell = (childSize - At(child->Rt().sizeDelta, axis)) * alignment;
      SetChildAlongAxis(*child, axis, pos + offsetInCell, 0, false);
    }
    pos += childSize + spacing;
  }
}

// Across the row (heights): each child fills the inner height when flexible and controlled, or
// keeps its size and sits by the alignment.
void HorizontalLayoutGroup::LayOutAcross(int axis) {
  SceneObject* self = GetSceneObject();
  const float size = At(self->RectSize(), axis);
  const float inner = size - padding.Vertical();
  const bool control = childControlHeight;
  // Division by 3 gives the alignment's row: a value of 5 is row 1, so 0.5, the middle.
  const float alignment = static_cast<float>(static_cast<int>(childAlignment) / 3) * 0.5f;
  for (SceneObject* child : LaidOutChildren(*self)) {
    const ChildSizes s = SizesOf(*child, axis);
    // With inner height 100, min 20 and preferred 60, an inflexible child gets 60 and, at middle
    // alignment, starts 20 below the top padding. A flexible one fills the 100.
    const float required = std::clamp(inner, s.min, s.flexible > 0 ? size : s.preferred);
    const float start = padding.top + (inner - required) * alignment;
    if (control) {
      SetChildAlongAxis(*child, axis, start, required, true);
    } else {
      // This is 0 for an inflexible child, whose required height is its own. With force expand,
      // required is normally the inner height, and the room left around the child is split by the
      // alignment.
      const float offsetInCell = (required - At(child->Rt().sizeDelta, axis)) * alignment;
      SetChildAlongAxis(*child, axis, start + offsetInCell, 0, false);
    }
  }
}

// An input that should trigger a new layout has to be mixed in here. Child positions are left out,
// so moving a child by itself causes no rebuild.
uint64_t HorizontalLayoutGroup::Signature() const {
  const SceneObject* self = GetSceneObject();
  uint64_t h = 1469598103934665603ULL;
  const Vec2 size = self->RectSize();
  for (float v : {size.x, size.y, padding.left, padding.right, padding.top, padding.bottom, spacing,
                  static_cast<float>(childAlignment), static_cast<float>(childControlWidth), static_cast<float>(childControlHeight),
                  static_cast<float>(childForceExpandWidth), static_cast<float>(childForceExpandHeight)})
    Mix(h, v);
  for (const auto& c : self->Children()) {
    // Mixing in each child's address in sibling order makes adding, removing or reordering
    // children change the hash.
    h = h * 1099511628211ULL ^ reinterpret_cast<uintptr_t>(c.get());
    Mix(h, c->ActiveSelf() ? 1.f : 2.f);
    const RectFields& rt = c->Rt();
    for (float v : {rt.sizeDelta.x, rt.sizeDelta.y, rt.pivot.x, rt.pivot.y}) Mix(h, v);
    if (const auto* le = c->GetComponent<LayoutElement>())
      for (float v : {le->Enabled() ? 1.f : 0.f, le->ignoreLayout ? 1.f : 0.f, le->minWidth, le->minHeight, le->preferredWidth,
                      le->preferredHeight, le->flexibleWidth, le->flexibleHeight})
        Mix(h, v);
    if (const auto* image = c->GetComponent<Image>()) {
      // Native size can serve as the preferred size, so an image whose native size changes must
      // alter the hash too.
      const Vec2 native = image->NativeSize();
      Mix(h, native.x);
      Mix(h, native.y);
    }
  }
  return h;
}

}  // namespace engine

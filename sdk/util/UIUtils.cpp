/*
 * Parses HTML colours with a black fallback, and works out where one rectangle must be anchored to
 * lie over another.
 */
#include "sdk/util/UIUtils.h"

#include "engine/scene/SceneObject.h"
#include "sdk/util/HtmlColor.h"
#include "sdk/util/KVLog.h"

namespace KV {
namespace {

// The pivot as a point in the object's own rectangle: width 100, xMin -50 and pivot 0.5 give 0.
engine::Vec2 PivotOffset(const engine::SceneObject& o) {
  const engine::Rect r = o.LocalRect();
  const engine::Vec2 pivot = o.Rt().pivot;
  return {r.width * pivot.x + r.xMin(), r.height * pivot.y + r.yMin()};
}

}  // namespace

engine::Color UIUtils::ColorWithHtmlStr(std::string_view colorStr) {
  if (auto color = ParseHtmlColor(colorStr)) return *color;
  KVLog::Warning("Parse html color str : " + std::string(colorStr) + " error!");
  return engine::Color::Black();
}

engine::Vec2 UIUtils::SwitchToRectTransform(const engine::SceneObject& from, const engine::SceneObject& to) {
  const engine::Vec2 screenPoint = from.Position().xy() + PivotOffset(from);
  const engine::Vec2 localPoint = to.InverseTransformPoint(screenPoint).xy();
  // Moves by the gap between the two pivots, measured in the local space of `to`.
  return to.AnchoredPosition() + localPoint - PivotOffset(to);
}

}  // namespace KV

/*
 * Builds a text panel from UI objects and keeps its text and height in step with
 * AdInspector::Lines while it is open. Create puts the component on a full-size root and the
 * switchable panel below it, so hiding the panel leaves the component's own object active.
 * LateUpdate keeps the root in front of its siblings and calls Refresh once the interval has
 * passed.
 */
#include "sdk/ads/AdInspectorView.h"

#include <string>
#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "sdk/ads/AdInspector.h"

namespace KV {

namespace {

// Lines of a fixed height so the panel grows with the report and never covers the whole game.
constexpr float kLineHeight = 35;
constexpr float kPadding = 24;
constexpr int kFontSize = 28;
constexpr float kTop = 20;

}  // namespace

AdInspectorView* AdInspectorView::Create(engine::Engine& engine, engine::SceneObject* canvas) {
  engine::SceneObject* root = engine.GetScene().CreateRectObject(ObjectName, canvas);
  root->Rt().anchorMin = {0, 0};
  root->Rt().anchorMax = {1, 1};
  root->SetSizeDelta({0, 0});
  auto* view = root->AddComponent<AdInspectorView>();

  view->panel_ = engine.GetScene().CreateRectObject("Panel", root);
  auto& rt = view->panel_->Rt();
  // Anchored to both top corners, so the width follows the canvas less 40 units. The height of 200
  // lasts until the first Refresh.
  rt.anchorMin = {0, 1};
  rt.anchorMax = {1, 1};
  view->panel_->SetSizeDelta({-40, 200});
  auto* backdrop = view->panel_->AddComponent<engine::Image>();
  backdrop->color = engine::Color::FromBytes(0, 0, 0, 200);
  backdrop->raycastTarget = false;

  engine::SceneObject* textObject = engine.GetScene().CreateRectObject("Text", view->panel_);
  textObject->Rt().anchorMin = {0, 0};
  textObject->Rt().anchorMax = {1, 1};
  textObject->SetSizeDelta({-2 * kPadding, -2 * kPadding});
  view->text_ = textObject->AddComponent<engine::Text>();
  view->text_->fontSize = kFontSize;
  view->text_->alignment = engine::TextAnchor::UpperLeft;
  view->text_->color = engine::Color::FromBytes(170, 255, 190);
  view->text_->raycastTarget = false;
  view->panel_->SetActive(false);
  return view;
}

AdInspectorView* AdInspectorView::Find(engine::Engine& engine) {
  auto views = engine.GetScene().FindObjectsOfType<AdInspectorView>();
  return views.empty() ? nullptr : views.front();
}

void AdInspectorView::Toggle() {
  panel_->SetActive(!panel_->ActiveSelf());
  // Refreshing at once keeps a reopened panel from showing its old report until the next timed
  // refresh.
  if (IsOpen()) {
    GetSceneObject()->SetAsLastSibling();
    Refresh();
  }
}

bool AdInspectorView::IsOpen() const { return panel_ && panel_->ActiveSelf(); }

// The sibling index is compared first, so the order is changed only when something else has come
// to the front. Parent() is used unchecked, so the view has to hang under a canvas.
void AdInspectorView::LateUpdate() {
  if (!IsOpen()) return;
  // Above whatever opened since (dialogs, the simulated ad itself).
  if (GetSceneObject()->SiblingIndex() + 1 != GetSceneObject()->Parent()->ChildCount())
    GetSceneObject()->SetAsLastSibling();
  if (GetEngine().GetClock().Time() >= nextRefresh_) Refresh();
}

void AdInspectorView::Refresh() {
  nextRefresh_ = GetEngine().GetClock().Time() + RefreshSeconds;
  const std::vector<std::string> lines = AdInspector::Lines(GetEngine());
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
  text_->text = text;
  text_->lineSpacing = 1;
  // Hung from a fixed distance below the top edge, growing downwards with the report.
  const float height = 2 * kPadding + kLineHeight * static_cast<float>(lines.size());
  panel_->SetSizeDelta({-40, height});
  // Ten lines give a height of 48 + 350 = 398 and a centre at -20 - 199 = -219, which puts the top
  // edge at -20 whatever the height.
  panel_->SetAnchoredPosition({0, -kTop - height / 2});
}

}  // namespace KV

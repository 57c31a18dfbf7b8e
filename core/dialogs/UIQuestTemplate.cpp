#include "core/dialogs/UIQuestTemplate.h"

#include <string>

#include "core/dialogs/DialogParts.h"
#include "core/dialogs/UIQuest.h"
#include "core/dialogs/UIQuestItem.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Templates.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIScrollRectController.h"
#include "ui/layout/Layout.h"

namespace tess {

namespace {
using engine::Vec2;
namespace P = DialogParts;

// The screen: a tall panel with the list in a window, rows a little narrower than the window.
constexpr Vec2 kPanel{960, 1600};
constexpr Vec2 kViewport{880, 1400};
constexpr float kViewportY = -25;
constexpr Vec2 kRow{860, 190};
constexpr float kRowGap = 16;
// Within a row, from its centre.
constexpr Vec2 kWellAt{-330, 0};
constexpr Vec2 kWell{150, 150};
constexpr float kTextX = -30;
constexpr Vec2 kControlAt{295, 0};
constexpr Vec2 kControl{230, 96};

template <class Action>
UIButton* Clickable(engine::SceneObject* face, Action action) {
  auto* button = face->AddComponent<UIButton>();
  button->targetGraphic = face->GetComponent<engine::Image>();
  button->onClick.AddListener(action);
  return button;
}

// A small pill with a word (and an icon before it), the row's control.
engine::SceneObject* Control(engine::Engine& e, const char* name, engine::SceneObject* parent, const char* sprite,
                             const char* word, const char* icon) {
  engine::Image* face = P::Picture(e, name, parent, sprite, kControlAt, kControl);
  face->raycastTarget = true;
  engine::SceneObject* o = face->GetSceneObject();
  if (icon) {
    P::Picture(e, "Icon", o, icon, {-66, 4}, {60, 45});
    P::Label(e, "Label", o, word, {24, 4}, {150, 70}, 40);
  } else {
    P::Label(e, "Label", o, word, {0, 4}, {210, 70}, 42);
  }
  return o;
}

engine::SceneObject* BuildRow(engine::Engine& e, engine::SceneObject* parent) {
  engine::SceneObject* root = Layout::Rect(e, "UIQuestItem", parent, kRow);
  root->Rt().anchorMin = root->Rt().anchorMax = {0.5f, 1};
  auto* row = root->AddComponent<UIQuestItem>();
  engine::SceneObject* content = Layout::Rect(e, "Content", root, kRow);
  row->mContent = content;

  P::Picture(e, "Plate", content, "Textures/Quest/row_plate", {0, 0}, kRow);
  P::Picture(e, "Well", content, "Textures/Quest/shape_well", kWellAt, kWell);
  row->mItemParent = Layout::Rect(e, "Shape", content, kWell, kWellAt);
  // The squares stand 24 apart; a little larger, a shape five squares wide still fits the well.
  row->mItemParent->SetLocalScale({1.2f, 1.2f, 1});

  engine::Text* goal = P::Label(e, "Goal", content, "", {kTextX, 34}, {390, 64}, 40);
  goal->alignment = engine::TextAnchor::MiddleLeft;
  row->mPriceNameText = goal;

  // The bar grows from its left end: its pivot is there, and UpdateState sets its width.
  engine::SceneObject* progress = Layout::Rect(e, "Progress", content, {390, 40}, {kTextX, -36});
  row->mProcessItem = progress;
  P::Picture(e, "Track", progress, "Textures/Quest/bar_track", {-55, 0}, {280, 34});
  engine::Image* fill = P::Picture(e, "Fill", progress, "Textures/Quest/bar_fill", {-195 + 7, 0}, {266, 24});
  fill->GetSceneObject()->Rt().pivot = {0, 0.5f};
  row->mProcessImage = fill->GetSceneObject();
  engine::Text* percent = P::Label(e, "Percent", progress, "0%", {150, 0}, {90, 50}, 34);
  percent->alignment = engine::TextAnchor::MiddleRight;
  row->mTextProcess = percent;

  // A locked row is dimmed under its lock; the controls stay bright above the dimming.
  engine::Image* mask = P::Picture(e, "Mask", content, "Textures/Quest/row_mask", {0, 0}, kRow);
  mask->color = engine::Color{1, 1, 1, 0.5f};
  row->mMask = mask->GetSceneObject();
  row->mLock = P::Picture(e, "Lock", content, "Textures/Quest/lock", {kControlAt.x, 0}, {96, 96})->GetSceneObject();

  engine::Ref<UIQuestItem> self(row);
  row->mUse = Control(e, "Use", content, "Textures/Quest/button_use", "Use", nullptr);
  Clickable(row->mUse, [self] { if (self) self->SelectInUse(); });
  row->mInUse = Control(e, "InUse", content, "Textures/Quest/button_inuse", "In use", "Textures/Quest/tick");
  Clickable(row->mInUse, [self] { if (self) self->SelectUse(); });
  row->mVideoItem = Control(e, "Watch", content, "Textures/Quest/button_video", "Free", "Textures/Dialog/icon_video");
  Clickable(row->mVideoItem, [self] { if (self) self->UnlockVideoItem(); });
  for (engine::SceneObject* o : {row->mMask, row->mLock, row->mUse, row->mInUse, row->mVideoItem}) o->SetActive(false);
  return root;
}

engine::SceneObject* BuildQuest(engine::Engine& e, engine::SceneObject* parent) {
  engine::SceneObject* root = P::Root(e, "UIQuest", parent);
  root->SetActive(false);
  auto* dialog = root->AddComponent<UIQuest>();

  engine::Image* plate = P::Picture(e, "Panel", root, "Textures/Quest/panel", {0, 0}, kPanel);
  plate->raycastTarget = true;
  engine::SceneObject* panel = plate->GetSceneObject();
  engine::Image* ribbon = P::Picture(e, "TitleRibbon", panel, "Textures/Dialog/title_ribbon", {0, kPanel.y / 2 - 10},
                                     {800, 190});
  P::Label(e, "Title", ribbon->GetSceneObject(), "Quests", {0, 12}, {640, 110}, 72);
  dialog->anims.push_back(Layout::PopIn(panel, {0.85f, 0.85f, 1}, 0.2f));

  // The scroll view's object holds the window; the window is the drag surface, so the
  // controller on it hears every drag first and decides where it goes.
  engine::SceneObject* scrollObject = P::Place(e, "Scroll", panel, {0, kViewportY}, kViewport);
  auto* scroll = scrollObject->AddComponent<engine::ScrollRect>();
  scroll->horizontal = false;
  scroll->movementType = engine::ScrollRect::MovementType::Elastic;
  engine::SceneObject* viewport = P::Place(e, "Viewport", scrollObject, {0, 0}, kViewport);
  viewport->AddComponent<engine::RectMask2D>();
  auto* touch = viewport->AddComponent<engine::Image>();
  touch->color = engine::Color::Clear();
  scroll->viewport = viewport;

  engine::SceneObject* strip = e.GetScene().CreateRectObject("Pages", viewport);
  strip->Rt().anchorMin = strip->Rt().anchorMax = strip->Rt().pivot = {0, 1};
  strip->SetSizeDelta(kViewport);
  engine::SceneObject* page = e.GetScene().CreateRectObject("Page", strip);
  page->Rt().anchorMin = page->Rt().anchorMax = page->Rt().pivot = {0, 1};
  page->SetSizeDelta(kViewport);

  auto* controller = viewport->AddComponent<UIScrollRectController>();
  controller->mScrollRect = scroll;
  controller->viewPort = viewport;
  controller->viewPortX = kViewport.x;
  controller->viewPortY = kViewport.y;
  controller->horizontalScrollArea = strip;
  controller->pageSample = page;
  controller->pageSampleX = kViewport.x;
  controller->pageSampleY = kViewport.y;
  controller->verticalScroll = true;
  controller->horizontalScrollPage = false;
  controller->verticalItemHeight = kRow.y;
  controller->verticalitemHeightSpacing = kRowGap;
  dialog->mScrollController = controller;

  // Its creation step sets up the list instead of wiring mCloseBtn, so the close button is bound
  // here; the back key closes the screen through the framework.
  engine::Image* close = P::Picture(e, "Close", panel, "Textures/Dialog/button_close",
                                    {kPanel.x / 2 - 40, kPanel.y / 2 - 40}, P::kCloseSize);
  close->raycastTarget = true;
  engine::Ref<UIQuest> self(dialog);
  Clickable(close->GetSceneObject(), [self] { if (self) self->CloseForBtn(); });
  return root;
}

}  // namespace

void RegisterUIQuestTemplates(engine::Templates& templates) {
  templates.Register("UIQuest", BuildQuest);
  templates.Register(UIQuest::ROWTEMPLATE, BuildRow);
}

}  // namespace tess

#include "core/dialogs/ContinueTemplates.h"

#include <iterator>
#include <string>

#include "engine/runtime/Engine.h"
#include "engine/scene/Templates.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "core/dialogs/DialogParts.h"
#include "core/dialogs/UIContinue.h"
#include "core/dialogs/UIOneMoreChance.h"
#include "core/dialogs/UIPause.h"
#include "core/dialogs/UITipGuide.h"
#include "core/dialogs/UITipVideoOpen.h"
#include "core/dialogs/UITipVideoUnavailable.h"
#include "audio/pool/AudioSourcePool.h"
#include "sdk/promo/SelfAdTemplates.h"
#include "sdk/promo/UIGiftIcon.h"
#include "ui/framework/ScrollPage.h"
#include "ui/framework/UIButton.h"
#include "ui/layout/Layout.h"

namespace tess {

namespace {
using engine::Vec2;
using engine::Vec3;
namespace P = DialogParts;

constexpr const char* kPrimary = "Textures/Dialog/button_primary";
constexpr const char* kSecondary = "Textures/Dialog/button_secondary";
constexpr const char* kVideoIcon = "Textures/Dialog/icon_video";

// The panel pops in from a little smaller, and shrinks back as the dialog closes.
engine::TweenAnimation* PanelPop(engine::SceneObject* panel) { return Layout::PopIn(panel, {0.8f, 0.8f, 1}, 0.2f); }

// A button on a face, which tints its picture as it is pressed.
UIButton* FaceButton(engine::SceneObject* face) {
  auto* button = face->AddComponent<UIButton>();
  button->targetGraphic = face->GetComponent<engine::Image>();
  return button;
}

template <class Action>
UIButton* Clickable(engine::SceneObject* face, Action action) {
  UIButton* button = FaceButton(face);
  button->onClick.AddListener(action);
  return button;
}

// The cross-promotion gift icon under a dialog's panel; it shows only while a recommended
// campaign is ready.
KV::UIGiftIcon* GiftIcon(engine::Engine& e, engine::SceneObject* panel) {
  return KV::AddGiftIcon(e, panel, {0, -P::kPanelSize.y / 2 - 170}, 220, [] {
    if (auto* pool = AudioSourcePool::Instance()) pool->PlaySound(UIButton::DEFAULT_AUDIO);
  });
}

UIButton* CloseButton(UIFloatDialog* dialog, engine::SceneObject* face) {
  UIButton* close = FaceButton(face);
  dialog->mCloseBtn.push_back(close);
  return close;
}

// A dialog's root: inactive until Show, so the dialog's creation step runs with its fields set.
template <class Dialog>
Dialog* DialogRoot(engine::Engine& e, const char* name, engine::SceneObject* parent, engine::SceneObject*& root) {
  root = P::Root(e, name, parent);
  root->SetActive(false);
  return root->AddComponent<Dialog>();
}

// The plate with the game's score under its caption, `y` from the panel's centre; answers the
// score's text.
engine::Text* ScorePlate(engine::Engine& e, engine::SceneObject* panel, float y) {
  engine::SceneObject* plate =
      P::Picture(e, "ScorePlate", panel, "Textures/Dialog/score_plate", {0, y}, {720, 300})->GetSceneObject();
  P::Label(e, "ScoreCaption", plate, "SCORE", {0, 80}, {600, 70}, 48);
  return P::Label(e, "Score", plate, "0", {0, -30}, {640, 140}, 110);
}

engine::SceneObject* BuildOneMoreChance(engine::Engine& e, engine::SceneObject* parent) {
  engine::SceneObject* root = nullptr;
  auto* dialog = DialogRoot<UIOneMoreChance>(e, "UIOneMoreChance", parent, root);
  engine::SceneObject* panel = P::Panel(e, root, "Continue?");
  dialog->anims.push_back(PanelPop(panel));

  dialog->mScore = ScorePlate(e, panel, 290);

  P::Picture(e, "RingTrack", panel, "Textures/Dialog/countdown_ring_track", {0, -60}, {340, 340});
  engine::Image* ring = P::Picture(e, "Ring", panel, "Textures/Dialog/countdown_ring", {0, -60}, {340, 340});
  ring->type = engine::Image::Type::Filled;
  ring->fillMethod = engine::Image::FillMethod::Radial360;
  ring->fillOrigin = engine::Image::Origin360Top;
  ring->fillClockwise = false;
  dialog->mRingImage = ring;
  dialog->mCountDownTime = P::Label(e, "CountDownTime", panel, "5", {0, -60}, {240, 200}, 150);

  engine::SceneObject* watch = P::ButtonFace(e, "WatchVideo", panel, kPrimary, "Continue", kVideoIcon, {0, -400});
  Clickable(watch, [dialog] { dialog->WatchVideo(); });
  return root;
}

engine::SceneObject* BuildContinue(engine::Engine& e, engine::SceneObject* parent) {
  engine::SceneObject* root = nullptr;
  auto* dialog = DialogRoot<UIContinue>(e, "UIContinue", parent, root);
  engine::SceneObject* panel = P::Panel(e, root, "Game Over");
  dialog->anims.push_back(PanelPop(panel));

  dialog->mScore = ScorePlate(e, panel, 270);
  P::Label(e, "BestCaption", panel, "BEST", {-110, 40}, {220, 80}, 52);
  dialog->mBestScore = P::Label(e, "BestScore", panel, "0", {110, 40}, {300, 80}, 60);

  // The seal overlaps the plate's top-right corner; it pops in from nothing.
  engine::SceneObject* seal =
      P::Picture(e, "NewBest", panel, "Textures/Dialog/new_best", {300, 390}, {260, 260})->GetSceneObject();
  P::Label(e, "NewBestWords", seal, "NEW\nBEST", {0, 0}, {170, 130}, 44);
  engine::TweenAnimation* pop = Layout::PopIn(seal, {0, 0, 1}, 0.4f);
  seal->SetActive(false);
  dialog->mNewBestObject = seal;
  dialog->mNewBestAnimation = pop;

  engine::SceneObject* retry =
      P::ButtonFace(e, "Retry", panel, kPrimary, "Retry", "Textures/Dialog/icon_retry", {0, -180});
  Clickable(retry, [dialog] { dialog->Retry(); });
  engine::SceneObject* video = P::ButtonFace(e, "FreeVideo", panel, kSecondary, "Free Gift", kVideoIcon, {0, -380});
  Clickable(video, [dialog] { dialog->FreeVideo(); });
  dialog->uiGiftIcon = GiftIcon(e, panel);
  return root;
}

// A switch: the blue face, with the green face over it as the mark that shows while it is on.
engine::Toggle* Switch(engine::Engine& e, const char* name, engine::SceneObject* panel, const char* word, Vec2 at) {
  constexpr Vec2 kSize{380, 122};
  engine::Image* off = P::Picture(e, name, panel, kSecondary, at, kSize);
  off->raycastTarget = true;
  engine::SceneObject* o = off->GetSceneObject();
  engine::Image* on = P::Picture(e, "On", o, kPrimary, {0, 0}, kSize);
  // The words say the state too, for players who do not tell the two colours apart.
  engine::Text* label = P::Label(e, "Label", o, std::string(word) + " On", {0, 6}, {340, 90}, 50);
  auto* toggle = o->AddComponent<engine::Toggle>();
  toggle->targetGraphic = off;
  toggle->graphic = on;
  toggle->onValueChanged.AddListener(
      [label, word = std::string(word)](bool isOn) { label->text = word + (isOn ? " On" : " Off"); });
  return toggle;
}

engine::SceneObject* BuildPause(engine::Engine& e, engine::SceneObject* parent) {
  engine::SceneObject* root = nullptr;
  auto* dialog = DialogRoot<UIPause>(e, "UIPause", parent, root);
  engine::SceneObject* panel = P::Panel(e, root, "Paused");
  dialog->anims.push_back(PanelPop(panel));

  CloseButton(dialog, P::CloseFace(e, panel));

  dialog->ToggleMusic = Switch(e, "ToggleMusic", panel, "Music", {-205, 330});
  dialog->ToggleSound = Switch(e, "ToggleSound", panel, "Sound", {205, 330});

  Clickable(P::ButtonFace(e, "Resume", panel, kPrimary, "Resume", nullptr, {0, 140}),
            [dialog] { dialog->ContinueGame(); });
  Clickable(P::ButtonFace(e, "Retry", panel, kSecondary, "Retry", "Textures/Dialog/icon_retry", {0, -35}),
            [dialog] { dialog->Retry(); });
  Clickable(P::ButtonFace(e, "HowToPlay", panel, kSecondary, "How to play", nullptr, {0, -210}),
            [dialog] { dialog->ShowHowToPlay(); });
  Clickable(P::ButtonFace(e, "Quests", panel, kSecondary, "Quests", nullptr, {0, -385}),
            [dialog] { dialog->ShowQuest(); });
  engine::Text* contact = P::Label(e, "Contact", panel, "Contact us", {0, -505}, {360, 70}, 40);
  contact->raycastTarget = true;
  Clickable(contact->GetSceneObject(), [dialog] { dialog->Contact(); })->targetGraphic = contact;
  dialog->uiGiftIcon = GiftIcon(e, panel);
  return root;
}
// A short tip: a message, its close button and an OK button that closes it as well.
template <class Tip>
engine::SceneObject* BuildTip(engine::Engine& e, engine::SceneObject* parent, const char* name, const char* title,
                              const char* message) {
  engine::SceneObject* root = nullptr;
  auto* tip = DialogRoot<Tip>(e, name, parent, root);
  engine::SceneObject* panel = P::Panel(e, root, title, true);
  tip->anims.push_back(PanelPop(panel));
  P::Label(e, "Message", panel, message, {0, 60}, {760, 260}, 54);
  CloseButton(tip, P::CloseFace(e, panel));
  CloseButton(tip, P::ButtonFace(e, "OK", panel, kPrimary, "OK", nullptr, {0, -210}));
  return root;
}
// No hard line breaks: the label wraps the words to its width, and a break of ours on top of
// that left a word alone on a line.
constexpr const char* kGuidePages[] = {
    "Drag a piece from the tray onto the board.",
    "Fill a whole row or column to clear it. Clear several at once for more points!",
    "Stars in cleared lines charge the rotate button: six stars let you turn your pieces.",
    "No room left? Use a row clearer or a bomb, or watch a video to carry on.",
};

engine::SceneObject* BuildTipGuide(engine::Engine& e, engine::SceneObject* parent) {
  constexpr Vec2 kPage{760, 700};
  constexpr int kPages = static_cast<int>(std::size(kGuidePages));
  engine::SceneObject* root = nullptr;
  auto* dialog = DialogRoot<UITipGuide>(e, "UITipGuide", parent, root);
  engine::SceneObject* panel = P::Panel(e, root, "How to Play");
  dialog->anims.push_back(PanelPop(panel));

  engine::SceneObject* viewport = P::Place(e, "Pages", panel, {0, 20}, kPage);
  viewport->AddComponent<engine::RectMask2D>();
  auto* touch = viewport->AddComponent<engine::Image>();  // the scroll view's drag surface
  touch->color = engine::Color::Clear();
  engine::SceneObject* content = e.GetScene().CreateRectObject("Content", viewport);
  content->Rt().anchorMin = content->Rt().anchorMax = content->Rt().pivot = {0, 0.5f};
  content->SetSizeDelta({kPage.x * kPages, kPage.y});
  for (int i = 0; i < kPages; ++i) {
    engine::SceneObject* page = P::Place(e, "Page", content, {0, 0}, kPage);
    page->Rt().anchorMin = page->Rt().anchorMax = {0, 0.5f};
    page->SetAnchoredPosition({kPage.x * (i + 0.5f), 0});
    P::Label(e, "Words", page, kGuidePages[i], {0, 40}, {680, 400}, 52);
    // On every page but the last, so it never promises more than there is; it scrolls away
    // with its page.
    if (i + 1 < kPages)
      P::Label(e, "SwipeHint", page, "swipe for more", {0, -265}, {500, 60}, 36)->color = engine::Color{1, 1, 1, 0.6f};
  }
  auto* scroll = viewport->AddComponent<engine::ScrollRect>();
  scroll->content = content;
  scroll->vertical = false;
  dialog->mScrollRects.push_back(scroll);
  // A drag turns whole pages: the view never rests between two with both texts cut.
  auto* pager = viewport->AddComponent<ScrollPage>();
  pager->rect = scroll;
  // One dot per page, the current one lit.
  engine::SceneObject* dots = P::Place(e, "PageDots", panel, {0, -318}, {kPages * 48.f, 40});
  for (int i = 0; i < kPages; ++i) {
    const Vec2 at{(i - (kPages - 1) / 2.f) * 48.f, 0};
    P::Picture(e, "Dot", dots, "Textures/Dialog/slider_knob", at, {26, 26})->color = engine::Color{1, 1, 1, 0.3f};
    engine::Image* lit = P::Picture(e, "Lit", dots, "Textures/Dialog/slider_knob", at, {30, 30});
    pager->ui_Toggle.push_back(lit->GetSceneObject());
  }

  // Its creation step does not wire mCloseBtn, so the close buttons call it here.
  Clickable(P::CloseFace(e, panel), [dialog] { dialog->CloseForBtn(); });
  Clickable(P::ButtonFace(e, "OK", panel, kPrimary, "OK", nullptr, {0, -430}), [dialog] { dialog->CloseForBtn(); });
  return root;
}

}  // namespace

void RegisterContinueTemplates(engine::Templates& templates) {
  templates.Register("UIOneMoreChance", BuildOneMoreChance);
  templates.Register("UIContinue", BuildContinue);
  templates.Register("UIPause", BuildPause);
  templates.Register("UITipGuide", BuildTipGuide);
  templates.Register("UITipVideoOpen", [](engine::Engine& e, engine::SceneObject* parent) {
    return BuildTip<UITipVideoOpen>(e, parent, "UITipVideoOpen", "Free Gift", "Your video is on its way. Watch it to the end!");
  });
  templates.Register("UITipVideoUnavailable", [](engine::Engine& e, engine::SceneObject* parent) {
    return BuildTip<UITipVideoUnavailable>(e, parent, "UITipVideoUnavailable", "Sorry",
                                           "No video is available right now. Please try again later.");
  });
}

}  // namespace tess

/*
 * Holds one builder function for each SDK dialog and registers them by template name, so a
 * dialog's objects are made only when its template is asked for. Most builders start with
 * PanelDialog, which makes the inactive root, the dialog component and the titled panel, then fill
 * the panel and store the widgets the dialog needs in its fields. They return the root, reached as
 * the panel's parent. The message box differs in that its buttons are a template of their own,
 * which the dialog knows by name. The click sound travels from the registration through the
 * builders to each button.
 */
#include "sdk/dialogs/KVDialogTemplates.h"

#include <cmath>
#include <numbers>

#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Animator.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "sdk/dialogs/KVAdBreak.h"
#include "sdk/dialogs/KVAgeGate.h"
#include "sdk/dialogs/KVButton.h"
#include "sdk/dialogs/KVCommonMsgDialog.h"
#include "sdk/dialogs/KVDialogParts.h"
#include "sdk/dialogs/KVQuitWindow.h"
#include "sdk/dialogs/UIGDPRConfirmDialog.h"

namespace KV {

namespace {
using engine::Vec2;
namespace P = KVDialogParts;

// These sizes repeat the ones noted beside the sprite names in KVDialogParts.h. Picture does not
// read a size from its sprite, so new art of another size needs both places changed.
constexpr Vec2 kPanelSize{920, 1120};
constexpr Vec2 kSmallPanelSize{920, 720};
constexpr Vec2 kButtonSize{500, 160};
constexpr Vec2 kSmallButtonSize{380, 140};
constexpr engine::Color kLink{0.62f, 0.76f, 1.0f, 1};
constexpr engine::Color kDim{1, 1, 1, 0.6f};
// Used both to register the button template and as the message dialog's btnItem, so the two cannot
// drift apart.
constexpr const char* kMsgButtonTemplate = "KVCommonMsgDialogButton";

// Nothing measures this text at run time. When the wording grows, kConsentTextHeight has to grow
// with it, or the scroll range ends before the text does.
constexpr const char* kConsentText =
    "We care about your privacy.\n"
    "\n"
    "This game is free to play because it shows ads. To choose ads that suit you and to count how "
    "often they are seen, our ad partners use your device's advertising ID, its model and language, "
    "and a rough location taken from your network.\n"
    "\n"
    "We also keep anonymous statistics of how the game is played, such as scores and how long a game "
    "lasts, to make the game better.\n"
    "\n"
    "If you agree, the ads you see may be chosen by your interests. If you disagree, you still see "
    "ads, but they are not chosen for you.\n"
    "\n"
    "We never sell your data. You can ask us about it at any time through the contact address in "
    "the game.";
constexpr float kConsentTextHeight = 1190;  // the text above at 40 units in a 700-wide column, with a margin

// A dialog's root with its component, and its panel of `size` under the title ribbon.
template <class Dialog>
Dialog* PanelDialog(engine::Engine& e, const char* name, engine::SceneObject* parent, const char* sprite,
                    engine::Vec2 size, const std::string& title, engine::SceneObject*& panel,
                    engine::Text** titleText = nullptr) {
  // The component goes on while the root is still inactive, which leaves the builder time to set
  // the dialog's fields after this returns.
  engine::SceneObject* root = P::Root(e, name, parent);
  auto* dialog = root->AddComponent<Dialog>();
  engine::Text* shown = P::Panel(e, root, sprite, size, title, &panel);
  if (titleText) *titleText = shown;
  return dialog;
}

// The consent text in a well that scrolls up and down.
engine::ScrollRect* ConsentText(engine::Engine& e, engine::SceneObject* panel) {
  // The view is 40 units smaller than the 800 x 640 well each way and shares its centre, so the
  // text is cut off 20 units inside the well's border.
  constexpr Vec2 kView{760, 600};
  P::Picture(e, "TextWell", panel, "Textures/Dialog/text_well", {0, 95}, {800, 640});
  engine::SceneObject* viewport = P::Place(e, "Viewport", panel, {0, 95}, kView);
  viewport->AddComponent<engine::RectMask2D>();
  auto* touch = viewport->AddComponent<engine::Image>();  // the scroll view's drag surface
  // The image is fully clear: it is there to receive the drag, not to be seen.
  touch->color = engine::Color::Clear();
  engine::SceneObject* content = e.GetScene().CreateRectObject("Content", viewport);
  // Anchored to the viewport's top edge with its pivot at its own top, the content starts at the
  // first line and hangs downward. At 1190 high in a 600 high view, it leaves 590 units to scroll.
  content->Rt().anchorMin = {0, 1};
  content->Rt().anchorMax = {1, 1};
  content->Rt().pivot = {0.5f, 1};
  content->SetSizeDelta({0, kConsentTextHeight});
  // The label is 40 units shorter than the content and centred in it, which leaves 20 units free
  // above the text and 20 below.
  engine::Text* text = P::Label(e, "Text", content, kConsentText, {0, 0}, {700, kConsentTextHeight - 40}, 40, true);
  text->alignment = engine::TextAnchor::UpperLeft;
  text->color = engine::Color{0.9f, 0.93f, 1, 1};
  auto* scroll = viewport->AddComponent<engine::ScrollRect>();
  scroll->content = content;
  scroll->horizontal = false;
  return scroll;
}

engine::SceneObject* BuildConsent(engine::Engine& e, engine::SceneObject* parent, const engine::Callback<>& click) {
  engine::SceneObject* panel = nullptr;
  auto* dialog = PanelDialog<UIGDPRConfirmDialog>(e, UIGDPRConfirmDialog::TemplateName, parent, P::kPanel, kPanelSize,
                                                  "Your Privacy", panel);
  dialog->mScrollRect = ConsentText(e, panel);
  // The well ends at 95 - 320 = -225 and this 50 high line begins at -237, so the hint stays clear
  // of it.
  P::Label(e, "ScrollHint", panel, "scroll to read it all", {0, -262}, {600, 50}, 34)->color = kDim;
  // Both buttons are 380 wide and centred 200 from the middle, which leaves a gap of 20 units
  // between them.
  dialog->mDisagreeBtn = P::Button(e, "Disagree", panel, P::kSecondarySmall, "Disagree", {-200, -395},
                                   kSmallButtonSize, 52, click);
  dialog->mAgreeBtn = P::Button(e, "Agree", panel, P::kPrimarySmall, "Agree", {200, -395}, kSmallButtonSize, 52, click);
  return panel->Parent();
}

// The panel sways left and right, less and less, over half a second.
void AddShake(engine::Animator* animator) {
  engine::AnimatorState shake;
  shake.name = KVAgeGate::ShakeClip;
  shake.length = 0.5f;
  shake.pose = [](engine::SceneObject& object, float t) {
    // The sine makes four full swings as t goes from 0 to 1 while (1 - t) shrinks them. At t =
    // 1/16 the sine is 1 and the sway is 36 * 15/16 = 33.75 units; at t = 1 it is zero, so the
    // panel ends where it began.
    const float sway = std::sin(t * 8 * std::numbers::pi_v<float>) * 36 * (1 - t);
    // This sets the position outright instead of adding to it, so it relies on the panel resting
    // at {0, 0}, where Panel puts it.
    object.SetAnchoredPosition({sway, 0});
  };
  animator->AddState(std::move(shake));
}

// The age slider: a track exactly the width of the tap band, its gold fill, and the knob.
engine::Slider* AgeSlider(engine::Engine& e, engine::SceneObject* panel, float y) {
  // The fill and the handle area are both exactly this wide, so the end of the fill and the knob's
  // centre can meet at the same point. The track picture alone is longer, by 22 units at each end.
  constexpr float kBand = 2 * KVAgeGate::kBandHalfWidth;
  engine::SceneObject* o = P::Place(e, "AgeSlider", panel, {0, y}, {kBand, 96});
  engine::Image* track = P::Picture(e, "Track", o, "Textures/Dialog/slider_track", {0, 0}, {kBand + 44, 44});
  track->raycastTarget = true;
  engine::Image* fill = P::Picture(e, "Fill", o, "Textures/Dialog/slider_fill", {0, 0}, {kBand, 44});
  fill->type = engine::Image::Type::Filled;
  fill->fillMethod = engine::Image::FillMethod::Horizontal;
  fill->fillOrigin = engine::Image::Left;
  fill->SetFillAmount(0);
  engine::SceneObject* area = P::Place(e, "HandleArea", o, {0, 0}, {kBand, 96});
  // The slider stretches the knob over the area's height; its width is its own.
  engine::Image* knob = P::Picture(e, "Handle", area, "Textures/Dialog/slider_knob", {0, 0}, {96, 0});
  knob->raycastTarget = true;
  auto* slider = o->AddComponent<engine::Slider>();
  // The knob is a child of HandleArea, so its travel is measured along the band and not along the
  // longer track.
  slider->handleRect = knob->GetSceneObject();
  slider->targetGraphic = knob;
  // The value is used as the fill amount unscaled, so the slider has to keep a range of 0 to 1.
  // The listener holds a Ref and checks it, because the fill may be destroyed before the slider
  // calls back.
  slider->onValueChanged.AddListener([fill = engine::Ref<engine::Image>(fill)](float v) {
    if (fill) fill->SetFillAmount(v);
  });
  // No listener runs for this first value, which is why the fill was set to 0 by hand above.
  slider->SetValueWithoutNotify(0);
  return slider;
}

engine::SceneObject* BuildAgeGate(engine::Engine& e, engine::SceneObject* parent, const engine::Callback<>& click) {
  engine::SceneObject* panel = nullptr;
  auto* gate = PanelDialog<KVAgeGate>(e, KVAgeGate::TemplateName, parent, P::kPanel, kPanelSize, "Your Age", panel);
  // The animator sits on the panel and not on the root, so the shake moves the panel with its
  // contents while the backdrop stays still.
  auto* shake = panel->AddComponent<engine::Animator>();
  AddShake(shake);
  gate->uiShakeAni = shake;

  P::Label(e, "Prompt", panel, "How old are you?\nSlide to set your age.", {0, 345}, {780, 150}, 50);
  P::Picture(e, "AgeDisc", panel, "Textures/Dialog/age_disc", {0, 140}, {260, 260});
  gate->uiAgeText = P::Label(e, "Age", panel, "0", {0, 144}, {220, 160}, 120);
  gate->uiSlider = AgeSlider(e, panel, -80);
  // The two end marks are centred under the ends of the band, so they follow kBandHalfWidth if it
  // changes. Their words are fixed text.
  P::Label(e, "Min", panel, "0", {-KVAgeGate::kBandHalfWidth, -145}, {120, 50}, 36)->color = kDim;
  P::Label(e, "Max", panel, "100", {KVAgeGate::kBandHalfWidth, -145}, {120, 50}, 36)->color = kDim;
  gate->uiConfirmBtn = P::Button(e, "Confirm", panel, P::kPrimary, "Confirm", {0, -290}, kButtonSize, 60, click);

  // The privacy link: words with a thin rule under them.
  engine::SceneObject* link = P::Place(e, "Privacy", panel, {0, -440}, {420, 80});
  // The label and the rule take no taps, so this clear image makes the whole 420 x 80 area the
  // link's target, including the space around the words.
  auto* hit = link->AddComponent<engine::Image>();
  hit->color = engine::Color::Clear();
  P::Label(e, "Label", link, "Privacy Policy", {0, 4}, {420, 70}, 42)->color = kLink;
  P::Picture(e, "Rule", link, nullptr, {0, -26}, {290, 3})->color = kLink;
  auto* privacy = link->AddComponent<KVButton>();
  privacy->targetGraphic = hit;
  privacy->clickSound = click;
  gate->uiPriacyBtn = privacy;
  return panel->Parent();
}

// One message box button: a face tinted by its entry's colour, its word on top.
engine::SceneObject* BuildMsgButton(engine::Engine& e, engine::SceneObject* parent, const engine::Callback<>& click) {
  constexpr Vec2 kSize{240, 96};
  // The empty word keeps Button from making its own label. The one added below is named "Text" and
  // has its own size and margins.
  KVButton* button = P::Button(e, kMsgButtonTemplate, parent, "Textures/Dialog/button_plain", "", {0, 0}, kSize, 0, click);
  engine::SceneObject* o = button->GetSceneObject();
  // The template is handed out inactive, so whoever makes a button from it has to activate it.
  o->SetActive(false);
  engine::Text* word = P::Label(e, "Text", o, "", {0, 3}, {kSize.x - 36, kSize.y - 26}, 35);
  word->resizeTextForBestFit = true;
  auto* size = o->AddComponent<engine::LayoutElement>();
  // The row may narrow a button from 240 down to 150 units. Two fit the 560 wide row at full width
  // (480), while three would need 720 and have to shrink.
  size->minWidth = 150;
  size->preferredWidth = kSize.x;
  size->minHeight = size->preferredHeight = kSize.y;
  return o;
}

// Takes no click sound, since this dialog's only buttons come from the button template, which
// carries it. The title and the content start empty and are handed to the dialog through its
// fields.
engine::SceneObject* BuildMessage(engine::Engine& e, engine::SceneObject* parent) {
  engine::SceneObject* panel = nullptr;
  engine::Text* title = nullptr;
  auto* dialog = PanelDialog<KVCommonMsgDialog>(e, KVCommonMsgDialog::TemplateName, parent, P::kPanelSmall,
                                                kSmallPanelSize, "", panel, &title);
  dialog->uiTitle = title;
  dialog->uiContent = P::Label(e, "Content", panel, "", {0, 55}, {800, 300}, 46, true);
  dialog->uiContent->resizeTextForBestFit = true;
  // The row is laid out in the SDK's own units, two thirds of the app's canvas units: its
  // buttons' font size (35 by default) reads like the app's other buttons once scaled.
  engine::SceneObject* row = P::Place(e, "Buttons", panel, {0, -215}, {560, 100});
  // Scaled by 1.5, the 560 x 100 row covers 840 x 150 canvas units, inside the 920 wide panel, and
  // a 240 x 96 button shows as 360 x 144.
  row->SetLocalScale({1.5f, 1.5f, 1});
  auto* layout = row->AddComponent<engine::HorizontalLayoutGroup>();
  layout->childAlignment = engine::TextAnchor::MiddleCenter;
  // The row sets its children's sizes from their LayoutElement. With forced expansion off below, a
  // single button keeps its preferred width and stays centred instead of filling the row.
  layout->childControlWidth = true;
  layout->childControlHeight = true;
  layout->childForceExpandWidth = false;
  layout->childForceExpandHeight = false;
  dialog->btnLayoutGroup = layout;
  dialog->btnItem = kMsgButtonTemplate;
  return panel->Parent();
}

engine::SceneObject* BuildQuit(engine::Engine& e, engine::SceneObject* parent, const engine::Callback<>& click) {
  engine::SceneObject* panel = nullptr;
  auto* dialog = PanelDialog<KVQuitWindow>(e, KVQuitWindow::TemplateName, parent, P::kPanelSmall, kSmallPanelSize,
                                           "Leaving?", panel);
  P::Label(e, "Message", panel, "Quit the game now?\nYour progress is saved.", {0, 70}, {780, 240}, 52);
  // The listeners hold the bare dialog pointer. The buttons live under the dialog's own object, so
  // they are destroyed along with it.
  P::CloseButton(e, panel, kSmallPanelSize, click)->onClick.AddListener([dialog] { dialog->Cancel(); });
  P::Button(e, "Exit", panel, P::kSecondarySmall, "Quit", {-200, -190}, kSmallButtonSize, 56, click)
      ->onClick.AddListener([dialog] { dialog->Exit(); });
  P::Button(e, "Cancel", panel, P::kPrimarySmall, "Play On", {200, -190}, kSmallButtonSize, 56, click)
      ->onClick.AddListener([dialog] { dialog->Cancel(); });
  return panel->Parent();
}

engine::SceneObject* BuildAdBreak(engine::Engine& e, engine::SceneObject* parent) {
  engine::SceneObject* panel = nullptr;
  // The returned dialog is not needed: this panel has no buttons and no fields to fill.
  PanelDialog<KVAdBreak>(e, KVAdBreak::TemplateName, parent, P::kPanelSmall, kSmallPanelSize, "Ad Break", panel);
  P::Picture(e, "Clock", panel, "Textures/Dialog/ad_break_clock", {0, 90}, {200, 200});
  P::Label(e, "Message", panel, "An ad starts in a moment.\nThanks for playing!", {0, -150}, {780, 180}, 50);
  return panel->Parent();
}

}  // namespace

// Each lambda keeps its own copy of clickSound, because the builders run long after this call has
// returned. BuildMessage and BuildAdBreak already have the builder's signature and are registered
// directly.
void RegisterKVDialogTemplates(engine::Templates& templates, engine::Callback<> clickSound) {
  templates.Register(UIGDPRConfirmDialog::TemplateName, [clickSound](engine::Engine& e, engine::SceneObject* parent) {
    return BuildConsent(e, parent, clickSound);
  });
  templates.Register(KVAgeGate::TemplateName, [clickSound](engine::Engine& e, engine::SceneObject* parent) {
    return BuildAgeGate(e, parent, clickSound);
  });
  templates.Register(KVCommonMsgDialog::TemplateName, BuildMessage);
  templates.Register(kMsgButtonTemplate, [clickSound](engine::Engine& e, engine::SceneObject* parent) {
    return BuildMsgButton(e, parent, clickSound);
  });
  templates.Register(KVQuitWindow::TemplateName, [clickSound](engine::Engine& e, engine::SceneObject* parent) {
    return BuildQuit(e, parent, clickSound);
  });
  templates.Register(KVAdBreak::TemplateName, BuildAdBreak);
}

}  // namespace KV

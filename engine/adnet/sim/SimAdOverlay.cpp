/*
 * Draws the simulated ads over the game: one full-screen card and a strip for each visible banner.
 * Create builds the objects once, with the card hidden; after that LateUpdate polls SimAdWorld
 * every frame and makes the objects match it. The overlay decides nothing about an ad's course:
 * the close button only tells the world, and the card goes when the world no longer reports a
 * presentation. While the card is up, game input is blocked.
 */
#include "engine/adnet/sim/SimAdOverlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/adnet/sim/SimAdWorld.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine::adnet {

namespace {

// The overlay's own look: a deep card on a dimmed game, an amber mark that says what this is.
constexpr Color kBackdrop = Color::FromBytes(4, 6, 16, 224);
constexpr Color kInk = Color::FromBytes(22, 28, 52);
constexpr Color kMuted = Color::FromBytes(92, 102, 130);
// A banner strip fills the band the game's layout keeps free for it at its edge (the same 100
// reference units the cross-promotion interstitial leaves), whatever the network's own height in
// points: a strip taller than the band would cover the game's controls on a phone.
constexpr float kBannerBand = 100;

SceneObject* Rect(Engine& e, const std::string& name, SceneObject* parent, Vec2 size, Vec2 at) {
  SceneObject* o = e.GetScene().CreateRectObject(name, parent);
  o->SetSizeDelta(size);
  o->SetAnchoredPosition(at);
  return o;
}

// Anchors at the parent's opposite corners with a zero size delta make the object exactly as large
// as its parent, and it follows when the parent is resized.
void Stretch(SceneObject* o) {
  o->Rt().anchorMin = {0, 0};
  o->Rt().anchorMax = {1, 1};
  o->SetSizeDelta({0, 0});
  o->SetAnchoredPosition({0, 0});
}

// `raycast` decides whether the image catches taps; purely decorative images pass false so that
// they don't swallow taps meant for something else.
Image* Fill(SceneObject* o, Color color, bool raycast) {
  auto* image = o->AddComponent<Image>();
  image->color = color;
  image->raycastTarget = raycast;
  return image;
}

Text* Label(Engine& e, const std::string& name, SceneObject* parent, int size, Vec2 box, Vec2 at, Color color) {
  auto* text = Rect(e, name, parent, box, at)->AddComponent<Text>();
  text->fontSize = size;
  text->color = color;
  text->raycastTarget = false;
  return text;
}

// Each network's creatives in a colour of their own, so a glance tells which one is showing.
Color NetworkTint(Network network) {
  return network == Network::A ? Color::FromBytes(120, 160, 255)
         : network == Network::B ? Color::FromBytes(170, 130, 255)
                                 : Color::FromBytes(90, 210, 160);
}

const char* NetworkTitle(Network network) {
  return network == Network::A ? "Network A" : network == Network::B ? "Network B" : "Network C";
}

// Whole seconds still to run, rounded up, so the count reads 15 ... 1 and the reward comes at 0.
int SecondsLeft(double total, double shownFor) { return std::max(0, static_cast<int>(std::ceil(total - shownFor - 1e-9))); }

}  // namespace

SimAdOverlay* SimAdOverlay::Create(Engine& engine, SceneObject* canvas) {
  SceneObject* root = engine.GetScene().CreateRectObject(ObjectName, canvas);
  Stretch(root);
  auto* overlay = root->AddComponent<SimAdOverlay>();
  overlay->world_ = &engine.Get<SimAdWorld>();
  // Made before the card, so the card is the later sibling and covers the banners.
  overlay->banners_ = engine.GetScene().CreateRectObject("Banners", root);
  Stretch(overlay->banners_);
  overlay->BuildCard();
  return overlay;
}

// Builds the card's objects once and keeps pointers to the parts that change; ShowCard later only
// fills in text, colours, sprites and visibility. It needs the component to be attached already,
// since the card is parented to its scene object.
void SimAdOverlay::BuildCard() {
  Engine& e = GetEngine();
  Resources& res = e.GetResources();
  card_ = e.GetScene().CreateRectObject("FullScreen", GetSceneObject());
  Stretch(card_);
  Fill(card_, kBackdrop, true);  // takes every tap meant for the game below

  SceneObject* mark = Rect(e, "Mark", card_, {420, 84}, {0, 730});
  Fill(mark, Color::White(), false)->sprite = res.LoadSprite("Textures/AdSim/mark");
  Label(e, "MarkText", mark, 40, {420, 84}, {0, 0}, kInk)->text = Mark;

  SceneObject* panel = Rect(e, "Card", card_, {900, 1180}, {0, 20});
  Fill(panel, Color::White(), false)->sprite = res.LoadSprite("Textures/AdSim/card");
  title_ = Label(e, "Title", panel, 60, {820, 100}, {0, 480}, kInk);

  creative_ = Fill(Rect(e, "Creative", panel, {780, 520}, {0, 130}), Color::White(), false);
  creative_->sprite = res.LoadSprite("Textures/AdSim/creative");
  letter_ = Label(e, "Letter", creative_->GetSceneObject(), 220, {400, 300}, {-170, 40}, Color::FromBytes(255, 255, 255, 235));

  ringTrack_ = Rect(e, "RingTrack", creative_->GetSceneObject(), {340, 340}, {0, 0});
  Fill(ringTrack_, Color::White(), false)->sprite = res.LoadSprite("Textures/Dialog/countdown_ring_track");
  ring_ = Fill(Rect(e, "Ring", ringTrack_, {340, 340}, {0, 0}), Color::White(), false);
  ring_->sprite = res.LoadSprite("Textures/Dialog/countdown_ring");
  // The filled type lets ShowCard shrink the ring with SetFillAmount alone, starting from the top.
  ring_->type = Image::Type::Filled;
  ring_->fillMethod = Image::FillMethod::Radial360;
  ring_->fillOrigin = Image::Origin360Top;
  countdown_ = Label(e, "Countdown", ringTrack_, 120, {300, 160}, {0, 0}, Color::White());

  detail_ = Label(e, "Detail", panel, 36, {820, 140}, {0, -230}, kMuted);
  detail_->lineSpacing = 1.2f;

  close_ = Rect(e, "Close", panel, {520, 150}, {0, -440});
  closeFace_ = Fill(close_, Color::White(), true);
  primaryFace_ = res.LoadSprite("Textures/Dialog/button_primary");
  skipFace_ = res.LoadSprite("Textures/Dialog/button_secondary");
  closeFace_->sprite = primaryFace_;
  close_->AddComponent<Button>()->onClick.AddListener([this] { Close(); });
  closeLabel_ = Label(e, "CloseText", close_, 48, {500, 120}, {0, 8}, Color::White());
  card_->SetActive(false);
}

void SimAdOverlay::Close() {
  // The card stays up until a LateUpdate finds that the world shows nothing.
  if (world_) world_->PlayerClose();
}

bool SimAdOverlay::CardShown() const { return card_ && card_->ActiveSelf(); }

// The card test is needed because close_ keeps its own active flag while the card around it is
// hidden.
bool SimAdOverlay::CloseShown() const { return CardShown() && close_->ActiveSelf(); }

// Joins the visible texts with " | ", leaving out the countdown and the close label while their
// objects are inactive; a hidden card gives an empty string.
std::string SimAdOverlay::CardText() const {
  if (!CardShown()) return {};
  std::string text = std::string(Mark) + " | " + title_->text + " | " + detail_->text;
  if (ringTrack_->ActiveSelf()) text += " | " + countdown_->text;
  if (close_->ActiveSelf()) text += " | " + closeLabel_->text;
  return text;
}

int SimAdOverlay::BannerStrips() const {
  int n = 0;
  // Strips are kept for reuse, so the child count would be too high; each active one adds 1.
  for (const auto& child : banners_->Children()) n += child->ActiveSelf();
  return n;
}

void SimAdOverlay::LateUpdate() {
  if (!world_) return;
  // The card is updated first because SetBlocked below reads CardShown: input is blocked in the
  // same frame the card appears and freed in the same frame it goes.
  if (world_->Showing()) ShowCard();
  else HideCard();
  // The game hears no finger and no key while a full-screen ad is up, as under a network's own
  // screen on a phone; the card's button goes through the event system all the same.
  GetEngine().GetInput().SetBlocked(CardShown());
  FollowBanners();
}

// Lifts a block that LateUpdate may have set, so that it can't outlast the overlay and leave the
// game deaf to input.
void SimAdOverlay::OnDisable() { GetEngine().GetInput().SetBlocked(false); }

// Call only while Showing() is not null, as it is dereferenced at once. The first part runs once
// per presentation, the rest on every frame.
void SimAdOverlay::ShowCard() {
  const SimAdWorld::Presentation& shown = *world_->Showing();
  const double shownFor = world_->Now() - shown.startTime;
  // The id is compared too, because one ad can follow another without the card being hidden in
  // between.
  if (!card_->ActiveSelf() || shownId_ != shown.id) {
    shownId_ = shown.id;
    card_->SetActive(true);
    GetSceneObject()->SetAsLastSibling();
    const bool video = shown.kind == AdKind::Rewarded;
    title_->text = std::string(NetworkTitle(shown.network)) + (video ? " rewarded video" : " interstitial");
    creative_->color = NetworkTint(shown.network);
    letter_->text = NetworkName(shown.network);
    // A video shows the countdown ring on the creative instead of the letter.
    letter_->GetSceneObject()->SetActive(!video);
    detail_->text = "unit " + shown.unit + "\nshown by the simulated network, not a real ad";
  }
  // With 5 siblings the last has index 4, and 4 + 1 equals the count, so nothing is moved; the
  // order is touched only when something has been placed above.
  if (GetSceneObject()->SiblingIndex() + 1 != GetSceneObject()->Parent()->ChildCount())
    GetSceneObject()->SetAsLastSibling();  // a dialog opened during the ad stays under it

  if (shown.kind == AdKind::Rewarded) {
    // For a duration of 15, 0.2 s in leaves 14.8, which reads 15; at 15 s it is 0. The tiny
    // subtraction in SecondsLeft keeps a rounding error from adding a second.
    const int left = SecondsLeft(shown.duration, shownFor);
    ringTrack_->SetActive(true);
    // 6 s into a 15 s video the ring is at 1 - 0.4 = 0.6. The min keeps it from going below 0
    // after the end, and a zero duration avoids the division.
    ring_->SetFillAmount(shown.duration > 0 ? static_cast<float>(1.0 - std::min(1.0, shownFor / shown.duration)) : 0);
    countdown_->text = left > 0 ? std::to_string(left) : "0";
    // A rewarded video can be left at any time; only the label and face tell whether that skips
    // the reward.
    close_->SetActive(true);
    closeLabel_->text = left > 0 ? "Skip (no reward)" : "Close";
    closeFace_->sprite = left > 0 ? skipFace_ : primaryFace_;
    detail_->text = left > 0 ? "unit " + shown.unit + "\nthe reward comes when the count reaches 0"
                             : "unit " + shown.unit + "\nreward earned";
  } else {
    // An interstitial holds its button back: with closeButtonAfter at 5 and 3.2 s gone, 1.8 rounds
    // up to "close in 2 s", and the button appears when the count is 0.
    const int left = SecondsLeft(shown.closeButtonAfter, shownFor);
    ringTrack_->SetActive(false);
    close_->SetActive(left == 0);
    closeLabel_->text = "Close";
    closeFace_->sprite = primaryFace_;
    if (left > 0) detail_->text = "unit " + shown.unit + "\nclose in " + std::to_string(left) + " s";
    else detail_->text = "unit " + shown.unit + "\nshown by the simulated network, not a real ad";
  }
}

void SimAdOverlay::HideCard() {
  if (card_->ActiveSelf()) card_->SetActive(false);
  // Forgetting the id goes with the hidden card, so the next presentation is set up afresh.
  shownId_ = 0;
}

// Matches strips to visible banners by position in the list, not by identity, so a strip may serve
// a different banner from one frame to the next. All its varying properties are therefore written
// again each time.
void SimAdOverlay::FollowBanners() {
  const std::vector<SimAdWorld::BannerView> visible = world_->VisibleBanners();
  Engine& e = GetEngine();
  const Canvas* canvas = GetSceneObject()->Parent() ? GetSceneObject()->Parent()->GetComponent<Canvas>() : nullptr;
  // Converts the network's points to canvas units: a dpi of 320 gives 2 pixels per point, and a
  // scale factor of 2.5 makes that 0.8 units. Without a canvas or a positive factor, 1 is used,
  // which also avoids dividing by zero.
  const float unitsPerPoint = e.Screen().dpi / 160.0f / (canvas && canvas->ScaleFactor() > 0 ? canvas->ScaleFactor() : 1.0f);
  // The pool only grows; strips beyond the current number of banners are switched off below, not
  // destroyed.
  while (banners_->ChildCount() < static_cast<int>(visible.size())) {
    SceneObject* strip = e.GetScene().CreateRectObject("Banner", banners_);
    Fill(strip, Color::White(), true)->sprite = e.GetResources().LoadSprite("Textures/AdSim/strip");
    Text* text = Label(e, "Text", strip, 32, {0, 0}, {0, 0}, kInk);
    Stretch(text->GetSceneObject());
  }
  for (int i = 0; i < banners_->ChildCount(); ++i) {
    SceneObject* strip = banners_->Children()[i].get();
    if (i >= static_cast<int>(visible.size())) {
      strip->SetActive(false);
      continue;
    }
    const SimAdWorld::BannerView& view = visible[i];
    strip->SetActive(true);
    const float height = kBannerBand;
    auto& rt = strip->Rt();
    // The anchors span the full width, and the pivot lies on the same edge or middle line as the
    // anchors, so a zero offset sets the strip flush there.
    switch (view.spot.anchor) {
      case BannerAnchor::Top: rt.anchorMin = {0, 1}; rt.anchorMax = {1, 1}; rt.pivot = {0.5f, 1}; break;
      case BannerAnchor::Center: rt.anchorMin = {0, 0.5f}; rt.anchorMax = {1, 0.5f}; rt.pivot = {0.5f, 0.5f}; break;
      case BannerAnchor::Bottom: rt.anchorMin = {0, 0}; rt.anchorMax = {1, 0}; rt.pivot = {0.5f, 0}; break;
      case BannerAnchor::Custom: rt.anchorMin = {0, 1}; rt.anchorMax = {1, 1}; rt.pivot = {0.5f, 1}; break;
    }
    strip->SetSizeDelta({0, height});
    // Custom spots count down from the top while the anchored position counts up, hence the minus:
    // y = 50 at 0.8 units per point gives -40.
    strip->SetAnchoredPosition(
        {0, view.spot.anchor == BannerAnchor::Custom ? -static_cast<float>(view.spot.y) * unitsPerPoint : 0.0f});
    strip->GetComponentInChildren<Text>()->text =
        std::string(Mark) + ": " + NetworkTitle(view.network) + " banner " + view.unit;
  }
}

}  // namespace engine::adnet

/*
 * Builds the cross-promotion screens in code and hooks them into the engine and the ad system.
 * RegisterSelfAd stores builder functions under template names; a builder, when run, creates the
 * object tree, adds the dialog component and fills its fields with the parts. The dialog's own
 * Start then attaches click handlers, and only to buttons whose fields are set. The quit hook
 * drives its dialog itself, while the interstitial is driven by SelfAdWrapper. AddGiftIcon needs
 * no registration and builds its icon at once.
 */
#include "sdk/promo/SelfAdTemplates.h"

#include "engine/scene/Templates.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "sdk/ads/AdItemFactory.h"
#include "sdk/ads/AdLogicManager.h"
#include "sdk/dialogs/KVButton.h"
#include "sdk/dialogs/KVDialogParts.h"
#include "sdk/promo/SelfAdInterstitial.h"
#include "sdk/promo/SelfAdQuitDialog.h"
#include "sdk/promo/SelfAdWrapper.h"
#include "sdk/promo/UIGiftIcon.h"

namespace KV {
namespace {

using engine::Vec2;
namespace P = KVDialogParts;

constexpr const char* kFrame = "Textures/Promo/picture_frame";
constexpr const char* kBand = "Textures/Promo/picture_band";
constexpr const char* kAdTag = "Textures/Promo/ad_tag";
constexpr const char* kGiftFrame = "Textures/Promo/gift_frame";
constexpr const char* kGiftBow = "Textures/Promo/gift_bow";
constexpr const char* kPlayFace = "Textures/Dialog/button_primary";

// The box the content lives in, stretched over the dialog; the layout step before each show
// keeps it clear of the banner.
engine::SceneObject* Box(engine::Engine& e, engine::SceneObject* root) {
  engine::SceneObject* box = e.GetScene().CreateRectObject("Box", root);
  box->Rt().anchorMin = {0, 0};
  box->Rt().anchorMax = {1, 1};
  // With the anchors at the parent's corners, a zero size delta means exactly the parent's size.
  box->SetSizeDelta({0, 0});
  return box;
}

// A portrait picture that is one big button, in a rounded frame.
engine::RawImage* PromotedPicture(engine::Engine& e, engine::SceneObject* parent, Vec2 at, Vec2 size,
                                  engine::Button** button) {
  // Frame and picture share a centre, so the extra 40 leaves a border of 20 on each side: a 900 x
  // 1600 picture gets a 940 x 1640 frame.
  P::Picture(e, "Frame", parent, kFrame, at, size + Vec2{40, 40});
  engine::SceneObject* picture = P::Place(e, "AdImage", parent, at, size);
  auto* image = picture->AddComponent<engine::RawImage>();
  *button = picture->AddComponent<engine::Button>();
  (*button)->targetGraphic = image;
  (*button)->transition = engine::Selectable::Transition::None;
  return image;
}

engine::SceneObject* BuildInterstitial(engine::Engine& e, engine::SceneObject* parent, const engine::Callback<>& click) {
  constexpr Vec2 kPicture{900, 1600};
  engine::SceneObject* root = P::Root(e, SelfAdWrapper::InterstitialTemplate, parent);
  auto* dialog = root->AddComponent<SelfAdInterstitial>();
  engine::SceneObject* box = Box(e, root);
  dialog->boxRectTrans = box;
  engine::Button* pictureButton = nullptr;
  engine::RawImage* image = PromotedPicture(e, box, {0, 0}, kPicture, &pictureButton);
  dialog->uiAdImage = image;
  dialog->uiAdImageBtn = pictureButton;
  // The band, texts and tag below are children of the picture, so they disappear with it while
  // ShowAdInterstitial keeps it inactive and return once it has been read.
  engine::SceneObject* picture = image->GetSceneObject();

  // What the campaign says about itself, on a band over the foot of the picture; the words and
  // the play button are drawn, not buttons of their own, so a tap anywhere opens the store.
  P::Picture(e, "Band", picture, kBand, {0, -kPicture.y / 2 + 230}, {kPicture.x, 460});
  // Heights count from the picture's centre, which puts its foot at -800. The band is centred at
  // -570 and reaches from -800 to -340; the title at -420, the line at -520 and the play face at
  // -670 all lie on it.
  dialog->uiTitle = P::Label(e, "Title", picture, "", {0, -kPicture.y / 2 + 380}, {800, 100}, 76);
  dialog->uiDesc = P::Label(e, "Desc", picture, "", {0, -kPicture.y / 2 + 280}, {800, 80}, 44, true);
  P::Picture(e, "PlayFace", picture, kPlayFace, {0, -kPicture.y / 2 + 130}, {500, 160});
  P::Label(e, "PlayLabel", picture, "Play free", {0, -kPicture.y / 2 + 136}, {440, 110}, 60);
  engine::Image* tag = P::Picture(e, "AdTag", picture, kAdTag, {-kPicture.x / 2 + 90, kPicture.y / 2 - 60}, {120, 64});
  P::Label(e, "AdLabel", tag->GetSceneObject(), "AD", {0, 2}, {100, 56}, 36);

  // A child of the box, not of the picture, so the player can close the dialog while the picture
  // is still hidden. Its centre is at (440, 790), and it juts out over the picture's top right
  // corner.
  KVButton* close = P::Button(e, "CloseButton", box, P::kClose, "", {kPicture.x / 2 - 10, kPicture.y / 2 - 10},
                              {112, 112}, 0, click);
  dialog->uiCloseBtn = close;
  return root;
}

engine::SceneObject* BuildQuit(engine::Engine& e, engine::SceneObject* parent, const engine::Callback<>& click) {
  constexpr Vec2 kPanel{920, 1120};
  // Keeps the shape of the interstitial's picture: 330 x 1600 / 900 is about 587.
  constexpr Vec2 kPicture{330, 587};
  engine::SceneObject* root = P::Root(e, SelfAdQuitDialog::TemplateName, parent);
  auto* dialog = root->AddComponent<SelfAdQuitDialog>();
  engine::SceneObject* box = Box(e, root);
  dialog->boxRectTrans = box;
  engine::SceneObject* panel = nullptr;
  P::Panel(e, box, P::kPanel, kPanel, "Leaving?", &panel);
  dialog->uiCloseBtn = P::CloseButton(e, panel, kPanel, click);

  // Groups what depends on a campaign so that it can be hidden as one. It is centred on the panel
  // and has its size, so offsets inside it read like offsets on the panel.
  engine::SceneObject* child = P::Place(e, "Promoted", panel, {0, 0}, kPanel);
  dialog->uiChild = child;
  P::Label(e, "Message", child, "Before you go, try this one:", {0, 420}, {780, 80}, 46, true);
  engine::Button* pictureButton = nullptr;
  dialog->uiAdImage = PromotedPicture(e, child, {0, 80}, kPicture, &pictureButton);
  dialog->uiAdImg = pictureButton;
  dialog->uiTitle = P::Label(e, "Title", child, "", {0, -270}, {780, 80}, 56);

  // The exit and stay buttons hang on the panel, outside the promoted group, and so remain when
  // that is hidden. At x = -200 and 200 with a width of 380 they leave a gap of 20 between them.
  dialog->uiExitBtn = P::Button(e, "Exit", panel, P::kSecondarySmall, "Quit", {-200, -430}, {380, 140}, 56, click);
  dialog->uiMoreBtn = P::Button(e, "More", panel, P::kPrimarySmall, "Play On", {200, -430}, {380, 140}, 56, click);
  return root;
}

}  // namespace

void RegisterSelfAd(engine::Engine& engine, engine::Callback<> clickSound) {
  engine.GetTemplates().Register(SelfAdWrapper::InterstitialTemplate,
                                 [clickSound](engine::Engine& e, engine::SceneObject* parent) {
                                   return BuildInterstitial(e, parent, clickSound);
                                 });
  engine.GetTemplates().Register(SelfAdQuitDialog::TemplateName,
                                 [clickSound](engine::Engine& e, engine::SceneObject* parent) {
                                   return BuildQuit(e, parent, clickSound);
                                 });
  RegisterAdItem(engine, "own", [] { return std::make_unique<SelfAdWrapper>(); });
  AdLogicManager::RegisterSelfAdQuit(engine, [](engine::SceneObject* canvas, KVFloatDialog* dialog,
                                                std::shared_ptr<SelfAdCampaign> campaign) -> KVFloatDialog* {
    // A dialog passed in is used again if it is of this class; null or another kind fails the
    // cast, and a new one is created under `canvas`.
    auto* quit = dynamic_cast<SelfAdQuitDialog*>(dialog);
    if (!quit) quit = KVFloatDialog::Create<SelfAdQuitDialog>(canvas, SelfAdQuitDialog::TemplateName);
    if (!quit) return nullptr;
    quit->SetAd(std::move(campaign));
    quit->ShowQuitDialog();
    return quit;
  });
}

UIGiftIcon* AddGiftIcon(engine::Engine& e, engine::SceneObject* parent, Vec2 at, float size,
                        engine::Callback<> clickSound) {
  engine::SceneObject* holder = P::Place(e, "GiftIcon", parent, at, {size, size});
  // Made inactive so that the icon's Awake sees the fields set below.
  holder->SetActive(false);
  auto* icon = holder->AddComponent<UIGiftIcon>();
  engine::SceneObject* gift = P::Place(e, "Gift", holder, {0, 0}, {size, size});
  engine::Image* frame = P::Picture(e, "Frame", gift, kGiftFrame, {0, 0}, {size, size});
  // The frame takes the taps for the button; the picture on top is taken out of hit testing so
  // that it does not catch them first.
  frame->raycastTarget = true;
  // For the default size of 200 the picture is 156 square and sits 4 below the centre.
  auto* picture = P::Place(e, "Icon", gift, {0, -size * 0.02f}, {size * 0.78f, size * 0.78f})->AddComponent<engine::RawImage>();
  picture->raycastTarget = false;
  // Centred on the gift's top edge, so half of the bow stands out above it.
  P::Picture(e, "Bow", gift, kGiftBow, {0, size * 0.5f}, {size * 0.7f, size * 0.42f});
  auto* button = gift->AddComponent<KVButton>();
  button->targetGraphic = frame;
  button->clickSound = std::move(clickSound);
  icon->uiGiftGo = gift;
  icon->uiGift = picture;
  icon->uiGiftBtn = button;
  holder->SetActive(true);
  return icon;
}

}  // namespace KV

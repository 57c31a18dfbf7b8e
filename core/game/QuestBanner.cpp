/*
 * Announces an unlocked quest in a strip at the top of the screen. SetShowData fills in the goal
 * and the shape, then starts a routine that slides the strip in, waits and plays the same tween
 * backwards. The object is built inactive, and the game screen activates it before calling
 * SetShowData.
 */
#include "core/game/QuestBanner.h"

#include "core/game/QuestShape.h"
#include "engine/runtime/Engine.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/framework/BlockQuest.h"
#include "ui/layout/Layout.h"

namespace tess {

void QuestBanner::SetShowData(const DataQuestItem& itemData) {
  if (mPriceNameText) mPriceNameText->text = QuestShape::GoalText(itemData.mQuestType, itemData.mPrice);
  DrawShape(itemData.mContainerType);
  ShowQuestBanner();
}

void QuestBanner::DrawShape(ConfigConst::CONTAINER_TYPE shape) {
  if (!mItemParent) return;
  // The banner is rare: it draws with squares of its own rather than the rows' pool.
  while (mItemParent->ChildCount() > 0) {
    engine::SceneObject* old = mItemParent->Child(mItemParent->ChildCount() - 1);
    // Detaching lowers ChildCount at once, so the loop ends whenever the destruction itself takes
    // place.
    old->SetParent(nullptr, false);
    GetEngine().GetScene().Destroy(old);
  }
  for (const QuestShape::Square& s : QuestShape::Squares(shape)) {
    engine::SceneObject* o = BuildBlockQuest(GetEngine(), mItemParent);
    auto* square = o->GetComponent<BlockQuest>();
    square->Init(mItemParent, s.row, s.column, s.x, s.y);
    square->SetSprite(s.sprite);
    o->SetActive(true);
  }
}

void QuestBanner::ShowQuestBanner() {
  // An older routine left running would slide the new quest away early: with a second unlock after
  // 1.5 seconds, only half a second later.
  StopRoutine(mShowBannerRoutine);
  mShowBannerRoutine = StartRoutine(ShowBanner());
}

engine::Routine QuestBanner::ShowBanner() {
  if (mTopBannerAnimation) mTopBannerAnimation->DORestart();
  co_await engine::WaitSeconds(HOLDSECONDS);
  if (mTopBannerAnimation) mTopBannerAnimation->DOPlayBackwards();
}

QuestBanner* BuildQuestBanner(engine::Engine& e, engine::SceneObject* screen) {
  // Anchored to the top edge and parked just above it; the slide brings it down over the top bar.
  constexpr engine::Vec2 kSize{980, 210};
  engine::SceneObject* root = Layout::Rect(e, "QuestBanner", screen, kSize);
  root->Rt().anchorMin = root->Rt().anchorMax = {0.5f, 1};
  // With a height of 210, a centre 140 above the edge leaves the strip's bottom 35 above it; at
  // SHOWNY it covers 45 to 255 below.
  root->SetAnchoredPosition({0, QuestBanner::PARKEDY});
  auto* banner = root->AddComponent<QuestBanner>();
  Layout::Picture(e, "Plate", root, "Textures/Quest/banner", kSize);
  Layout::Picture(e, "Well", root, "Textures/Quest/shape_well", {150, 150}, {-365, 4});
  banner->mItemParent = Layout::Rect(e, "Shape", root, {150, 150}, {-365, 4});
  // The squares stand 24 apart; a little larger, a shape five squares wide still fits the well.
  banner->mItemParent->SetLocalScale({1.2f, 1.2f, 1});
  engine::Text* title = Layout::Label(e, "Title", root, "New piece unlocked!", 52, {640, 70}, {90, 40});
  title->fontName = "Quicksand-Bold";
  title->color = engine::Color::FromBytes(255, 201, 60);
  banner->mPriceNameText = Layout::Label(e, "Goal", root, "", 42, {640, 60}, {90, -32});
  auto* slide = root->AddComponent<engine::TweenAnimation>();
  slide->animationType = engine::TweenAnimationType::AnchorPos;
  slide->endValueV3 = {0, QuestBanner::SHOWNY, 0};
  slide->duration = 0.35f;
  slide->easeType = engine::Ease::OutBack;
  // The slide waits for ShowBanner to start it.
  slide->autoPlay = false;
  banner->mTopBannerAnimation = slide;
  root->SetActive(false);
  return banner;
}

}  // namespace tess

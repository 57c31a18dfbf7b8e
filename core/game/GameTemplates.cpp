#include "core/game/GameTemplates.h"

#include <array>
#include <string>

#include "core/config/ConfigConst.h"
#include "core/game/BlockContainer.h"
#include "core/game/Board.h"
#include "core/game/BoardTemplates.h"
#include "core/game/GuideTemplates.h"
#include "core/game/NewBlock.h"
#include "core/game/NewShadow.h"
#include "core/game/Player.h"
#include "core/game/PropManager.h"
#include "core/game/QuestBanner.h"
#include "core/game/UIGame.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/runtime/Engine.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/effects/EffectTemplates.h"
#include "ui/framework/UIButton.h"
#include "ui/layout/Layout.h"

namespace tess {

namespace {

using engine::Color;
using engine::Engine;
using engine::SceneObject;
using engine::Vec2;
using Layout::Picture;
using Layout::Rect;
using Layout::Stretch;

// --- layout at the reference 1080 x 1920, canvas units, y up from the screen's centre
constexpr float kTopBarHeight = 300;  // its children are placed from its centre
constexpr Vec2 kBestPanel{-290, 60};
constexpr Vec2 kPauseButton{440, 60};
constexpr Vec2 kScorePanel{0, -70};
constexpr float kBoardY = 170;
constexpr float kBoardFrame = 680;
constexpr float kTrayY = -430;
constexpr float kSlotSpacing = 340;
constexpr float kSlotSize = 280;
constexpr float kBottomRowY = -730;
constexpr float kPropX = 340;
constexpr float kButtonSize = 180;
constexpr Color kTextLight = Color::FromBytes(236, 240, 255);
constexpr Color kGold = Color::FromBytes(255, 201, 60);
constexpr std::array<const char*, 5> kPraiseWords = {"Good!", "Great!", "Excellent!", "Amazing!", "Unbelievable!"};

// The screen's texts are light on its dark ground unless told otherwise.
engine::Text* Label(Engine& e, const std::string& name, SceneObject* parent, const std::string& text, int fontSize,
                    Vec2 size, Vec2 at = {}, Color color = kTextLight) {
  engine::Text* label = Layout::Label(e, name, parent, text, fontSize, size, at);
  label->color = color;
  return label;
}

// A tappable picture that runs `click`.
SceneObject* TapButton(Engine& e, const std::string& name, SceneObject* parent, const char* sprite, Vec2 size,
                       Vec2 at, engine::Callback<> click) {
  SceneObject* o = Picture(e, name, parent, sprite, size, at, true)->GetSceneObject();
  o->AddComponent<UIButton>()->onClick.AddListener(std::move(click));
  return o;
}

engine::ParticleSystem* Sparkle(Engine& e, const std::string& name, SceneObject* parent, int count, const char* texture) {
  // Around a button about 200 canvas units wide: sparkles that leave its rim.
  return Layout::ScatterBurst(e, name, parent, count, 0.6f, Layout::Scatter{{150, 300}, {22, 36}, 60, 0.3f, 0}, texture);
}

// A mark that pops in from nothing when played forward and shrinks away played backwards.
engine::TweenAnimation* PopIn(SceneObject* o) { return Layout::PopIn(o, {0, 0, 0}, 0.3f); }

engine::TweenAnimation* Mark(Engine& e, const std::string& name, SceneObject* parent, const std::string& words) {
  SceneObject* o = Picture(e, name, parent, "Textures/Game/mark_plate", {720, 220})->GetSceneObject();
  Label(e, "Words", o, words, 72, {680, 180});
  o->SetLocalScale({0, 0, 0});
  o->SetActive(false);
  return PopIn(o);
}

// --- the tray's pieces

SceneObject* BuildNewBlock(Engine& e, SceneObject* parent) {
  SceneObject* o = Rect(e, "NewBlock", parent, {NewBlock::TIGHTSIZE, NewBlock::TIGHTSIZE});
  auto* block = o->AddComponent<NewBlock>();
  block->mFaceImage = o->AddComponent<engine::Image>();
  block->mFaceImage->raycastTarget = false;
  block->mCircleCollider = o->AddComponent<engine::CircleCollider2D>();
  block->mCircleCollider->radius = NewBlock::LOOSESIZE / 2;
  block->mCircleCollider->SetEnabled(false);
  return o;
}

SceneObject* BuildNewShadow(Engine& e, SceneObject* parent) {
  SceneObject* o = Rect(e, "NewShadow", parent, {NewBlock::TIGHTSIZE, NewBlock::TIGHTSIZE});
  auto* shadow = o->AddComponent<NewShadow>();
  // Down and to the right of its square, as if lit from the top left.
  shadow->mShadow = Picture(e, "Shadow", o, "Textures/Board/block_shadow", {84, 84}, {6, -10})->GetSceneObject();
  shadow->mShadow->SetActive(false);
  return o;
}

SceneObject* BuildBlockContainer(Engine& e, SceneObject* parent) {
  SceneObject* o = Rect(e, "BlockContainer", parent, {BlockContainer::MAXWIDTH, BlockContainer::MAXWIDTH});
  auto* piece = o->AddComponent<BlockContainer>();
  piece->mBoxCollider = o->AddComponent<engine::BoxCollider2D>();
  piece->mBoxCollider->size = {BlockContainer::MAXWIDTH, BlockContainer::MAXWIDTH};
  piece->mBlockParent = Rect(e, "Blocks", o, {BlockContainer::MAXWIDTH, BlockContainer::MAXWIDTH});
  // A badge on the lower right corner of the touch area, clear of every shape (the widest reach
  // 200 along one axis and 120 into the corner): over the centre it hid a single square and a bar's
  // middle. Drawn at the piece's rest scale of 0.4, so about 50 units on screen.
  piece->mRotateButton =
      Picture(e, "RotateMarker", o, "Textures/Game/rotate_marker", {120, 120}, {182, -182})->GetSceneObject();
  piece->mRotateButton->SetActive(false);
  return o;
}

// --- the screen

void BuildTopBar(Engine& e, SceneObject* screen, UIGame* game) {
  SceneObject* bar = Rect(e, "TopUI", screen, {1080, kTopBarHeight});
  bar->Rt().anchorMin = bar->Rt().anchorMax = {0.5f, 1};
  bar->Rt().pivot = {0.5f, 1};
  game->mTopUI = bar;
  engine::Image* best = Picture(e, "BestPanel", bar, "Textures/Game/best_panel", {360, 96}, kBestPanel);
  Picture(e, "Crown", best->GetSceneObject(), "Textures/Game/icon_crown", {80, 80}, {-130, 0});
  game->mBestScore = Label(e, "BestScore", best->GetSceneObject(), "0", 48, {240, 80}, {30, 0}, kGold);
  engine::Image* score = Picture(e, "ScorePanel", bar, "Textures/Game/score_panel", {440, 128}, kScorePanel);
  game->mScore = Label(e, "Score", score->GetSceneObject(), "0", 80, {400, 110});
  engine::Ref<UIGame> ref(game);
  TapButton(e, "PauseButton", bar, "Textures/Game/pause_button", {128, 128}, kPauseButton, [ref] {
    if (ref) ref->PauseGame();
  });
}

void BuildPlayArea(Engine& e, SceneObject* screen, UIGame* game) {
  // The board sits at its holder's origin: its punch ends by putting it back at local zero.
  SceneObject* holder = Rect(e, "BoardHolder", screen, {kBoardFrame, kBoardFrame}, {0, kBoardY});
  SceneObject* boardObject = e.GetTemplates().Instantiate(e, "Board", holder);
  // The frame is the board's own first child, so it grows and punches with the cells.
  SceneObject* frameParent = boardObject ? boardObject : holder;
  Picture(e, "BoardFrame", frameParent, "Textures/Board/board_frame", {kBoardFrame, kBoardFrame})
      ->GetSceneObject()
      ->SetAsFirstSibling();
  game->mBoard = boardObject ? boardObject->GetComponent<Board>() : nullptr;
  if (game->mBoard) game->mBoard->mUIGame = game;

  SceneObject* tray = Rect(e, "Tray", screen, {1080, kSlotSize}, {0, kTrayY});
  game->mPlayer = tray->AddComponent<Player>();
  game->mPlayer->mUIGame = game;
  for (int i = 0; i < Player::SLOTCOUNT; ++i) {
    SceneObject* slot = Picture(e, "Slot" + std::to_string(i), tray, "Textures/Board/tray_slot", {kSlotSize, kSlotSize},
                                {(i - 1) * kSlotSpacing, 0})->GetSceneObject();
    game->mPlayer->mBlockContainerParents[i] = slot;
  }
  game->mConsistParent = Rect(e, "PropEffects", screen, {kBoardFrame, kBoardFrame}, {0, kBoardY});
}

void BuildRotateControl(Engine& e, SceneObject* screen, UIGame* game) {
  SceneObject* area = Rect(e, "Rotate", screen, {220, 220}, {0, kBottomRowY});
  game->mRotateTransform = area;
  // The glow pulses behind the ring while a turn is paid for; a warm tint keeps it from reading
  // as a bare white disc while the button is hidden.
  engine::Image* glow = Picture(e, "Glow", area, "Textures/Effects/glow", {240, 240});
  glow->color = Color::FromBytes(255, 201, 60, 56);
  game->mRotateAnimation = glow->GetSceneObject();
  Picture(e, "RingTrack", area, "Textures/Game/rotate_ring_track", {220, 220});
  engine::Image* ring = Picture(e, "Ring", area, "Textures/Game/rotate_ring", {220, 220});
  ring->type = engine::Image::Type::Filled;
  ring->fillMethod = engine::Image::FillMethod::Radial360;
  ring->fillOrigin = engine::Image::Origin360Top;
  ring->SetFillAmount(0);
  game->mRotateImage = ring;
  engine::Ref<UIGame> ref(game);
  game->mRotateButton = TapButton(e, "RotateButton", area, "Textures/Game/rotate_button", {kButtonSize, kButtonSize},
                                  {0, 0}, [ref] {
                                    if (ref) ref->Rotate();
                                  });
  game->mRotateButton->SetActive(false);
  engine::Image* mask = Picture(e, "RotateMask", area, "Textures/Game/rotate_button", {kButtonSize, kButtonSize});
  mask->color = Color::FromBytes(138, 147, 166, 200);
  game->mRotateMask = mask->GetSceneObject();
  game->mRotateMask->SetActive(false);
  engine::Image* badge = Picture(e, "Badge", area, "Textures/Game/rotate_badge", {132, 64}, {100, -90});
  game->mCanRotateCount = Label(e, "Count", badge->GetSceneObject(), "0/10", 36, {120, 56});
  game->mEneryStar1 = Sparkle(e, "EneryStar1", area, 8, "Textures/Effects/star");
  game->mEneryStar2 = Sparkle(e, "EneryStar2", area, 5, "Textures/Effects/glow");
  game->mEneryUsing = Sparkle(e, "EneryUsing", area, 12, "Textures/Effects/star");
}

PropManager* BuildProp(Engine& e, SceneObject* screen, UIGame* game, Define::PropType type) {
  const bool row = type == Define::PropType::PropRow;
  SceneObject* o = Rect(e, row ? "PropRow" : "PropBomb", screen, {kButtonSize, kButtonSize},
                        {row ? -kPropX : kPropX, kBottomRowY});
  auto* prop = o->AddComponent<PropManager>();
  prop->mType = type;
  prop->mDestinationTransform = o;
  engine::Ref<UIGame> ref(game);
  prop->mMask = Picture(e, "Mask", o, row ? "Textures/Props/prop_row_grey" : "Textures/Props/prop_bomb_grey",
                        {kButtonSize, kButtonSize})->GetSceneObject();
  // The buttons react only while their look is shown: each sits on the object it shows. A
  // second tap on the button of the prop being aimed takes the aim back, so a player who changed
  // their mind is not held in aiming until they fire.
  prop->mOpenObject = TapButton(e, "Open", o, row ? "Textures/Props/prop_row" : "Textures/Props/prop_bomb",
                                {kButtonSize, kButtonSize}, {0, 0}, [ref, row, type] {
                                  if (!ref) return;
                                  if (ref->mCurrentPropType == type) ref->CanclePropButton();
                                  else row ? ref->UsePropRow() : ref->UsePropBomb();
                                });
  prop->mVideoObject = TapButton(e, "Video", o, row ? "Textures/Props/prop_row_video" : "Textures/Props/prop_bomb_video",
                                 {kButtonSize, kButtonSize}, {0, 0}, [ref, row] {
                                   if (!ref) return;
                                   row ? ref->WatchVideoPropRow() : ref->WatchVideoPropBomb();
                                 });
  prop->mTipParticle = Picture(e, "Tip", o, "Textures/Effects/glow", {240, 240})->GetSceneObject();
  engine::Image* badge = Picture(e, "Badge", o, "Textures/Props/prop_badge", {64, 64}, {64, 64});
  prop->mAvailableCount = Label(e, "Count", badge->GetSceneObject(), "0/2", 26, {64, 40});
  prop->mEneryParticle1 = Sparkle(e, "EneryParticle1", o, 8, "Textures/Effects/star");
  prop->mEneryParticle2 = Sparkle(e, "EneryParticle2", o, 5, "Textures/Effects/glow");
  prop->Init(0, row ? ConfigConst::CROSSBOMBUPPER : ConfigConst::MAXBOMBUPPER, type);
  return prop;
}

void BuildMarks(Engine& e, SceneObject* screen, UIGame* game) {
  SceneObject* words = Rect(e, "PraiseWords", screen, {720, 240}, {0, kBoardY});
  words->SetLocalScale({0, 0, 0});
  for (size_t i = 0; i < kPraiseWords.size(); ++i) {
    const std::string plate = "Textures/Game/praise_plate_" + std::to_string(i);
    SceneObject* word = Picture(e, "Praise" + std::to_string(i), words, plate.c_str(), {640, 200})->GetSceneObject();
    Label(e, "Words", word, kPraiseWords[i], 80, {600, 160});
    word->SetActive(false);
    game->mEffectlist.push_back(word);
  }
  game->mEffectAnimation = PopIn(words);
  game->mNewBestAnimation = Mark(e, "NewBest", screen, "New Best!");
  game->mClearAnimation = Mark(e, "BoardCleared", screen, "Board Clear!");
  game->mStartAnimation = Mark(e, "GameStart", screen, "Let's Go!");
  for (auto* mark : {game->mNewBestAnimation, game->mClearAnimation, game->mStartAnimation})
    mark->GetSceneObject()->SetAnchoredPosition({0, kBoardY});
  game->mGuidePointAnimation = Rect(e, "GuidePoint", screen, {160, 160});
  game->mGuidePointAnimation->SetActive(false);
  game->mGuideRotateAnimation = Rect(e, "GuideRotate", screen, {160, 160}, {0, kBottomRowY});
  game->mGuideRotateAnimation->SetActive(false);
}

}  // namespace

SceneObject* BuildUIGame(Engine& e, SceneObject* parent, GameScreenMaker makeScreen) {
  SceneObject* screen = e.GetScene().CreateRectObject("UIGame", parent);
  Stretch(screen);
  engine::Image* background = Picture(e, "Background", screen, "Textures/Game/background", {0, 0});
  Stretch(background->GetSceneObject());
  UIGame* game = makeScreen(screen);
  BuildTopBar(e, screen, game);
  // The bottom row is drawn before the board and the tray: a held piece then floats over the
  // buttons, and the rows that stay still during a drag come first in the picture, where the
  // renderer's kept layer can hold them.
  BuildRotateControl(e, screen, game);
  game->mPropRow = BuildProp(e, screen, game, Define::PropType::PropRow);
  game->mPropBomb = BuildProp(e, screen, game, Define::PropType::PropBomb);
  BuildPlayArea(e, screen, game);
  BuildMarks(e, screen, game);
  BuildGuides(e, screen, game);
  game->mQuestBanner = BuildQuestBanner(e, screen);  // over everything else of the screen
  return screen;
}

namespace {

SceneObject* BuildPlainUIGame(Engine& e, SceneObject* parent) {
  return BuildUIGame(e, parent, [](SceneObject* screen) { return screen->AddComponent<UIGame>(); });
}

engine::Templates::Builder TrayBuilder(std::string_view name) {
  if (name == "BlockContainer") return BuildBlockContainer;
  if (name == "NewBlock") return BuildNewBlock;
  if (name == "NewShadow") return BuildNewShadow;
  return {};
}

}  // namespace

void RegisterGameTemplates(engine::Engine& engine) {
  RegisterBoardTemplates(engine);
  RegisterEffectTemplates(engine);
  engine::Templates& t = engine.GetTemplates();
  for (const char* name : {"BlockContainer", "NewBlock", "NewShadow"})
    if (!t.Has(name)) t.Register(name, TrayBuilder(name));
  if (!t.Has("UIGame")) t.Register("UIGame", BuildPlainUIGame);
}

engine::SceneObject* InstantiateGameTemplate(engine::Engine& engine, std::string_view name,
                                             engine::SceneObject* parent) {
  if (engine.GetTemplates().Has(name)) return engine.GetTemplates().Instantiate(engine, name, parent);
  if (engine::Templates::Builder build = TrayBuilder(name)) return build(engine, parent);
  return nullptr;
}

engine::SceneObject* InstantiateGameTemplateAtRest(std::string_view name, engine::SceneObject* parent) {
  engine::SceneObject* object = InstantiateGameTemplate(parent->GetEngine(), name, parent);
  if (!object) return nullptr;
  object->SetLocalPosition({0, 0, 0});
  object->SetLocalScale(engine::Vec3::One());
  object->SetLocalRotation(0);
  return object;
}

}  // namespace tess

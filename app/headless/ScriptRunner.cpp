/*
 * Plays parsed script commands on a live engine by injecting input and stepping its frames by
 * hand. Run hands the commands over one at a time; Execute notes the script line for messages, and
 * ExecuteNow picks the handler. Handlers that act on the screen look up the live object, turn its
 * world position into pixels through the main camera, and inject pointer events with a frame after
 * each. A handler that can't do its work reports through Fail and returns false, and Run stops
 * there with the engine left as it is.
 */
#include "app/headless/ScriptRunner.h"

#include <fmt/format.h>
#include <ostream>

#include "app/headless/GameState.h"
#include "core/control/UIControl.h"
#include "engine/adnet/sim/SimAdOverlay.h"
#include "engine/adnet/sim/SimAdWorld.h"
#include "sdk/ads/AdInspector.h"
#include "sdk/ads/AdInspectorView.h"
#include "sdk/ads/AdSimulation.h"
#include "core/game/BlockContainer.h"
#include "core/game/Board.h"
#include "core/game/NewBlock.h"
#include "core/game/Player.h"
#include "core/game/PropManager.h"
#include "core/game/UIGame.h"
#include "engine/base/Log.h"
#include "engine/camera/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Button.h"
#include "sdk/dialogs/DialogFactory.h"
#include "sdk/dialogs/KVCommonMsgDialog.h"
#include "sdk/dialogs/KVView.h"
#include "sdk/promo/SelfAd.h"
#include "sdk/promo/SelfAdInterstitial.h"
#include "sdk/promo/SelfAdQuitDialog.h"
#include "engine/platform/Platform.h"

namespace app {

namespace {

using Kind = ScriptCommand::Kind;

// Accepts the object's name, its whole path, or the end of its path from a '/' on: "Panel/Ok" fits
// "Root/Panel/Ok" but not "Root/SidePanel/Ok". The size test keeps the index of that '/' from
// going below zero.
bool NameMatches(const engine::SceneObject& object, const std::string& name) {
  if (object.Name() == name) return true;
  const std::string path = object.Path();
  return path == name || (path.size() > name.size() && path.compare(path.size() - name.size(), name.size(), name) == 0 &&
                          path[path.size() - name.size() - 1] == '/');
}

// Pieces are found by their parent object, so their order in the player's list doesn't matter. One
// already marked for destruction counts as gone. `slot` is used as an index unchecked; Drag tests
// its range first.
tess::BlockContainer* PieceInSlot(const tess::Player& player, int slot) {
  for (tess::BlockContainer* piece : player.blockContainers)
    if (piece && piece->GetSceneObject()->Parent() == player.mBlockContainerParents[slot] &&
        !piece->GetSceneObject()->DestroyPending())
      return piece;
  return nullptr;
}

// Where the first square sits from the piece's origin in world units once the piece is lifted
// to full size (at rest it is drawn smaller in its slot).
engine::Vec3 FirstSquareOffsetWhenDragged(const tess::BlockContainer& piece) {
  const engine::SceneObject* object = piece.GetSceneObject();
  // Dividing by the piece's own scale undoes the shrinking at rest: a distance of 0.3 at scale 0.5
  // becomes 0.6. A scale of 0 is replaced by 1 to avoid dividing by zero.
  const float restScale = object->LocalScale().x != 0 ? object->LocalScale().x : 1;
  if (piece.firstBlock) {
    const engine::Vec3 d = piece.firstBlock->GetSceneObject()->Position() - object->Position();
    return {d.x / restScale, d.y / restScale, 0};
  }
  // Without a first block the offset is worked out from the size of the piece's matrix, for row 0
  // and column 0, and brought to world units by the parent's scale.
  const float unit = object->Parent() ? object->Parent()->LossyScale().x : 0.01f;
  return {tess::BlockContainer::SquareX(0, piece.mMatrix.Cols()) * unit,
          tess::BlockContainer::SquareY(0, piece.mMatrix.Rows()) * unit, 0};
}

}  // namespace

ScriptRunner::ScriptRunner(engine::Engine& engine, std::ostream& out, std::ostream& err)
    : engine_(engine), out_(out), err_(err) {}

// On a 540 x 960 screen, the point 270, 480 becomes 135, 720: x is halved, and y is measured from
// the bottom, (1920 - 480) / 2. Drag holds the inverse for its log line, so the two must change
// together.
engine::Vec2 ScriptRunner::ToScreen(float x, float y, int screenWidth, int screenHeight) {
  return {x * static_cast<float>(screenWidth) / 1080.f, (1920.f - y) * static_cast<float>(screenHeight) / 1920.f};
}

int ScriptRunner::Run(const Script& script) {
  for (const ScriptCommand& command : script)
    if (!Execute(command)) return 1;
  return 0;
}

// The line number is set only while a command runs, so a handler called directly, such as Drag or
// Tap, reports its problem without one.
bool ScriptRunner::Execute(const ScriptCommand& c) {
  line_ = c.line;
  const bool ran = ExecuteNow(c);
  line_ = 0;
  return ran;
}

bool ScriptRunner::ExecuteNow(const ScriptCommand& c) {
  engine::Input& input = engine_.GetInput();
  const engine::ScreenInfo& screen = engine_.Screen();
  // Kinds that carry no position map 0, 0 here and leave the result unused.
  const engine::Vec2 at = ToScreen(c.x, c.y, screen.width, screen.height);
  switch (c.kind) {
    case Kind::Frames: engine_.StepFrames(c.count); return true;
    case Kind::Seconds: engine_.StepSeconds(c.seconds); return true;
    // The input goes in before the frame is stepped, so the next command finds it already past one
    // frame.
    case Kind::Press: input.PointerDown(at); Frame(); return true;
    case Kind::Move: input.PointerMove(at); Frame(); return true;
    case Kind::Release: input.PointerUp(at); Frame(); return true;
    case Kind::Drag: return Drag(c.slot, c.row, c.column);
    case Kind::Tap: return Tap(c.text);
    case Kind::Back: input.InjectBackKey(); Frame(); return true;
    case Kind::PauseApp: engine_.ApplicationPause(true); return true;
    case Kind::ResumeApp: engine_.ApplicationPause(false); return true;
    case Kind::State: PrintState(); return true;
    case Kind::Shot: return Shot(c.text);
    case Kind::VideoPaid: return VideoPaid();
    case Kind::Open: return Open(c.text);
    case Kind::Message: return Message(c.text);
    case Kind::Prop: return Prop(c.text);
    case Kind::Aim: return Aim(c.row, c.column);
    case Kind::Ads: out_ << KV::AdInspector::Json(engine_) << '\n' << std::flush; return true;
    case Kind::Inspector: return ToggleInspector();
    case Kind::AdClose: return CloseAd();
  }
  return true;
}

// A view that isn't there is an error; the command doesn't make one.
bool ScriptRunner::ToggleInspector() {
  KV::AdInspectorView* view = KV::AdInspectorView::Find(engine_);
  if (!view) return Fail("inspector: the ad inspector is not up");
  view->Toggle();
  Frame();
  return true;
}

bool ScriptRunner::CloseAd() {
  auto& world = engine_.Get<engine::adnet::SimAdWorld>();
  if (!world.Showing()) return Fail("ad-close: no simulated ad is on screen");
  world.PlayerClose();
  Frame();
  return true;
}

bool ScriptRunner::VideoPaid() {
  if (!KV::WatchSimulatedVideoToEnd(engine_)) return Fail("video-paid: no rewarded video is on screen");
  // The payment gets its frames here, so a script needs no `frames` line of its own after this
  // command.
  for (int i = 0; i < KV::kWatchedVideoPaymentFrames; ++i) Frame();
  return true;
}

bool ScriptRunner::Open(const std::string& templateName) {
  tess::UIControl* control = tess::UIControl::gUIControl.Get();
  if (!control || !control->canvas) return Fail("open: the app controller is not up yet");
  // Asked for as the common base, since the template decides the real class; the casts below
  // choose how to show it.
  KV::KVView* dialog = KV::CreateDialog<KV::KVView>(control->canvas, templateName);
  if (!dialog) return Fail(fmt::format("open: '{}' is not the template of a dialog", templateName));
  // The cross-promotion dialogs show the next ready campaign, as the quit request and the
  // scheduler would hand them one.
  const bool portrait = control->GetEngine().Get<engine::Platform>().IsPortrait();
  // Both promotion dialogs get their ad before they are shown, so keep SetAd ahead of the show
  // calls.
  if (auto* quit = dynamic_cast<KV::SelfAdQuitDialog*>(dialog)) {
    quit->SetAd(KV::SelfAd::Instance()->GetInterstitial(portrait));
    quit->ShowQuitDialog();
  } else if (auto* window = dynamic_cast<KV::SelfAdInterstitial*>(dialog)) {
    window->SetAd(KV::SelfAd::Instance()->GetInterstitial(portrait), "Interstitial");
    window->Show(true);
    window->ShowAdInterstitial({});
  } else {
    dialog->Show(true);
  }
  Frame();
  return true;
}

bool ScriptRunner::Message(const std::string& text) {
  tess::UIControl* control = tess::UIControl::gUIControl.Get();
  if (!control || !control->canvas) return Fail("message: the app controller is not up yet");
  const size_t bar = text.find('|');
  // Strips spaces only, not tabs. A text of nothing but spaces comes out empty: the first erase
  // removes it all, and the second then starts at npos + 1, which is 0.
  auto trim = [](std::string s) {
    s.erase(0, s.find_first_not_of(' '));
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
  };
  // Only the first bar splits: "A | B | C" gives the title "A" and the content "B | C". With no
  // bar the whole text is the title and the content is empty.
  const std::string title = trim(text.substr(0, bar));
  std::string content = bar == std::string::npos ? "" : trim(text.substr(bar + 1));
  // Looks for a backslash followed by the letter n, two characters in the script, and puts one
  // line break in their place. The search goes on from the break just written, which can't match
  // again.
  for (size_t at = content.find("\\n"); at != std::string::npos; at = content.find("\\n", at)) content.replace(at, 2, "\n");
  if (!KV::KVCommonMsgDialog::Show(title, content, [] {}, [] {}, control->canvas))
    return Fail("message: no message box could be made");
  Frame();
  return true;
}

// All checks come before the first input, so a drag that fails never leaves the pointer down.
bool ScriptRunner::Drag(int slot, int row, int column) {
  tess::UIControl* control = tess::UIControl::gUIControl.Get();
  tess::UIGame* game = control ? control->uiGame.Get() : nullptr;
  engine::Camera* camera = engine::Camera::Main(engine_);
  if (!game || !game->mPlayer || !game->mBoard || !camera) return Fail("drag: the game screen is not up yet");
  // The range test must stay ahead of the array access in the same condition, and PieceInSlot
  // below depends on it too.
  if (slot < 0 || slot >= tess::Player::SLOTCOUNT || !game->mPlayer->mBlockContainerParents[slot])
    return Fail(fmt::format("drag: no tray slot {}", slot));
  tess::BlockContainer* piece = PieceInSlot(*game->mPlayer, slot);
  if (!piece) return Fail(fmt::format("drag: tray slot {} is empty", slot));
  if (!game->mBoard->GetCell(row, column)) return Fail(fmt::format("drag: the board has no cell {} {}", row, column));

  const engine::Vec3 cell = game->mBoard->GetPosition(row, column);
  const engine::Vec3 offset = FirstSquareOffsetWhenDragged(*piece);
  // Works back from the cell to the finger. With the cell at 1.0, 2.0, an offset of -0.5, 0.5 and
  // a lift of 2.1, the finger goes to 1.5, -0.6; the piece then floats with its origin at 1.5,
  // 1.5, which puts its first square on the cell.
  const engine::Vec3 fingerWorld{cell.x - offset.x, cell.y - offset.y - kDragLift, 0};
  // The press lands on the position of the slot itself, not on that of the piece in it.
  const engine::Vec3 from3 = camera->WorldToScreenPoint(game->mPlayer->mBlockContainerParents[slot]->Position());
  const engine::Vec3 to3 = camera->WorldToScreenPoint(fingerWorld);
  const engine::Vec2 from{from3.x, from3.y}, to{to3.x, to3.y};

  // Where the finger went, in the script's units, so another front end (the browser's touch
  // tests) can replay the very same drag.
  const engine::ScreenInfo& screen = engine_.Screen();
  // The inverse of ToScreen: on a screen 960 high, a y of 720 gives 1920 - 1440 = 480.
  const auto refX = [&](float x) { return x * 1080.f / static_cast<float>(screen.width); };
  const auto refY = [&](float y) { return 1920.f - y * 1920.f / static_cast<float>(screen.height); };
  engine::Log::Info(fmt::format("drag: finger from {:.2f} {:.2f} to {:.2f} {:.2f}", refX(from.x), refY(from.y),
                                refX(to.x), refY(to.y)));
  engine::Input& input = engine_.GetInput();
  input.PointerDown(from);
  Frame();
  for (int i = 1; i <= kDragMoveFrames; ++i) {
    // Runs from 1/6 to 1, so the last move is already at the target and the release doesn't shift
    // the piece any further.
    const float t = static_cast<float>(i) / kDragMoveFrames;
    input.PointerMove({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    Frame();
  }
  input.PointerUp(to);
  Frame();
  return true;
}

bool ScriptRunner::Prop(const std::string& which) {
  tess::UIControl* control = tess::UIControl::gUIControl.Get();
  tess::UIGame* game = control ? control->uiGame.Get() : nullptr;
  // Any text other than "row" picks the bomb. The parser lets only those two words through, but a
  // direct caller gets no such check.
  tess::PropManager* prop = !game ? nullptr : which == "row" ? game->mPropRow : game->mPropBomb;
  if (!prop) return Fail("prop: the game screen is not up yet");
  // The button a player sees: the prop itself, or its video offer while the stock is empty.
  engine::SceneObject* button = nullptr;
  // The last active one wins, so the video offer is pressed if both objects are showing.
  for (engine::SceneObject* look : {prop->mOpenObject, prop->mVideoObject})
    if (look && look->ActiveInHierarchy()) button = look;
  if (!button) return Fail(fmt::format("prop {}: its button is greyed (no stock and no video offered)", which));
  return PressAndRelease(button);
}

// Needs a prop that is already aimed, for instance by an earlier `prop` command; otherwise it
// fails before any input goes in.
bool ScriptRunner::Aim(int row, int column) {
  tess::UIControl* control = tess::UIControl::gUIControl.Get();
  tess::UIGame* game = control ? control->uiGame.Get() : nullptr;
  engine::Camera* camera = engine::Camera::Main(engine_);
  if (!game || !game->mBoard || !camera) return Fail("aim: the game screen is not up yet");
  if (game->mCurrentPropType == tess::Define::PropType::PropNone) return Fail("aim: no prop is aimed");
  // The pointer goes onto the cell itself, with no lift taken off as in Drag.
  const engine::Vec3 at3 = camera->WorldToScreenPoint(game->mBoard->GetPosition(row, column));
  const engine::Vec2 at{at3.x, at3.y};
  engine::Input& input = engine_.GetInput();
  input.PointerDown(at);
  Frame();
  input.PointerMove(at);
  Frame();
  input.PointerUp(at);
  Frame();
  return true;
}

bool ScriptRunner::PressAndRelease(engine::SceneObject* object) {
  engine::Camera* camera = engine::Camera::Main(engine_);
  if (!camera) return Fail("no camera");
  engine::Vec3 corners[4];
  object->WorldCorners(corners);
  // Corners 0 and 2 are taken as opposite ones, so half their sum is the middle: 1, 1 and 3, 5
  // give 2, 3.
  const engine::Vec3 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2, 0};
  const engine::Vec3 screen = camera->WorldToScreenPoint(centre);
  engine::Input& input = engine_.GetInput();
  input.PointerDown({screen.x, screen.y});
  Frame();
  input.PointerUp({screen.x, screen.y});
  Frame();
  return true;
}

// Where several buttons share a name, a longer piece of the path singles one out.
bool ScriptRunner::Tap(const std::string& name) {
  engine::Button* target = nullptr;
  // The last match in scene order is the one drawn on top.
  for (engine::Button* button : engine_.GetScene().FindObjectsOfType<engine::Button>())
    if (button->IsActiveAndEnabled() && NameMatches(*button->GetSceneObject(), name)) target = button;
  engine::Camera* camera = engine::Camera::Main(engine_);
  // This message also stands for a missing camera.
  if (!target || !camera) return Fail(fmt::format("tap: no active button named '{}'", name));
  return PressAndRelease(target->GetSceneObject());
}

// Flushed at once, so a program reading the output through a pipe has the state before the next
// command runs.
void ScriptRunner::PrintState() { out_ << EncodeGameState(ReadGameState(engine_)) << '\n' << std::flush; }

bool ScriptRunner::Shot(const std::string& file) {
  engine::Renderer& renderer = engine_.Get<engine::Renderer>();
  // Drawing in each frame is switched off, and stays off after the shot; the picture comes from
  // the one Draw call below. No engine frame is stepped, so the game's clock stands still. The
  // surface has to exist before Draw, and Draw has to come before SavePng.
  renderer.SetDrawEachFrame(false);
  const engine::ScreenInfo& screen = engine_.Screen();
  if (!renderer.CreateOffscreen(screen.width, screen.height))
    return Fail(fmt::format("shot: no off-screen surface of {} x {}", screen.width, screen.height));
  renderer.Draw();
  if (!renderer.SavePng(file)) return Fail(fmt::format("shot: could not write '{}'", file));
  return true;
}

// The answer is false in every case, so a handler can report and leave with a single `return
// Fail(...)`.
bool ScriptRunner::Fail(const std::string& message) {
  if (line_ > 0) err_ << "tessarine-headless: script line " << line_ << ": " << message << '\n';
  else err_ << "tessarine-headless: " << message << '\n';
  return false;
}

// The step is fixed, so a script runs through the same game time however fast the machine is.
void ScriptRunner::Frame() { engine_.Frame(1.0 / 60.0); }

}  // namespace app

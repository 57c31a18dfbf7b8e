#include <memory>
#include <string>
#include <vector>

#include "SimFixture.h"
#include "engine/adnet/sim/SimAdOverlay.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"

namespace adnet_test {
namespace {

// The overlay on a canvas, with the player watching (the desktop): ads end only when the player
// closes them, through the overlay's own button.
class SimAdOverlayTest : public SimFixture {
 protected:
  SimAdOverlayTest() {
    canvas->AddComponent<engine::Canvas>();
    world.SetAttended(true);
    overlay = SimAdOverlay::Create(engine, canvas);
  }

  // Shows a full-screen ad of network A and notes its phases as the app hears them.
  void Show(AdKind kind) {
    SimAdWorld::ShowSinks sinks;
    sinks.app = [this](SimAdWorld::ShowPhase phase) { phases.push_back(phase); };
    world.Present(Network::A, kind, "unit-1", alive, sinks);
    engine.StepFrames(1);
  }
  // The player's tap on the overlay's button, as the event system would deliver it.
  void TapClose() {
    for (engine::Button* button : overlay->GetSceneObject()->GetComponentsInChildren<engine::Button>())
      if (button->GetSceneObject()->Name() == "Close") button->onClick.Invoke();
    engine.StepFrames(1);
  }
  bool Heard(SimAdWorld::ShowPhase phase) const {
    for (auto p : phases)
      if (p == phase) return true;
    return false;
  }

  engine::SceneObject* canvas = engine.GetScene().CreateRectObject("Canvas");
  SimAdOverlay* overlay = nullptr;
  std::shared_ptr<int> alive = std::make_shared<int>(0);
  std::vector<SimAdWorld::ShowPhase> phases;
};

TEST_F(SimAdOverlayTest, AnInterstitialIsMarkedAndClosesOnlyOnceItsCloseButtonIsUp) {
  Show(AdKind::Interstitial);
  ASSERT_TRUE(overlay->CardShown());
  EXPECT_NE(overlay->CardText().find("Simulated ad | Network A interstitial"), std::string::npos)
      << overlay->CardText();
  EXPECT_NE(overlay->CardText().find("close in 3 s"), std::string::npos) << overlay->CardText();
  EXPECT_FALSE(overlay->CloseShown());

  Seconds(2.9);
  EXPECT_FALSE(overlay->CloseShown()) << "the close button comes after 3 s";
  overlay->Close();  // a close before its time changes nothing
  engine.StepFrames(1);
  EXPECT_TRUE(overlay->CardShown());

  Seconds(0.2);
  ASSERT_TRUE(overlay->CloseShown());
  TapClose();
  EXPECT_FALSE(overlay->CardShown());
  EXPECT_FALSE(world.Showing());
  EXPECT_TRUE(Heard(SimAdWorld::ShowPhase::Closed));
  EXPECT_FALSE(Heard(SimAdWorld::ShowPhase::Rewarded));
}

TEST_F(SimAdOverlayTest, ARewardedVideoPaysOnlyWhenItsCountdownHasRunOut) {
  struct Case {
    double closeAfter;
    const char* countdown;  // what the card shows just before the tap
    const char* button;
    bool paid;
  };
  const Case table[] = {{0.5, "10", "Skip (no reward)", false},
                        {4.5, "6", "Skip (no reward)", false},
                        {9.5, "1", "Skip (no reward)", false},
                        {10.05, "0", "Close", true},
                        {14, "0", "Close", true}};
  for (const Case& c : table) {
    SCOPED_TRACE(c.closeAfter);
    phases.clear();
    Show(AdKind::Rewarded);
    Seconds(c.closeAfter - 1.0 / 60);
    const std::string card = overlay->CardText();
    EXPECT_NE(card.find(std::string("Network A rewarded video")), std::string::npos) << card;
    EXPECT_NE(card.find(std::string(" | ") + c.countdown + " | " + c.button), std::string::npos) << card;
    TapClose();
    engine.StepFrames(1);
    EXPECT_FALSE(overlay->CardShown());
    EXPECT_TRUE(Heard(SimAdWorld::ShowPhase::Closed));
    EXPECT_EQ(Heard(SimAdWorld::ShowPhase::Rewarded), c.paid);
  }
}

// Under a full-screen ad the game hears nothing, as under a network's own screen: a finger held
// when the ad came up reads once as lifted, later presses and the back key not at all; the event
// system still sees the pointer for the card's button. After the ad everything is heard again.
TEST_F(SimAdOverlayTest, WhileAnAdIsUpTheGameHearsNoFingerAndNoKey) {
  engine::Input& in = engine.GetInput();
  in.PointerDown({100, 100});
  engine.StepFrames(1);
  ASSERT_TRUE(in.GetMouseButton(0));
  Show(AdKind::Interstitial);  // the overlay blocks from the frame after the one it came up in
  engine.StepFrames(1);
  EXPECT_TRUE(in.Blocked());
  EXPECT_FALSE(in.GetMouseButton(0));
  EXPECT_TRUE(in.GetMouseButtonUp(0));
  ASSERT_EQ(in.TouchCount(), 1);
  EXPECT_EQ(in.GetTouch(0).phase, engine::TouchPhase::Ended);
  engine.StepFrames(1);
  EXPECT_FALSE(in.GetMouseButtonUp(0)) << "the held finger reads as lifted once only";
  EXPECT_EQ(in.TouchCount(), 0);

  in.PointerUp({100, 100});
  in.PointerDown({200, 300});
  in.InjectBackKey();
  engine.StepFrames(1);
  EXPECT_FALSE(in.GetMouseButtonDown(0));
  EXPECT_EQ(in.TouchCount(), 0);
  EXPECT_FALSE(in.BackKeyDown());
  EXPECT_TRUE(in.RawMouseButtonDown(0)) << "the event system still sees the press";
  in.PointerUp({200, 300});

  Seconds(3.2);
  TapClose();
  engine.StepFrames(1);
  EXPECT_FALSE(in.Blocked());
  in.PointerDown({10, 10});
  in.InjectBackKey();
  engine.StepFrames(1);
  EXPECT_TRUE(in.GetMouseButtonDown(0));
  EXPECT_TRUE(in.BackKeyDown());
}

TEST_F(SimAdOverlayTest, ADialogOpenedDuringTheAdStaysUnderIt) {
  Show(AdKind::Interstitial);
  engine.GetScene().CreateRectObject("SomeDialog", canvas);
  engine.StepFrames(1);
  EXPECT_EQ(canvas->Children().back().get(), overlay->GetSceneObject());
}

TEST_F(SimAdOverlayTest, BannerStripsFollowTheBannersThatAreLoadedAndShown) {
  auto top = world.MakeBannerView(Network::C, "banner", {BannerAnchor::Top}, 50);
  auto bottom = world.MakeBannerView(Network::A, "a-banner", {BannerAnchor::Bottom}, 50);
  engine.StepFrames(1);
  EXPECT_EQ(overlay->BannerStrips(), 0) << "nothing is loaded";
  bottom->loaded = bottom->visible = true;
  top->loaded = true;  // loaded, hidden
  engine.StepFrames(1);
  EXPECT_EQ(overlay->BannerStrips(), 1);
  top->visible = true;
  engine.StepFrames(1);
  EXPECT_EQ(overlay->BannerStrips(), 2);
  bottom.reset();  // the network disposed of its view
  top->visible = false;
  engine.StepFrames(1);
  EXPECT_EQ(overlay->BannerStrips(), 0);
}

}  // namespace
}  // namespace adnet_test

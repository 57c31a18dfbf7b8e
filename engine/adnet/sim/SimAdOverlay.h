#pragma once
#include <cstdint>
#include <string>

#include "engine/resources/Sprite.h"
#include "engine/scene/Component.h"

namespace engine {
class Button;
class Image;
class SceneObject;
class Text;
}  // namespace engine

namespace engine::adnet {

class SimAdWorld;

// What the simulated networks put on the screen, so that every ad flow can be seen and played
// on the desktop: the full-screen ad being shown (a card marked "Simulated ad" over a dimmed
// game; an interstitial's close button once its time has come; a rewarded video's countdown,
// whose reward is earned only when it runs out) and the banner strips that are loaded and shown,
// at their spot and with their height in the network's points.
//
// A real network draws its own views; this one follows SimAdWorld at every LateUpdate and draws
// nothing else. It sits on top of the canvas while an ad is up (dialogs opened meanwhile go under
// it), and its backdrop takes the taps the game would get.
class SimAdOverlay : public Component {
 public:
  static constexpr const char* ObjectName = "SimAdOverlay";
  static constexpr const char* Mark = "Simulated ad";

  // Builds the overlay as the last child of `canvas`; nothing shows until a network shows.
  static SimAdOverlay* Create(Engine& engine, SceneObject* canvas);

  // The player's tap on the close (or, for a video, the skip) button: ends the ad on screen the
  // way the network would (a video closed early pays nothing).
  void Close();

  // What a player sees now (tests and the inspector read it): the card's lines, the countdown.
  bool CardShown() const;
  bool CloseShown() const;
  std::string CardText() const;
  int BannerStrips() const;

 protected:
  void LateUpdate() override;
  void OnDisable() override;

 private:
  void BuildCard();
  void ShowCard();
  void HideCard();
  void FollowBanners();

  SimAdWorld* world_ = nullptr;
  SceneObject* card_ = nullptr;  // the full-screen layer: backdrop and card
  Text* title_ = nullptr;
  Image* creative_ = nullptr;
  Text* letter_ = nullptr;
  Text* detail_ = nullptr;
  Text* countdown_ = nullptr;
  Image* ring_ = nullptr;
  SceneObject* ringTrack_ = nullptr;
  SceneObject* close_ = nullptr;
  Text* closeLabel_ = nullptr;
  Image* closeFace_ = nullptr;
  SpritePtr primaryFace_, skipFace_;
  SceneObject* banners_ = nullptr;  // one strip per visible banner, made as needed
  uint64_t shownId_ = 0;
};

}  // namespace engine::adnet

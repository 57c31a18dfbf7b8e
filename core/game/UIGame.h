#pragma once
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace tess {

class Board;
class Player;
class PropManager;

// The game screen, reduced to what the board and the tray call on it. The score counts; the
// prop gains raise the stocks; every call is noted in `requests` and does nothing else yet: the
// star flight, the praise words, the video buttons and the tutorial steps come with the game
// screen.
class UIGame : public engine::Component {
 public:
  static constexpr int MERGENUM = 6;

  struct Request {
    std::string name;
    int value = 0;
    engine::Vec3 position{};
  };

  // Adds `score` to the total unless the game is over.
  void UpdateState(int score, bool anim);
  void AnimationGainStar(engine::Vec3 position, bool isright, bool istop);
  void AnimationGainPropRow(engine::Vec3 originalPosition);
  void AnimationGainPropBomb(engine::Vec3 originalPosition);
  void ShowEffectAnimtion(int index);
  void CloseVideoButton();
  void ShowIntelligentVideoButton();
  void NexTutorial();

  int Count(const std::string& name) const;

  Board* mBoard = nullptr;
  Player* mPlayer = nullptr;
  PropManager* mPropRow = nullptr;
  PropManager* mPropBomb = nullptr;
  int mTotalScore = 0;
  bool mGameOver = false;
  bool isTutorial = false;
  std::vector<Request> requests;

 private:
  void Note(std::string name, int value = 0, engine::Vec3 position = {});
};

}  // namespace tess

#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "core/game/GameTemplates.h"
#include "core/game/UIGame.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"

namespace tess::testing {

// The game screen with a record of the calls the board and the tray made on it, newest last, so
// a test sees a drop's consequences arrive in order. Each call then does what UIGame does.
class UIGameSpy : public UIGame {
 public:
  struct Request {
    std::string name;
    int value = 0;
    engine::Vec3 position{};
  };
  std::vector<Request> requests;

  int Count(const std::string& name) const {
    return static_cast<int>(std::count_if(requests.begin(), requests.end(), [&](const Request& r) { return r.name == name; }));
  }

  void UpdateState(int addScore, bool runProgress) override {
    Note("UpdateState", addScore);
    UIGame::UpdateState(addScore, runProgress);
  }
  void AnimationGainStar(engine::Vec3 originalPosition, bool isright, bool istop) override {
    Note("AnimationGainStar", (isright ? 1 : 0) | (istop ? 2 : 0), originalPosition);
    UIGame::AnimationGainStar(originalPosition, isright, istop);
  }
  void ShowEffectAnimtion(int index) override {
    Note("ShowEffectAnimtion", index);
    UIGame::ShowEffectAnimtion(index);
  }
  void AnimationGainPropRow(engine::Vec3 originalPosition) override {
    Note("AnimationGainPropRow", 0, originalPosition);
    UIGame::AnimationGainPropRow(originalPosition);
  }
  void AnimationGainPropBomb(engine::Vec3 originalPosition) override {
    Note("AnimationGainPropBomb", 0, originalPosition);
    UIGame::AnimationGainPropBomb(originalPosition);
  }
  void ShowIntelligentVideoButton() override {
    Note("ShowIntelligentVideoButton");
    UIGame::ShowIntelligentVideoButton();
  }
  void CloseVideoButton() override {
    Note("CloseVideoButton");
    UIGame::CloseVideoButton();
  }
  void NexTutorial() override {
    Note("NexTutorial");
    UIGame::NexTutorial();
  }

 private:
  void Note(std::string name, int value = 0, engine::Vec3 position = {}) {
    requests.push_back({std::move(name), value, position});
  }
};

// The "UIGame" template with the spy as its screen; register it before RegisterGameTemplates.
inline void RegisterGameScreenSpy(engine::Engine& e) {
  e.GetTemplates().Register("UIGame", [](engine::Engine& engine, engine::SceneObject* parent) {
    return BuildUIGame(engine, parent, [](engine::SceneObject* screen) -> UIGame* {
      return screen->AddComponent<UIGameSpy>();
    });
  });
}

}  // namespace tess::testing

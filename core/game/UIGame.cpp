#include "core/game/UIGame.h"

#include <algorithm>

#include "core/game/PropManager.h"

namespace tess {

void UIGame::UpdateState(int score, bool anim) {
  Note("UpdateState", score);
  (void)anim;
  if (mGameOver) return;
  mTotalScore += score;
}

void UIGame::AnimationGainStar(engine::Vec3 position, bool isright, bool istop) {
  Note("AnimationGainStar", (isright ? 1 : 0) | (istop ? 2 : 0), position);
}

void UIGame::AnimationGainPropRow(engine::Vec3 originalPosition) {
  Note("AnimationGainPropRow", 0, originalPosition);
  if (mPropRow) mPropRow->AddEnery();
}

void UIGame::AnimationGainPropBomb(engine::Vec3 originalPosition) {
  Note("AnimationGainPropBomb", 0, originalPosition);
  if (mPropBomb) mPropBomb->AddEnery();
}

void UIGame::ShowEffectAnimtion(int index) { Note("ShowEffectAnimtion", index); }
void UIGame::CloseVideoButton() { Note("CloseVideoButton"); }
void UIGame::ShowIntelligentVideoButton() { Note("ShowIntelligentVideoButton"); }
void UIGame::NexTutorial() { Note("NexTutorial"); }

int UIGame::Count(const std::string& name) const {
  return static_cast<int>(std::count_if(requests.begin(), requests.end(),
                                        [&](const Request& r) { return r.name == name; }));
}

void UIGame::Note(std::string name, int value, engine::Vec3 position) {
  requests.push_back({std::move(name), value, position});
}

}  // namespace tess

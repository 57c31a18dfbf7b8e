#pragma once
#include <utility>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/ui/Toggle.h"
#include "ui/framework/UIFloatDialog.h"

namespace tess {

// The rating prompt: five star toggles. Turning star k on rates k stars with the rating
// controller (which opens the store for five) and closes the prompt; the close controls count as
// a decline, which ends the prompt for good. The back key closes it without deciding anything,
// so it may come back at a later game over.
class UITipRate : public UIFloatDialog {
 public:
  static constexpr int kStarCount = 5;

  std::vector<engine::Ref<engine::Toggle>> mStars;
  // The star listeners are attached.
  bool init = false;

  // Attaches the star listeners again, in place of any attached before. A prompt whose template
  // does not hold exactly five stars attaches none.
  void Star();
  // Star `num` was chosen.
  void StarMark(int num);
  // The close controls: declines the rating unless a dialog floats over the prompt.
  void DoClose() override;

  void BeforeShow() override;

 private:
  void LightUpTo(int num);

  std::vector<std::pair<engine::Ref<engine::Toggle>, int>> mListenerIds;
  // Set by the first star: a second tap while the prompt closes must not rate again.
  bool mAnswered = false;
};

}  // namespace tess

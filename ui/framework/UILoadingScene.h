#pragma once
#include <functional>

#include "engine/base/Callback.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace tess {

// The loading bar of the start-up. After every fixed physics step it counts one percent
// towards the app controller's loading target (never past it), shows "<n>%" and fills the bar;
// the step after it reached 100 it runs mLoadingCompleteCallback and hides a frame later.
class UILoadingScene : public engine::Component {
 public:
  engine::Text* uiLoadingProgress = nullptr;
  engine::Image* mImageProcess = nullptr;
  int mProgress = 0;
  engine::Callback<> mLoadingCompleteCallback;
  // The progress the app controller has reached so far (its mLoadingProgress); without one the
  // bar counts up freely.
  std::function<int()> mLoadingTarget;

  // Shows the screen with an empty bar and starts counting; a second call restarts the count
  // from where it is rather than counting twice per step.
  void Loading();

 private:
  engine::Routine Progress();
  int Target() const;
  void ShowProgress();

  engine::RoutineHandle progress_;
};

}  // namespace tess

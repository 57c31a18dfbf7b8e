/*
 * Counts a loading percentage up to a moving target in a routine and reports when it is full.
 * Loading keeps mProgress, so a restart goes on from the old number.
 */
#include "ui/framework/UILoadingScene.h"

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace tess {

void UILoadingScene::Loading() {
  GetSceneObject()->SetActive(true);
  if (mImageProcess) mImageProcess->SetFillAmount(0);
  StopRoutine(progress_);
  progress_ = StartRoutine(Progress());
}

engine::Routine UILoadingScene::Progress() {
  while (true) {
    co_await engine::WaitFixedStep();
    // Testing before counting leaves "100%" on display for one step before completion.
    if (mProgress >= 100) {
      // The callback is copied first, so it may replace the member while it runs.
      if (engine::Callback<> done = mLoadingCompleteCallback) done();
      co_await engine::NextFrame();
      GetSceneObject()->SetActive(false);
      co_return;
    }
    if (mProgress < Target()) ++mProgress;
    ShowProgress();
  }
}

int UILoadingScene::Target() const { return mLoadingTarget ? mLoadingTarget() : 100; }

void UILoadingScene::ShowProgress() {
  if (uiLoadingProgress) uiLoadingProgress->text = std::to_string(mProgress) + "%";
  if (mImageProcess) mImageProcess->SetFillAmount(static_cast<float>(mProgress) / 100.0f);
}

}  // namespace tess

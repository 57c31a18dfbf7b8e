/*
 * Picks which of the two prop explanations is visible and keeps the caller's callback to run after
 * the dialog closes.
 */
#include "core/dialogs/UIGuide.h"

#include <utility>

#include "engine/scene/SceneObject.h"

namespace tess {

void UIGuide::SetData(bool isrow, engine::Callback<> finishCallback) {
  if (mPropRowGuide) mPropRowGuide->SetActive(isrow);
  if (mPropBombGuide) mPropBombGuide->SetActive(!isrow);
  afterCloseCallback = std::move(finishCallback);
}

}  // namespace tess

/*
 * Lends squares from a first-in, first-out list: PopBlockQuest takes from the front and
 * RecycleBlockQuest appends at the back. Init stocks the list by passing new squares through
 * RecycleBlockQuest, so they enter it inactive and parented like returned ones. A square on loan
 * is not in allBlockQuests, so its borrower must hold the pointer and hand it back.
 */
#include "ui/framework/WidgetPool.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Templates.h"
#include "ui/framework/BlockQuest.h"

namespace tess {

void WidgetPool::Init() {
  if (initialised_) return;
  // Set before the loop, so a later call does not retry squares that failed to be made.
  initialised_ = true;
  allBlockQuests.reserve(INITCOUNT);
  for (int i = 0; i < INITCOUNT; ++i)
    if (BlockQuest* square = NewSquare()) RecycleBlockQuest(square);
}

BlockQuest* WidgetPool::PopBlockQuest() {
  BlockQuest* square = nullptr;
  if (allBlockQuests.empty()) {
    square = NewSquare();
  } else {
    square = allBlockQuests.front();
    allBlockQuests.erase(allBlockQuests.begin());
  }
  // Null here means NewSquare failed, so callers must check the result.
  if (square) square->GetSceneObject()->SetActive(true);
  return square;
}

void WidgetPool::RecycleBlockQuest(BlockQuest* item) {
  if (!item) return;
  // A square handed back twice must not be lent to two rows at once.
  if (std::find(allBlockQuests.begin(), allBlockQuests.end(), item) != allBlockQuests.end()) return;
  item->GetSceneObject()->SetActive(false);
  item->GetSceneObject()->SetParent(GetSceneObject(), false);
  allBlockQuests.push_back(item);
}

BlockQuest* WidgetPool::NewSquare() {
  engine::Engine& e = GetEngine();
  engine::SceneObject* o = e.GetTemplates().Has(BlockQuest::TEMPLATE)
                               ? e.GetTemplates().Instantiate(e, BlockQuest::TEMPLATE, GetSceneObject())
                               : BuildBlockQuest(e, GetSceneObject());
  BlockQuest* square = o ? o->GetComponent<BlockQuest>() : nullptr;
  if (!square) {
    engine::Log::Error("WidgetPool: the square template makes no BlockQuest");
    return nullptr;
  }
  ++created_;
  return square;
}

}  // namespace tess

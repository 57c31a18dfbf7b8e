#pragma once
#include <vector>

#include "sdk/util/Singleton.h"

namespace tess {

class BlockQuest;

// The idle squares the quest rows draw their shapes with: made once at start-up, lent to a row
// while the quest screen shows it and taken back when the screen closes. A pool that runs dry
// makes a new square rather than leave a shape half drawn.
class WidgetPool : public KV::Singleton<WidgetPool> {
 public:
  static constexpr int INITCOUNT = 100;

  // Makes INITCOUNT idle squares (once; a second call adds none).
  void Init();
  // The first idle square, active, or a new one when none is idle.
  BlockQuest* PopBlockQuest();
  // Back to the idle list, inactive, under the pool.
  void RecycleBlockQuest(BlockQuest* item);

  int IdleCount() const { return static_cast<int>(allBlockQuests.size()); }
  int CreatedCount() const { return created_; }

  std::vector<BlockQuest*> allBlockQuests;

 private:
  BlockQuest* NewSquare();
  int created_ = 0;
  bool initialised_ = false;
};

}  // namespace tess

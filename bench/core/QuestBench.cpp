// The quest screen: what a showing costs (binding the 19 rows in display order, drawing their
// shapes with the pool's squares, the visibility pass that refreshes the rows in view), and one
// whole frame of the app while the list is being scrolled.
#include <benchmark/benchmark.h>

#include "app/common/GameScene.h"
#include "core/control/UIControl.h"
#include "core/dialogs/UIQuest.h"
#include "core/dialogs/UIQuestItem.h"
#include "data/player/DataQuest.h"
#include "engine/base/Log.h"
#include "engine/runtime/Engine.h"
#include "tests/support/TempFolder.h"
#include "ui/framework/UIScrollRectController.h"

namespace tess {
namespace {

constexpr double kDt = 1.0 / 60;

// The app's scene started up, a few quests unlocked, the quest screen open over the game.
struct OpenQuestScreen {
  explicit OpenQuestScreen(const char* folder) : folder_(folder), e(engine::EngineConfig{.dataDir = folder_.Path()}) {
    e.MakeCurrent();
    app::LoadGameScene(e);
    e.StepSeconds(3);
    for (int id : {0, 1, 8, 14}) DataQuest::Instance()->SetItemUnlock(id);
    DataQuest::Instance()->SetItemInuse(2);
    quest = dynamic_cast<UIQuest*>(UIControl::gUIControl->uiQuest.Get());
    UIControl::gUIControl->ShowQuest({});
    e.StepSeconds(0.5);
  }
  test_support::TempFolder folder_;  // removed once the engine, declared after it, has closed its store
  engine::Engine e;
  UIQuest* quest = nullptr;
};

// What a showing does before the first frame draws it: the list to its top, the rows bound in
// display order (shapes drawn from the pool), the pass that refreshes the rows in view. The
// squares go back to the pool between runs, as a close does, outside the timing.
void BM_ShowQuestScreen(benchmark::State& state) {
  engine::LogCapture quiet;
  OpenQuestScreen s("tess-bench-quest-show");
  UIScrollRectController* scroller = s.quest->mScrollController;
  for (auto _ : state) {
    scroller->SetPageNum(1);
    scroller->LocateTargetVerticalItem(0, 0, false, false);
    s.quest->BindRows();
    state.PauseTiming();
    s.quest->RecycleRows();
    quiet.Clear();
    state.ResumeTiming();
  }
  state.counters["rows"] = static_cast<double>(s.quest->mQuestItemList.size());
}
BENCHMARK(BM_ShowQuestScreen)->Unit(benchmark::kMicrosecond);

// One frame of the whole app while the list moves under the finger: the page moves 24 units,
// the scroll view reports it, the visibility pass shows and hides rows (refreshing each row the
// first time it comes into view), and every other component of the scene takes its step.
void BM_ScrollFrame(benchmark::State& state) {
  engine::LogCapture quiet;
  OpenQuestScreen s("tess-bench-quest-scroll");
  UIScrollRectController* scroller = s.quest->mScrollController;
  engine::SceneObject* page = scroller->GetPages().front();
  const float end = page->SizeDelta().y - scroller->viewPortY;
  float y = 0, step = 24;
  for (auto _ : state) {
    y += step;
    if (y > end || y < 0) {
      step = -step;
      y += 2 * step;
    }
    page->SetAnchoredPosition({page->AnchoredPosition().x, y});
    s.e.Frame(kDt);
    if (quiet.Lines().size() > 1000) quiet.Clear();
  }
}
BENCHMARK(BM_ScrollFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tess

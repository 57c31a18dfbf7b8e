#include <string>
#include <vector>

#include "tests/engine/ui/UiFixture.h"

namespace uitest {
namespace {

// Writes every pointer event it gets, for the frame-by-frame table below.
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
 public:
  std::vector<std::string>* log = nullptr;
  std::string tag;
  void OnPointerDown(PointerEventData&) override { log->push_back(tag + ":down"); }
  void OnPointerUp(PointerEventData&) override { log->push_back(tag + ":up"); }
  void OnPointerClick(PointerEventData&) override { log->push_back(tag + ":click"); }
  void OnBeginDrag(PointerEventData&) override { log->push_back(tag + ":begin"); }
  void OnDrag(PointerEventData& d) override { log->push_back(tag + ":drag " + std::to_string(int(d.delta.y))); }
  void OnEndDrag(PointerEventData&) override { log->push_back(tag + ":end"); }
};

// A list (drag handler) holding a row (press and click handler) at canvas (0, 0).
class PointerEventsTest : public UiFixture {
 protected:
  PointerEventsTest() {
    SceneObject* list = Box("list", {0, 0}, {400, 400});
    SceneObject* row = Box("row", {0, 0}, {400, 100}, list);
    auto* l = list->AddComponent<Recorder>();
    l->log = &log;
    l->tag = "list";
    auto* r = row->AddComponent<RowRecorder>();
    r->log = &log;
  }
  // A row that takes presses and clicks but no drags, so drags bubble to the list.
  class RowRecorder : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
   public:
    std::vector<std::string>* log = nullptr;
    void OnPointerDown(PointerEventData&) override { log->push_back("row:down"); }
    void OnPointerUp(PointerEventData&) override { log->push_back("row:up"); }
    void OnPointerClick(PointerEventData&) override { log->push_back("row:click"); }
  };
  std::vector<std::string> log;
};

using Log = std::vector<std::string>;

//   frame  input              events
//   1      press at y 0       row:down
//   2      move to y 5        (under the 10 px threshold: nothing)
//   3      move to y 30       list:begin, row:up (the press is cancelled), list:drag 25
//   4      move to y 40       list:drag 10
//   5      release            list:end (no click: the press went to the drag)
TEST_F(PointerEventsTest, ADragPastTheThresholdTakesThePressFromTheRow) {
  Press({0, 0});
  EXPECT_EQ(log, (Log{"row:down"}));
  MoveTo({0, 5});
  EXPECT_EQ(log.size(), 1u);
  MoveTo({0, 30});
  MoveTo({0, 40});
  Release({0, 40});
  EXPECT_EQ(log, (Log{"row:down", "list:begin", "row:up", "list:drag 25", "list:drag 10", "list:end"}));
}

//   1      press at y 0       row:down
//   2      move to y 5        nothing
//   3      release at y 5     row:up, row:click
TEST_F(PointerEventsTest, ASmallWobbleIsStillATap) {
  Press({0, 0});
  MoveTo({0, 5});
  Release({0, 5});
  EXPECT_EQ(log, (Log{"row:down", "row:up", "row:click"}));
}

TEST_F(PointerEventsTest, TurningTheEventSystemOffCancelsThePress) {
  Press({0, 0});
  e.Get<EventSystem>().enabled = false;
  Release({0, 0});
  EXPECT_EQ(log, (Log{"row:down", "row:up"}));
  Tap({0, 0});
  EXPECT_EQ(log.size(), 2u);
}

}  // namespace
}  // namespace uitest

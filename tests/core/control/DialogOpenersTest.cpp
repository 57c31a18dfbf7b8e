#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ControlFixture.h"
#include "engine/base/Log.h"
#include "sdk/analytics/AnalyticsManager.h"
#include "tests/core/AnalyticsTap.h"

namespace tess::testing {
namespace {

// One row of the table test: the template to look for, the controller member that holds the open
// dialog, and the call that opens it. The lambdas capture nothing, so they convert to plain
// function pointers.
struct Opener {
  const char* templateName;
  engine::Ref<UIFloatDialog> UIControl::*held;
  void (*open)(UIControl&);
};

// UITipVideoOpen is listed twice because the plain video tip and the paying one share both the
// template and the holding member, so either blocks the other while open.
const Opener kOpeners[] = {
    {"UIPause", &UIControl::uiPause, [](UIControl& c) { c.ShowPause(); }},
    {"UIOneMoreChance", &UIControl::uiOneMoreChance, [](UIControl& c) { c.ShowOneMoreChance(); }},
    {"UIContinue", &UIControl::uiContinue, [](UIControl& c) { c.ShowContinue(); }},
    {"UIGuide", &UIControl::uiGuide, [](UIControl& c) { c.ShowGuide(true, {}); }},
    {"UITipGuide", &UIControl::uiTipGuide, [](UIControl& c) { c.ShowHowToplay(); }},
    {"UITipRate", &UIControl::uiRate, [](UIControl& c) { c.ShowRate(); }},
    {"UITipVideoOpen", &UIControl::uiVideoOpen, [](UIControl& c) { c.ShowVideoOpen(); }},
    {"UITipVideoUnavailable", &UIControl::uiVideoUnavailable, [](UIControl& c) { c.ShowVideoUnavailable(); }},
    {"UITipVideoOpen", &UIControl::uiVideoOpen, [](UIControl& c) { c.ShowVideoToPay({}); }},
};

// Keeps every event with a text value as "name=value".
class EventRecorder : public KV::AnalyticsAbstract {
 public:
  std::vector<std::string> events;
  void OnEvent(const std::string& eventName, const Values& values) override {
    // One entry is kept per pair. A pair keyed by the event's own name records its value,
    // otherwise the key is recorded: for event X, the pairs X:True and True:1 both become
    // "X=True". An event without pairs leaves no entry.
    for (const auto& [key, value] : values) events.push_back(eventName + "=" + (key == eventName ? value : key));
  }
};

class DialogOpenersTest : public ControlFixture {
 protected:
  // The recorder and the templates are in place before the first frame, which starts the
  // controller.
  DialogOpenersTest() : recorder(std::make_shared<EventRecorder>()) {
    testing::TapAnalytics(recorder);
    for (const Opener& o : kOpeners) RegisterDialog(o.templateName);
    Frame();
  }

  int Events(const std::string& event) const {
    return static_cast<int>(std::count(recorder->events.begin(), recorder->events.end(), event));
  }

  std::shared_ptr<EventRecorder> recorder;

  static int CountLines(const engine::LogCapture& log, const std::string& a, const std::string& b = {}) {
    int n = 0;
    // A line counts once however often the text occurs in it; an empty second text means that only
    // the first is required.
    for (const auto& line : log.Lines())
      n += line.text.find(a) != std::string::npos && (b.empty() || line.text.find(b) != std::string::npos);
    return n;
  }
};

TEST_F(DialogOpenersTest, EachOpenerMakesOneInstanceShowsItAndIgnoresASecondRequest) {
  for (const Opener& o : kOpeners) {
    SCOPED_TRACE(o.templateName);
    o.open(*control);
    o.open(*control);
    // The row's member pointer picks the reference on this controller that the opener should have
    // filled.
    UIFloatDialog* dialog = (control->*o.held).Get();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(ChildrenNamed(o.templateName), 1);
    EXPECT_EQ(dialog->GetSceneObject()->Parent(), canvas);
    EXPECT_TRUE(dialog->IsShow());
    EXPECT_EQ(KV::KVView::CurrentTop(), dialog);

    // Closing destroys it at the end of the frame; the next request makes a new one.
    dialog->Close(false);
    Frame();
    EXPECT_FALSE(control->*o.held);
    EXPECT_EQ(ChildrenNamed(o.templateName), 0);
    o.open(*control);
    EXPECT_EQ(ChildrenNamed(o.templateName), 1);
    (control->*o.held)->Close(false);
    // The member must be empty again before the next row, or the second row that uses
    // UITipVideoOpen would be refused as already open.
    Frame();
  }
}

TEST_F(DialogOpenersTest, ARequestWhileTheDialogIsOpenSkipsItsVideoAndItsEvent) {
  engine::LogCapture log;
  control->ShowVideoOpen();
  control->ShowVideoOpen();
  control->ShowVideoUnavailable();
  control->ShowVideoUnavailable();
  control->ShowVideoToPay([] {});  // the video tip is held: nothing
  EXPECT_EQ(CountLines(log, "ShowRewardedVideo"), 1);
  // Five requests leave two events and one video: only the first ShowVideoOpen and the first
  // ShowVideoUnavailable get through.
  EXPECT_EQ(recorder->events,
            (std::vector<std::string>{"ADStatistics_ClickWatchAD=True", "ADStatistics_ClickWatchAD=False"}));
}

TEST_F(DialogOpenersTest, AMissingTemplateIsALoggedErrorAndNothingElse) {
  // A second engine is used because the fixture's has all the templates registered; this one has
  // none, so every request must fail at creation.
  engine::Engine bare(Config());
  bare.MakeCurrent();
  engine::SceneObject* root = bare.GetScene().CreateRectObject("Canvas");
  UIControl* lone = root->AddComponent<UIControl>();
  lone->canvas = root;
  engine::LogCapture log;
  lone->ShowRate();
  lone->ShowVideoOpen();
  lone->ShowVideoToPay([] { ADD_FAILURE() << "nothing may pay"; });
  EXPECT_FALSE(lone->uiRate);
  EXPECT_FALSE(lone->uiVideoOpen);
  EXPECT_EQ(root->ChildCount(), 0);
  EXPECT_GE(CountLines(log, "UITipRate"), 1);
  EXPECT_EQ(CountLines(log, "ShowRewardedVideo"), 0);
  EXPECT_TRUE(recorder->events.empty());
  bool anError = false;
  for (const auto& line : log.Lines()) anError |= line.level == engine::LogLevel::Error;
  EXPECT_TRUE(anError);
  // The fixture's engine becomes current again while the other still exists, so that engine is not
  // the current one when it is destroyed at the end of the scope.
  e.MakeCurrent();
}

TEST_F(DialogOpenersTest, APaidVideoClosesItsTipAtOnceThenPaysTheRequesterOnce) {
  ASSERT_TRUE(LoadVideoNow(e));
  int paid = 0;
  control->ShowVideoToPay([&] { ++paid; });
  // The odd amount tells the requests apart: 1 means that only the first was paid, while 101 would
  // mean both.
  control->ShowVideoToPay([&] { paid += 100; });  // a second tap while the tip is open
  ASSERT_TRUE(control->uiVideoOpen);
  EXPECT_EQ(Events("ADStatistics_ClickWatchAD=True"), 1);

  ASSERT_TRUE(PayVideoOnScreen(e)) << "the video is on screen";
  EXPECT_EQ(paid, 1);
  Frame();
  EXPECT_FALSE(control->uiVideoOpen) << "closed without animation, gone by the end of the frame";
  EXPECT_EQ(ChildrenNamed("UITipVideoOpen"), 0);
}

TEST_F(DialogOpenersTest, AVideoThatNeverPaysLeavesTheTipOpenAndPaysNothing) {
  // No network fills: the request shows nothing and nothing ever pays.
  int paid = 0;
  control->ShowVideoToPay([&] { ++paid; });
  e.StepSeconds(30);
  EXPECT_EQ(paid, 0);
  EXPECT_TRUE(control->uiVideoOpen);

  // The player closes the tip; a video watched later pays whoever asks for it then.
  control->uiVideoOpen->Close(false);
  Frame();
  ASSERT_TRUE(LoadVideoNow(e));
  int later = 0;
  // Had the controller kept the first request's action, this payment would also raise `paid`,
  // which is why both counters are checked afterwards.
  control->ShowVideoToPay([&] { ++later; });
  ASSERT_TRUE(PayVideoOnScreen(e));
  EXPECT_EQ(later, 1);
  EXPECT_EQ(paid, 0) << "the request nothing was shown for is not paid by the next video";
}

TEST_F(DialogOpenersTest, TheQuestScreenShowsAndRunsItsOwnCloseActionBeforeTheCallersOnce) {
  engine::SceneObject* screen = e.GetScene().CreateRectObject("UIQuest", canvas);
  auto* quest = screen->AddComponent<UIDialog>();
  screen->SetActive(false);
  control->uiQuest = quest;
  std::vector<std::string> order;
  // The screen already has a close action when ShowQuest receives the caller's, so the two have to
  // be chained rather than one replacing the other.
  quest->afterCloseCallback = [&] { order.push_back("screen's own"); };
  control->ShowQuest([&] { order.push_back("caller's"); });
  EXPECT_TRUE(quest->IsShow());
  Frame();
  quest->Close(false);
  // Showing and closing again without ShowQuest must add nothing: both actions were used up by the
  // first close, so the list stays at two entries.
  quest->Show(false);
  quest->Close(false);
  EXPECT_EQ(order, (std::vector<std::string>{"screen's own", "caller's"}));
}

}  // namespace
}  // namespace tess::testing

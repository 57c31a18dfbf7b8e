/*
 * Pins down what Singleton<T>::Instance() answers over the life of an engine: it builds a holder
 * object on first use, adopts an active component already in the scene, and gives null once the
 * instance is gone, during teardown or with no engine running. Apart from the last test, each one
 * builds a local engine::Engine, and leaving its scope drives the teardown. Results are read from
 * the returned pointer, the scene's roots and the log, so a LogCapture has to exist before the
 * call whose messages are checked.
 */
#include "sdk/util/Singleton.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"

namespace KV {
namespace test {

class Manager : public Singleton<Manager> {
 public:
  int value = 0;
};

// Asks for the manager from its own teardown, as managers do at quit.
class Watcher : public Singleton<Watcher> {
 public:
  // Static because the component is gone by the time a test reads them. A test resets both first,
  // or the values of an earlier test would carry over.
  static inline bool asked = false;
  static inline Manager* seen = nullptr;

 protected:
  void OnDestroy() override {
    Singleton<Watcher>::OnDestroy();
    asked = true;
    seen = Manager::Instance();
  }
};

namespace {

int CountObjectsNamed(engine::Engine& e, const std::string& name) {
  int n = 0;
  for (const auto& root : e.GetScene().Roots()) n += root->Name() == name;
  return n;
}

TEST(SingletonTest, CreatesOnePersistentHolderNamedAfterTheType) {
  engine::Engine e;
  engine::LogCapture log;
  Manager* first = Manager::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(Manager::Instance(), first);
  EXPECT_EQ(first->GetSceneObject()->Name(), "(singleton) KV::test::Manager");
  EXPECT_TRUE(first->GetSceneObject()->Persistent());
  EXPECT_EQ(log.Count("[Singleton] An instance of KV::test::Manager"), 1);
  EXPECT_TRUE(log.Contains("'(singleton) KV::test::Manager'"));

  // Clearing the scene would take an ordinary object with it; the same pointer afterwards shows
  // that persistence really protects the holder.
  e.GetScene().Clear();
  e.Frame(1.0 / 60);
  EXPECT_EQ(Manager::Instance(), first);
}

TEST(SingletonTest, EveryEngineHasItsOwnInstance) {
  Manager* fromFirst = nullptr;
  {
    engine::Engine e;
    fromFirst = Manager::Instance();
    fromFirst->value = 7;
  }
  engine::Engine e;
  Manager* fresh = Manager::Instance();
  ASSERT_NE(fresh, nullptr);
  // The value tells the two managers apart, 7 in the old one and 0 in the new. Comparing addresses
  // would prove nothing, since freed memory can be handed out again.
  EXPECT_EQ(fresh->value, 0);
}

TEST(SingletonTest, UsesAnExistingActiveComponent) {
  engine::Engine e;
  engine::SceneObject* placed = e.GetScene().CreateObject("Managers");
  auto* existing = placed->AddComponent<Manager>();
  engine::LogCapture log;
  EXPECT_EQ(Manager::Instance(), existing);
  EXPECT_TRUE(log.Contains("[Singleton] Using instance already created: Managers"));
  EXPECT_EQ(e.GetScene().Roots().size(), 1u);
}

TEST(SingletonTest, InactiveComponentIsNotFound) {
  engine::Engine e;
  engine::SceneObject* hidden = e.GetScene().CreateObject("Hidden");
  auto* inactive = hidden->AddComponent<Manager>();
  hidden->SetActive(false);
  Manager* got = Manager::Instance();
  EXPECT_NE(got, inactive);
  EXPECT_EQ(CountObjectsNamed(e, "(singleton) KV::test::Manager"), 1);
}

TEST(SingletonTest, DuplicatesAreAnErrorAndTheFirstIsKept) {
  engine::Engine e;
  auto* a = e.GetScene().CreateObject("A")->AddComponent<Manager>();
  e.GetScene().CreateObject("B")->AddComponent<Manager>();
  engine::LogCapture log;
  EXPECT_EQ(Manager::Instance(), a);
  // Exactly one line: the error comes instead of the "already created" message, not in addition to
  // it.
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
  EXPECT_EQ(log.Lines()[0].text,
            "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopenning "
            "the scene might fix it.");
  EXPECT_EQ(e.GetScene().Roots().size(), 2u);
}

TEST(SingletonTest, AfterDestructionAnswersNoneAndCreatesNothing) {
  engine::Engine e;
  Manager* m = Manager::Instance();
  e.GetScene().Destroy(m->GetSceneObject());
  e.Frame(1.0 / 60);
  engine::LogCapture log;
  EXPECT_EQ(Manager::Instance(), nullptr);
  EXPECT_TRUE(e.GetScene().Roots().empty());
  EXPECT_TRUE(log.Contains("[Singleton] Instance 'KV::test::Manager' already destroyed on application quit. "
                           "Won't create again - returning null."));
}

TEST(SingletonTest, AskedForDuringQuitAfterItsObjectWentAnswersNone) {
  Watcher::asked = false;
  // Address 1 is a marker that is never dereferenced. A null found later must have been written by
  // OnDestroy, not left over from the start.
  Watcher::seen = reinterpret_cast<Manager*>(1);
  engine::LogCapture log;
  {
    engine::Engine e;
    Manager::Instance();  // made first, so torn down before the watcher asks
    Watcher::Instance();
  }
  ASSERT_TRUE(Watcher::asked);
  EXPECT_EQ(Watcher::seen, nullptr);
  EXPECT_EQ(log.Count("[Singleton] Instance 'KV::test::Manager' already destroyed on application quit."), 1);
}

TEST(SingletonTest, NeverCreatesWhileTheEngineTearsDown) {
  Watcher::asked = false;
  Watcher::seen = reinterpret_cast<Manager*>(1);
  engine::LogCapture log;
  {
    engine::Engine e;
    Watcher::Instance();  // the manager was never made
  }
  ASSERT_TRUE(Watcher::asked);
  EXPECT_EQ(Watcher::seen, nullptr);
  // This is how the creation message begins, so its absence shows that no manager was built and
  // dropped again during teardown.
  EXPECT_FALSE(log.Contains("[Singleton] An instance of KV::test::Manager"));
}

TEST(SingletonTest, NoEngineAnswersNone) {
  ASSERT_EQ(engine::Engine::Current(), nullptr);
  engine::LogCapture log;
  EXPECT_EQ(Manager::Instance(), nullptr);
  EXPECT_TRUE(log.Contains("no running engine"));
}

}  // namespace
}  // namespace test
}  // namespace KV

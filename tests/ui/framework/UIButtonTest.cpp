/*
 * Checks what a press on a button does: it plays a sound through the pooled audio sources and, if
 * the button is interactable, calls the click listeners. Buttons are built inactive, given their
 * sound name and a counting listener, and only then activated, so the creation step sees the
 * finished fields. The sounds are read back from the audio recorder, which keeps its calls until
 * it is cleared.
 */
#include "ui/framework/UIButton.h"

#include <string>

#include "audio/pool/AudioSourcePool.h"
#include "data/player/DataSetting.h"
#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioBackend.h"
#include "tests/ui/framework/ViewsFixture.h"

namespace tess::test {
namespace {

class UIButtonTest : public ViewsTest {
 protected:
  UIButton* MakeButton(std::string audio = {}) {
    engine::SceneObject* o = e.GetScene().CreateRectObject("Button", canvas);
    // Holds back the creation step until the sound name is set; that step replaces an empty name
    // with the default.
    o->SetActive(false);
    auto* button = o->AddComponent<UIButton>();
    button->mAudioName = std::move(audio);
    button->onClick.AddListener([this] { ++clicks; });
    o->SetActive(true);
    return button;
  }
  std::vector<std::string> Played() {
    std::vector<std::string> clips;
    for (const engine::AudioCall& call : e.Get<engine::Audio>().Recorder()->Played()) clips.push_back(call.clip);
    return clips;
  }

  int clicks = 0;
};

TEST_F(UIButtonTest, AClickPlaysTheSoundAlwaysAndClicksWhenInteractable) {
  struct Case {
    const char* name;
    std::string audio;
    bool interactable, soundOn;
    // A button that is not interactable still makes its sound but counts no click, while switching
    // the sound off leaves the click working.
    const char* sound;  // the clip that plays, or none
    int clicks;
  };
  const Case cases[] = {
      {"default sound", "", true, true, "btn_click", 1},
      {"own sound", "rotate.wav", true, true, "rotate", 1},
      {"not interactable", "", false, true, "btn_click", 0},
      {"sound switched off", "", true, false, nullptr, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set in every case, because the setting would otherwise carry over from the case before.
    DataSetting::Instance()->SetGameSound(c.soundOn);
    // Drops the calls recorded by earlier cases, so that exactly one sound can be expected.
    e.Get<engine::Audio>().Recorder()->ClearCalls();
    clicks = 0;
    UIButton* button = MakeButton(c.audio);
    button->interactable = c.interactable;

    button->Press();
    const std::vector<std::string> played = Played();
    if (c.sound) {
      ASSERT_EQ(played.size(), 1u);
      // Matches part of the clip name, so a folder or an extension in it makes no difference.
      EXPECT_NE(played[0].find(c.sound), std::string::npos) << played[0];
    } else {
      EXPECT_TRUE(played.empty());
    }
    EXPECT_EQ(clicks, c.clicks);
  }
}

TEST_F(UIButtonTest, AnEmptySoundNameBecomesTheDefaultAtCreation) {
  EXPECT_EQ(MakeButton()->mAudioName, "btn_click.mp3");
  EXPECT_EQ(MakeButton("bomb.wav")->mAudioName, "bomb.wav");
}

TEST_F(UIButtonTest, QuickClicksOverlapOnSeparateSourcesAndLaterOnesReuseThem) {
  UIButton* button = MakeButton();
  button->Press();
  button->Press();
  EXPECT_EQ(AudioSourcePool::Instance()->mAudioSourceList.size(), 2u);
  // Long enough for both clips to end and free their sources, so the third press takes one of them
  // and the list stays at two.
  Seconds(2);
  button->Press();
  EXPECT_EQ(AudioSourcePool::Instance()->mAudioSourceList.size(), 2u);
}

}  // namespace
}  // namespace tess::test

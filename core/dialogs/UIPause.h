#pragma once
#include <string>
#include <string_view>

#include "engine/scene/Object.h"
#include "engine/ui/Toggle.h"
#include "sdk/promo/UIGiftIcon.h"
#include "ui/framework/UIFloatDialog.h"

namespace tess {

// The pause dialog over the game screen: the music and sound switches, resume, retry, how to
// play, the quests and a mail to support. The game screen counts as paused while it is open, so
// closing it (its buttons or the back key) resumes the game.
class UIPause : public UIFloatDialog {
 public:
  static constexpr int kRetryReportScore = 50;  // a retried game this good reports its figures

  engine::Ref<engine::Toggle> ToggleMusic;
  engine::Ref<engine::Toggle> ToggleSound;
  engine::Ref<KV::UIGiftIcon> uiGiftIcon;  // may be absent
  // Where Contact writes to.
  std::string mSupportEmail = "support@tessarine.app";

  void ContinueGame();
  void Retry();
  void ShowHowToPlay();
  void ShowQuest();
  void Contact();

  void ClickToggleMusic(bool isOn);
  void ClickToggleSound(bool isOn);

  // "mailto:" + address + "?subject=" + E(subject) + "&body=", E being percent-encoding with
  // spaces as "%20".
  static std::string ContactUrl(std::string_view address, std::string_view subject);
  static std::string EscapeUrl(std::string_view text);
  // The mail subject on this platform.
  static std::string ContactSubject();

 protected:
  void Start() override;
  void AfterShow() override;

 private:
  // A second tap on Retry while the dialog closes would report the game twice.
  bool mRetryAsked = false;
};

}  // namespace tess

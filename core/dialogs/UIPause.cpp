/*
 * Connects the pause dialog's controls to the game's settings and actions. Start loads the stored
 * switches into the toggles, and later changes go out through GameLinks. Retry reports the
 * abandoned game and leaves the restart to afterCloseCallback, whereas ContinueGame just closes.
 * Contact builds a mail link from the address and an escaped subject.
 */
#include "core/dialogs/UIPause.h"

#include "data/player/DataSetting.h"
#include "engine/platform/Platform.h"
#include "engine/runtime/Engine.h"
#include "core/dialogs/FailReport.h"
#include "core/dialogs/GameLinks.h"

namespace tess {

void UIPause::Start() {
  UIFloatDialog::Start();
  DataSetting* setting = DataSetting::Instance();
  if (ToggleMusic) {
    // The listener is attached before the stored value is applied, so a change reported by SetIsOn
    // would only pass that same value back.
    ToggleMusic->onValueChanged.AddListener([this](bool isOn) { ClickToggleMusic(isOn); });
    if (setting) ToggleMusic->SetIsOn(setting->GetGameMusic());
  }
  if (ToggleSound) {
    ToggleSound->onValueChanged.AddListener([this](bool isOn) { ClickToggleSound(isOn); });
    if (setting) ToggleSound->SetIsOn(setting->GetGameSound());
  }
}

void UIPause::AfterShow() {
  UIFloatDialog::AfterShow();
  if (uiGiftIcon) uiGiftIcon->ShowAdIcon();
}

void UIPause::ClickToggleMusic(bool isOn) { GameLinks::SetGameMusic(isOn); }

void UIPause::ClickToggleSound(bool isOn) { GameLinks::SetGameSound(isOn); }

void UIPause::ContinueGame() { Close(true); }

void UIPause::Retry() {
  if (mRetryAsked) return;
  mRetryAsked = true;
  const FailReport report = FailReport::Gather(GameLinks::TotalScore());
  // At 49 points only the first-fail score is sent below; from 50 on, the events and the log are
  // added.
  if (report.totalScore >= kRetryReportScore) {
    report.SendEvents();
    report.WriteLog();
  }
  report.SendFirstFailScore();
  // Replaces any callback set earlier, and delays the interstitial and the new game until the
  // dialog has closed.
  afterCloseCallback = [] {
    GameLinks::ShowInterstitial();
    GameLinks::GameRetry();
  };
  Close(true);
}

void UIPause::ShowHowToPlay() {
  GameLinks::ShowHowToplay();
}

void UIPause::ShowQuest() {
  GameLinks::ShowQuest({});
}

void UIPause::Contact() { GetEngine().Get<engine::Platform>().OpenURL(ContactUrl(mSupportEmail, ContactSubject())); }

std::string UIPause::ContactSubject() {
  auto* engine = engine::Engine::Current();
  // Without a running engine the plain subject is used.
  if (engine && engine->Get<engine::Platform>().IsAndroid()) return "Tessarine For Android";
  return "Tessarine";
}

// The address goes in unescaped, so it must already be valid in a mailto link.
std::string UIPause::ContactUrl(std::string_view address, std::string_view subject) {
  return "mailto:" + std::string(address) + "?subject=" + EscapeUrl(subject) + "&body=" + EscapeUrl("");
}

std::string UIPause::EscapeUrl(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  // Read as unsigned so that bytes from 0x80 up give table indexes of 0 to 15 and not negative
  // ones. Text is escaped byte by byte: a space becomes "%20", and a two-byte UTF-8 character
  // becomes two escapes.
  for (unsigned char c : text) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '_' || c == '.' || c == '~';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

}  // namespace tess

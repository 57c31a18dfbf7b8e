#pragma once
#include <string>

#include "engine/base/Callback.h"

namespace tess {

// How the game's dialogs reach the app controller, the game screen, the ad scheduler, the sound
// switches, the rating controller and the analytics manager. This is the dialogs' only way to the
// rest of the game: no dialog includes the controller or the game screen. Each call does nothing
// when its target is not there (no controller before the start-up's first step, no game screen).
namespace GameLinks {

int TotalScore();
bool ArrivalLastBestScore();
void GameContinue();
void GameOver();
void GameRetry();

// Whether the rewarded-video buttons do anything. On a phone that is the Android build; the
// desktop, headless and web builds ship the ad layer too, so every video flow can be played
// there as well (docs/continue.md).
bool VideoFlowsOn();
bool IsVideoReady();
// An interstitial, no network excluded.
void ShowInterstitial();

void SetGameMusic(bool isOn);
void SetGameSound(bool isOn);
void ShowQuest(engine::Callback<> closeCallback);
void ShowHowToplay();
void ShowRate();
void ShowVideoOpen();
void ShowVideoUnavailable();
// The video tip with a rewarded video; `videoFinishedCallback` runs when the video pays.
void ShowVideoToPay(engine::Callback<> videoFinishedCallback);

// Whether the rating controller wants its prompt now (it counts the question).
bool IsShowRate();

// An analytics event with a text value.
void SendEvent(const char* eventName, const std::string& value);

}  // namespace GameLinks
}  // namespace tess

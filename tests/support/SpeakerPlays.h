#pragma once
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>

#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/runtime/Engine.h"

namespace test_support {

// How often the game's Speaker has played `effect` ("PlayBomb"), read from the engine's
// recording audio backend: the one-shots of that effect's clip. A silenced effect is not played.
inline int SpeakerPlays(engine::Engine& e, std::string_view effect) {
  static const std::map<std::string_view, std::string_view> clips = {
      {"PlayClickBlock", "click_block"}, {"PlayRotate", "rotate"},         {"PlayPutOnBoard", "put_on_board"},
      {"PlayGetStar", "get_star"},       {"PlayStart", "start"},           {"PlayTimer", "timer"},
      {"PlayNewBest", "new_best"},       {"PlayRemoveBlock", "remove_block"}, {"PlayGameLose", "game_lose"},
      {"PlayNewCheckPoint", "new_checkpoint"}, {"PlayBomb", "bomb"}};
  const auto it = clips.find(effect);
  if (it == clips.end()) {
    ADD_FAILURE() << "no Speaker effect named " << effect;
    return 0;
  }
  engine::NullAudioBackend* recorder = e.Get<engine::Audio>().Recorder();
  if (!recorder) return 0;
  const std::string clip = "Sound/" + std::string(it->second);
  int n = 0;
  for (const engine::AudioCall& call : recorder->CallsOf(engine::AudioCall::Kind::PlayOneShot)) n += call.clip == clip;
  return n;
}

}  // namespace test_support

#pragma once
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace engine {

class Audio;

// A sound source on a scene object: one own voice (Play: music, a looping track) and any number
// of overlapping one-shots (PlayOneShot: effects). Volume and mute may change while it plays;
// the change reaches the output at the end of the frame. Disabling the component or hiding its
// object stops it. While the app is paused (sent to the background) it holds what it plays and
// carries on when the app comes back.
class AudioSource : public Component {
 public:
  ~AudioSource() override;

  // Plays `clip` from the start, or carries on where Pause left it.
  void Play();
  void Stop();
  void Pause();
  void UnPause();
  // Overlaps `oneShot` at volume x volumeScale; none plays nothing.
  void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1);
  // A voice is sounding (false while paused).
  bool isPlaying() const;
  bool isPaused() const { return paused_; }
  // clip = Audio::LoadClip(resourcePath).
  void SetClip(std::string_view resourcePath);
  // The volume handed to the output: 0 when muted.
  float EffectiveVolume() const;

  AudioClipPtr clip;
  bool loop = false;
  bool mute = false;
  float volume = 1;  // 0..1
  // Plays at its first frame, and whenever it is enabled again after that.
  bool playOnAwake = false;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

 private:
  friend class Audio;
  void Attach(Audio* audio);
  void Detach();
  void SyncVolume();

  Audio* audio_ = nullptr;
  int id_ = -1;
  bool paused_ = false;
  bool pausedByApp_ = false;  // held by an app pause, not by the game
  bool started_ = false;
  float sentVolume_ = -1;  // what the output was last told
};

}  // namespace engine

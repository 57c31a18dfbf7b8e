/*
 * Component events become calls on the backend source named by id_, which exists from Awake until
 * Detach. Playback changes go out at once, while volume and mute wait for SyncVolume, which
 * compares them with the last value sent. Two flags describe a pause: one says the source is held,
 * the other that the app and not the game is holding it.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/runtime/Engine.h"

namespace engine {
namespace {

float Unit(float v) { return v >= 0 ? std::min(v, 1.f) : 0.f; }  // NaN reads as silence

}  // namespace

AudioSource::~AudioSource() { Detach(); }

void AudioSource::Awake() { Attach(&GetEngine().Get<Audio>()); }

void AudioSource::Attach(Audio* audio) {
  audio_ = audio;
  audio_->Register(this);
  id_ = audio_->Backend().CreateSource();
  sentVolume_ = 1;  // a new backend source starts at full volume
}

// Runs from both OnDestroy and the destructor; the null check makes the second run harmless.
void AudioSource::Detach() {
  if (!audio_) return;
  if (id_ >= 0) audio_->Backend().DestroySource(id_);
  audio_->Unregister(this);
  audio_ = nullptr;
  id_ = -1;
}

void AudioSource::Start() {
  started_ = true;
  if (playOnAwake) Play();
}

void AudioSource::OnEnable() {
  // The first enable comes before the builder has set the clip; Start plays that one.
  if (started_ && playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Detach(); }

void AudioSource::OnApplicationPause(bool paused) {
  if (paused && isPlaying()) {
    Pause();
    // Set after Pause(), which clears this flag. A source the game had already paused is not
    // playing, so it never gets the flag and stays paused when the app returns.
    pausedByApp_ = true;
  } else if (!paused && pausedByApp_) {
    pausedByApp_ = false;
    UnPause();
  }
}

float AudioSource::EffectiveVolume() const { return mute ? 0.f : Unit(volume); }

void AudioSource::Play() {
  if (!audio_ || !IsActiveAndEnabled()) return;
  // A paused source resumes even if `clip` has changed since; call Stop first to start from the
  // beginning.
  if (paused_) {
    UnPause();
    return;
  }
  if (!clip) return;
  sentVolume_ = EffectiveVolume();
  audio_->Backend().Play(id_, *clip, loop, sentVolume_);
}

void AudioSource::Stop() {
  pausedByApp_ = false;
  if (!audio_) return;
  // IsPlaying is false during a pause, so paused_ is tested too; otherwise the held voices would
  // survive the stop.
  if (paused_ || audio_->Backend().IsPlaying(id_)) audio_->Backend().Stop(id_);
  paused_ = false;
}

void AudioSource::Pause() {
  pausedByApp_ = false;  // a pause the game asks for outlasts the app's
  if (!isPlaying()) return;
  audio_->Backend().Pause(id_);
  paused_ = true;
}

void AudioSource::UnPause() {
  pausedByApp_ = false;
  if (!audio_ || !paused_) return;
  paused_ = false;
  audio_->Backend().Resume(id_);
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
  if (!audio_ || !oneShot || !IsActiveAndEnabled()) return;
  // Volume 0.5 with scale 0.6 plays at 0.3; a negative or NaN scale plays at 0.
  audio_->Backend().PlayOneShot(id_, *oneShot, EffectiveVolume() * (volumeScale > 0 ? volumeScale : 0.f));
}

bool AudioSource::isPlaying() const { return audio_ && !paused_ && audio_->Backend().IsPlaying(id_); }

void AudioSource::SetClip(std::string_view resourcePath) {
  // Before Awake there is no audio_ yet, so the engine's service is asked. What is already playing
  // carries on.
  clip = (audio_ ? *audio_ : GetEngine().Get<Audio>()).LoadClip(resourcePath);
}

void AudioSource::SyncVolume() {
  const float v = EffectiveVolume();
  if (id_ < 0 || v == sentVolume_) return;
  sentVolume_ = v;
  audio_->Backend().SetVolume(id_, v);
}

}  // namespace engine

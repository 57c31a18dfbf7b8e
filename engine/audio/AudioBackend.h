#pragma once
#include <optional>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

// What the engine needs from a sound output: the desktop's mixer, a web audio context, or the
// recording null backend of headless runs. Sources are small integers the backend hands out.
// Every volume is 0..1; a source's volume already includes its mute and a one-shot's scale, and
// the backend applies the master volume on top.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  // Reads the file and answers its length in seconds (0 when unknown), or none when the file
  // cannot be read or decoded.
  virtual std::optional<float> LoadClip(const std::string& file) = 0;

  virtual int CreateSource() = 0;
  virtual void DestroySource(int source) = 0;

  // The source's own voice: starts `clip` from its beginning, replacing what it played.
  virtual void Play(int source, const AudioClip& clip, bool loop, float volume) = 0;
  // An extra voice on the source that overlaps whatever else it plays and ends with its clip.
  virtual void PlayOneShot(int source, const AudioClip& clip, float volume) = 0;
  // Ends every voice of the source.
  virtual void Stop(int source) = 0;
  // Holds every voice of the source where it is; Resume carries on from there.
  virtual void Pause(int source) = 0;
  virtual void Resume(int source) = 0;
  virtual void SetVolume(int source, float volume) = 0;
  virtual void SetMasterVolume(float volume) = 0;
  // A voice of the source is sounding (a paused one is not).
  virtual bool IsPlaying(int source) const = 0;

  // Once a frame, at its end.
  virtual void Update() {}
  // A voice waits for its clip to be decoded and starts at an Update once it is.
  virtual bool Busy() const { return false; }
};

}  // namespace engine

#pragma once
#include "engine/audio/AudioBackend.h"

namespace engine {

// The browser's sound output: one Web Audio context, a gain node per source under a master gain,
// and a buffer source node per voice. Clips are 16-bit PCM WAV files of the page's file system,
// read into audio buffers when loaded. A page may not sound before the player's first touch or
// click: the context starts suspended and the page resumes it on that first gesture; what plays
// before it is silent, as on a muted phone.
class WebAudioBackend final : public AudioBackend {
 public:
  WebAudioBackend();

  // False when the browser offers no Web Audio (the game then plays silently).
  bool Available() const { return available_; }
  // `file` is made after the game has loaded it (the page synthesises its sounds between
  // frames): until ClipMade it loads as a clip of unknown length, a one-shot of it plays nothing,
  // and a voice started on it waits and starts when it is made.
  void ExpectClip(const std::string& file);
  void ClipMade(const std::string& file);

  std::optional<float> LoadClip(const std::string& file) override;
  int CreateSource() override;
  void DestroySource(int source) override;
  void Play(int source, const AudioClip& clip, bool loop, float volume) override;
  void PlayOneShot(int source, const AudioClip& clip, float volume) override;
  void Stop(int source) override;
  void Pause(int source) override;
  void Resume(int source) override;
  void SetVolume(int source, float volume) override;
  void SetMasterVolume(float volume) override;
  bool IsPlaying(int source) const override;

 private:
  bool available_ = false;
};

}  // namespace engine

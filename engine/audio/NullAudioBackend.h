#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class Clock;

// One call the engine made on the sound output, with the frame and time it came at.
struct AudioCall {
  enum class Kind { Load, Play, PlayOneShot, Stop, Pause, Resume, SetVolume, SetMasterVolume };
  Kind kind = Kind::Play;
  int source = -1;
  std::string clip;            // the clip's name (Load: the file)
  bool loop = false;
  float volume = 1;            // the source's volume for this call (mute and one-shot scale in)
  float masterVolume = 1;      // the master volume at the time
  float EffectiveVolume() const { return volume * masterVolume; }
  int64_t frame = 0;
  double time = 0;
};

// The headless sound output: plays nothing, records every call, and keeps time by the engine
// clock so that a source reads as playing for as long as its clip would sound. Clip lengths come
// from the files' headers; a file that does not tell sounds for `defaultClipLength`.
class NullAudioBackend : public AudioBackend {
 public:
  explicit NullAudioBackend(const Clock& clock);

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
  void Update() override;

  // --- for tests
  const std::vector<AudioCall>& Calls() const { return calls_; }
  std::vector<AudioCall> CallsOf(AudioCall::Kind kind) const;
  // Play and PlayOneShot calls, in order.
  std::vector<AudioCall> Played() const;
  void ClearCalls() { calls_.clear(); }
  // Seconds the source's own voice has sounded (paused time excluded); 0 without a voice.
  double Position(int source) const;
  int SourceCount() const { return static_cast<int>(sources_.size()); }
  float MasterVolume() const { return master_; }

  float defaultClipLength = 1.0f;

 private:
  struct Voice {
    std::string clip;
    double length = 0;
    bool loop = false;
    double startedAt = 0;      // clock time of the last start or resume
    double playedBefore = 0;   // seconds sounded before that
  };
  struct Source {
    std::vector<Voice> voices;  // the first is the own voice when `hasMain`
    bool hasMain = false;
    bool paused = false;
    float volume = 1;
  };

  AudioCall& Record(AudioCall::Kind kind, int source, const AudioClip* clip = nullptr, float volume = 1);
  double Elapsed(const Source& s, const Voice& v) const;
  bool Sounding(const Source& s, const Voice& v) const;
  double LengthOf(const AudioClip& clip) const;

  const Clock& clock_;
  std::map<int, Source> sources_;
  std::vector<AudioCall> calls_;
  int nextSource_ = 1;
  float master_ = 1;
};

}  // namespace engine

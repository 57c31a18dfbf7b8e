/*
 * Playback here is arithmetic on the engine clock: a voice stores when it last started and how
 * long it had sounded before, and everything about playing or position is worked out from those
 * two on request. Operations on an unknown source do nothing and leave no record. Successful calls
 * are appended to one log in order, except creating and destroying sources, which are not logged.
 */
#include "engine/audio/NullAudioBackend.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/audio/ClipLength.h"
#include "engine/time/Clock.h"

namespace engine {

NullAudioBackend::NullAudioBackend(const Clock& clock) : clock_(clock) {}

// The returned reference is for filling in further fields at once; the next recorded call may move
// the log's storage.
AudioCall& NullAudioBackend::Record(AudioCall::Kind kind, int source, const AudioClip* clip, float volume) {
  AudioCall call;
  call.kind = kind;
  call.source = source;
  if (clip) call.clip = clip->name;
  call.volume = volume;
  call.masterVolume = master_;
  call.frame = clock_.FrameCount();
  call.time = clock_.Time();
  calls_.push_back(std::move(call));
  return calls_.back();
}

std::optional<float> NullAudioBackend::LoadClip(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  // A file that cannot be opened leaves no Load record.
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  Record(AudioCall::Kind::Load, -1).clip = file;
  return ClipLengthFromHeaders(bytes.str());
}

int NullAudioBackend::CreateSource() {
  // Ids count up and are not reused after a source is destroyed, so an old id does not reach a
  // newer source.
  const int id = nextSource_++;
  sources_[id] = Source{};
  return id;
}

void NullAudioBackend::DestroySource(int source) { sources_.erase(source); }

double NullAudioBackend::LengthOf(const AudioClip& clip) const {
  // Read when a voice starts, so changing the default affects later plays only.
  return clip.length > 0 ? clip.length : defaultClipLength;
}

void NullAudioBackend::Play(int source, const AudioClip& clip, bool loop, float volume) {
  auto it = sources_.find(source);
  if (it == sources_.end()) return;
  Source& s = it->second;
  Voice v{clip.name, LengthOf(clip), loop, clock_.Time(), 0};
  // The own voice must sit at the front, where Position and Update expect it. Without one, the new
  // voice is inserted ahead of any one-shots still sounding.
  if (s.hasMain)
    s.voices.front() = v;
  else
    s.voices.insert(s.voices.begin(), v);
  s.hasMain = true;
  s.paused = false;
  s.volume = volume;
  Record(AudioCall::Kind::Play, source, &clip, volume).loop = loop;
}

void NullAudioBackend::PlayOneShot(int source, const AudioClip& clip, float volume) {
  auto it = sources_.find(source);
  if (it == sources_.end()) return;
  // Added at the end to keep the own voice first. On a paused source it stays at 0 seconds until
  // Resume.
  it->second.voices.push_back(Voice{clip.name, LengthOf(clip), false, clock_.Time(), 0});
  Record(AudioCall::Kind::PlayOneShot, source, &clip, volume);
}

void NullAudioBackend::Stop(int source) {
  auto it = sources_.find(source);
  if (it == sources_.end()) return;
  it->second.voices.clear();
  // Must be cleared along with the voices, or Position would read the front of an empty list.
  it->second.hasMain = false;
  it->second.paused = false;
  Record(AudioCall::Kind::Stop, source);
}

void NullAudioBackend::Pause(int source) {
  auto it = sources_.find(source);
  if (it == sources_.end() || it->second.paused) return;
  Source& s = it->second;
  // Must come before the flag is set, because Elapsed stops consulting the clock once the source
  // is paused. A voice started at 10 and paused at 12 keeps 2 seconds.
  for (Voice& v : s.voices) v.playedBefore = Elapsed(s, v);
  s.paused = true;
  Record(AudioCall::Kind::Pause, source);
}

void NullAudioBackend::Resume(int source) {
  auto it = sources_.find(source);
  if (it == sources_.end() || !it->second.paused) return;
  // Restarting the count here leaves the pause out: after 2 seconds played and a resume at 20, the
  // voice reads 3 seconds at time 21.
  for (Voice& v : it->second.voices) v.startedAt = clock_.Time();
  it->second.paused = false;
  Record(AudioCall::Kind::Resume, source);
}

void NullAudioBackend::SetVolume(int source, float volume) {
  auto it = sources_.find(source);
  if (it == sources_.end()) return;
  it->second.volume = volume;
  Record(AudioCall::Kind::SetVolume, source, nullptr, volume);
}

void NullAudioBackend::SetMasterVolume(float volume) {
  // Stored before recording, so the record's masterVolume is already the new value.
  master_ = volume;
  Record(AudioCall::Kind::SetMasterVolume, -1, nullptr, volume);
}

double NullAudioBackend::Elapsed(const Source& s, const Voice& v) const {
  return s.paused ? v.playedBefore : v.playedBefore + (clock_.Time() - v.startedAt);
}

bool NullAudioBackend::Sounding(const Source& s, const Voice& v) const {
  // A voice that has reached exactly its length is over; a looping one ends only by being stopped
  // or replaced.
  return v.loop || Elapsed(s, v) < v.length;
}

bool NullAudioBackend::IsPlaying(int source) const {
  auto it = sources_.find(source);
  if (it == sources_.end() || it->second.paused) return false;
  const Source& s = it->second;
  // Asks the clock directly, so a finished voice reads as silent even before Update removes it.
  return std::any_of(s.voices.begin(), s.voices.end(), [&](const Voice& v) { return Sounding(s, v); });
}

double NullAudioBackend::Position(int source) const {
  auto it = sources_.find(source);
  if (it == sources_.end() || !it->second.hasMain) return 0;
  const Source& s = it->second;
  const Voice& v = s.voices.front();
  const double t = Elapsed(s, v);
  // A loop wraps: 10 seconds into a 4-second clip is 10 - 2 * 4 = 2. Other voices hold at their
  // full length once finished.
  return v.loop && v.length > 0 ? t - static_cast<int64_t>(t / v.length) * v.length : std::min(t, v.length);
}

void NullAudioBackend::Update() {
  // Finished one-shots go; the own voice stays so Position can still report where it ended.
  for (auto& entry : sources_) {
    Source& s = entry.second;  // a named reference: clang 14 cannot capture a structured binding
    if (s.paused) continue;
    // Skips the own voice at index 0; without one, removal starts from the first one-shot.
    const size_t first = s.hasMain ? 1 : 0;
    s.voices.erase(std::remove_if(s.voices.begin() + static_cast<std::ptrdiff_t>(first), s.voices.end(),
                                  [&](const Voice& v) { return !Sounding(s, v); }),
                   s.voices.end());
  }
}

// Returns copies in call order, so the result stays valid after ClearCalls.
std::vector<AudioCall> NullAudioBackend::CallsOf(AudioCall::Kind kind) const {
  std::vector<AudioCall> out;
  for (const AudioCall& c : calls_)
    if (c.kind == kind) out.push_back(c);
  return out;
}

std::vector<AudioCall> NullAudioBackend::Played() const {
  std::vector<AudioCall> out;
  for (const AudioCall& c : calls_)
    if (c.kind == AudioCall::Kind::Play || c.kind == AudioCall::Kind::PlayOneShot) out.push_back(c);
  return out;
}

}  // namespace engine

#include "engine/audio/sdl/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/ClipLength.h"
#include "engine/base/Log.h"

namespace engine {
namespace {
constexpr int kChannels = 32;
constexpr int kRate = 44100;

bool Exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

// Whether SDL's probing can find anything to play on. Without a sound server or a card, SDL
// ends with ALSA, whose library prints a screenful of errors for each device it tries; the game
// plays silently then anyway, so it does not probe at all. A driver named in SDL_AUDIODRIVER
// (dummy, disk) is always tried.
bool SoundOutputLikely() {
  if (const char* driver = std::getenv("SDL_AUDIODRIVER"); driver && *driver) return true;
  if (const char* server = std::getenv("PULSE_SERVER"); server && *server) return true;
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
    const std::string dir = runtime;
    if (Exists(dir + "/pulse/native") || Exists(dir + "/pipewire-0")) return true;
  }
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/snd", ec))
    if (entry.path().filename().string().rfind("pcmC", 0) == 0) return true;
  return false;
}

}  // namespace

MixerAudioBackend::MixerAudioBackend() : limiter_(kRate) {
  if (!SoundOutputLikely()) {
    Log::Info("audio: no sound card or sound server; the game plays silently");
    return;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("audio: no sound device (") + SDL_GetError() + "); the game plays silently");
    return;
  }
  // Every sound the game ships is mono, so a mono device halves the decoded samples and the
  // mixing. The mix is in float: SDL sums float channels without clamping, so the limiter sees
  // the true peaks of overlapping sounds and brings them under full scale (16-bit mixing would
  // have clipped them already). SDL converts to the device's own format after that.
  if (Mix_OpenAudioDevice(kRate, AUDIO_F32SYS, 1, 1024, nullptr, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE) != 0) {
    Log::Warning(std::string("audio: cannot open the mixer (") + Mix_GetError() + "); the game plays silently");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  int rate = kRate, channels = 1;
  Uint16 format = 0;
  Mix_QuerySpec(&rate, &format, &channels);
  limiter_ = SoftLimiter(rate);
  Mix_SetPostMix(
      [](void* self, Uint8* stream, int bytes) {
        static_cast<MixerAudioBackend*>(self)->limiter_.Process(reinterpret_cast<float*>(stream),
                                                                 static_cast<size_t>(bytes) / sizeof(float));
      },
      this);
  Mix_AllocateChannels(kChannels);
  open_ = true;
}

MixerAudioBackend::~MixerAudioBackend() {
  if (!open_) return;
  for (auto& [file, decoding] : decoding_) chunks_[file] = decoding.get().chunk;
  Mix_SetPostMix(nullptr, nullptr);
  Mix_HaltChannel(-1);
  for (auto& [_, chunk] : chunks_) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

MixerAudioBackend::Decoded MixerAudioBackend::Decode(const std::string& file) {
  Decoded d{Mix_LoadWAV(file.c_str()), {}};
  if (!d.chunk) d.error = Mix_GetError();  // the error is the decoding thread's own
  return d;
}

Mix_Chunk* MixerAudioBackend::Chunk(const std::string& file) {
  if (auto it = chunks_.find(file); it != chunks_.end()) return it->second;
  if (!open_) return nullptr;
  Decoded d;
  if (auto it = decoding_.find(file); it != decoding_.end()) {
    d = it->second.get();
    decoding_.erase(it);
  } else {
    d = Decode(file);
  }
  if (!d.chunk) Log::Warning("audio: cannot decode " + file + " (" + d.error + "); it plays nothing");
  chunks_[file] = d.chunk;  // a failed file is not tried again
  return d.chunk;
}

Mix_Chunk* MixerAudioBackend::ChunkIfReady(const std::string& file, bool& failed) {
  failed = false;
  if (auto it = chunks_.find(file); it != chunks_.end()) {
    failed = !it->second;
    return it->second;
  }
  auto it = decoding_.find(file);
  if (it == decoding_.end()) {
    decoding_.emplace(file, std::async(std::launch::async, Decode, file));
    return nullptr;
  }
  if (it->second.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return nullptr;
  return Chunk(file);
}

std::optional<float> MixerAudioBackend::LoadClip(const std::string& file) {
  if (!open_) return 0.f;  // silent: every clip "loads" and plays nothing
  // Only the headers are read here; the samples are decoded when the clip first plays, so a
  // music loop that stays switched off never takes its few megabytes of mixer samples.
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string head(64 * 1024, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<size_t>(in.gcount()));
  if (head.empty()) return std::nullopt;
  return ClipLengthFromHeaders(head);
}

int MixerAudioBackend::CreateSource() {
  const int id = nextSource_++;
  sources_[id] = {};
  return id;
}

void MixerAudioBackend::DestroySource(int source) {
  Stop(source);
  sources_.erase(source);
}

int MixerAudioBackend::FreeChannel() {
  for (int c = 0; c < kChannels; ++c) {
    if (Mix_Playing(c) || Mix_Paused(c)) continue;
    const bool claimed = std::any_of(sources_.begin(), sources_.end(), [c](const auto& s) {
      return s.second.voice == c;
    });
    if (!claimed) return c;
  }
  return -1;  // every channel busy: the sound is dropped rather than cutting another
}

void MixerAudioBackend::ApplyVolume(int channel, float volume) const {
  Mix_Volume(channel, static_cast<int>(std::clamp(volume * master_, 0.f, 1.f) * MIX_MAX_VOLUME));
}

void MixerAudioBackend::Play(int source, const AudioClip& clip, bool loop, float volume) {
  auto it = sources_.find(source);
  if (!open_ || it == sources_.end()) return;
  Source& s = it->second;
  if (s.voice >= 0) Mix_HaltChannel(s.voice);
  s.voice = -1;
  s.waiting.reset();
  s.volume = volume;
  bool failed = false;
  Mix_Chunk* chunk = ChunkIfReady(clip.file, failed);
  if (chunk) StartVoice(s, chunk, loop);
  else if (!failed) s.waiting = Waiting{clip.file, loop, false};
}

void MixerAudioBackend::StartVoice(Source& s, Mix_Chunk* chunk, bool loop) {
  s.voice = FreeChannel();
  if (s.voice < 0) return;
  ApplyVolume(s.voice, s.volume);
  Mix_PlayChannel(s.voice, chunk, loop ? -1 : 0);
}

void MixerAudioBackend::Update() {
  for (auto& [_, s] : sources_) {
    if (!s.waiting) continue;
    bool failed = false;
    Mix_Chunk* chunk = ChunkIfReady(s.waiting->file, failed);
    if (!chunk && !failed) continue;
    const Waiting w = *s.waiting;
    s.waiting.reset();
    if (!chunk) continue;
    StartVoice(s, chunk, w.loop);
    if (w.paused && s.voice >= 0) Mix_Pause(s.voice);
  }
}

bool MixerAudioBackend::Busy() const {
  return std::any_of(sources_.begin(), sources_.end(), [](const auto& s) { return s.second.waiting.has_value(); });
}

void MixerAudioBackend::PlayOneShot(int source, const AudioClip& clip, float volume) {
  auto it = sources_.find(source);
  if (!open_ || it == sources_.end()) return;
  Mix_Chunk* chunk = Chunk(clip.file);
  const int channel = chunk ? FreeChannel() : -1;
  if (channel < 0) return;
  ApplyVolume(channel, volume);
  Mix_PlayChannel(channel, chunk, 0);
  auto& shots = it->second.oneShots;
  std::erase_if(shots, [](int c) { return !Mix_Playing(c); });
  shots.push_back(channel);
}

void MixerAudioBackend::Stop(int source) {
  auto it = sources_.find(source);
  if (!open_ || it == sources_.end()) return;
  if (it->second.voice >= 0) Mix_HaltChannel(it->second.voice);
  for (int c : it->second.oneShots) Mix_HaltChannel(c);
  it->second.oneShots.clear();
  it->second.voice = -1;
  it->second.waiting.reset();
}

void MixerAudioBackend::Pause(int source) {
  auto it = sources_.find(source);
  if (!open_ || it == sources_.end()) return;
  if (it->second.voice >= 0) Mix_Pause(it->second.voice);
  for (int c : it->second.oneShots) Mix_Pause(c);
  if (it->second.waiting) it->second.waiting->paused = true;
}

void MixerAudioBackend::Resume(int source) {
  auto it = sources_.find(source);
  if (!open_ || it == sources_.end()) return;
  if (it->second.voice >= 0) Mix_Resume(it->second.voice);
  for (int c : it->second.oneShots) Mix_Resume(c);
  if (it->second.waiting) it->second.waiting->paused = false;
}

void MixerAudioBackend::SetVolume(int source, float volume) {
  auto it = sources_.find(source);
  if (!open_ || it == sources_.end()) return;
  it->second.volume = volume;
  if (it->second.voice >= 0) ApplyVolume(it->second.voice, volume);
}

void MixerAudioBackend::SetMasterVolume(float volume) {
  master_ = std::clamp(volume, 0.f, 1.f);
  if (!open_) return;
  for (const auto& [_, s] : sources_)
    if (s.voice >= 0) ApplyVolume(s.voice, s.volume);
}

bool MixerAudioBackend::IsPlaying(int source) const {
  auto it = sources_.find(source);
  if (!open_ || it == sources_.end()) return false;
  const Source& s = it->second;
  if (s.waiting && !s.waiting->paused) return true;  // it starts as soon as its clip is decoded
  if (s.voice >= 0 && Mix_Playing(s.voice) && !Mix_Paused(s.voice)) return true;
  return std::any_of(s.oneShots.begin(), s.oneShots.end(), [](int c) { return Mix_Playing(c) && !Mix_Paused(c); });
}

}  // namespace engine

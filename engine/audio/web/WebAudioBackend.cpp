#include "engine/audio/web/WebAudioBackend.h"

#include <emscripten/emscripten.h>

#include <cstdlib>

namespace engine {
namespace {

// The JS half keeps everything in Module.tessAudio: the context, the master gain, the clips'
// buffers by file, and per source its gain node, its own voice (what Play started: buffer, loop,
// start time and offset, for Pause and Resume) and its one-shot voices.
EM_JS(int, tess_audio_open, (), {
  const Context = window.AudioContext || window.webkitAudioContext;
  if (!Context) return 0;
  const ctx = new Context();
  const master = ctx.createGain();
  master.connect(ctx.destination);
  const a = {ctx: ctx, master: master, clips: {}, coming: {}, sources: {}, next: 1};
  Module.tessAudio = a;
  // A 16-bit PCM WAV of the file system as an audio buffer; answers its seconds, or -1.
  a.read = (file) => {
    if (a.clips[file]) return a.clips[file].duration;
    if (a.coming[file]) return 0;  // still being made: its length is not known yet
    let bytes;
    try { bytes = FS.readFile(file); } catch (e) { return -1; }
    const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
    const text = (at) => String.fromCharCode(bytes[at], bytes[at + 1], bytes[at + 2], bytes[at + 3]);
    if (bytes.length < 12 || text(0) !== "RIFF" || text(8) !== "WAVE") return -1;
    let at = 12, channels = 0, rate = 0, bits = 0, data = -1, size = 0;
    while (at + 8 <= bytes.length) {
      const id = text(at), length = view.getUint32(at + 4, true);
      if (id === "fmt " && length >= 16) {
        if (view.getUint16(at + 8, true) !== 1) return -1;
        channels = view.getUint16(at + 10, true);
        rate = view.getUint32(at + 12, true);
        bits = view.getUint16(at + 22, true);
      } else if (id === "data") {
        data = at + 8;
        size = Math.min(length, bytes.length - data);
        break;
      }
      at += 8 + length + (length & 1);
    }
    if (data < 0 || bits !== 16 || channels < 1 || channels > 2 || rate < 3000 || rate > 192000) return -1;
    const frames = Math.floor(size / (2 * channels));
    if (frames < 1) return -1;
    const buffer = a.ctx.createBuffer(channels, frames, rate);
    for (let c = 0; c < channels; ++c) {
      const out = buffer.getChannelData(c);
      for (let i = 0; i < frames; ++i) out[i] = view.getInt16(data + 2 * (i * channels + c), true) / 32768;
    }
    a.clips[file] = buffer;
    return buffer.duration;
  };
  // The source's own voice: `offset` seconds into the clip (Resume), replacing what it played.
  a.start = (id, file, loop, volume, offset) => {
    const s = a.sources[id];
    const buffer = a.clips[file];
    if (!s) return;
    if (!buffer) {
      // A clip still being made starts when it is made (the music of a page that just opened);
      // one that cannot be read plays nothing.
      if (!a.coming[file]) return;
      if (s.own && s.own.node) s.own.node.stop();
      s.paused = null;
      if (volume >= 0) s.gain.gain.value = volume;
      s.own = {node: null, file: file, loop: loop !== 0, started: a.ctx.currentTime - offset, offset: offset, ended: false};
      return;
    }
    if (s.own && s.own.node) s.own.node.stop();
    s.paused = null;
    if (volume >= 0) s.gain.gain.value = volume;  // a resumed voice keeps the source's volume
    const node = a.ctx.createBufferSource();
    node.buffer = buffer;
    node.loop = loop !== 0;
    node.connect(s.gain);
    node.start(0, offset % buffer.duration);
    const voice = {node: node, file: file, loop: loop !== 0, started: a.ctx.currentTime - offset, ended: false};
    node.onended = () => { voice.ended = true; };
    s.own = voice;
  };
  // The first gesture lets the page sound.
  const resume = () => { if (ctx.state !== "running") ctx.resume(); };
  for (const type of ["pointerdown", "touchend", "keydown"]) window.addEventListener(type, resume, {capture: true});
  return 1;
});

EM_JS(double, tess_audio_load, (const char* fileText), { return Module.tessAudio.read(UTF8ToString(fileText)); });

// `file` will be made later: until then it loads as a clip of unknown length.
EM_JS(void, tess_audio_coming, (const char* fileText), { Module.tessAudio.coming[UTF8ToString(fileText)] = true; });

// `file` is made: it is read, and the voices that waited for it start.
EM_JS(void, tess_audio_made, (const char* fileText), {
  const a = Module.tessAudio;
  const file = UTF8ToString(fileText);
  delete a.coming[file];
  delete a.clips[file];
  if (a.read(file) < 0) return;
  for (const id of Object.keys(a.sources)) {
    const v = a.sources[id].own;
    if (v && !v.node && v.file === file) {
      a.sources[id].own = null;
      a.start(Number(id), file, v.loop ? 1 : 0, -1, v.offset);
    }
  }
});

EM_JS(int, tess_audio_create, (), {
  const a = Module.tessAudio;
  const gain = a.ctx.createGain();
  gain.connect(a.master);
  const id = a.next++;
  a.sources[id] = {gain: gain, own: null, shots: [], paused: null};
  return id;
});

EM_JS(void, tess_audio_destroy, (int id), {
  const a = Module.tessAudio;
  const s = a.sources[id];
  if (!s) return;
  if (s.own && s.own.node) s.own.node.stop();
  for (const shot of s.shots) shot.stop();
  s.gain.disconnect();
  delete a.sources[id];
});

EM_JS(void, tess_audio_play, (int id, const char* fileText, int loop, double volume, double offset), {
  Module.tessAudio.start(id, UTF8ToString(fileText), loop, volume, offset);
});

// A one-shot at its own volume on top of the source's (its gain node is the source's volume).
EM_JS(void, tess_audio_shot, (int id, const char* fileText, double volume), {
  const a = Module.tessAudio;
  const s = a.sources[id];
  const buffer = a.clips[UTF8ToString(fileText)];
  if (!s || !buffer) return;
  const node = a.ctx.createBufferSource();
  node.buffer = buffer;
  const gain = a.ctx.createGain();
  gain.gain.value = volume;
  node.connect(gain);
  gain.connect(a.master);
  node.onended = () => { gain.disconnect(); s.shots = s.shots.filter((n) => n !== node); };
  s.shots.push(node);
  node.start();
});

EM_JS(void, tess_audio_stop, (int id), {
  const s = Module.tessAudio.sources[id];
  if (!s) return;
  if (s.own && s.own.node) s.own.node.stop();
  for (const shot of s.shots) shot.stop();
  s.own = null;
  s.shots = [];
  s.paused = null;
});

// Pause keeps where the own voice was; one-shots are short and simply end.
EM_JS(void, tess_audio_pause, (int id), {
  const a = Module.tessAudio;
  const s = a.sources[id];
  if (!s || !s.own || s.own.ended) return;
  const v = s.own;
  s.paused = {file: v.file, loop: v.loop, offset: v.node ? a.ctx.currentTime - v.started : v.offset, volume: s.gain.gain.value};
  if (v.node) {
    v.node.onended = null;
    v.node.stop();
  }
  s.own = null;
  for (const shot of s.shots) shot.stop();
  s.shots = [];
});

EM_JS(int, tess_audio_paused_offset, (int id, double* offset, int* loop), {
  const s = Module.tessAudio.sources[id];
  if (!s || !s.paused) return 0;
  HEAPF64[offset >> 3] = s.paused.offset;
  HEAP32[loop >> 2] = s.paused.loop ? 1 : 0;
  return 1;
});

EM_JS(char*, tess_audio_paused_file, (int id), {
  const s = Module.tessAudio.sources[id];
  if (!s || !s.paused) return 0;
  const size = lengthBytesUTF8(s.paused.file) + 1;
  const out = _malloc(size);
  stringToUTF8(s.paused.file, out, size);
  return out;
});

EM_JS(void, tess_audio_volume, (int id, double volume), {
  const s = Module.tessAudio.sources[id];
  if (s) s.gain.gain.value = volume;
});

EM_JS(void, tess_audio_master, (double volume), { Module.tessAudio.master.gain.value = volume; });

EM_JS(int, tess_audio_playing, (int id), {
  const s = Module.tessAudio.sources[id];
  return s && ((s.own && !s.own.ended) || s.shots.length > 0) ? 1 : 0;
});

}  // namespace

WebAudioBackend::WebAudioBackend() : available_(tess_audio_open() == 1) {}

std::optional<float> WebAudioBackend::LoadClip(const std::string& file) {
  if (!available_) return std::nullopt;
  const double seconds = tess_audio_load(file.c_str());
  if (seconds < 0) return std::nullopt;
  return static_cast<float>(seconds);
}

void WebAudioBackend::ExpectClip(const std::string& file) {
  if (available_) tess_audio_coming(file.c_str());
}

void WebAudioBackend::ClipMade(const std::string& file) {
  if (available_) tess_audio_made(file.c_str());
}

int WebAudioBackend::CreateSource() { return available_ ? tess_audio_create() : -1; }
void WebAudioBackend::DestroySource(int source) {
  if (available_) tess_audio_destroy(source);
}
void WebAudioBackend::Play(int source, const AudioClip& clip, bool loop, float volume) {
  if (available_) tess_audio_play(source, clip.file.c_str(), loop ? 1 : 0, volume, 0);
}
void WebAudioBackend::PlayOneShot(int source, const AudioClip& clip, float volume) {
  if (available_) tess_audio_shot(source, clip.file.c_str(), volume);
}
void WebAudioBackend::Stop(int source) {
  if (available_) tess_audio_stop(source);
}
void WebAudioBackend::Pause(int source) {
  if (available_) tess_audio_pause(source);
}

void WebAudioBackend::Resume(int source) {
  if (!available_) return;
  double offset = 0;
  int loop = 0;
  if (tess_audio_paused_offset(source, &offset, &loop) == 0) return;
  char* file = tess_audio_paused_file(source);
  if (!file) return;
  // The source's volume stays on its gain node; the resumed voice plays under it.
  tess_audio_play(source, file, loop, -1, offset);
  std::free(file);
}

void WebAudioBackend::SetVolume(int source, float volume) {
  if (available_) tess_audio_volume(source, volume);
}
void WebAudioBackend::SetMasterVolume(float volume) {
  if (available_) tess_audio_master(volume);
}
bool WebAudioBackend::IsPlaying(int source) const { return available_ && tess_audio_playing(source) == 1; }

}  // namespace engine

/*
 * Turns a RenderScene into tinted, textured triangles on a WebGL 2 canvas. The JS functions hold
 * the GL context and the textures, which the C++ side knows by integer id. For each item, Draw
 * sets the clip, finds or makes a texture in textures_, and passes the shape through Polygon into
 * batch_; Flush sends the batch whenever the texture or the clip changes. Attach must have
 * succeeded before the other JS functions run, because they read Module.tessGl. Each texture
 * lookup stamps the entry with the current frame, and ReleaseUnused goes by that stamp once the
 * frame's batches are sent.
 */
#include "engine/render/web/WebGlRenderBackend.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/camera/Camera.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/resources/Sprite.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIGraphics.h"

namespace engine {
namespace {

// The scratch 2D canvas that pictures and text are drawn into is a CPU one (willReadFrequently):
// a texture made from a GPU canvas is read back through the GPU process, which on a software GPU
// held the first frame's presentation for more than a second.
// The JS half: one WebGL 2 context on the canvas, one shader (a texture times a vertex colour, in
// screen pixels), and textures made from decoded images and 2D-canvas text. Texture 0 is white,
// for untextured fills. Module.tessImages (path -> decoded image) is filled by the page before
// the game starts; an image missing there is decoded now and drawn from a later frame on.
EM_JS(int, tess_gl_attach, (const char* selector), {
  const canvas = document.querySelector(UTF8ToString(selector));
  if (!canvas) return 0;
  const gl = canvas.getContext("webgl2", {alpha: false, antialias: false, depth: false, stencil: false,
                                          premultipliedAlpha: false, preserveDrawingBuffer: true});
  if (!gl) return 0;
  const compile = (type, source) => {
    const s = gl.createShader(type);
    gl.shaderSource(s, source);
    gl.compileShader(s);
    return s;
  };
  const program = gl.createProgram();
  // EM_JS bodies reach the page as one line: the shaders' lines are joined explicitly.
  gl.attachShader(program, compile(gl.VERTEX_SHADER, [
    "#version 300 es",
    "uniform vec2 screen;",
    "in vec2 position; in vec2 uv; in vec4 color;",
    "out vec2 vUv; out vec4 vColor;",
    "void main() {",
    "  vUv = uv; vColor = color;",
    "  gl_Position = vec4(position.x / screen.x * 2.0 - 1.0, 1.0 - position.y / screen.y * 2.0, 0.0, 1.0);",
    "}"].join("\n")));
  gl.attachShader(program, compile(gl.FRAGMENT_SHADER, [
    "#version 300 es",
    "precision mediump float;",
    "uniform sampler2D picture;",
    "in vec2 vUv; in vec4 vColor;",
    "out vec4 outColor;",
    "void main() { outColor = texture(picture, vUv) * vColor; }"].join("\n")));
  gl.linkProgram(program);
  if (!gl.getProgramParameter(program, gl.LINK_STATUS)) return 0;
  gl.useProgram(program);
  const buffer = gl.createBuffer();
  gl.bindBuffer(gl.ARRAY_BUFFER, buffer);
  const stride = 32;
  const attribute = (name, size, offset) => {
    const at = gl.getAttribLocation(program, name);
    gl.enableVertexAttribArray(at);
    gl.vertexAttribPointer(at, size, gl.FLOAT, false, stride, offset);
  };
  attribute("position", 2, 0);
  attribute("uv", 2, 8);
  attribute("color", 4, 16);
  gl.enable(gl.BLEND);
  gl.blendFuncSeparate(gl.SRC_ALPHA, gl.ONE_MINUS_SRC_ALPHA, gl.ONE, gl.ONE_MINUS_SRC_ALPHA);
  const white = gl.createTexture();
  gl.bindTexture(gl.TEXTURE_2D, white);
  gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, 1, 1, 0, gl.RGBA, gl.UNSIGNED_BYTE, new Uint8Array([255, 255, 255, 255]));
  const t = {gl: gl, canvas: canvas, screen: gl.getUniformLocation(program, "screen"), textures: [white], free: []};
  // A 2D canvas's pixels as a new texture; answers its id.
  t.upload = (source) => {
    const texture = gl.createTexture();
    gl.bindTexture(gl.TEXTURE_2D, texture);
    gl.pixelStorei(gl.UNPACK_PREMULTIPLY_ALPHA_WEBGL, false);
    gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, gl.RGBA, gl.UNSIGNED_BYTE, source);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.LINEAR);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
    const id = t.free.length ? t.free.pop() : t.textures.length;
    t.textures[id] = texture;
    return id;
  };
  Module.tessGl = t;
  Module.tessImages = Module.tessImages || {};
  Module.tessPending = Module.tessPending || {};
  return 1;
});

// Starts a frame by fitting the canvas and clearing it. The scissor test has to go off before the
// clear, since a clear obeys it and would wipe only the last clip of the frame before.
EM_JS(void, tess_gl_begin, (int width, int height, float r, float g, float b), {
  const t = Module.tessGl;
  if (t.canvas.width !== width || t.canvas.height !== height) {
    // Assigning a canvas size resets its drawing buffer even when the value is the same, hence the
    // comparison first.
    t.canvas.width = width;
    t.canvas.height = height;
  }
  t.gl.viewport(0, 0, width, height);
  t.gl.uniform2f(t.screen, width, height);
  t.gl.disable(t.gl.SCISSOR_TEST);
  t.gl.clearColor(r, g, b, 1);
  t.gl.clear(t.gl.COLOR_BUFFER_BIT);
});

// `scissor` < 0 in its width: no clip. The scissor's y is from the top, as everything here.
EM_JS(void, tess_gl_draw, (int texture, const float* vertices, int count, int sx, int sy, int sw, int sh), {
  const t = Module.tessGl;
  const gl = t.gl;
  if (sw < 0) {
    gl.disable(gl.SCISSOR_TEST);
  } else {
    gl.enable(gl.SCISSOR_TEST);
    // GL counts the scissor's y from the bottom: on a canvas 600 high, a clip 50 high at sy 100
    // starts at 600 - 100 - 50 = 450.
    gl.scissor(sx, t.canvas.height - sy - sh, sw, sh);
  }
  gl.bindTexture(gl.TEXTURE_2D, t.textures[texture]);
  gl.bufferData(gl.ARRAY_BUFFER, HEAPF32.subarray(vertices >> 2, (vertices >> 2) + count * 8), gl.STREAM_DRAW);
  gl.drawArrays(gl.TRIANGLES, 0, count);
});

// The image at `path` drawn at width x height (0 x 0: its own size) into a texture. 0 while it is
// being decoded, -1 when it cannot be.
EM_JS(int, tess_gl_image, (const char* pathText, int width, int height, int* size), {
  const path = UTF8ToString(pathText);
  let image = Module.tessImages[path];
  if (!image) {
    // tessPending has three states per path: undefined when no decode has begun, true while one
    // runs, false after one failed. Success deletes the entry, and the picture is then found in
    // tessImages.
    if (Module.tessPending[path] === undefined) {
      let bytes;
      try {
        // Reads from Emscripten's in-memory file system, which throws for a missing file. No
        // pending mark is left in that case, so it is the caller that must remember the failure.
        bytes = FS.readFile(path);
      } catch (e) {
        return -1;
      }
      // The blob needs its type spelled out, as browsers do not recognise SVG images by content.
      // Any other extension counts as JPEG.
      const type = path.endsWith(".svg") ? "image/svg+xml" : path.endsWith(".png") ? "image/png" : "image/jpeg";
      const img = new Image();
      Module.tessPending[path] = true;
      // Runs from the event loop after this call has returned 0, so the picture can be drawn in a
      // later frame at the earliest; tessRedraw signals that there is something new to show.
      img.onload = () => {
        Module.tessImages[path] = img;
        delete Module.tessPending[path];
        Module.tessRedraw = true;
      };
      // The false stays in place, so later calls answer -1 instead of starting the decode again.
      img.onerror = () => { Module.tessPending[path] = false; };
      img.src = URL.createObjectURL(new Blob([bytes], {type: type}));
      return 0;
    }
    return Module.tessPending[path] === false ? -1 : 0;
  }
  const w = width > 0 ? width : image.naturalWidth || 1;
  const h = height > 0 ? height : image.naturalHeight || 1;
  const canvas = Module.tessScratch || (Module.tessScratch = document.createElement("canvas"));
  canvas.width = w;
  canvas.height = h;
  const ctx = canvas.getContext("2d", {willReadFrequently: true});
  ctx.clearRect(0, 0, w, h);
  ctx.drawImage(image, 0, 0, w, h);
  HEAP32[size >> 2] = w;
  HEAP32[(size >> 2) + 1] = h;
  return Module.tessGl.upload(canvas);
});

// White text laid out like the desktop's: words wrapped to `wrap` pixels, lines aligned left (0),
// centred (1) or right (2). The texture is as large as the lines.
EM_JS(int, tess_gl_text, (const char* fontText, int sizePx, const char* textText, int wrap, int align, int* size), {
  const families = Module.tessFonts || {};
  const font = UTF8ToString(fontText);
  const family = families[font] || families[""] || "sans-serif";
  const canvas = Module.tessScratch || (Module.tessScratch = document.createElement("canvas"));
  let ctx = canvas.getContext("2d", {willReadFrequently: true});
  const css = sizePx + "px " + family;
  ctx.font = css;
  const lines = [];
  for (const paragraph of UTF8ToString(textText).split("\n")) {
    let line = "";
    // Greedy wrapping: a word joins the line while the measured result fits. Spaces at the start
    // of a paragraph vanish, because an empty line takes the next word without a separator.
    for (const word of paragraph.split(" ")) {
      const tryLine = line ? line + " " + word : word;
      // The test for a non-empty line keeps a word wider than `wrap` whole on a line of its own,
      // so the texture can come out wider than `wrap`; DrawText's best fit checks for that.
      if (line && ctx.measureText(tryLine).width > wrap) {
        lines.push(line);
        line = word;
      } else {
        line = tryLine;
      }
    }
    // Pushed even when empty, so a blank line in the text keeps its height.
    lines.push(line);
  }
  const lineHeight = Math.ceil(sizePx * 1.2);
  let w = 1;
  for (const line of lines) w = Math.max(w, Math.ceil(ctx.measureText(line).width));
  const h = Math.max(1, lineHeight * lines.length);
  canvas.width = w;
  canvas.height = h;
  ctx = canvas.getContext("2d", {willReadFrequently: true});
  ctx.clearRect(0, 0, w, h);
  ctx.font = css;
  ctx.fillStyle = "#fff";
  ctx.textBaseline = "middle";
  ctx.textAlign = align === 0 ? "left" : align === 1 ? "center" : "right";
  const x = align === 0 ? 0 : align === 1 ? w / 2 : w;
  lines.forEach((line, i) => ctx.fillText(line, x, i * lineHeight + lineHeight / 2));
  HEAP32[size >> 2] = w;
  HEAP32[(size >> 2) + 1] = h;
  return Module.tessGl.upload(canvas);
});

// Frees the texture and puts its id up for reuse by the next upload. The caller must forget the id
// at once, or it would soon name a different picture.
EM_JS(void, tess_gl_delete, (int id), {
  const t = Module.tessGl;
  t.gl.deleteTexture(t.textures[id]);
  t.textures[id] = null;
  t.free.push(id);
});

// The pixel as 0xRRGGBBAA, or -1 outside; y from the top.
EM_JS(double, tess_gl_read_pixel, (int x, int y), {
  const t = Module.tessGl;
  if (x < 0 || y < 0 || x >= t.canvas.width || y >= t.canvas.height) return -1;
  const out = new Uint8Array(4);
  t.gl.readPixels(x, t.canvas.height - 1 - y, 1, 1, t.gl.RGBA, t.gl.UNSIGNED_BYTE, out);
  return ((out[0] << 24) >>> 0) + (out[1] << 16) + (out[2] << 8) + out[3];
});

// The longest side, in pixels, that an SVG is rasterised at; larger draws stretch that texture.
constexpr int kMaxTexture = 2048;
constexpr int kKeepFrames = 600;  // textures unused for about ten seconds of drawing go

// World units per local unit along the object's x and y axes.
Vec2 AxisScale(const Affine2& m) { return {std::sqrt(m.a * m.a + m.b * m.b), std::sqrt(m.c * m.c + m.d * m.d)}; }

// Steps of a quarter, as on the desktop: a scale punch keeps the texture it has.
int Bucket(float pixels) {
  // The sizes run 32, 40, 50, 62, 77, 96 and so on, and the first one not below `pixels` is taken:
  // 70 gives 77. The texture is thus shrunk a little rather than enlarged, up to kMaxTexture.
  int b = 32;
  while (b < pixels && b < kMaxTexture) b = std::min(kMaxTexture, b + std::max(8, b / 4));
  return b;
}

}  // namespace

// Only remembers the selector; the page is not touched until CreateOffscreen attaches.
WebGlRenderBackend::WebGlRenderBackend(std::string canvasSelector) : canvasSelector_(std::move(canvasSelector)) {}

// Textures are made only while drawing with a context, so without one there is nothing to delete.
// The GL context itself stays with the page.
WebGlRenderBackend::~WebGlRenderBackend() {
  if (!context_) return;
  for (auto& [key, texture] : textures_) tess_gl_delete(texture.id);
}

// Can be called repeatedly: once attached it returns at once, while after a failure context_ stays
// 0 and the next call tries again. context_ is a yes/no flag, not a handle.
bool WebGlRenderBackend::Attach() {
  if (context_) return true;
  context_ = tess_gl_attach(canvasSelector_.c_str());
  if (!context_) Log::Error("render: the page offers no WebGL 2 canvas at " + canvasSelector_ + "; nothing is drawn");
  return context_ != 0;
}

// Makes no separate surface: it attaches if needed and records the size, which the canvas takes on
// at the next Draw. A size that is not positive is refused before attaching and leaves the old one
// in force.
bool WebGlRenderBackend::CreateOffscreen(int width, int height) {
  if (width <= 0 || height <= 0 || !Attach()) return false;
  width_ = width;
  height_ = height;
  return true;
}

void WebGlRenderBackend::Draw(const RenderScene& scene) {
  if (!context_ || width_ <= 0) return;
  // Counted before any lookup, so textures used in this draw carry the new number.
  ++frame_;
  tess_gl_begin(width_, height_, scene.background.r, scene.background.g, scene.background.b);
  camera_ = scene.camera;
  stats_ = {};
  // Without a camera the frame is just the background colour, but frame_ has moved on and unused
  // textures still age.
  if (camera_) {
    pixelsPerWorld_ = 1.f / camera_->WorldUnitsPerPixel();
    // There is no depth buffer, so the order of items is the order of painting. A graphic that is
    // none of the three kinds is skipped.
    for (const UIDrawItem& item : scene.items) {
      SetClip(item.clip);
      if (auto* image = dynamic_cast<const Image*>(item.graphic)) DrawImage(*image);
      else if (auto* raw = dynamic_cast<const RawImage*>(item.graphic)) DrawRawImage(*raw);
      else if (auto* text = dynamic_cast<const Text*>(item.graphic)) DrawText(*text);
    }
    // Particles are drawn unclipped and on top of the items; this also sends the last clipped
    // batch while its clip still applies.
    SetClip(std::nullopt);
    for (const ParticleSystem* ps : scene.particles) DrawParticles(*ps);
    // Must come before ReleaseUnused, because the waiting batch refers to its texture by id.
    Flush();
    // Counts the items handed in, including those that drew nothing.
    stats_.drawnItems = scene.items.size();
  }
  ReleaseUnused();
}

// Reads from the canvas as last drawn, which works between frames because the context is created
// with preserveDrawingBuffer. On failure `out` is left untouched.
bool WebGlRenderBackend::ReadPixel(int x, int y, Color* out) const {
  if (!context_) return false;
  // A double holds the full unsigned 32-bit range and still leaves -1 free for a point outside:
  // opaque red arrives as 4278190335, whose top byte is 255.
  const double packed = tess_gl_read_pixel(x, y);
  if (packed < 0) return false;
  const auto v = static_cast<uint32_t>(packed);
  *out = Color::FromBytes(v >> 24, (v >> 16) & 0xff, (v >> 8) & 0xff, v & 0xff);
  return true;
}

// Stores a new texture stamped with this frame. The pointer survives later insertions, since
// unordered_map does not move its elements; it ends when ReleaseUnused erases the entry.
WebGlRenderBackend::Texture* WebGlRenderBackend::Keep(const std::string& key, int id, int width, int height) {
  // An entry already under this key would be overwritten and its id lost without a delete, so
  // callers look the key up first.
  Texture& t = textures_[key];
  t = {id, width, height, frame_};
  return &t;
}

WebGlRenderBackend::Texture* WebGlRenderBackend::SpriteTexture(const Sprite& sprite, float pixelWidth,
                                                                float pixelHeight) {
  // An SVG gets one texture per size bucket; a bitmap has a single one at its natural size, keyed
  // by the bare path.
  const bool svg = sprite.path.ends_with(".svg");
  const int bucket = Bucket(std::max(pixelWidth, pixelHeight));
  const std::string key = svg ? sprite.path + "@" + std::to_string(bucket) : sprite.path;
  if (auto it = textures_.find(key); it != textures_.end()) {
    it->second.lastUsed = frame_;
    return &it->second;
  }
  // Failures are kept by path rather than by key, so one failed load stops the attempts for every
  // bucket and the error is logged once.
  if (failed_.count(sprite.path)) return nullptr;
  int w = 0, h = 0;
  if (svg) {
    // The bucket is the longer side and the other follows the sprite's shape: 200 x 100 in bucket
    // 96 gives 96 x 48. A sprite without height counts as square, and a very thin one keeps at
    // least one pixel.
    const float aspect = sprite.size.y > 0 ? sprite.size.x / sprite.size.y : 1;
    w = aspect >= 1 ? bucket : std::max(1, static_cast<int>(std::lround(bucket * aspect)));
    h = aspect >= 1 ? std::max(1, static_cast<int>(std::lround(bucket / aspect))) : bucket;
  }
  int size[2] = {0, 0};
  const int id = tess_gl_image(sprite.path.c_str(), w, h, size);
  // An id of 0 means the image is still decoding. It is neither kept nor marked as failed, so the
  // next draw asks again.
  if (id < 0) {
    Log::Error("render: cannot load sprite " + sprite.path);
    failed_[sprite.path] = true;
  }
  return id > 0 ? Keep(key, id, size[0], size[1]) : nullptr;
}

// Shares its keys and failure marks with SpriteTexture's bitmaps, so a PNG used both ways has one
// texture.
WebGlRenderBackend::Texture* WebGlRenderBackend::PictureTexture(const std::string& path) {
  if (auto it = textures_.find(path); it != textures_.end()) {
    it->second.lastUsed = frame_;
    return &it->second;
  }
  if (failed_.count(path)) return nullptr;
  int size[2] = {0, 0};
  const int id = tess_gl_image(path.c_str(), 0, 0, size);
  if (id < 0) {
    Log::Error("render: cannot load picture " + path);
    failed_[path] = true;
  }
  return id > 0 ? Keep(path, id, size[0], size[1]) : nullptr;
}

// The key holds everything that shapes the layout but not the colour: the text is drawn white and
// tinted through the vertices, so a colour change reuses the texture.
WebGlRenderBackend::Texture* WebGlRenderBackend::TextTexture(const Text& text, int sizePx, int wrapPx, int align) {
  const std::string key = "text:" + text.fontName + ":" + std::to_string(sizePx) + ":" + std::to_string(wrapPx) + ":" +
                          std::to_string(align) + ":" + text.text;
  if (auto it = textures_.find(key); it != textures_.end()) {
    it->second.lastUsed = frame_;
    return &it->second;
  }
  int size[2] = {0, 0};
  const int id = tess_gl_text(text.fontName.c_str(), sizePx, text.text.c_str(), wrapPx, align, size);
  return id > 0 ? Keep(key, id, size[0], size[1]) : nullptr;
}

void WebGlRenderBackend::DrawImage(const Image& image) {
  const Affine2 m = image.GetSceneObject()->LocalToWorld();
  const Rect r = image.DrawRect();
  // Stays null for an image without a sprite, which Polygon then fills with the plain colour.
  const Texture* texture = nullptr;
  if (image.sprite) {
    // The rect's size in screen pixels picks the bucket: 50 units at scale 2 and 1.5 pixels per
    // world unit make 150. abs() covers rects of negative size.
    const Vec2 s = AxisScale(m);
    texture = SpriteTexture(*image.sprite, std::abs(r.width * s.x) * pixelsPerWorld_,
                            std::abs(r.height * s.y) * pixelsPerWorld_);
    if (!texture) return;  // a sprite that will not load draws nothing rather than a white box
  }
  if (image.type != Image::Type::Filled || image.FillAmount() >= 1) {
    Quad(texture, m, r, image.DrawColor());
    return;
  }
  // Only a partly filled image needs a shape of its own. Each point's uv is its place within the
  // rect, with v flipped so that the top edge gets 0; a rect with no width or height avoids the
  // division.
  const std::vector<Vec2> points = image.FillShape();
  std::vector<Vec2> uv;
  for (Vec2 p : points)
    uv.push_back({r.width != 0 ? (p.x - r.x) / r.width : 0, 1 - (r.height != 0 ? (p.y - r.y) / r.height : 0)});
  Polygon(texture, m, points, uv, image.DrawColor());
}

void WebGlRenderBackend::DrawRawImage(const RawImage& image) {
  if (!image.HasTexture() || image.texturePath.empty()) return;
  const Texture* texture = PictureTexture(image.texturePath);
  // Also the case while the file is decoding, so the picture appears some frames later.
  if (!texture) return;
  Quad(texture, image.GetSceneObject()->LocalToWorld(), image.GetSceneObject()->LocalRect(), image.DrawColor(),
       image.uvRect);
}

void WebGlRenderBackend::DrawText(const Text& text) {
  if (text.text.empty()) return;
  const Affine2 m = text.GetSceneObject()->LocalToWorld();
  const Vec2 s = AxisScale(m);
  // Font size and box height follow the y scale, wrapping width the x scale. The check below keeps
  // both usable as divisors further down.
  const float pxPerLocal = s.y * pixelsPerWorld_;
  if (pxPerLocal <= 0 || s.x <= 0) return;
  const Rect r = text.GetSceneObject()->LocalRect();
  const int wrapPx = std::max(1, static_cast<int>(r.width * s.x * pixelsPerWorld_));
  const int boxPx = static_cast<int>(r.height * pxPerLocal);
  // The alignment value is row * 3 + column: 5 is row 1 (middle), column 2 (right).
  const int align = static_cast<int>(text.alignment) % 3;
  int sizePx = std::max(1, static_cast<int>(std::lround(text.fontSize * pxPerLocal)));
  const Texture* t = TextTexture(text, sizePx, wrapPx, align);
  // Best fit shrinks the font until the text fits its box.
  for (int i = 0; i < 12 && text.resizeTextForBestFit && t && (t->height > boxPx || t->width > wrapPx) && sizePx > 6;
       ++i) {
    // Each try takes 85 percent in whole pixels, so 40 goes to 34, 28, 23, down to 6 at the least.
    // Every size tried is cached, so the same search in the next frame only does lookups.
    sizePx = std::max(6, sizePx * 85 / 100);
    t = TextTexture(text, sizePx, wrapPx, align);
  }
  if (!t) return;
  // Back from pixels to local units, so that the transform in Polygon shows the texture at about
  // its own size: 120 pixels at scale 2 and 1.5 pixels per world unit are 40 units.
  const float w = t->width / (s.x * pixelsPerWorld_), h = t->height / pxPerLocal;
  // Local y points up, so the top row starts at yMax minus the text's height.
  const int row = static_cast<int>(text.alignment) / 3;
  const float x = align == 0 ? r.xMin() : align == 1 ? r.center().x - w / 2 : r.xMax() - w;
  const float y = row == 0 ? r.yMax() - h : row == 1 ? r.center().y - h / 2 : r.yMin();
  Quad(t, m, Rect{x, y, w, h}, text.DrawColor());
}

void WebGlRenderBackend::DrawParticles(const ParticleSystem& ps) {
  if (ps.particleCount() == 0) return;
  const auto& sheet = ps.textureSheetAnimation;
  const bool tiled = sheet.enabled && sheet.mode == ParticleSheetMode::Grid;
  const Texture* texture = nullptr;
  for (const Particle& p : ps.GetParticles()) {
    const float size = ps.WorldSize(p);
    // The first particle's size picks the texture for the whole system, and the others stretch it.
    // With a sheet the texture holds all tiles: a 40 pixel particle on 4 columns asks for a width
    // of 160.
    if (!texture && ps.renderer.texture) {
      const float tilePx = size * pixelsPerWorld_;
      texture = SpriteTexture(*ps.renderer.texture, tilePx * (tiled ? sheet.numTilesX : 1),
                              tilePx * (tiled ? sheet.numTilesY : 1));
      if (!texture) return;
    }
    // The rect is centred on the particle so that it turns about its middle. The transform's scale
    // is one because WorldSize already gives the final size.
    const float half = size / 2;
    Quad(texture, Affine2::TRS(ps.WorldPosition(p), p.rotation, Vec3::One()), Rect{-half, -half, size, size}, p.color,
         ps.TileRect(p));
  }
}

void WebGlRenderBackend::Quad(const Texture* texture, const Affine2& m, Rect r, Color color, Rect uvRect) {
  const std::vector<Vec2> points = {{r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}, {r.xMax(), r.yMax()}, {r.xMin(), r.yMax()}};
  // uvRect is in fractions with y up; the texture's rows run down.
  const float u0 = uvRect.x, u1 = uvRect.x + uvRect.width;
  // For the upper half of a picture (y 0.5, height 0.5), v runs from 0.5 at the quad's bottom edge
  // to 0 at its top.
  const float v0 = 1 - uvRect.y, v1 = 1 - (uvRect.y + uvRect.height);
  Polygon(texture, m, points, {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}}, color);
}

void WebGlRenderBackend::Polygon(const Texture* texture, const Affine2& m, const std::vector<Vec2>& local,
                                 const std::vector<Vec2>& uv, Color color) {
  // Shapes without area and colours that would not show are dropped before they can break up a
  // batch.
  if (local.size() < 3 || color.a <= 0.001f) return;
  const int id = texture ? texture->id : 0;
  // batchTexture_ starts at -1, which no texture has, so the first polygon always sets it. Waiting
  // vertices belong to the old texture and have to go out before the id changes.
  if (id != batchTexture_) {
    Flush();
    batchTexture_ = id;
  }
  auto vertex = [&](size_t i) {
    const Vec3 p = camera_->WorldToScreenPoint(m.Apply({local[i].x, local[i].y, 0}));
    // The camera's screen y runs upward while the shader expects it from the top, hence the
    // subtraction. The field order must match the attribute offsets set in tess_gl_attach.
    batch_.push_back({p.x, static_cast<float>(height_) - p.y, uv[i].x, uv[i].y, color.r, color.g, color.b, color.a});
  };
  // A fan round point 0, correct for convex shapes only: four points give the triangles 0-1-2 and
  // 0-2-3, six vertices in all.
  for (size_t i = 1; i + 1 < local.size(); ++i) {
    vertex(0);
    vertex(i);
    vertex(i + 1);
  }
}

// Converts the clip from world units to pixels from the top left, which needs camera_ to be set
// whenever there is a clip.
void WebGlRenderBackend::SetClip(const std::optional<Rect>& clip) {
  std::optional<Rect> pixels;
  if (clip) {
    const Vec3 a = camera_->WorldToScreenPoint({clip->xMin(), clip->yMax(), 0});
    const Vec3 b = camera_->WorldToScreenPoint({clip->xMax(), clip->yMin(), 0});
    const float top = static_cast<float>(height_) - a.y;
    pixels = Rect{std::floor(a.x), std::floor(top), std::ceil(b.x - a.x), std::ceil(a.y - b.y)};
  }
  // Neighbouring items with the same pixel clip go on sharing one batch.
  if (pixels == clip_) return;
  // Flush reads clip_, so the waiting vertices must be sent before it changes.
  Flush();
  clip_ = pixels;
}

void WebGlRenderBackend::Flush() {
  if (batch_.empty()) return;
  // A width of -1 tells tess_gl_draw to switch the scissor off.
  const Rect c = clip_.value_or(Rect{0, 0, -1, -1});
  // A Vertex is eight floats, 32 bytes, which is the stride the JS side uses, so the array can be
  // passed as plain floats.
  tess_gl_draw(batchTexture_ < 0 ? 0 : batchTexture_, reinterpret_cast<const float*>(batch_.data()),
               static_cast<int>(batch_.size()), static_cast<int>(c.x), static_cast<int>(c.y),
               static_cast<int>(c.width), static_cast<int>(c.height));
  batch_.clear();
}

void WebGlRenderBackend::ReleaseUnused() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    // A texture last used in frame 100 goes in frame 701, the first one more than kKeepFrames
    // later. Its GL texture is deleted before the entry that holds the id.
    if (frame_ - it->second.lastUsed > kKeepFrames) {
      tess_gl_delete(it->second.id);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

// The engine argument is not used; the backend takes the default canvas selector and draws nothing
// until CreateOffscreen succeeds.
std::unique_ptr<RenderBackend> MakeRenderBackend(Engine&) { return std::make_unique<WebGlRenderBackend>(); }

}  // namespace engine

#include "app/web/WebShell.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Engine.h"

namespace app {
namespace {

// After the picture last changed, frames go on this long, so a tween that starts a moment after
// another ends is not cut into two wake-ups.
constexpr double kKeepAwakeMs = 500;
// Timed things (a dialog two seconds after a loss, a routine waiting for seconds) are looked at
// this often while nothing moves; an idle page costs one engine step each time and no drawing.
constexpr double kIdleWakeMs = 200;
// The longest step of the game's clock in one frame: above the idle wake-up's 200 ms.
constexpr double kMaxStepMs = 250;

// A link the game opens goes to a new tab, never near this page's script (noopener).
EM_JS(int, tess_page_open, (const char* url), {
  return window.open(UTF8ToString(url), "_blank", "noopener") !== undefined ? 1 : 0;
});

// Asks the page for a frame now (an input arrived).
EM_JS(void, tess_page_wake, (), { if (Module.tessWake) Module.tessWake(); });

WebShell& Shell(void* data) { return *static_cast<WebShell*>(data); }

engine::Vec2 ToScreen(WebShell& shell, double cssX, double cssY) {
  const float ratio = shell.PixelRatio();
  return {static_cast<float>(cssX * ratio), static_cast<float>(shell.GetEngine().Screen().height - cssY * ratio)};
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* data) {
  WebShell& shell = Shell(data);
  engine::Input& input = shell.GetEngine().GetInput();
  const engine::TouchPhase phase = type == EMSCRIPTEN_EVENT_TOUCHSTART ? engine::TouchPhase::Began
                                   : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? engine::TouchPhase::Moved
                                                                        : engine::TouchPhase::Ended;
  for (int i = 0; i < event->numTouches; ++i) {
    const EmscriptenTouchPoint& t = event->touches[i];
    if (!t.isChanged) continue;
    input.InjectTouch(static_cast<int>(t.identifier & 0x7fffffff), phase, ToScreen(shell, t.targetX, t.targetY));
  }
  tess_page_wake();
  return EM_TRUE;  // no page scroll, zoom or synthetic mouse events under a finger
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* data) {
  WebShell& shell = Shell(data);
  engine::Input& input = shell.GetEngine().GetInput();
  const engine::Vec2 p = ToScreen(shell, event->targetX, event->targetY);
  if (type == EMSCRIPTEN_EVENT_MOUSEDOWN && event->button == 0) input.PointerDown(p);
  else if (type == EMSCRIPTEN_EVENT_MOUSEUP && event->button == 0) input.PointerUp(p);
  else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE && (event->buttons & 1)) input.PointerMove(p);
  else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) input.InjectMouseMove(p);
  tess_page_wake();
  return EM_TRUE;
}

EM_BOOL OnKey(int, const EmscriptenKeyboardEvent* event, void* data) {
  if (std::string_view(event->key) != "Escape") return EM_FALSE;
  Shell(data).GetEngine().GetInput().InjectBackKey();
  tess_page_wake();
  return EM_TRUE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* data) {
  // Hidden is the phone's app pause: the game stores what it holds and puts a held piece back.
  Shell(data).GetEngine().ApplicationPause(event->hidden != 0);
  tess_page_wake();
  return EM_TRUE;
}

}  // namespace

WebShell::WebShell(engine::Engine& engine) : engine_(engine) {}

void WebShell::Open() {
  renderer_ = &engine_.Get<engine::Renderer>();
  // The platform has checked the scheme already (http, https, mailto, market).
  engine_.Get<engine::Platform>().SetLauncher(
      [](const std::vector<std::string>& argv) { return argv.size() == 2 && tess_page_open(argv[1].c_str()) == 1; });
  renderer_->SetDrawPolicy(engine::Renderer::DrawPolicy::WhenChanged);
  const char* canvas = "#canvas";
  emscripten_set_touchstart_callback(canvas, this, EM_TRUE, OnTouch);
  emscripten_set_touchmove_callback(canvas, this, EM_TRUE, OnTouch);
  emscripten_set_touchend_callback(canvas, this, EM_TRUE, OnTouch);
  emscripten_set_touchcancel_callback(canvas, this, EM_TRUE, OnTouch);
  emscripten_set_mousedown_callback(canvas, this, EM_TRUE, OnMouse);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, OnMouse);
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, OnMouse);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, OnKey);
  emscripten_set_visibilitychange_callback(this, EM_TRUE, OnVisibility);
}

void WebShell::Resize(int width, int height) {
  if (width <= 0 || height <= 0) return;
  double cssWidth = 0, cssHeight = 0;
  emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
  pixelRatio_ = cssWidth > 0 ? static_cast<float>(width / cssWidth) : 1.f;
  renderer_->CreateOffscreen(width, height);
  engine::ScreenInfo& s = engine_.Screen();
  s.width = width;
  s.height = height;
  s.safeArea = {0, 0, static_cast<float>(width), static_cast<float>(height)};
  renderer_->Invalidate();
}

double WebShell::Frame(double nowMs) {
  // The game's clock follows the page's, asleep or awake, as the desktop's does: a timer of two
  // seconds ends two seconds later however few frames ran meanwhile. A long gap (a page the
  // browser throttled in the background, the first frame) steps at most kMaxStepMs, so the game
  // does not jump over a tween when a finger wakes it.
  const double dt = lastMs_ < 0 ? 1.0 / 60.0 : std::clamp(nowMs - lastMs_, 0.0, kMaxStepMs) / 1000.0;
  lastMs_ = nowMs;
  engine_.Frame(dt);
  if (renderer_->DrewLastFrame()) awakeUntilMs_ = nowMs + kKeepAwakeMs;
  const bool busy = engine_.AnyServiceBusy() || engine_.GetInput().AnyActivity() || nowMs < awakeUntilMs_;
  return busy ? 0 : kIdleWakeMs;
}

}  // namespace app

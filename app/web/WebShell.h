#pragma once

namespace engine {
class Engine;
class Renderer;
}  // namespace engine

namespace app {

// The page's side of the game: the browser's touch, mouse, key and visibility events into the
// engine's input, and one engine frame each time the page asks for one. The page asks only while
// something moves: a frame answers how long the game may sleep, and input wakes it at once.
class WebShell {
 public:
  explicit WebShell(engine::Engine& engine);

  // Registers the page's event handlers.
  void Open();
  // One engine frame at the page's clock `nowMs`; answers the milliseconds until the game needs
  // its next frame: 0 for the next animation frame, -1 for none until input arrives.
  double Frame(double nowMs);
  // The canvas is now width x height device pixels.
  void Resize(int width, int height);

  engine::Engine& GetEngine() { return engine_; }
  float PixelRatio() const { return pixelRatio_; }

 private:
  engine::Engine& engine_;
  engine::Renderer* renderer_ = nullptr;
  double lastMs_ = -1;
  double awakeUntilMs_ = 0;
  float pixelRatio_ = 1;
};

}  // namespace app

#include <benchmark/benchmark.h>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/runtime/Engine.h"

namespace {

// The board as the game builds it: 64 cells of 80 canvas units under a canvas scaled 0.01, on
// layer 9, beside `others` UI hit areas on layer 5 (tray pieces, buttons).
void BuildBoard(engine::Engine& e, int others) {
  engine::SceneObject* canvas = e.GetScene().CreateObject("Canvas");
  canvas->SetLocalScale({0.01f, 0.01f, 1});
  engine::SceneObject* board = e.GetScene().CreateObject("Board", canvas);
  for (int i = 0; i < 8; ++i)
    for (int j = 0; j < 8; ++j) {
      engine::SceneObject* cell = e.GetScene().CreateObject("BoardCell", board);
      cell->SetLayer(9);
      cell->SetLocalPosition({j * 80.f - 280, 280 - i * 80.f, 0});
      cell->AddComponent<engine::BoxCollider2D>()->size = {80, 80};
    }
  for (int k = 0; k < others; ++k) {
    engine::SceneObject* o = e.GetScene().CreateObject("Widget", canvas);
    o->SetLayer(5);
    o->SetLocalPosition({(k % 10) * 100.f - 500, (k / 10) * 100.f - 900, 0});
    o->AddComponent<engine::CircleCollider2D>()->radius = 40;
  }
}

// One drag frame's test: the first square's position against the board layer.
void BM_OverlapPointBoardLayer(benchmark::State& state) {
  engine::Engine e;
  BuildBoard(e, static_cast<int>(state.range(0)));
  float x = -3.2f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(engine::Physics2D::OverlapPoint(e, {x, 0.4f}, 1 << 9));
    x = x > 3.2f ? -3.2f : x + 0.01f;
  }
}
BENCHMARK(BM_OverlapPointBoardLayer)->Arg(0)->Arg(200);

// Overlapping hits are ordered by drawing order; the worst case is every collider under the point.
void BM_OverlapPointAllStacked(benchmark::State& state) {
  engine::Engine e;
  engine::SceneObject* root = e.GetScene().CreateObject("Stack");
  for (int i = 0; i < state.range(0); ++i)
    e.GetScene().CreateObject("Layer", root)->AddComponent<engine::BoxCollider2D>();
  for (auto _ : state) benchmark::DoNotOptimize(engine::Physics2D::OverlapPointAll(e, {0, 0}));
}
BENCHMARK(BM_OverlapPointAllStacked)->Arg(8)->Arg(64);

}  // namespace

/*
 * Emits particles over a single or looping cycle, moves and ages them, and works out the sheet
 * tile each one shows. Enabling registers the system with Particles and leaves a pending autoplay
 * for the first Simulate. Each Simulate ages the existing particles before it emits new ones, so a
 * newborn is not aged in the step that creates it. Emission and bursts both end in EmitOne, while
 * the position, size and tile queries only read state.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/particles/Particles.h"
#include "engine/runtime/Engine.h"

namespace engine {
namespace {

// A cycle shorter than this would make a looping system spin through cycles in one frame.
constexpr double kMinDuration = 0.05;
constexpr double kGravity = 9.81;
// Ages are sums of frame times; this keeps a particle of lifetime 0.5 from outliving its 30th
// 1/60 s step by a rounding error.
constexpr double kAgeSlack = 1e-6;

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

Vec2 Direction(float degrees) {
  const float r = degrees * kDeg2Rad;
  return {std::cos(r), std::sin(r)};
}

// A zero vector stays zero instead of dividing by zero, which is what a disabled shape's heading
// needs.
Vec2 Normalized(Vec2 v) {
  const float n = v.Length();
  return n > 0 ? v / n : Vec2{};
}

// Under uneven scaling the larger factor wins: vector lengths of 2 and 3 give 3.
float ScaleOf(const Affine2& m) {
  return std::max(std::sqrt(m.a * m.a + m.b * m.b), std::sqrt(m.c * m.c + m.d * m.d));
}

}  // namespace

ParticleSystem::~ParticleSystem() {
  if (registry_) registry_->Unregister(this);
}

void ParticleSystem::Awake() { random_.Seed(GetEngine().Get<Particles>().NextSeed()); }

void ParticleSystem::OnEnable() {
  GetEngine().Get<Particles>().Register(this);
  // Only marks the wish to play. Simulate reads main.playOnAwake later, so settings made after
  // enabling still count.
  autoPlayPending_ = true;
}

void ParticleSystem::OnDisable() {
  StopSelf(ParticleStopBehavior::StopEmittingAndClear);
  autoPlayPending_ = false;
  if (registry_) registry_->Unregister(this);
}

template <class F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F&& f) {
  if (!withChildren) {
    f(*this);
    return;
  }
  for (ParticleSystem* s : GetSceneObject()->GetComponentsInChildren<ParticleSystem>()) f(*s);
}

void ParticleSystem::Play(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& s) { s.PlaySelf(); });
}

void ParticleSystem::Pause(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& s) {
    // A stopped system stays stopped, so a later Play begins a new run rather than resuming.
    if (s.state_ == State::Playing) s.state_ = State::Paused;
  });
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
  ForSelfAndChildren(withChildren, [behavior](ParticleSystem& s) { s.StopSelf(behavior); });
}

void ParticleSystem::Clear(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& s) { s.particles_.clear(); });
}

void ParticleSystem::Restart(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& s) {
    // Stopping first is what makes PlaySelf reset the clock; on a system already playing, PlaySelf
    // returns without doing anything.
    s.StopSelf(ParticleStopBehavior::StopEmittingAndClear);
    s.PlaySelf();
  });
}

void ParticleSystem::Emit(int count) {
  // A hidden system is not stepped, so what it emitted would hang in the air once shown.
  if (!IsActiveAndEnabled()) return;
  // Works in any play state, even stopped. A count of zero or less emits nothing.
  for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::PlaySelf() {
  // A hidden system is not stepped; playing it would leave it "playing" with nothing happening.
  if (!IsActiveAndEnabled()) return;
  autoPlayPending_ = false;
  if (state_ == State::Playing) return;
  if (state_ == State::Stopped) {
    time_ = 0;
    emitCarry_ = 0;
    // A nonzero seed makes every run from the stopped state repeat the same draws. Resuming from a
    // pause keeps the sequence going.
    if (randomSeed != 0) random_.Seed(randomSeed);
  }
  state_ = State::Playing;
}

void ParticleSystem::StopSelf(ParticleStopBehavior behavior) {
  autoPlayPending_ = false;
  state_ = State::Stopped;
  if (behavior == ParticleStopBehavior::StopEmittingAndClear) particles_.clear();
}

bool ParticleSystem::isEmitting() const {
  if (state_ != State::Playing || !emission.enabled) return false;
  // The start delay counts as emitting, since the difference is still negative then. With a delay
  // of 2 and a duration of 5, a single run emits until time_ reaches 7.
  return main.loop || time_ - main.startDelay < std::max<double>(main.duration, kMinDuration);
}

bool ParticleSystem::IsAlive() const { return isEmitting() || !particles_.empty(); }

void ParticleSystem::Simulate(float dt) {
  if (autoPlayPending_) {
    autoPlayPending_ = false;
    if (main.playOnAwake && state_ == State::Stopped) PlaySelf();
  }
  if (state_ == State::Paused || dt <= 0) return;
  // Runs for a stopped system too, so particles already in the air finish their lives.
  Age(dt);
  if (state_ != State::Playing) return;
  const double from = time_;
  time_ += dt;
  // Times are shifted so that 0 is the end of the delay. With a delay of 1, a step from 0.9 to 1.1
  // passes -0.1 to 0.1, and EmitOver cuts off the negative part.
  EmitOver(from - main.startDelay, time_ - main.startDelay);
  const double duration = std::max<double>(main.duration, kMinDuration);
  // A single run stays Playing after its last emission until its last particle has died.
  if (!main.loop && time_ - main.startDelay >= duration && particles_.empty()) state_ = State::Stopped;
}

void ParticleSystem::Age(double dt) {
  const float fall = static_cast<float>(kGravity * main.gravityModifier * dt);
  for (Particle& p : particles_) {
    p.age += dt;
    // Velocity changes before position, so this step's gravity already affects this step's
    // movement. The pull is along y of the simulation space.
    p.velocity.y -= fall;
    p.position += Vec3(p.velocity * static_cast<float>(dt));
    UpdateLook(p);
  }
  // Erasing in place keeps birth order, which is drawing order.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.startLifetime - kAgeSlack; });
}

// Emits for the cycle times [from, to): bursts whose time falls inside, and the rate.
void ParticleSystem::EmitOver(double from, double to) {
  if (!emission.enabled || to <= 0) return;
  from = std::max(from, 0.0);
  const double duration = std::max<double>(main.duration, kMinDuration);
  if (!main.loop) {
    if (from >= duration) return;
    to = std::min(to, duration);
  }
  // Splits the window at cycle boundaries so burst times can be compared within one cycle. With a
  // duration of 1, the window 0.9 to 1.2 becomes 0.9 to 1 and then 0 to 0.2, and a burst at time 0
  // fires in the second part.
  while (from < to) {
    double cycleStart = std::floor(from / duration) * duration;
    // The division can round down across a cycle boundary; without this the segment would be
    // empty and the walk would not advance.
    if (cycleStart + duration <= from) cycleStart += duration;
    const double segmentEnd = std::min(to, cycleStart + duration);
    const double a = from - cycleStart, b = segmentEnd - cycleStart;
    // A non-looping system's last window takes in a burst set exactly at its duration.
    const bool closesCycle = !main.loop && segmentEnd >= duration;
    for (const ParticleBurst& burst : emission.bursts)
      if (burst.time >= a && (burst.time < b || (closesCycle && burst.time <= b))) Emit(burst.count);
    // The fraction is carried so that low rates survive short steps: 10 per second over 0.25 s
    // owes 2.5, so two are emitted and 0.5 waits. Particles refused by the maxParticles limit are
    // not owed again.
    emitCarry_ += std::max(0.f, emission.rateOverTime) * (segmentEnd - from);
    const int owed = static_cast<int>(emitCarry_);
    emitCarry_ -= owed;
    Emit(owed);
    from = segmentEnd;
  }
}

void ParticleSystem::EmitOne() {
  if (static_cast<int>(particles_.size()) >= main.maxParticles) return;
  Particle p;
  p.startLifetime = main.startLifetime.Draw(random_);
  const float speed = main.startSpeed.Draw(random_);
  p.startSize = p.size = main.startSize.Draw(random_);
  p.rotation = main.startRotation.Draw(random_);
  p.startColor = p.color = main.startColor;

  Vec2 at{}, heading{};
  if (shape.enabled) {
    switch (shape.shapeType) {
      case ParticleShapeType::Circle: {
        const float u = random_.Value();
        // The square root spreads births evenly over the area instead of crowding the centre. With
        // radius 2 and thickness 1, u = 0.25 gives r = 1; with thickness 0, r is 2 whatever u is.
        const float r = shape.radius * (1 - shape.radiusThickness * (1 - std::sqrt(u)));
        heading = Direction(shape.arc * random_.Value());
        at = heading * r;
        break;
      }
      case ParticleShapeType::Cone: {
        const float across = random_.Range(-1.f, 1.f);
        at = {across * shape.radius, 0};
        // The same draw sets both place and tilt, so particles fan outwards: with an angle of 25,
        // the right end flies at 65 degrees and the left end at 115.
        heading = Direction(90 - shape.angle * across);
        break;
      }
      case ParticleShapeType::Edge:
        at = {random_.Range(-1.f, 1.f) * shape.radius, 0};
        heading = {0, 1};
        break;
    }
  }
  if (textureSheetAnimation.rowMode == ParticleSheetRowMode::Random)
    p.sheetRow = random_.Range(0, std::max(textureSheetAnimation.numTilesY, 1));

  if (main.simulationSpace == ParticleSimulationSpace::World && GetSceneObject()) {
    // The transform is applied once, at birth, so later movement of the object leaves these
    // particles alone. Normalizing the heading keeps the object's scale out of the speed.
    const Affine2 m = GetSceneObject()->LocalToWorld();
    p.position = m.Apply(at);
    p.velocity = Normalized(m.ApplyVector(heading)) * speed;
  } else {
    p.position = at;
    p.velocity = heading * speed;
  }
  UpdateLook(p);
  particles_.push_back(p);
}

// Works from the start values each time, so repeated calls do not compound. A start size of 2
// shrinking from 1 to 0 is 1 at half life.
void ParticleSystem::UpdateLook(Particle& p) const {
  const float t = p.NormalizedAge();
  p.color = colorOverLifetime.enabled
                ? Multiply(p.startColor, Lerp(colorOverLifetime.start, colorOverLifetime.end, t))
                : p.startColor;
  p.size = sizeOverLifetime.enabled ? p.startSize * Lerp(sizeOverLifetime.start, sizeOverLifetime.end, t)
                                    : p.startSize;
}

Vec3 ParticleSystem::WorldPosition(const Particle& p) const {
  if (main.simulationSpace == ParticleSimulationSpace::World) return p.position;
  return GetSceneObject()->LocalToWorld().Apply(p.position);
}

float ParticleSystem::WorldSize(const Particle& p) const {
  // Unlike position, size follows the object's current scale in both simulation spaces.
  return p.size * ScaleOf(GetSceneObject()->LocalToWorld());
}

// Never below 1, which keeps the fmod and the clamp in TileIndex valid. A 4 by 2 sheet has 8
// frames, or 4 when a single row plays.
int ParticleSystem::FrameCount() const {
  const auto& sheet = textureSheetAnimation;
  if (sheet.mode == ParticleSheetMode::Sprites) return std::max<int>(static_cast<int>(sheet.sprites.size()), 1);
  const int tx = std::max(sheet.numTilesX, 1), ty = std::max(sheet.numTilesY, 1);
  return sheet.animation == ParticleSheetAnimation::SingleRow ? tx : tx * ty;
}

int ParticleSystem::TileIndex(const Particle& p) const {
  const auto& sheet = textureSheetAnimation;
  if (!sheet.enabled) return 0;
  const int frames = FrameCount();
  int frame = 0;
  if (sheet.timeMode == ParticleSheetTimeMode::FPS) {
    const double f = p.age * sheet.fps + sheet.startFrame;
    // Wraps around for as long as the particle lives: 30 fps at age 0.5 is frame 15, which in 8
    // frames shows 7.
    frame = static_cast<int>(std::fmod(std::max(f, 0.0), frames));
  } else {
    const float cycles = static_cast<float>(std::max(sheet.cycleCount, 1));
    const float t = p.NormalizedAge() * cycles;
    // At the end of life the phase is held at 1; taking the fraction would give 0 and flash the
    // first frame again.
    const float phase = t >= cycles ? 1.f : t - std::floor(t);
    const float f = Lerp(sheet.frameOverTimeStart, sheet.frameOverTimeEnd, phase) * frames + sheet.startFrame;
    // Phase 1 over 8 frames gives 8, one past the end, so the clamp brings it to 7.
    frame = std::clamp(static_cast<int>(std::floor(f)), 0, frames - 1);
  }
  if (sheet.mode == ParticleSheetMode::Sprites || sheet.animation == ParticleSheetAnimation::WholeSheet) return frame;
  const int ty = std::max(sheet.numTilesY, 1);
  const int row = sheet.rowMode == ParticleSheetRowMode::Random ? p.sheetRow : std::clamp(sheet.rowIndex, 0, ty - 1);
  // Row 2 of a sheet 4 tiles wide at frame 1 is tile 9.
  return row * std::max(sheet.numTilesX, 1) + frame;
}

Rect ParticleSystem::TileRect(const Particle& p) const {
  const auto& sheet = textureSheetAnimation;
  if (!sheet.enabled || sheet.mode == ParticleSheetMode::Sprites) return {0, 0, 1, 1};
  const int tx = std::max(sheet.numTilesX, 1), ty = std::max(sheet.numTilesY, 1);
  const int index = TileIndex(p);
  const int column = index % tx, rowFromTop = index / tx;
  // Rows count from the top but the rectangle's y runs upwards, hence the flip. Tile 5 of a 4 by 2
  // sheet is column 1 in the bottom row: x 0.25, y 0, width 0.25, height 0.5.
  return {static_cast<float>(column) / tx, 1.f - static_cast<float>(rowFromTop + 1) / ty, 1.f / tx, 1.f / ty};
}

}  // namespace engine

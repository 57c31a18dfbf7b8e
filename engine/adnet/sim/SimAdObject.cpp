/*
 * Simulates one ad from load to close. Load draws the outcome and delay from the world and
 * schedules the answer; Show either makes a banner view visible or hands a full-screen ad to the
 * world, whose phases come back through OnShowPhase to the handlers. The shared State ties pending
 * load answers to this object: they hold it weakly and compare generations, so a newer Load or a
 * Destroy makes them void.
 */
#include "engine/adnet/sim/SimAdObject.h"

#include <utility>

namespace engine::adnet {

SimAdObject::SimAdObject(SimAdWorld& world, Def def)
    : world_(world), def_(std::move(def)), state_(std::make_shared<State>()) {
  if (def_.kind == AdKind::Banner || def_.kind == AdKind::Rectangle)
    view_ = world_.MakeBannerView(def_.network, def_.unit, def_.spot, def_.height);
}

SimAdObject::~SimAdObject() = default;

void SimAdObject::Load(const AdRequest& request) {
  if (!state_->valid) return;
  lastRequest_ = request;
  world_.NoteLoad(def_.network, def_.kind, def_.unit);
  const uint64_t generation = ++state_->generation;
  state_->loaded = false;
  if (view_) view_->loaded = false;
  const SimNetworkProfile& profile = world_.ProfileOf(def_.network);
  // A hung load still cancels the one before it, since the generation has already moved on and
  // `loaded` is cleared.
  if (world_.Chance(def_.network, profile.faults.loadHang)) return;
  const bool filled = world_.Chance(def_.network, profile.fillRate);
  const double delay = world_.Uniform(def_.network, profile.latencyMin, profile.latencyMax);
  std::weak_ptr<State> weak = state_;
  std::weak_ptr<SimAdWorld::BannerView> view = view_;
  world_.Schedule(def_.network, delay, state_, [weak, view, generation, filled] {
    // Two quick loads capture generations 1 and 2; when the first answer arrives the state says 2,
    // so it returns false and changes nothing.
    auto state = weak.lock();
    if (!state || state->generation != generation) return false;  // a later load replaced this one
    state->loaded = filled;
    if (auto v = view.lock()) v->loaded = filled;
    return true;
  }, [this, filled, message = profile.noFillMessage] {
    if (filled) {
      if (handlers.loaded) handlers.loaded();
    } else if (handlers.failedToLoad) {
      handlers.failedToLoad(message);
    }
  });
}

void SimAdObject::Show() {
  if (!state_->valid) return;
  // A banner may be shown before its load answers: this only marks it visible, and the answer sets
  // `loaded` separately.
  if (view_) {
    view_->visible = true;
    return;
  }
  if (!state_->loaded) return;
  state_->loaded = false;  // a full-screen ad is used up by its show
  world_.Present(def_.network, def_.kind, def_.unit, state_, {nullptr, [this](SimAdWorld::ShowPhase phase) {
    OnShowPhase(phase);
  }});
}

void SimAdObject::OnShowPhase(SimAdWorld::ShowPhase phase) {
  using Phase = SimAdWorld::ShowPhase;
  switch (phase) {
    case Phase::Opened:
      if (handlers.opened) handlers.opened();
      if (handlers.paid) handlers.paid();
      break;
    case Phase::Rewarded:
      if (handlers.rewarded) handlers.rewarded();
      break;
    case Phase::Closed:
      if (handlers.closed) handlers.closed();
      break;
    case Phase::Failed:
      if (def_.showFailureIsError) {
        if (handlers.failedToLoad) handlers.failedToLoad("show failed");
      } else if (handlers.failedToShow) {
        handlers.failedToShow("show failed");
      }
      break;
  }
}

void SimAdObject::Hide() {
  if (view_) view_->visible = false;
}

void SimAdObject::SetSpot(BannerSpot spot) {
  def_.spot = spot;
  if (view_) view_->spot = spot;
}

void SimAdObject::Destroy() {
  // A fresh, dead state: whatever the network still had in flight for this ad finds its state
  // gone and is dropped.
  state_ = std::make_shared<State>();
  state_->valid = false;
  // The flags are cleared before letting go, so another holder of the view sees it neither visible
  // nor loaded.
  if (view_) {
    view_->visible = false;
    view_->loaded = false;
  }
  view_.reset();
}

}  // namespace engine::adnet

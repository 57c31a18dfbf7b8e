/*
 * Runs each full-screen placement of network C through loading, loaded and shown, with the app
 * polling IsReady and hearing results through one listener. The first IsReady starts a load, Show
 * uses up the loaded ad, and the start of that show loads the next. State changes sit in the
 * `apply` half of scheduled answers and listener calls in the callback half, so a repeated
 * callback does not repeat a state change. The banner is separate and delegates to a SimAdObject.
 */
#include "engine/adnet/sim/SimNetworkC.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace engine::adnet {

bool SimNetworkC::IsRewardedPlacement(const std::string& placement) {
  std::string lower(placement);
  // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
  // plain char may hold for non-ASCII bytes.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower.find("video") != std::string::npos || lower.find("reward") != std::string::npos;
}

void SimNetworkC::SetMetaData(const std::string& category, const std::map<std::string, std::string>& values) {
  // Replaces the whole category; keys from an earlier call are not merged in.
  metaData_[category] = values;
}

void SimNetworkC::Initialize(const std::string& appId, Listener listener) {
  // A second call during or after initialisation is ignored along with its listener; the first one
  // stays.
  if (initialized_ || initializing_ || !IsSupported()) return;
  initializing_ = true;
  appId_ = appId;
  listener_ = std::move(listener);
  // Nothing is announced when this completes; the app finds out by asking IsInitialized.
  world_.Schedule(Network::C, world_.ProfileOf(Network::C).initLatency, alive_, [this] {
    initialized_ = true;
    initializing_ = false;
    return false;
  }, nullptr, false);
}

bool SimNetworkC::IsReady(const std::string& placement) {
  if (!initialized_ || placement.empty()) return false;
  // Only the first question about a placement inserts it and starts a load. It then gets false, as
  // the answer arrives through the queue at the earliest.
  auto [it, added] = placements_.try_emplace(placement);
  if (added) StartLoad(placement);
  return it->second.loaded;
}

void SimNetworkC::StartLoad(const std::string& id) {
  Placement& placement = placements_[id];
  placement.loaded = false;
  placement.loading = true;
  const AdKind kind = IsRewardedPlacement(id) ? AdKind::Rewarded : AdKind::Interstitial;
  world_.NoteLoad(Network::C, kind, id);
  const SimNetworkProfile& profile = world_.ProfileOf(Network::C);
  // A hung load also makes no fill or latency draw and schedules no retry.
  if (world_.Chance(Network::C, profile.faults.loadHang)) return;  // stays loading for good
  const bool filled = world_.Chance(Network::C, profile.fillRate);
  const double delay = world_.Uniform(Network::C, profile.latencyMin, profile.latencyMax);
  // By the time `ready` is called, `loaded` is already set, so IsReady agrees with the listener.
  world_.Schedule(Network::C, delay, alive_, [this, id, filled] {
    Placement& p = placements_[id];
    if (!p.loading) return false;
    p.loading = false;
    p.loaded = filled;
    if (!filled) {
      world_.Schedule(Network::C, RetrySeconds, alive_, [this, id] {
        // The state is checked again after the wait, so a placement that is loading or loaded by
        // then is left alone.
        if (!placements_[id].loading && !placements_[id].loaded) StartLoad(id);
        return false;
      }, nullptr, false);
    }
    return true;
  }, [this, id, filled, message = profile.noFillMessage] {
    if (filled) {
      if (listener_.ready) listener_.ready(id);
    } else if (listener_.error) {
      listener_.error(message);
    }
  });
}

void SimNetworkC::Show(const std::string& id) {
  auto it = placements_.find(id);
  if (!initialized_ || it == placements_.end() || !it->second.loaded) {
    // Even a refusal goes through the queue, so `finished` never fires inside Show. No load is
    // started here.
    world_.Schedule(Network::C, 0, alive_, nullptr, [this, id] {
      if (listener_.finished) listener_.finished(id, ShowResult::Failed);
    });
    return;
  }
  // Used up at once, so a second Show before this one opens is refused.
  it->second.loaded = false;
  // Each phase carries its own copy of the sink; the shared pointer lets Closed see what Rewarded
  // set, where a plain captured bool would not.
  auto rewarded = std::make_shared<bool>(false);
  const AdKind kind = IsRewardedPlacement(id) ? AdKind::Rewarded : AdKind::Interstitial;
  world_.Present(Network::C, kind, id, alive_,
                 {[this, id](SimAdWorld::ShowPhase phase) {
                    // The next ad is fetched as soon as this one starts (or fails) to show.
                    if (phase == SimAdWorld::ShowPhase::Opened || phase == SimAdWorld::ShowPhase::Failed) StartLoad(id);
                  },
                  [this, id, rewarded](SimAdWorld::ShowPhase phase) { OnShowPhase(id, phase, *rewarded); }});
}

// A video watched to its end reports Finished at Rewarded and stays quiet at Closed; one left
// early reports Skipped at Closed; a placement that is not rewarded reports Finished at Closed.
void SimNetworkC::OnShowPhase(const std::string& id, SimAdWorld::ShowPhase phase, bool& rewarded) {
  using Phase = SimAdWorld::ShowPhase;
  switch (phase) {
    case Phase::Opened:
      if (listener_.started) listener_.started(id);
      break;
    case Phase::Rewarded:
      rewarded = true;
      if (listener_.finished) listener_.finished(id, ShowResult::Finished);
      break;
    case Phase::Closed:
      if (rewarded) break;  // the finish was the reward
      if (listener_.finished)
        listener_.finished(id, IsRewardedPlacement(id) ? ShowResult::Skipped : ShowResult::Finished);
      break;
    case Phase::Failed:
      if (listener_.finished) listener_.finished(id, ShowResult::Failed);
      break;
  }
}

void SimNetworkC::LoadBanner(const std::string& placement, Callback<> loaded, Callback<const std::string&> failed) {
  if (!banner_ || !banner_->IsValid())
    banner_ = std::make_unique<SimAdObject>(
        world_, SimAdObject::Def{Network::C, AdKind::Banner, placement, BannerSpot{bannerAnchor_, 0, 0}, 50});
  // The handlers are replaced before Load, so this load's answer goes to the new callbacks.
  banner_->handlers.loaded = std::move(loaded);
  banner_->handlers.failedToLoad = std::move(failed);
  banner_->Load({});
}

void SimNetworkC::SetBannerPosition(BannerAnchor anchor) {
  // Remembered even without a banner, so one created later starts at this anchor.
  bannerAnchor_ = anchor;
  if (banner_) banner_->SetSpot({anchor, 0, 0});
}

void SimNetworkC::ShowBanner() {
  if (banner_) banner_->Show();
}

void SimNetworkC::HideBanner() {
  if (banner_) banner_->Hide();
}

}  // namespace engine::adnet

/*
 * Runs the simulated networks' shared timeline: answers wait in one queue sorted by due time, and
 * OnDeliver hands out those that have come due. Present puts at most one full-screen ad on screen,
 * and EndShow takes it off whether a timer, the player or WatchToEndNow ended it. Both report
 * phases through Tell, which queues them like other answers, so no sink runs inside the call that
 * caused it. Chance and Uniform draw from per-network sources, so the order and number of draws
 * must stay stable for a seed to replay the same run.
 */
#include "engine/adnet/sim/SimAdWorld.h"

#include <algorithm>
#include <exception>
#include <thread>
#include <utility>

#include "engine/adnet/MainThreadQueue.h"
#include "engine/base/Log.h"
#include "engine/runtime/Engine.h"

namespace engine::adnet {
namespace {

// The unsigned sums wrap by definition, and `network + 1` gives network 0 a multiple of the
// constant too, so each network starts from a different seed.
uint64_t NetworkSeed(uint64_t engineSeed, int network) {
  return engineSeed ^ (0xad5eed0000000000ULL + 0x9e3779b97f4a7c15ULL * static_cast<uint64_t>(network + 1));
}

}  // namespace

SimAdWorld::SimAdWorld(Engine& engine) : engine_(engine) {
  // The queue that carries callbacks from other threads is made first, so it always delivers
  // before this world in a frame: a callback posted during this world's delivery runs in the
  // next frame's, whatever order the services were first asked for in.
  engine_.Get<MainThreadQueue>();
  for (int i = 0; i < kNetworkCount; ++i) random_[i].Seed(NetworkSeed(engine_.Config().seed, i));
}

SimAdWorld::~SimAdWorld() = default;

// Answers already queued keep their due times, but their callback faults are looked up in the new
// profile when they are delivered.
void SimAdWorld::SetProfile(SimProfile profile) { profile_ = std::move(profile); }

bool SimAdWorld::LoadProfile(std::string_view name) {
  std::string error;
  std::optional<SimProfile> loaded = SimProfile::Load(engine_.GetResources(), name, error);
  if (!loaded) {
    Log::Warning("SimAdWorld: ad simulation profile \"" + std::string(name) + "\": " + error + "; keeping \"" +
                 profile_.name + "\"");
    return false;
  }
  profile_ = std::move(*loaded);
  Log::Info("SimAdWorld: ad simulation profile \"" + profile_.name + "\"");
  return true;
}

const SimNetworkProfile& SimAdWorld::ProfileOf(Network network) const {
  switch (network) {
    case Network::A: return profile_.a;
    case Network::B: return profile_.b;
    case Network::C: return profile_.c;
  }
  return profile_.a;
}

bool SimAdWorld::Chance(Network network, double p) {
  // Certain outcomes draw nothing, so a fault-free profile keeps every other draw where it was.
  if (p <= 0) return false;
  if (p >= 1) return true;
  return RandomOf(network).Value() < p;
}

double SimAdWorld::Uniform(Network network, double lo, double hi) {
  // An empty range costs no draw, so a fixed latency leaves the network's later draws where they
  // were.
  if (hi <= lo) return lo;
  return lo + (hi - lo) * static_cast<double>(RandomOf(network).Value());
}

double SimAdWorld::Now() const { return engine_.GetClock().Time(); }

void SimAdWorld::Schedule(Network network, double delay, std::weak_ptr<void> alive, std::function<bool()> apply,
                          Callback<> callback, bool faulty) {
  // A negative delay counts as zero, and even a zero delay goes through the queue rather than
  // running here.
  Pending p{Now() + std::max(0.0, delay), nextOrder_++, network, std::move(alive), std::move(apply), std::move(callback),
            faulty};
  // The rising `order` breaks ties, so an answer for 2.0 goes behind those already waiting for 2.0
  // and ahead of one for 2.5.
  auto at = std::upper_bound(pending_.begin(), pending_.end(), p, [](const Pending& a, const Pending& b) {
    return a.at < b.at || (a.at == b.at && a.order < b.order);
  });
  pending_.insert(at, std::move(p));
}

void SimAdWorld::OnDeliver() {
  // The margin absorbs rounding in the summed due times: 0.1 + 0.2 gives 0.30000000000000004,
  // which still counts as due when the clock reads 0.3.
  const double now = Now() + 1e-9;
  auto end = std::find_if(pending_.begin(), pending_.end(), [&](const Pending& p) { return p.at > now; });
  if (end == pending_.begin()) return;
  // What is scheduled while these are delivered waits for a later frame.
  std::vector<Pending> due(std::make_move_iterator(pending_.begin()), std::make_move_iterator(end));
  // The due entries leave the queue before the first one runs, because a callback may call
  // Schedule, and its insert would invalidate iterators into `pending_`.
  pending_.erase(pending_.begin(), end);
  for (Pending& p : due) Deliver(p);
}

void SimAdWorld::Deliver(Pending& p) {
  if (p.alive.expired()) return;
  try {
    // The state change comes first and happens once, so a doubled callback repeats only the app's
    // side; false from `apply` keeps the answer from the app.
    if (p.apply && !p.apply()) return;
    if (!p.callback) return;
    const SimFaults& faults = ProfileOf(p.network).faults;
    // Answers that are not `faulty` make no draw here, nor do those without a callback, which have
    // returned above.
    const int times = p.faulty && Chance(p.network, faults.doubleCallback) ? 2 : 1;
    const bool otherThread = p.faulty && Chance(p.network, faults.otherThread);
    for (int i = 0; i < times; ++i) {
      if (p.alive.expired()) return;  // the first call may have destroyed the ad
      if (otherThread) {
        // The thread gets its own copy of the callback, and the join holds the main thread until
        // it returns, so the two never run side by side.
        std::thread worker(p.callback);
        worker.join();
      } else {
        p.callback();
      }
    }
  } catch (const std::exception& e) {
    Log::Error(std::string("SimAdWorld: a network callback threw: ") + e.what());
  }
}

void SimAdWorld::NoteLoad(Network network, AdKind kind, const std::string& unit) {
  loads_.push_back({network, kind, unit, Now()});
}

void SimAdWorld::Present(Network network, AdKind kind, const std::string& unit, std::weak_ptr<void> alive,
                         ShowSinks sinks) {
  const SimNetworkProfile& profile = ProfileOf(network);
  // An ad already on screen refuses the show before the fault is drawn. Id 0 marks the failed
  // record, as real ids start at 1.
  if (showing_ || Chance(network, profile.faults.showFails)) {
    shows_.push_back({0, network, kind, Now(), false});
    Tell(network, alive, sinks, ShowPhase::Failed, 0);
    return;
  }
  Presentation shown;
  shown.id = nextShowId_++;
  shows_.push_back({shown.id, network, kind, Now(), false});
  shown.network = network;
  shown.kind = kind;
  shown.unit = unit;
  shown.startTime = Now();
  const bool video = kind == AdKind::Rewarded;
  shown.duration = video ? profile.videoSeconds : profile.interstitialSeconds;
  // The cap keeps the button from coming later than the unattended end: with a delay of 5 and a
  // duration of 3 it is up at 3.
  shown.closeButtonAfter = video ? profile.videoSeconds : std::min(profile.closeButtonAfter, shown.duration);
  // The outcomes are settled now and kept with the presentation, so a profile changed during the
  // show does not alter them. Interstitials draw none of the three.
  shown.watchToEnd = !video || Chance(network, profile.watchToEnd);
  shown.rewardWithoutClose = video && Chance(network, profile.faults.rewardWithoutClose);
  shown.closeWithoutReward = video && Chance(network, profile.faults.closeWithoutReward);
  showing_ = shown;
  showingSinks_ = sinks;
  showingAlive_ = alive;
  Tell(network, alive, sinks, ShowPhase::Opened, 0);
  // Attendance is read once per show: an attended one gets no timer, and one begun unattended
  // keeps its timer even if SetAttended(true) follows.
  if (attended_) return;
  double end = shown.duration;
  // A 30-second video that is given up ends between 1 and 30 seconds; one of half a second has an
  // empty range and ends at 0.5.
  if (video && !shown.watchToEnd) end = Uniform(network, std::min(1.0, shown.duration), shown.duration);
  const uint64_t id = shown.id;
  const bool paid = video && shown.watchToEnd;
  // The id makes a late timer harmless: if this ad was ended earlier and another is showing,
  // EndShow finds a different id and does nothing.
  Schedule(network, end, token_, [this, id, paid] {
    EndShow(id, paid);
    return false;
  }, nullptr, false);
}

void SimAdWorld::PlayerClose() {
  if (!showing_) return;
  const double shownFor = Now() - showing_->startTime;
  if (showing_->kind == AdKind::Rewarded) {
    // A 30-second video closed at 12 ends unpaid; at 30 or later it pays. Unlike an interstitial,
    // a video can be closed at any moment.
    EndShow(showing_->id, shownFor + 1e-9 >= showing_->duration);
    return;
  }
  if (shownFor + 1e-9 >= showing_->closeButtonAfter) EndShow(showing_->id, false);
}

bool SimAdWorld::WatchToEndNow() {
  if (!showing_) return false;
  EndShow(showing_->id, showing_->kind == AdKind::Rewarded);
  return true;
}

void SimAdWorld::EndShow(uint64_t id, bool paid) {
  if (!showing_ || showing_->id != id) return;
  const Presentation shown = *showing_;
  const ShowSinks sinks = std::move(showingSinks_);
  const std::weak_ptr<void> alive = showingAlive_;
  // The screen is free from here on, so another ad may be presented before the app hears Closed
  // for this one.
  showing_.reset();
  showingSinks_ = {};
  // The record is marked paid only when the reward is really queued, so an ad that has been
  // destroyed leaves it unpaid.
  if (paid && !shown.closeWithoutReward && !alive.expired()) {
    // The search runs backwards because only refused shows, with id 0, can have been recorded
    // since this one began.
    for (auto it = shows_.rbegin(); it != shows_.rend(); ++it)
      if (it->id == id) {
        it->paid = true;
        break;
      }
    Tell(shown.network, alive, sinks, ShowPhase::Rewarded, 0);
  }
  // Queued after Rewarded for the same time, Closed is delivered second thanks to the tie order.
  if (!(paid && shown.rewardWithoutClose)) Tell(shown.network, alive, sinks, ShowPhase::Closed, 0);
}

void SimAdWorld::Tell(Network network, std::weak_ptr<void> alive, const ShowSinks& sinks, ShowPhase phase,
                      double delay) {
  // The network's sink goes in as `apply` and the app's as the callback, each copied, so the
  // caller's sinks need not outlive this call.
  Schedule(network, delay, std::move(alive), [own = sinks.network, phase] {
    if (own) own(phase);
    return true;
  }, [app = sinks.app, phase] {
    if (app) app(phase);
  });
}

int SimAdWorld::ScreenWidthPoints() const {
  const auto& screen = engine_.Screen();
  // 1080 pixels at 480 dpi give 360 points; without a positive dpi a pixel counts as a point. The
  // fraction is dropped.
  return static_cast<int>(screen.width * 160.0f / (screen.dpi > 0 ? screen.dpi : 160.0f));
}

int SimAdWorld::ScreenHeightPoints() const {
  const auto& screen = engine_.Screen();
  return static_cast<int>(screen.height * 160.0f / (screen.dpi > 0 ? screen.dpi : 160.0f));
}

std::shared_ptr<SimAdWorld::BannerView> SimAdWorld::MakeBannerView(Network network, const std::string& unit,
                                                                   BannerSpot spot, int height) {
  auto view = std::make_shared<BannerView>();
  view->network = network;
  view->unit = unit;
  view->spot = spot;
  view->height = height;
  // The world holds banners weakly and the caller owns them, so entries of destroyed ones are
  // swept out whenever a new one is made.
  std::erase_if(banners_, [](const auto& w) { return w.expired(); });
  banners_.push_back(view);
  return view;
}

std::vector<SimAdWorld::BannerView> SimAdWorld::VisibleBanners() const {
  std::vector<BannerView> out;
  for (const auto& weak : banners_)
    if (auto view = weak.lock(); view && view->visible && view->loaded) out.push_back(*view);
  return out;
}

}  // namespace engine::adnet

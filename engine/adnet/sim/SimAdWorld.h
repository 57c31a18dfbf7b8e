#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/adnet/AdNetTypes.h"
#include "engine/adnet/sim/SimProfile.h"
#include "engine/base/Random.h"
#include "engine/runtime/EngineService.h"

namespace engine {
class Engine;
}

namespace engine::adnet {

enum class Network { A = 0, B = 1, C = 2 };
constexpr int kNetworkCount = 3;
constexpr const char* NetworkName(Network n) { return n == Network::A ? "A" : n == Network::B ? "B" : "C"; }

// The world the three simulated networks share: their profiles and random sources, the clock
// on which their answers arrive, the full-screen ad being shown and the banners on screen.
//
// Answers are delivered in the frame's delivery phase of the first frame whose clock has
// reached their time, in time order (ties in the order they were scheduled). Each answer first
// updates the network's own state on the main thread, then calls the app's callback; the
// profile's faults decide per answer whether that callback runs twice or on another thread
// (a thread started for it and joined, so a run stays repeatable). Each network draws from a
// random source of its own, seeded from the engine's seed, so the simulation never moves the
// game's own draws and one network's traffic never changes another's luck.
//
// A full-screen ad is on screen from its show until its close. Unattended (headless runs,
// tests) the profile's viewer closes it: an interstitial after interstitialSeconds, a rewarded
// video at the end of its countdown when watched to the end, else at a random earlier time.
// Attended (the desktop window) the player closes it with PlayerClose, and a video pays only
// when its countdown has run out.
//
// Reached as engine.Get<SimAdWorld>().
class SimAdWorld : public EngineService {
 public:
  enum class ShowPhase { Opened, Rewarded, Closed, Failed };
  // `network` is the network's own bookkeeping (main thread, always); `app` is the callback
  // side (subject to faults).
  struct ShowSinks {
    std::function<void(ShowPhase)> network;
    std::function<void(ShowPhase)> app;
  };

  struct Presentation {
    uint64_t id = 0;
    Network network = Network::A;
    AdKind kind = AdKind::Interstitial;
    std::string unit;
    double startTime = 0;
    double duration = 0;          // the video's countdown, or the interstitial's unattended time
    double closeButtonAfter = 0;  // interstitials
    bool watchToEnd = true;       // the unattended viewer's choice
    bool rewardWithoutClose = false;
    bool closeWithoutReward = false;
  };

  // A banner view of one of the networks; the overlay draws the visible ones.
  struct BannerView {
    Network network = Network::A;
    std::string unit;
    BannerSpot spot;
    int height = 50;  // points
    bool loaded = false;
    bool visible = false;
  };

  struct LoadRecord {
    Network network;
    AdKind kind;
    std::string unit;
    double time;
  };

  // Every show a network was asked for, failed or not, and whether it paid (its reward was
  // sent to the app; for a video only).
  struct ShowRecord {
    uint64_t id = 0;  // the presentation; 0 when the show failed at once
    Network network = Network::A;
    AdKind kind = AdKind::Interstitial;
    double time = 0;
    bool paid = false;
  };

  explicit SimAdWorld(Engine& engine);
  ~SimAdWorld() override;

  void SetProfile(SimProfile profile);
  // The resource "AdSim/<name>"; false (keeping the profile in use, with a log line) when it
  // cannot be loaded.
  bool LoadProfile(std::string_view name);
  const SimProfile& Profile() const { return profile_; }
  const SimNetworkProfile& ProfileOf(Network network) const;

  // Draws of the network's own random source.
  bool Chance(Network network, double p);
  double Uniform(Network network, double lo, double hi);

  // `apply` runs on the main thread `delay` seconds from now and says whether the app hears of
  // it; `callback` is then called, subject to the network's faults when `faulty`. Nothing runs
  // once `alive` has expired.
  void Schedule(Network network, double delay, std::weak_ptr<void> alive, std::function<bool()> apply,
                Callback<> callback, bool faulty = true);

  // Every load a network was asked for, in order (the inspector and the tests count them).
  void NoteLoad(Network network, AdKind kind, const std::string& unit);
  const std::vector<LoadRecord>& Loads() const { return loads_; }
  const std::vector<ShowRecord>& Shows() const { return shows_; }

  // Starts showing a full-screen ad; its phases reach `sink` through Schedule. A show while
  // another ad is on screen, or one the profile makes fail, hears only Failed.
  void Present(Network network, AdKind kind, const std::string& unit, std::weak_ptr<void> alive, ShowSinks sinks);
  const std::optional<Presentation>& Showing() const { return showing_; }
  // The player closes the ad on screen (an interstitial once its close button is up).
  void PlayerClose();
  // The ad on screen is watched to its end now: a video pays (unless the profile's fault keeps
  // the reward back) and closes, an interstitial closes. False when no ad is on screen.
  bool WatchToEndNow();
  void SetAttended(bool attended) { attended_ = attended; }
  bool Attended() const { return attended_; }

  std::shared_ptr<BannerView> MakeBannerView(Network network, const std::string& unit, BannerSpot spot, int height);
  // The banners on screen now.
  std::vector<BannerView> VisibleBanners() const;

  double Now() const;
  // Screen sizes in the networks' points (a point is 1/160 inch).
  int ScreenWidthPoints() const;
  int ScreenHeightPoints() const;
  void OnDeliver() override;
  bool Busy() const override { return !pending_.empty() || showing_.has_value(); }

 private:
  struct Pending {
    double at;
    uint64_t order;
    Network network;
    std::weak_ptr<void> alive;
    std::function<bool()> apply;
    Callback<> callback;
    bool faulty;
  };

  void Deliver(Pending& p);
  void Tell(Network network, std::weak_ptr<void> alive, const ShowSinks& sinks, ShowPhase phase, double delay);
  void EndShow(uint64_t id, bool rewarded);
  Random& RandomOf(Network network) { return random_[static_cast<int>(network)]; }

  Engine& engine_;
  // Never expires while the world lives: the owner of its own timers (the end of a show must
  // come even when the ad that was shown is gone).
  std::shared_ptr<int> token_ = std::make_shared<int>(0);
  SimProfile profile_;
  std::array<Random, kNetworkCount> random_;
  std::vector<Pending> pending_;  // kept sorted by (at, order)
  uint64_t nextOrder_ = 0;
  uint64_t nextShowId_ = 1;
  std::optional<Presentation> showing_;
  std::weak_ptr<void> showingAlive_;
  ShowSinks showingSinks_;
  bool attended_ = false;
  std::vector<LoadRecord> loads_;
  std::vector<ShowRecord> shows_;
  std::vector<std::weak_ptr<BannerView>> banners_;
};

}  // namespace engine::adnet

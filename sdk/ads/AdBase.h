#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/adnet/MainThreadQueue.h"
#include "engine/base/Callback.h"
#include "engine/runtime/Engine.h"
#include "sdk/ads/AdBannerPosition.h"
#include "sdk/ads/AdCallbackGate.h"
#include "sdk/util/AdEvent.h"
#include "sdk/util/AdUnit.h"

namespace engine {
class SceneObject;
}

namespace KV {

// One ad network behind the scheduler's common interface: it reads its priorities and unit
// ids from the ad configuration under its network name (ToString), asks its network for
// banners, interstitials, rewarded videos and rectangles, keeps the loaded state and the
// consecutive load failures per kind, and reports what happens as AdEvent values to the
// scheduler, which broadcasts each on "MESSAGE_ADSDK_EVENT" as (AdUnit*, AdEvent).
//
// Network callbacks reach an adapter through OnMain: whatever thread the network calls on,
// the handler runs on the main thread in a later frame's delivery phase, in the order the
// network called, and never once the adapter is gone. Each adapter also checks every callback
// against what it asked its network for (AdCallbackGate), so one delivered twice or after its
// ad was replaced changes nothing.
class AdBase : public AdUnit {
 public:
  using AdEvent = KV::AdEvent;
  using EventCallback = engine::Callback<AdBase*, AdEvent>;
  static constexpr const char* TAG = "[KV.AdBase]";
  // A load its network has not answered after this long counts as failed ("load timed out"),
  // so a network that never calls back goes through the retry rules instead of holding its kind
  // for the rest of the run.
  static constexpr double LoadTimeoutSeconds = 30;

  AdBase();
  ~AdBase() override;
  AdBase(const AdBase&) = delete;
  AdBase& operator=(const AdBase&) = delete;

  // The virtual operations, in their slot order.
  std::string ToString() const override { return "adbase"; }
  virtual void ChangeParent(engine::SceneObject* go) { goParent = go; }
  // Takes the retry rules, priorities and ids from the configuration, then OnInit.
  virtual void Init(engine::SceneObject* go, EventCallback callback);
  virtual void OnInit() {}
  virtual void RequestBanner() {}
  virtual void RequestRectangle() {}
  virtual void RequestInterstitial() {}
  virtual void RequestVideo() {}
  virtual void AddTestDevice(const std::string& /*deviceId*/) {}
  virtual void ShowBanner() {}
  virtual void HideBanner() {}
  virtual void ShowInterstitial() {}
  virtual void ShowRewardedVideo() {}
  virtual bool IsBannerLoaded() { return false; }
  virtual bool IsInterstitalLoaded() { return false; }
  virtual bool IsVideoLoaded() { return false; }
  virtual void OnPause(bool /*isPaused*/) {}
  virtual void SetMute() {}
  virtual void SetBannerPosition(AdBannerPosition position) { bannerPosition = position; }
  virtual bool IsRectangleLoaded() { return false; }
  virtual void ShowRectangle(int /*x*/, int /*y*/) {}
  virtual void HideRectangle() {}
  virtual bool IsSupportReqOneByOne() { return false; }
  virtual bool IsMediationClass() { return false; }

  // Each requests only when its kind is switched on and this adapter's priority for it is above
  // 0, and reports the request event first.
  void StartReqBanner();
  void StartReqInterstitial();
  void StartReqRewardedVideo();
  void SafeCallback(AdEvent adEvent);
  void DebugLog(std::string_view text) const;
  // Each logs, clears the kind's loaded flag where it has one, reports the failure and only
  // then adds 1 to the kind's retry counter (the scheduler reacts a frame later and sees it).
  void OnBannerLoadFailed(const std::string& error);
  void OnIntiLoadFailed(const std::string& error);
  void OnRewardVideoFailed(const std::string& error);
  int32_t GetRetryInterval() const { return retryInterval; }
  bool CanRetryReq(int32_t reqTimes) const { return reqTimes < retryTimes; }
  bool CanRetryBannerReq() const { return CanRetryReq(bannerRetry); }
  bool CanRetryIntiReq() const { return CanRetryReq(interstitialRetry); }
  bool CanRetryVideoReq() const { return CanRetryReq(rewardVideoRetry); }

  // The ad kinds as the ad inspector groups events: banner, interstitial, rewarded video,
  // rectangle, and the network's own (mediation).
  enum class EventKind { Banner, Interstitial, Video, Rectangle, Network };
  static constexpr int kEventKinds = 5;
  static EventKind KindOf(AdEvent event);
  struct LastEventRecord {
    bool any = false;
    AdEvent event = AdEvent::banner_request;
    double time = 0;  // engine time of the report
  };
  // The last event reported of each kind (the ad inspector).
  const LastEventRecord& LastEventOf(EventKind kind) const { return lastEvents_[static_cast<int>(kind)]; }

  EventCallback eventCallback;
  AdBannerPosition bannerPosition = AdBannerPosition::Bottom;
  int32_t priorityBanner = 0;
  int32_t priorityInterstitial = 0;
  int32_t priorityVideo = 0;
  int32_t priorityRectangle = 0;
  engine::SceneObject* goParent = nullptr;
  std::string appKey;
  std::string idBanner;
  std::string idInterstitail;
  std::string idVideo;
  std::string idRectangle;
  bool bannerLoaded = false;
  bool rectangleLoaded = false;
  bool interstitialLoaded = false;
  int32_t bannerPosX = 0;
  int32_t bannerPosY = 0;
  int32_t retryInterval = 10;
  int32_t retryTimes = 5;
  int32_t bannerRetry = 0;
  int32_t interstitialRetry = 0;
  int32_t rewardVideoRetry = 0;
  int32_t rectangleRetry = 0;
  int32_t bannerStamp = 0;
  int32_t interstitialStamp = 0;
  int32_t rewardedVideoStamp = 0;
  int32_t retangleStamp = 0;
  int32_t bannerSize = 50;
  bool debugLog = true;

 protected:
  // A network callback that runs `handler` on the main thread of this adapter's engine (see
  // the class comment). Arguments are copied across.
  template <class... A>
  engine::Callback<A...> OnMain(std::function<void(std::decay_t<A>...)> handler);
  // The engine the adapter was made in.
  engine::Engine& Engine() const { return *engine_; }
  double EngineTime() const;
  // The user counts as a child (the host's age decision, through the scheduler).
  static bool IsChildUser();
  // Starts the load timeout of the load `gate` has just begun; `onFailed` runs with "load timed
  // out" when it has not been answered in time.
  void WatchLoad(const std::shared_ptr<AdCallbackGate>& gate, engine::Callback<const std::string&> onFailed);
  // `callback` after `seconds` on the scheduler (its DelayCallback), unless the adapter is gone.
  void Delay(double seconds, engine::Callback<> callback);

 private:
  void ReadPriorities();
  void ReadIds();

  engine::Engine* engine_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  LastEventRecord lastEvents_[kEventKinds];
};

template <class... A>
engine::Callback<A...> AdBase::OnMain(std::function<void(std::decay_t<A>...)> handler) {
  engine::adnet::MainThreadQueue* queue = &engine_->Get<engine::adnet::MainThreadQueue>();
  std::weak_ptr<int> alive = alive_;
  return [queue, alive, handler = std::move(handler)](A... args) {
    queue->Post([alive, handler, copied = std::make_tuple(std::decay_t<A>(args)...)] {
      if (!alive.expired()) std::apply(handler, copied);
    });
  };
}

}  // namespace KV

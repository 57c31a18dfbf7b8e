#pragma once
#include <map>
#include <string>

#include "engine/adnet/AdNetTypes.h"

namespace engine::adnet {

// Network C: placement-style. After Initialize the SDK loads every full-screen placement on
// its own (the app only asks whether one is ready) and loads it again after each show; banners
// are loaded on request. Results of shows arrive through the listener.
class NetworkC {
 public:
  enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };

  struct Listener {
    Callback<const std::string&> ready;                    // a placement has an ad
    Callback<const std::string&> error;                    // the network's message
    Callback<const std::string&> started;                  // a placement began to show
    Callback<const std::string&, ShowResult> finished;     // a show ended
  };

  virtual ~NetworkC() = default;
  virtual bool IsSupported() const = 0;
  virtual bool IsInitialized() const = 0;
  // Consent and similar records, by category ("gdpr").
  virtual void SetMetaData(const std::string& category, const std::map<std::string, std::string>& values) = 0;
  virtual void Initialize(const std::string& appId, Listener listener) = 0;

  virtual bool IsReady(const std::string& placement) = 0;
  virtual void Show(const std::string& placement) = 0;

  virtual void LoadBanner(const std::string& placement, Callback<> loaded, Callback<const std::string&> failed) = 0;
  virtual void SetBannerPosition(BannerAnchor anchor) = 0;
  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
  virtual bool IsBannerLoaded() const = 0;
};

}  // namespace engine::adnet

#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace KV {

// The base of an analytics back-end: turns the manager's small set of calls into one service's
// calls. Every operation does nothing here; a back-end overrides those its service has. All
// parameters are texts except the event value, the amount and the price; `level02` may be absent.
class AnalyticsAbstract {
 public:
  enum class Mode : int32_t { Undefine = 0, Facebook = 1, GA = 2, Firebase = 3, Umeng = 4 };
  // Walked in key order.
  using Values = std::map<std::string, std::string>;

  virtual ~AnalyticsAbstract() = default;

  // Set by the back-end's own Init; what it guards is the back-end's business.
  bool isReady = false;

  virtual void Init() {}
  virtual void StartLevel(const std::string& /*level01*/, const std::optional<std::string>& /*level02*/) {}
  virtual void FinishLevel(const std::string& /*level01*/, const std::optional<std::string>& /*level02*/,
                           const std::string& /*score*/) {}
  virtual void FinishLevel(const std::string& /*level01*/, const std::optional<std::string>& /*level02*/) {}
  virtual void FailLevel(const std::string& /*level01*/, const std::optional<std::string>& /*level02*/) {}
  virtual void OnEvent(const std::string& /*eventName*/) {}
  virtual void OnEvent(const std::string& /*eventName*/, float /*value*/) {}
  virtual void OnEvent(const std::string& /*eventName*/, const Values& /*values*/) {}
  virtual void OnResume() {}
  virtual void OnPause() {}
  virtual void OnAdEvent(const std::string& /*adForm*/, const std::string& /*adAction*/, const std::string& /*adType*/) {}
  virtual void OnRecommendEvent(const std::string& /*eventName*/, const std::string& /*value*/) {}
  virtual void OnBusinessEvent(const std::string& /*itemId*/, const std::string& /*currency*/, int /*amount*/,
                               float /*price*/, const std::string& /*receipt*/) {}
  virtual void SetCustomDimension01(const std::string& /*s*/) {}
  virtual void SetCustomDimension02(const std::string& /*s*/) {}
  virtual void SetCustomDimension03(const std::string& /*s*/) {}
  virtual Mode GetMode() const { return Mode::Undefine; }
};

}  // namespace KV

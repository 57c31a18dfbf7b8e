#pragma once
#include <map>
#include <optional>
#include <string>

namespace KV {

// The base of an analytics back-end: turns the manager's calls into one service's calls. Every
// operation does nothing here; a back-end overrides those its service has.
class AnalyticsAbstract {
 public:
  enum class Mode : int32_t { Undefine = 0, Facebook = 1, GA = 2, Firebase = 3, Umeng = 4 };
  using Values = std::map<std::string, std::string>;

  virtual ~AnalyticsAbstract() = default;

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
  virtual Mode GetMode() const { return Mode::Undefine; }
};

}  // namespace KV

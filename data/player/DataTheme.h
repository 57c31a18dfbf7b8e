#pragma once
#include <vector>

#include "sdk/util/Singleton.h"

namespace tess {

// The states of the 30 board themes: 0 locked, 1 unlocked, 2 the current one.
class DataTheme : public KV::Singleton<DataTheme> {
 public:
  static constexpr int THEMECOUNT = 30;
  static constexpr int LOCKED = 0;
  static constexpr int UNLOCKED = 1;
  static constexpr int CURRENT = 2;

  void InitData();
  static std::vector<int> InitialThemes();

  // LOCKED for an index outside the list.
  int GetDataThemeState(int index) const;
  const std::vector<int>& GetDataThemes() const { return dataThemes; }
  void SetDataTheme(int index, int state);
  int GetCurrentThemeId() const;

  std::vector<int> dataThemes;

 protected:
  void Awake() override { InitData(); }

 private:
  static bool IsThemeList(const std::vector<int>& list);
  void Store();
};

}  // namespace tess

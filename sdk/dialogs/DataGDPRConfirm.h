#pragma once
#include "sdk/dialogs/GDPRConfirm.h"
#include "sdk/prefs/KVPrefsKeys.h"
#include "sdk/util/Singleton.h"

namespace KV {

// Holds the consent record. It is read once, when the component is made, and stored again at
// once (a missing or unreadable record becomes a new one on disk); every change is stored.
class DataGDPRConfirm : public Singleton<DataGDPRConfirm> {
 public:
  static constexpr const char* GDPRConfirmName = KVPrefsKeys::GDPRConfirm;

  GDPRConfirm gdprConfirm;

  bool GetGDPRFirstShow() const { return gdprConfirm.firstShow; }
  void SetGDPRFirstShow(bool first);
  bool GetGDPRAgreeState() const { return gdprConfirm.agree; }
  void SetGDPRAgreeState(bool agree);

 protected:
  void Awake() override;

 private:
  void Store();
};

}  // namespace KV

#include "sdk/dialogs/DataGDPRConfirm.h"

#include "sdk/prefs/KVPlayerPrefs.h"

namespace KV {

void DataGDPRConfirm::Awake() {
  // An unreadable record has already been logged by the loader; the player then answers again.
  gdprConfirm = KVPlayerPrefs::Load<GDPRConfirm>(GDPRConfirmName).value_or(GDPRConfirm{});
  Store();
}

void DataGDPRConfirm::SetGDPRFirstShow(bool first) {
  gdprConfirm.firstShow = first;
  Store();
}

void DataGDPRConfirm::SetGDPRAgreeState(bool agree) {
  gdprConfirm.agree = agree;
  Store();
}

void DataGDPRConfirm::Store() { KVPlayerPrefs::Save(GDPRConfirmName, gdprConfirm); }

}  // namespace KV

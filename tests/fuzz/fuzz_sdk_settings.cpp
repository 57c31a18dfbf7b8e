// The SDK settings record (KVSdk/Settings, shipped with the app and editable by whoever packs
// it): read, or refused with a reason.
#include "sdk/util/KVSdkSettings.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  KV::KVSdkSettings settings;
  std::string error;
  const bool read = KV::KVSdkSettings::Parse(std::string(fuzz::Text(data, size)), settings, error);
  fuzz::Require(read == error.empty(), "a refused record says why, a read one does not");
  return 0;
}

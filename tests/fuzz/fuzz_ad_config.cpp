// The ad configuration document (the shipped text form or the remote JSON form), read as the
// SDK reads it: every entry through AdConfig's and the adapters' parsers, as the operators'
// check does. Whatever an operator or a server sends, reading ends with lines, never a crash.
#include "sdk/ads/AdConfigCheck.h"
#include "sdk/ads/RemoteConfigDocument.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  const std::string_view text = fuzz::Text(data, size);
  const KV::AdConfigCheck::Result result = KV::AdConfigCheck::Run(text);
  fuzz::Require(!result.lines.empty() || !result.warnings.empty(), "the check always says something");
  KV::RemoteConfigDocument::FromJson(text);
  return 0;
}

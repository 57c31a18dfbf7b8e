// The cross-promotion campaign document from the asset server, and each icon and picture entry
// in it, read as the promotion reads them; a store link is checked as before it is opened.
#include "sdk/promo/JsonSelfAd.h"
#include "sdk/promo/KVSelfAdUtils.h"
#include "sdk/promo/SelfAd.h"
#include "tests/fuzz/FuzzInput.h"

namespace {

void Entry(const std::string& text) {
  const KV::SelfAdEntry entry = KV::SelfAdEntry::Parse(text);
  if (!entry.error.empty()) return;
  // A file name the reader accepts never leaves the picture folder.
  fuzz::Require(entry.fileName.find('/') == std::string::npos && entry.fileName.find('\\') == std::string::npos,
                "an accepted file name has no folder in it");
  fuzz::Require(entry.fileName.find("..") == std::string::npos, "an accepted file name does not climb");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  std::string why;
  const std::optional<KV::JsonSelfAd> document = KV::JsonSelfAd::FromJson(fuzz::Text(data, size), why);
  fuzz::Require(document.has_value() == why.empty(), "a refused document says why, a read one does not");
  if (!document) return 0;
  fuzz::Require(document->icon.size() <= KV::JsonSelfAd::kMaxIcons, "at most kMaxIcons icons are read");
  for (const std::string& icon : document->icon) Entry(icon);
  for (const KV::JsonSelfAdJsonApp& app : document->app) {
    KV::KVSelfAdUtils::OpenableStoreUrl(app.url);
    for (const std::string& picture : app.portrait_pic) Entry(picture);
  }
  return 0;
}

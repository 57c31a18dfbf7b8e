#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace KV {

// The operators' check of an ad configuration document (the text form of "Text/default" or the
// JSON form of the remote settings): every entry as AdConfig and the adapters read it, with typed
// values and the defaults they take, and a warning for everything no part of the SDK reads or
// that does not mean what it seems to (see docs/ads-config.md, "Checking a document").
class AdConfigCheck {
 public:
  struct Result {
    std::vector<std::string> lines;     // the document as it is read
    std::vector<std::string> warnings;  // one problem each
  };

  static Result Run(std::string_view document);
};

}  // namespace KV

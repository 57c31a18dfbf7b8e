#pragma once

namespace KV {

// The stored consent answer (key "GDPRConfirm", engine JSON form). A new record means the
// dialog has not been shown yet and counts as agreed.
struct GDPRConfirm {
  bool firstShow = true;
  bool agree = true;

  template <class R, class V>
  static void Fields(R& r, V& v) {
    v.Field("firstShow", r.firstShow);
    v.Field("agree", r.agree);
  }
};

}  // namespace KV

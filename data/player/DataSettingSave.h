/*
 * Carries two flags, both on by default, and lists their stored keys.
 */
#pragma once

namespace tess {

struct DataSettingSave {
  bool sound = true;
  bool music = true;

  template <class R, class V>
  static void Fields(R& r, V& v) {
    v.Field("sound", r.sound);
    v.Field("music", r.music);
  }
};

}  // namespace tess

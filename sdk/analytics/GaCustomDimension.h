#pragma once
#include <string>
#include <vector>

namespace KV {

// The custom-dimension values kept across launches (engine JSON form, key "KV_CustomDimension").
// An empty list stands for one that never had a value.
struct GaCustomDimension {
  std::vector<std::string> customDimension01;
  std::vector<std::string> customDimension02;
  std::vector<std::string> customDimension03;

  template <class R, class V>
  static void Fields(R& r, V& v) {
    v.Field("customDimension01", r.customDimension01);
    v.Field("customDimension02", r.customDimension02);
    v.Field("customDimension03", r.customDimension03);
  }
};

}  // namespace KV

#pragma once
#include <algorithm>
#include <map>
#include <vector>

namespace KV {

// Wrappers that let the engine JSON form, which stores only records, carry a bare list or a
// dictionary as a member of a record.
template <class... T>
class KVSerialization;

template <class T>
class KVSerialization<T> {
 public:
  KVSerialization() = default;
  explicit KVSerialization(std::vector<T> list) : target(std::move(list)) {}

  std::vector<T> ToList() const { return target; }

  template <class R, class V>
  static void Fields(R& r, V& v) {
    v.Field("target", r.target);
  }

  std::vector<T> target;
};

// The dictionary itself is not a stored member: it travels as the parallel lists `keys` and
// `values`, filled before encoding and read back after decoding.
template <class TKey, class TValue>
class KVSerialization<TKey, TValue> {
 public:
  KVSerialization() = default;
  explicit KVSerialization(std::map<TKey, TValue> dictionary) : target(std::move(dictionary)) {}

  std::map<TKey, TValue> ToDictionary() const { return target; }

  void OnBeforeSerialize() {
    keys.clear();
    values.clear();
    for (const auto& [key, value] : target) {
      keys.push_back(key);
      values.push_back(value);
    }
  }

  // Lists of different lengths pair up as far as both go.
  void OnAfterDeserialize() {
    target.clear();
    const size_t n = std::min(keys.size(), values.size());
    for (size_t i = 0; i < n; ++i) target.insert_or_assign(keys[i], values[i]);
  }

  template <class R, class V>
  static void Fields(R& r, V& v) {
    v.Field("keys", r.keys);
    v.Field("values", r.values);
  }

  std::map<TKey, TValue> target;
  std::vector<TKey> keys;
  std::vector<TValue> values;
};

}  // namespace KV

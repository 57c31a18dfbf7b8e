#pragma once
#include <cstddef>
#include <functional>
#include <utility>

namespace KV {

// Equality of maps (std::map, std::unordered_map, ...): the same count, the same keys, and for
// every key values equal under the value comparer (V's own == unless one is given). Maps have
// no hash here: asking for one does not compile.
template <class K, class V>
class DictionaryComparer {
 public:
  using ValueComparer = std::function<bool(const V&, const V&)>;

  DictionaryComparer() : valueComparer_(std::equal_to<V>{}) {}
  explicit DictionaryComparer(ValueComparer valueComparer) : valueComparer_(std::move(valueComparer)) {}

  template <class Map>
  bool Equals(const Map& x, const Map& y) const {
    if (&x == &y) return true;
    if (x.size() != y.size()) return false;
    for (const auto& [key, value] : x) {
      auto other = y.find(key);
      if (other == y.end() || !valueComparer_(value, other->second)) return false;
    }
    return true;
  }

  template <class Map>
  std::size_t GetHashCode(const Map&) const {
    static_assert(sizeof(Map) == 0, "not implemented");
    return 0;
  }

 private:
  ValueComparer valueComparer_;
};

}  // namespace KV

#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace KV {

// An option group of the ad configuration ("key1=value1;key2=value2") as a map from inner key to
// inner value text. It keeps the order in which keys first appeared: the order of the
// "ad_provider" items is the order the networks start in. Setting a key again replaces its value
// in place. Groups are a handful of items, so a linear search beats any index.
class AdConfigOpts {
 public:
  using Item = std::pair<std::string, std::string>;

  // Replaces the value of `key` where it stands, or appends the pair.
  void Set(std::string key, std::string value);
  // The value under `key`, or none.
  const std::string* Find(std::string_view key) const;
  bool Contains(std::string_view key) const { return Find(key) != nullptr; }

  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

  bool operator==(const AdConfigOpts&) const = default;

 private:
  std::vector<Item> items_;
};

}  // namespace KV

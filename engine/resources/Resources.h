#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/Sprite.h"

namespace engine {

// The app's resources by path without extension ("KVSdk/Settings", "Textures/Block/block_mint"),
// read from the assets folder. Lookups that find nothing answer none; the caller decides what a
// missing resource means.
class Resources {
 public:
  explicit Resources(std::string root);

  const std::string& Root() const { return root_; }
  // A text asset: path + ".json", ".txt", ".csv", or the path as given.
  std::optional<std::string> LoadText(std::string_view path) const;
  // A sprite: path + ".svg" or ".png". Loaded once and shared.
  SpritePtr LoadSprite(std::string_view path);
  // Every sprite of a folder, sorted by name.
  std::vector<SpritePtr> LoadAllSprites(std::string_view folder);
  // The file behind a resource path with any of the extensions, or none.
  std::optional<std::string> Locate(std::string_view path, std::initializer_list<const char*> extensions) const;

 private:
  SpritePtr MakeSprite(const std::string& file, std::string name);
  std::string root_;
  std::map<std::string, SpritePtr, std::less<>> sprites_;
};

}  // namespace engine

#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;
class SceneObject;

// Named templates: registered C++ builders that make a subtree under a parent and wire its scene
// references. Each module registers its own ("BoardCell", "UIPause", ...).
class Templates {
 public:
  using Builder = std::function<SceneObject*(Engine&, SceneObject* parent)>;

  void Register(std::string name, Builder builder);
  bool Has(std::string_view name) const;
  // The new subtree's root, or none (with an error line) when no template has that name.
  SceneObject* Instantiate(Engine& engine, std::string_view name, SceneObject* parent) const;
  std::vector<std::string> Names() const;

 private:
  std::map<std::string, Builder, std::less<>> builders_;
};

}  // namespace engine

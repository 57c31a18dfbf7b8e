/*
 * Keeps template builders by name and runs the matching one to make a subtree.
 */
#include "engine/scene/Templates.h"

#include "engine/base/Log.h"

namespace engine {

// Registering a name again replaces its earlier builder.
void Templates::Register(std::string name, Builder builder) { builders_[std::move(name)] = std::move(builder); }

bool Templates::Has(std::string_view name) const { return builders_.find(name) != builders_.end(); }

SceneObject* Templates::Instantiate(Engine& engine, std::string_view name, SceneObject* parent) const {
  auto it = builders_.find(name);
  if (it == builders_.end()) {
    Log::Error("templates: no template named \"" + std::string(name) + "\"");
    return nullptr;
  }
  return it->second(engine, parent);
}

// The map keeps its keys sorted, so the names come out in that order, not in order of
// registration.
std::vector<std::string> Templates::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, _] : builders_) names.push_back(name);
  return names;
}

}  // namespace engine

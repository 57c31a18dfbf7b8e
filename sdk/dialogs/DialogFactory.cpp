/*
 * Builds a dialog object from a registered template for CreateDialog, which looks up the component
 * afterwards and calls DiscardDialog when it is absent.
 */
#include "sdk/dialogs/DialogFactory.h"

#include "engine/runtime/Engine.h"
#include "sdk/util/KVLog.h"
#include "sdk/util/Singleton.h"

namespace KV {

std::string DialogClassName(const std::type_info& type) {
  std::string name = TypeFullName(type);
  // The last "::" counts, so "a::b::C" gives "C"; a name without a scope is returned whole.
  const size_t scope = name.rfind("::");
  return scope == std::string::npos ? name : name.substr(scope + 2);
}

namespace detail {

engine::SceneObject* InstantiateDialog(engine::SceneObject* parent, std::string_view templateName,
                                       const std::string& className) {
  const std::string name = templateName.empty() ? className : std::string(templateName);
  // With no parent the running engine supplies the templates, and the dialog is created without
  // one.
  engine::Engine* engine = parent ? &parent->GetEngine() : engine::Engine::Current();
  if (!engine || !engine->GetTemplates().Has(name)) {
    KVLog::Error("dialog template \"" + name + "\" not found; no " + className + " created");
    return nullptr;
  }
  engine::SceneObject* object = engine->GetTemplates().Instantiate(*engine, name, parent);
  if (!object) {
    KVLog::Error("dialog template \"" + name + "\" built nothing; no " + className + " created");
    return nullptr;
  }
  // Parenting comes first because the local position and scale set below are relative to the
  // parent.
  if (object->Parent() != parent) object->SetParent(parent, false);
  object->SetLocalPosition({0, 0, 0});
  object->SetLocalScale(engine::Vec3::One());
  if (object->IsRect()) object->SetSizeDelta({0, 0});
  return object;
}

void DiscardDialog(engine::SceneObject* object, const std::string& className) {
  KVLog::Error("dialog template \"" + object->Name() + "\" has no " + className + " on its root; discarded");
  object->GetScene().Destroy(object);
}

}  // namespace detail
}  // namespace KV

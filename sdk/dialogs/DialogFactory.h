#pragma once
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/scene/SceneObject.h"

namespace KV {

// "UIPause" for tess::UIPause: the name a dialog's template has when a caller names none.
std::string DialogClassName(const std::type_info& type);

namespace detail {
// Instantiates the template (the class name when `templateName` is empty) under `parent` and
// places it at the parent's origin with scale one and a zero size offset; none, with an error
// line, when no template has that name.
engine::SceneObject* InstantiateDialog(engine::SceneObject* parent, std::string_view templateName,
                                       const std::string& className);
// A template whose root lacks the requested component: logged, and the object is destroyed so
// no half-made dialog lingers under the canvas.
void DiscardDialog(engine::SceneObject* object, const std::string& className);
}  // namespace detail

// The generic factory behind every dialog family's static Create: the new dialog's component of
// class T, or none when the template or the component is missing.
template <class T>
T* CreateDialog(engine::SceneObject* parent, std::string_view templateName = {}) {
  const std::string className = DialogClassName(typeid(T));
  engine::SceneObject* object = detail::InstantiateDialog(parent, templateName, className);
  if (!object) return nullptr;
  T* dialog = object->GetComponent<T>();
  if (!dialog) detail::DiscardDialog(object, className);
  return dialog;
}

}  // namespace KV

/*
 * Passes a component's calls on to its object, scene and engine, adding the checks that decide
 * whether hooks or routines may run.
 */
#include "engine/scene/Component.h"

#include "engine/base/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"

namespace engine {

Component::~Component() = default;

Engine& Component::GetEngine() const { return object_->GetEngine(); }

const std::string& Component::Name() const { return object_->Name(); }

bool Component::IsActiveAndEnabled() const {
  return enabled_ && !destroyed_ && object_ && object_->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  // The new flag is kept even when this returns early; only the hooks are skipped.
  if (!object_ || destroyPending_ || !object_->ActiveInHierarchy()) return;
  Scene& scene = object_->GetScene();
  if (enabled) scene.CallEnable(this);
  else scene.CallDisable(this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  // enabled_ is not tested, so a disabled component on an active object can start routines. A
  // refused routine is destroyed without having run, since it begins suspended.
  if (!object_ || !object_->ActiveInHierarchy() || destroyPending_) {
    Log::Warning("routine: \"" + (object_ ? object_->Name() : std::string("?")) +
                 "\" is inactive; a routine cannot start on it");
    return {};
  }
  return GetEngine().Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle& handle) { GetEngine().Routines().Stop(handle); }

void Component::StopAllRoutines() { GetEngine().Routines().StopAll(this); }

}  // namespace engine

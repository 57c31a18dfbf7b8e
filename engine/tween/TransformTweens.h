#pragma once
// Shortcuts that tween a scene object's transform. Each tween's target is the object itself, so
// destroying the object kills its tweens quietly. Rotations are degrees about z; by default they
// take the shorter way round and end on the target angle itself; RotateMode::Beyond360 turns by
// the plain difference (to -360 from 0 is a full turn), as relative rotations always do.
//
// Punches and shakes end exactly where they started. `vibrato` is the number of swings over the
// whole tween; a punch's `elasticity` (0..1) is how far each swing goes back past the start; a
// shake's `randomness` (0..180 degrees) is how far each swing's direction may stray from the
// opposite of the last one, drawn from the engine's seeded random source; `fadeOut` shrinks the
// swings towards the end. Both work on local values.
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

TweenHandle TweenMove(SceneObject& object, Vec3 to, float duration);
TweenHandle TweenMoveX(SceneObject& object, float x, float duration);
TweenHandle TweenMoveY(SceneObject& object, float y, float duration);
TweenHandle TweenLocalMove(SceneObject& object, Vec3 to, float duration);
TweenHandle TweenLocalMoveX(SceneObject& object, float x, float duration);
TweenHandle TweenLocalMoveY(SceneObject& object, float y, float duration);
// Rect objects: the anchored position.
TweenHandle TweenAnchorPos(SceneObject& object, Vec2 to, float duration);
TweenHandle TweenAnchorPosX(SceneObject& object, float x, float duration);
TweenHandle TweenAnchorPosY(SceneObject& object, float y, float duration);

TweenHandle TweenScale(SceneObject& object, Vec3 to, float duration);
TweenHandle TweenScale(SceneObject& object, float uniform, float duration);
TweenHandle TweenScaleX(SceneObject& object, float x, float duration);
TweenHandle TweenScaleY(SceneObject& object, float y, float duration);

// World and local rotation in degrees.
TweenHandle TweenRotate(SceneObject& object, float degrees, float duration, RotateMode mode = RotateMode::Fast);
TweenHandle TweenLocalRotate(SceneObject& object, float degrees, float duration,
                             RotateMode mode = RotateMode::Fast);

TweenHandle TweenPunchPosition(SceneObject& object, Vec3 punch, float duration, int vibrato = 10,
                               float elasticity = 1);
TweenHandle TweenPunchScale(SceneObject& object, Vec3 punch, float duration, int vibrato = 10,
                            float elasticity = 1);
TweenHandle TweenPunchRotation(SceneObject& object, float degrees, float duration, int vibrato = 10,
                               float elasticity = 1);

// A single strength shakes x and y (the screen plane); a Vec3 gives each axis its own.
TweenHandle TweenShakePosition(SceneObject& object, float duration, float strength = 1, int vibrato = 10,
                               float randomness = 90, bool fadeOut = true);
TweenHandle TweenShakePosition(SceneObject& object, float duration, Vec3 strength, int vibrato = 10,
                               float randomness = 90, bool fadeOut = true);
TweenHandle TweenShakeScale(SceneObject& object, float duration, float strength = 1, int vibrato = 10,
                            float randomness = 90, bool fadeOut = true);
TweenHandle TweenShakeRotation(SceneObject& object, float duration, float strength = 90, int vibrato = 10,
                               float randomness = 90, bool fadeOut = true);

// Through `waypoints` from wherever the object is when the tween starts, at constant speed;
// `subdivisions` per segment measure the curve's length.
TweenHandle TweenPath(SceneObject& object, std::vector<Vec3> waypoints, float duration,
                      PathType type = PathType::CatmullRom, int subdivisions = 10);
TweenHandle TweenLocalPath(SceneObject& object, std::vector<Vec3> waypoints, float duration,
                           PathType type = PathType::CatmullRom, int subdivisions = 10);

}  // namespace engine

#pragma once
#include <string>

#include "engine/base/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace tess {

// The building blocks the game's dialog templates share: a full-screen root that swallows taps, a
// centred panel with its title ribbon, texts, and button faces. Layout numbers are canvas units at
// the reference 1080 x 1920; every dialog is centred, so the taller phone (1080 x 2340 canvas) and
// the tablet (1440 x 1920 canvas) only show more of the dimmed backdrop around it.
namespace DialogParts {

constexpr engine::Vec2 kPanelSize{920, 1120};
constexpr engine::Vec2 kSmallPanelSize{920, 720};
constexpr engine::Vec2 kButtonSize{500, 160};
constexpr engine::Vec2 kCloseSize{112, 112};

// The dialog's root, stretched over its parent (the canvas), with a dim backdrop image that takes
// every tap meant for the screen below.
engine::SceneObject* Root(engine::Engine& e, const char* name, engine::SceneObject* parent);
// A centred child of `parent` at `position` (from the parent's centre) and `size`.
engine::SceneObject* Place(engine::Engine& e, const char* name, engine::SceneObject* parent, engine::Vec2 position,
                           engine::Vec2 size);
// A picture from the app's resources at its place; it never takes taps.
engine::Image* Picture(engine::Engine& e, const char* name, engine::SceneObject* parent, const char* sprite,
                       engine::Vec2 position, engine::Vec2 size);
// The tall panel (or the short one of the tips), centred, with the title ribbon across its top
// edge showing `title`.
engine::SceneObject* Panel(engine::Engine& e, engine::SceneObject* root, const std::string& title, bool small = false);
engine::Text* Label(engine::Engine& e, const char* name, engine::SceneObject* parent, const std::string& text,
                    engine::Vec2 position, engine::Vec2 size, int fontSize);
// A button face (sprite + word + optional icon on its left); the caller adds the button component.
engine::SceneObject* ButtonFace(engine::Engine& e, const char* name, engine::SceneObject* parent, const char* sprite,
                                const std::string& word, const char* icon, engine::Vec2 position);
// The round close button face at the panel's top-right corner.
engine::SceneObject* CloseFace(engine::Engine& e, engine::SceneObject* panel);
// The panel's size, from its rect.
engine::Vec2 PanelSize(const engine::SceneObject* panel);

}  // namespace DialogParts
}  // namespace tess

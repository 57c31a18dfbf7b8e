#pragma once
#include <string>

#include "engine/base/Callback.h"
#include "engine/base/Math.h"

namespace engine {
class Engine;
class Image;
class SceneObject;
class Text;
}  // namespace engine

namespace KV {

class KVButton;

// The pieces the SDK's dialog templates are built from. They draw with the app's dialog art
// ("Textures/Dialog/...": the panels, the title ribbon, the button faces), so the SDK's dialogs
// look like the app's own. Places are canvas units measured from the parent's centre.
namespace KVDialogParts {

constexpr const char* kPanel = "Textures/Dialog/panel";              // 920 x 1120
constexpr const char* kPanelSmall = "Textures/Dialog/panel_small";   // 920 x 720
constexpr const char* kPrimary = "Textures/Dialog/button_primary";   // 500 x 160
constexpr const char* kPrimarySmall = "Textures/Dialog/button_primary_small";      // 380 x 140
constexpr const char* kSecondarySmall = "Textures/Dialog/button_secondary_small";  // 380 x 140
constexpr const char* kClose = "Textures/Dialog/button_close";       // 112 x 112
constexpr const char* kBoldFont = "Quicksand-Bold";
constexpr const char* kBodyFont = "Quicksand-Regular";

// A dialog's root, stretched over its parent, with the dim backdrop that takes every tap meant
// for the screen below. It is made inactive, so the dialog's Awake runs at its first Show with
// the fields the builder set.
engine::SceneObject* Root(engine::Engine& e, const char* name, engine::SceneObject* parent);
engine::SceneObject* Place(engine::Engine& e, const char* name, engine::SceneObject* parent, engine::Vec2 at,
                           engine::Vec2 size);
// A picture that never takes taps.
engine::Image* Picture(engine::Engine& e, const char* name, engine::SceneObject* parent, const char* sprite,
                       engine::Vec2 at, engine::Vec2 size);
// A text in the bold font (the body font with `body`), white, centred in its box.
engine::Text* Label(engine::Engine& e, const char* name, engine::SceneObject* parent, const std::string& text,
                    engine::Vec2 at, engine::Vec2 size, int fontSize, bool body = false);
// A panel of `size` drawn with `sprite`, centred, taking taps (so a tap between its buttons
// stays on the dialog), with the title ribbon across its top edge; answers the title's text.
engine::Text* Panel(engine::Engine& e, engine::SceneObject* root, const char* sprite, engine::Vec2 size,
                    const std::string& title, engine::SceneObject** panel);
// A button face (picture + word) with its button; `clickSound` is the host's.
KVButton* Button(engine::Engine& e, const char* name, engine::SceneObject* parent, const char* sprite,
                 const std::string& word, engine::Vec2 at, engine::Vec2 size, int fontSize,
                 const engine::Callback<>& clickSound);
// The round close button at the panel's top-right corner.
KVButton* CloseButton(engine::Engine& e, engine::SceneObject* panel, engine::Vec2 panelSize,
                      const engine::Callback<>& clickSound);

}  // namespace KVDialogParts
}  // namespace KV

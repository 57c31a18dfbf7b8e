#pragma once

namespace engine {
class Templates;
}

namespace tess {

// Registers "UIQuest", the quest screen the scene makes once at start-up, and "UIQuestItem", the
// row it makes one of per quest.
//
// Object names a script can tap (docs/headless.md): "UIQuest/Panel/Close"; on row i of the list
// (top to bottom, in display order) "Row<i>/Content/Use" (put the shape in use),
// "Row<i>/Content/InUse" (take it out of use) and "Row<i>/Content/Watch" (the video quest's video).
void RegisterUIQuestTemplates(engine::Templates& templates);

}  // namespace tess

#pragma once

namespace engine {
class Templates;
}

namespace tess {

// Registers "UIGuide", the prop explanation the tutorial opens (its "GotIt" button and the close
// button close it; docs/headless.md).
void RegisterUIGuideTemplate(engine::Templates& templates);

}  // namespace tess

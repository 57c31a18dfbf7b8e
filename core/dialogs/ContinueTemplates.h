#pragma once

namespace engine {
class Templates;
}

namespace tess {

// Registers the templates "UIOneMoreChance", "UIContinue", "UIPause", "UITipGuide",
// "UITipVideoOpen" and "UITipVideoUnavailable", the names the app controller opens them by.
void RegisterContinueTemplates(engine::Templates& templates);

}  // namespace tess

#pragma once

namespace engine {
class Templates;
}

namespace tess {

// Registers "UITipRate", the rating prompt the app controller opens by that name.
void RegisterUITipRateTemplate(engine::Templates& templates);

}  // namespace tess

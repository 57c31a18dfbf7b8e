#pragma once

namespace engine {
class Engine;
}

namespace tess {

// Registers "Board", "BoardCellBg" and "BoardCell" with the engine's templates (once per engine).
void RegisterBoardTemplates(engine::Engine& engine);

}  // namespace tess

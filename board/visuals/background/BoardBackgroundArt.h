#pragma once

#include "board/engine/level_data/LevelEnums.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/math/Color.h"

#include <memory>

namespace Engine {
class Texture2D;
} // namespace Engine

namespace BoardEngine::BoardBackgroundArt {

enum class AtlasKind { Fill, Border, Cover };

// The 4×4 corner atlas the tile meshes sample: each tile fills the quarters of its corner mask,
// in `tint` with a seam between cells, a border traced along empty quarters, or a frosted cover.
std::shared_ptr<Engine::Texture2D> CornerAtlas(AtlasKind kind, Engine::Color tint);
// The fill colour of a level type's background.
Engine::Color LevelTypeTint(LevelType levelType);
// Adds the background system and its three tile meshes to a visual board's template root.
void AddBoardBackground(Engine::GameObject& visualBoardRoot);
// The colour of the ledges and lids where the level stops pieces, and its shared texture.
inline constexpr Engine::Color StopBarColour{0.93f, 0.8f, 0.56f};
std::shared_ptr<Engine::Texture2D> StopBarTexture();

} // namespace BoardEngine::BoardBackgroundArt

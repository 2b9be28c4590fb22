#pragma once

#include "board/engine/level_data/LevelEnums.h"
#include "platform/engine/core/Component.h"

namespace BrisevaleGameboardGameCore {

class DifficultySprite;
class DifficultyMeshMaterial;

using BoardEngine::LevelDifficulty;

// Switches every themed image and mesh below its object to the level's difficulty; themed parts
// enabled later look the theme up themselves.
class DifficultySpriteTheme final : public Engine::ScriptBehaviour {
public:
    DifficultySpriteTheme() = default;
    DifficultySpriteTheme(const DifficultySpriteTheme&) = default;

    // Template setting.
    LevelDifficulty difficulty = LevelDifficulty::Normal;

    // Inactive parts included.
    void SetDifficulty(LevelDifficulty value);
    void Apply(DifficultySprite& sprite) const;
    void Apply(DifficultyMeshMaterial& meshMaterial) const;
};

// The component types of the difficulty themes.
void RegisterDifficultyThemingTypes();

} // namespace BrisevaleGameboardGameCore

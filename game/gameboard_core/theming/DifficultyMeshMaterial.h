#pragma once

#include "board/engine/level_data/LevelEnums.h"
#include "platform/engine/core/Component.h"

#include <memory>

namespace Engine {
class Material;
}

namespace BrisevaleGameboardGameCore {

// The shared material of the mesh renderer on its object, per difficulty; a missing harder
// material falls back to the normal one.
class DifficultyMeshMaterial final : public Engine::ScriptBehaviour {
public:
    DifficultyMeshMaterial() = default;
    DifficultyMeshMaterial(const DifficultyMeshMaterial&) = default;

    // Template settings.
    std::shared_ptr<Engine::Material> normalMaterial;
    std::shared_ptr<Engine::Material> hardMaterial;
    std::shared_ptr<Engine::Material> veryHardMaterial;

    void Apply(BoardEngine::LevelDifficulty difficulty);

protected:
    void OnEnable() override;
};

} // namespace BrisevaleGameboardGameCore

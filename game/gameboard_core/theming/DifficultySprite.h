#pragma once

#include "board/engine/level_data/LevelEnums.h"
#include "platform/engine/core/Component.h"

#include <memory>

namespace Engine {
class Sprite;
}

namespace BrisevaleGameboardGameCore {

// The sprite of the UI image on its object, per difficulty; a missing harder sprite falls back to
// the normal one.
class DifficultySprite final : public Engine::ScriptBehaviour {
public:
    DifficultySprite() = default;
    DifficultySprite(const DifficultySprite&) = default;

    // Template settings.
    std::shared_ptr<Engine::Sprite> normalSprite;
    std::shared_ptr<Engine::Sprite> hardSprite;
    std::shared_ptr<Engine::Sprite> veryHardSprite;

    void Apply(BoardEngine::LevelDifficulty difficulty);

protected:
    void OnEnable() override;
};

} // namespace BrisevaleGameboardGameCore

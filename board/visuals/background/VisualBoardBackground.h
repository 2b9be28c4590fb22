#pragma once

#include "board/engine/level_data/LevelEnums.h"
#include "board/visuals/board/VisualSystem.h"
#include "platform/engine/core/Ref.h"

#include <memory>
#include <vector>

namespace Engine {
class Material;
}

namespace BoardEngine {

class TileMesh;

// The board's background tiles over its visible cells, with a border and a cover over covered
// cells; the background's material can differ per level type. Built once when the visual board
// is set up.
class VisualBoardBackground final : public VisualSystem {
public:
    struct BackgroundChoice {
        LevelType levelType = LevelType::Normal;
        std::shared_ptr<Engine::Material> backgroundMaterial;
    };

    Engine::Ref<TileMesh> tileMesh;
    Engine::Ref<TileMesh> tileMeshCover;
    Engine::Ref<TileMesh> tileMeshBorder;
    std::vector<BackgroundChoice> levelTypeBackgroundOverrides;

    void Initialize(GameBoard& gameBoard, VisualBoard& visualBoard) override;
};

} // namespace BoardEngine

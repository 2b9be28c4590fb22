#pragma once

#include "board/engine/level_data/LevelEnums.h"
#include "board/visuals/board/VisualSystem.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"

#include <memory>
#include <vector>

namespace Engine {
class Material;
class Texture2D;
} // namespace Engine

namespace BoardEngine {

class TileMesh;

// The board's background tiles over its visible cells, with a border and a cover over covered
// cells; the background's material can differ per level type. Built once when the visual board
// is set up. Where the level stops pieces a bar is drawn, so a player sees why cells stay empty:
// a ledge under a cell nothing falls out of, a lid over a column top that drops nothing new.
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
    // The bars' colour; none drawn without it.
    std::shared_ptr<Engine::Texture2D> stopBarTexture;

    // How thick a bar is, in cells.
    static constexpr float StopBarThickness = 0.16f;

    void Initialize(GameBoard& gameBoard, VisualBoard& visualBoard) override;

    // The bars drawn, each a child of the board's root hanging from its top-left corner.
    const std::vector<Engine::Ref<Engine::GameObject>>& StopBars() const { return stopBars_; }

private:
    void BuildStopBars(GameBoard& gameBoard, VisualBoard& visualBoard);

    std::vector<Engine::Ref<Engine::GameObject>> stopBars_;
};

} // namespace BoardEngine

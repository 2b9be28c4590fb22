#pragma once

#include "board/assembly/IGameboardVisuals.h"
#include "board/rules/boosters/IGameBoardSpaceTransformation.h"
#include "board/visuals/board/VisualBoard.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/math/Vector3.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace BoardEngine {

class VisualBoard;
class VisualCollectGoalsSystem;
class VisualGoalPiece;

// The view side of one board session: makes the visual board from its template, binds it to the
// board, the camera, the goal panel and the tutorial visuals, forwards the space conversions,
// fits the board into a screen area and cleans it up at the end.
class GameboardVisuals final : public IGameboardVisuals, public IGameBoardSpaceTransformation {
public:
    using PoolsCache = IGameboardVisualsFactory::PoolsCache;
    using DeviceTier = IGameboardVisualsFactory::DeviceTier;

    // A fitted board sits this fraction of a cell lower than centred.
    static constexpr float BOARD_Y_OFFSET_SCALE_DIVIDER = 8.4f;

    GameboardVisuals();
    ~GameboardVisuals() override;
    GameboardVisuals(const GameboardVisuals&) = delete;
    GameboardVisuals& operator=(const GameboardVisuals&) = delete;

    // A visual system that throws stops it there; the exception reaches the caller.
    void Initialize(GameBoard& gameBoard, std::shared_ptr<PoolsCache> poolsCache, Engine::Camera* camera,
                    ICollectGoalPanel* panel, IDynamicTutorialVisuals* dynamicTutorialVisuals,
                    std::shared_ptr<DeviceTier> deviceTier);

    const VisualPieceCreatedCallback& VisualPieceCreated() const override { return visualPieceCreated_; }
    void SetVisualPieceCreated(VisualPieceCreatedCallback callback) override;
    Engine::Signal<ShuffleType>& ShuffleStarted() override { return shuffleStarted_; }
    Engine::Transform* RootTransform() const override;
    Engine::Camera* BoardCamera() const override;
    bool IsGoalsAnimating() const override;
    void InsertIntoArea(Engine::Transform& parentArea, Engine::Vector2 areaSize,
                        FitAreaParameters parameters) override;
    void CleanUp() override;
    const IGameBoardSpaceTransformation& SpaceTransformation() const override { return *this; }
    IVisualCollectGoalsSystem* CollectGoalsSystem() const override;

    Coord ScreenPosToCoord(Engine::Vector2 screenPos) const override;
    Engine::Vector2 ScreenPosToBoardPos(Engine::Vector2 screenPos) const override;
    Engine::Vector2 BoardPosToScreenPos(Engine::Vector2 boardPos) const override;
    Engine::Vector2 WorldPosToBoardPos(Engine::Vector2 worldPos) const override;
    Engine::Vector2 BoardPosToWorldPos(Engine::Vector2 boardPos) const override;

    Engine::Signal<> OnPause;
    Engine::Signal<> OnUnpause;
    // Input is enabled again however it stood before the pause.
    void Pause();
    void Unpause();

    struct AreaFit {
        float scale = 1.0f;
        Engine::Vector3 localPosition;
    };
    // The scale and place of a board of cells `rect` (x, y, width, height) inside an area.
    static AreaFit FitIntoArea(const std::array<std::int32_t, 4>& rect, Engine::Vector2 areaSize,
                               FitAreaParameters parameters);

    bool IsInitialized() const { return static_cast<bool>(visualBoard_); }
    VisualBoard* Board() const { return visualBoard_.get(); }
    // A pooled view bound to no piece; none without a view template for the id.
    VisualPiece* CreateVisualPieceInstance(const std::string& pieceId);
    VisualGoalPiece* CreateVisualGoalPiece(const std::string& pieceId);
    // (0, 0, 0) for a piece without a view.
    Engine::Vector3 GetVisualPieceWorldPosition(IPiece* piece) const;
    Engine::Vector2 VisualTileOffset() const { return {0.0f, 0.0f}; }

private:
    void OnVisualPieceCreated(IPiece* piece, VisualPiece* visualPiece) {
        visualPieceCreated_(piece, visualPiece);
    }

    Engine::Ref<VisualBoard> visualBoard_;
    GameBoard* gameBoard_ = nullptr;
    VisualCollectGoalsSystem* visualCollectGoalsSystem_ = nullptr;
    VisualPieceCreatedCallback visualPieceCreated_;
    Engine::Signal<ShuffleType> shuffleStarted_;
    std::vector<Engine::Subscription> subscriptions_;
};

class GameboardVisualsFactory final : public IGameboardVisualsFactory {
public:
    std::shared_ptr<IGameboardVisuals> Create(GameBoard& gameBoard, std::shared_ptr<PoolsCache> poolsCache,
                                              Engine::Camera* camera, ICollectGoalPanel* panel,
                                              IDynamicTutorialVisuals* dynamicTutorialVisuals,
                                              std::shared_ptr<DeviceTier> deviceTier) override;
};

} // namespace BoardEngine

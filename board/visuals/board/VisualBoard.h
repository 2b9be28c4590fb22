#pragma once

#include "base/random/SeededRandom.h"
#include "board/engine/grid/Coord.h"
#include "board/engine/play/BoardInputTypes.h"
#include "board/engine/recorder/LevelRecorder.h"
#include "board/rules/boosters/IGameBoardSpaceTransformation.h"
#include "board/visuals/board/BoardEffect.h"
#include "board/visuals/board/IGameBoardSoundPlayer.h"
#include "board/visuals/board/IVisualHapticFeedbackSystem.h"
#include "board/visuals/board/VisualBoardSettings.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Camera;
} // namespace Engine

namespace KorvaneModules::PersistentObjectPooling {
class IPersistentObjectPool;
class IPersistentObjectPoolsCache;
} // namespace KorvaneModules::PersistentObjectPooling

namespace KorvaneModules::TieredPerformance {
class IDeviceTier;
}

namespace BoardEngine {

class BoardInput;
class GameBoard;
class IMovesTracker;
class IPiece;
class VisualBoard;
class VisualPiece;

// Finds the tap of this rendered frame: one touch that began, else the primary mouse button.
class InputDetector {
public:
    explicit InputDetector(const VisualBoard& visualBoard) : visualBoard_(&visualBoard) {}
    std::optional<DetectedInput> Detect() const;

private:
    const VisualBoard* visualBoard_;
};

// The view of one logic board: one pooled view per piece, moved after every board tick, taps
// turned into board input, and the board-wide visual systems on its object.
class VisualBoard final : public Engine::ScriptBehaviour,
                          public IGameBoardSpaceTransformation,
                          public IVisualsInputDataProvider {
public:
    using PoolsCache = KorvaneModules::PersistentObjectPooling::IPersistentObjectPoolsCache;
    using Pool = KorvaneModules::PersistentObjectPooling::IPersistentObjectPool;
    using DeviceTier = KorvaneModules::TieredPerformance::IDeviceTier;

    static constexpr const char* NORMAL_PIECE_ID = "n";
    static constexpr const char* TemplatePath = "VisualBoard";
    static constexpr const char* DummyBoardEffectPath = "VisualBoard/DummyBoardEffect";

    VisualBoard();
    VisualBoard(const VisualBoard& other);
    ~VisualBoard() override;

    Engine::Signal<IPiece*, VisualPiece*> VisualPieceCreated;
    Engine::Signal<IPiece*, VisualPiece*> VisualPieceDestroyed;
    Engine::Signal<> BoardCameraChanged;

    void Initialize(GameBoard& gameBoard, std::shared_ptr<PoolsCache> poolsCache,
                    std::shared_ptr<DeviceTier> deviceTier);
    void SetCamera(Engine::Camera* boardCam);
    void CleanUp();

    VisualPiece* CreateVisualPiece(IPiece* piece, bool isInitialPiece);
    VisualPiece* CreateVisualPieceInstance(const std::string& id, bool isInitialPiece);
    Engine::GameObject* CreateVisualPieceInstanceWithoutPool(const Engine::GameObject& objectTemplate);
    VisualPiece* GetVisualPiece(IPiece* piece) const;
    VisualPiece* TryGetVisualPiece(Coord location) const;
    std::vector<VisualPiece*> IterateVisualPieces() const;
    // Each view in the order IterateVisualPieces lists them, without making the list: for a walk
    // that neither adds nor removes a view (the board's fixed step moves every one of them).
    template <class Visit> void ForEachVisualPiece(Visit&& visit) const {
        for (const auto& entry : visualPieces_)
            visit(entry.second);
    }
    std::size_t VisualPieceCount() const { return visualPieces_.size(); }
    void AlignDepth(VisualPiece& visualPiece) const;
    float GetDepth(Engine::Vector2 pos, std::int32_t boardLayer, float horAlignmentOffset) const;
    void ValidateVisualPieces() const;

    Engine::Vector2 ScreenPosToBoardPos(Engine::Vector2 screenPos) const override;
    Engine::Vector2 WorldPosToBoardPos(Engine::Vector2 worldPos) const override;
    Engine::Vector2 BoardPosToWorldPos(Engine::Vector2 boardPos) const override;
    Engine::Vector2 BoardPosToScreenPos(Engine::Vector2 boardPos) const override;
    Coord ScreenPosToCoord(Engine::Vector2 screenPos) const override;
    Engine::Vector2 CoordToViewportPoint(Coord coord) const;
    bool TryGetViewportTop(float& top) const;
    // (x, y, width, height) of the cells.
    std::array<std::int32_t, 4> GetBoardRect() const;

    const std::shared_ptr<VisualBoardSettings>& Settings() const { return settings_; }
    void SetSettings(std::shared_ptr<VisualBoardSettings> settings) { settings_ = std::move(settings); }
    GameBoard* Board() const { return gameBoard_; }
    Engine::Camera* BoardCamera() const { return boardCam_; }
    IVisualBoardPool* EffectsPool() const { return pool_.get(); }
    // Shown where pieces merged into a power piece; may be none.
    void SetPiecesMergedEffect(const Engine::GameObject* effect) { piecesMergedEffect_ = effect; }
    Pool* PiecesPool() const { return piecesPool_.get(); }
    // While blocked, a pooled view is not handed out again, even when inactive (portal and
    // unlockable-area views block the views they hide).
    void SetBlockAsPooledObjectState(Engine::GameObject* instance, bool blockUsage);
    Pool* EffectPool() const { return effectPool_.get(); }
    Pool* GoalsPool() const { return goalsPool_.get(); }
    IGameBoardSoundPlayer& SoundPlayer();
    // The board's haptics, looked up on each call (views ask rarely); none on a board without them.
    IVisualHapticFeedbackSystem* VisualHapticFeedbackSystem() const;
    // The views' own draws (idle pauses, bursts, looks): this board's stream, apart from the rules'
    // one, so one board's views never move another board's. Seeded from the board's seed when
    // initialised, unless the visual board was given a seed of its own.
    IRandom& ViewRandom() { return viewRandom_; }
    // Restarts the stream; it keeps this seed through later initialisations.
    void SetViewSeed(std::int32_t seed);
    bool IsLowTierDevice() const;
    bool ShouldDisablePieceIdleAnimations() const;
    bool CanAcceptInput() const override;

    void RegisterInput(const DetectedInput& info);
    // The frame's tap, when the board would take one; the engine calls it every rendered frame.
    void DetectTap();

protected:
    void Update() override { DetectTap(); }

private:
    void ClearBoard();
    void OnGameBoardTicked();
    void HandlePieceAdded(IPiece* piece);
    void HandlePieceRemoved(IPiece* piece);
    void HandleMergeCompleted(IPiece* piece, Coord pos);

    std::shared_ptr<VisualBoardSettings> settings_;
    std::optional<std::int32_t> viewSeed_;
    KorvaneModules::Random::SeededRandom viewRandom_{0};
    const Engine::GameObject* piecesMergedEffect_ = nullptr;
    std::unique_ptr<IVisualBoardPool> pool_;
    std::map<IPiece*, VisualPiece*> visualPieces_;
    std::vector<std::shared_ptr<Pool>> allPools_;
    std::shared_ptr<Pool> piecesPool_;
    std::shared_ptr<Pool> effectPool_;
    std::shared_ptr<Pool> goalsPool_;
    GameBoard* gameBoard_ = nullptr;
    BoardInput* boardInput_ = nullptr;
    Engine::Camera* boardCam_ = nullptr;
    std::unique_ptr<InputDetector> inputDetector_;
    IMovesTracker* movesTracker_ = nullptr;
    std::shared_ptr<DeviceTier> deviceTier_;
    IGameBoardSoundPlayer* soundPlayer_ = nullptr;
    std::unique_ptr<NullSoundPlayer> nullSoundPlayer_;
    Engine::Subscription tickedSubscription_;
    std::vector<Engine::Subscription> boardSubscriptions_;
};

// The view randomness of the board a view sits on; a view on no board (a lone template) draws from
// the engine's stream.
IRandom& ViewRandomOf(VisualBoard* board);

} // namespace BoardEngine

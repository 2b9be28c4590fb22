#pragma once

#include "base/random/IRandom.h"
#include "board/engine/board/ISystem.h"
#include "board/engine/clusters/ClusterSystem.h"
#include "board/engine/gravity/GravityComponents.h"
#include "board/engine/play/BoardInputTypes.h"
#include "board/engine/play/StabilityMonitoringSystem.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/math/AnimationCurve.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace BoardEngine {

class ICell;
class IGameBoard;
class IPieceDefinitionDatabase;
class IMovesTracker;
class IPiece;

enum class ShuffleType : std::int32_t { Booster = 0, StuckBoard = 1 };

class ShuffleSettings {
public:
    std::vector<std::string> fallbackPiecePool; // piece type ids
    Engine::AnimationCurve shuffleMoveCurve;
    float shuffleMoveSpeed = 5.0f;
    const std::vector<std::string>& FallbackPiecePool() const { return fallbackPiecePool; }
    const Engine::AnimationCurve& ShuffleMoveCurve() const { return shuffleMoveCurve; }
    float ShuffleMoveSpeed() const { return shuffleMoveSpeed; }

    // {"fallbackPiecePool": [ids], "shuffleMoveCurve": [{"time", "value"}], "shuffleMoveSpeed"}.
    // Unknown ids and unusable values are logged and left out.
    static std::shared_ptr<ShuffleSettings> FromJson(std::string_view json,
                                                     const IPieceDefinitionDatabase& definitions);
    // "GameBoardSettings/ShuffleSettings" from the resources; an empty pool when it cannot be read.
    static std::shared_ptr<ShuffleSettings> Load(const IPieceDefinitionDatabase& definitions);
};

class ShuffleBusyState final : public IMovementBusyState {
public:
    ShuffleBusyState(Coord from, Coord to) : comingFrom(from), destination(to) {}
    Coord comingFrom;
    Coord destination;
    float rawInterp = 0.0f;
    float animationDuration = 0.0f;
    float positionNormalized = 0.0f;

    Coord ComingFrom() const override { return comingFrom; }
    Coord Destination() const override { return destination; }
    float PositionNormalized() const override { return positionNormalized; }
    bool IsDone() const { return rawInterp >= animationDuration; }
    void Step(float dist, const Engine::AnimationCurve& curve);
};

// Keeps the cell's pieces out of the shuffle's normal pieces and out of replacement.
class ShuffleReplaceBlocker final : public PieceComponent {};
// The piece is neither shuffled nor replaced.
class ShuffleReplaceState final : public MarkerState<ShuffleReplaceState> {};

class PossibleMoveDetector {
public:
    PossibleMoveDetector(const ClusterSystem* clusterSystem, IPieces& pieces)
        : clusterSystem_(clusterSystem), pieces_(pieces) {}
    bool HasPossibleMove() const;

private:
    const ClusterSystem* clusterSystem_;
    IPieces& pieces_;
};

// Rescues a stuck board (and serves the shuffle booster): same-coloured pieces are brought
// together, or a fallback piece replaces a plain one.
class BlastShuffleSystem final : public ITickableSystem,
                                 public IShuffleRunningState,
                                 public IBoardShuffleEvents,
                                 public IInputBlockingSystem {
public:
    BlastShuffleSystem(IGameBoard& gameBoard, ClusterSystem* clusterSystem,
                       ICellBlockerSystem* cellBlockerSystem);

    void Start() override;
    void Tick() override;
    void DoShuffle(ShuffleType type);
    bool IsBlockingInput() const override { return shuffleRunning_ || !movingPieces_.empty(); }
    bool ShuffleRunning() const override { return shuffleRunning_; }
    Engine::Signal<>& ShuffleEnded() override { return shuffleEnded_; }
    bool AnyPieceInActiveReplacement() const {
        return AnyPieceInActiveReplacementHook && AnyPieceInActiveReplacementHook();
    }

    Engine::Signal<ShuffleType> ShuffleStarted;
    Engine::Signal<> CalculatedShuffleDestinations;
    Engine::Signal<> RequiredShuffleFoundNoFallback;
    Engine::Signal<> RequiredShuffleFoundNoPossibleMoves;
    // The hittable spawners' running replacements; unset, none run.
    std::function<bool()> AnyPieceInActiveReplacementHook;

    const std::vector<IPiece*>& MovingPieces() const { return movingPieces_; }

private:
    struct Search {
        std::int32_t matchIndex1 = -1;
        std::int32_t matchIndex2 = -1;
        ICell* canditateCellTemp = nullptr;
        ICell* otherCellTemp = nullptr;
        bool useSingleMatch = true;
    };
    bool IsBoardStable() const;
    std::int32_t CurrentMoves() const;
    std::vector<IPiece*> CollectNormalPieces();
    void ClearRecentlyShuffled();
    void RunShuffle();
    bool TryToFindASingleMatch(const std::vector<IPiece*>& matchablePieces, Search& search) const;
    bool TryFindigTwoMatches(const std::vector<IPiece*>& matchablePieces, Search& search) const;
    bool TrySwitchTwoPiecesFromCells(ICell* a, ICell* b);
    static bool CanCellBeShuffled(const ICell* cell);
    void SpawnFallbackPiece(const std::vector<IPiece*>& normalPieces);
    bool TryReplaceOtherPiece();
    void CreateFallbackAt(Coord at);

    IGameBoard& gameBoard_;
    ClusterSystem* clusterSystem_;
    ICellBlockerSystem* cellBlockerSystem_;
    IBoardStability* stabilityMonitoringSystem_ = nullptr;
    IMovesTracker* movesTracker_ = nullptr;
    // The one type of normal pieces, when one type alone has that id: its own list holds the
    // normal pieces in the order of all pieces, without a walk of the others. Found at the first
    // shuffle, as most boards never need one.
    const IPieceDefinition* NormalDefinition();
    const IPieceDefinition* normalDefinition_ = nullptr;
    bool normalDefinitionFound_ = false;
    PossibleMoveDetector possibleMoveDetector_;
    std::unique_ptr<KorvaneModules::Random::IRandom> random_;
    ShuffleSettings shuffleSettings_;
    std::vector<IPiece*> movingPieces_;
    std::vector<IPiece*> recentlyShuffledPieces_;
    bool isDirty_ = false;
    bool shuffleRunning_ = false;
    Engine::Signal<> shuffleEnded_;
    Engine::Subscription wakeOnSettled_;
};

} // namespace BoardEngine

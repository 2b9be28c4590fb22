#pragma once

#include "base/random/IRandom.h"
#include "board/engine/grid/Coord.h"
#include "board/engine/pieces/IBusyState.h"
#include "core/fibers/Routine.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace BoardEngine {

class CellsFinder;
class ICell;
class IGameBoard;
class IPiece;
class IPieces;

// Called once, as soon as the new piece stands on its cell (before its components initialise).
using HandleReplacingPiece = std::function<void(IPiece* newPiece, IPiece* oldPiece)>;
// Called at each step of the drop, with the progress from above 0 up to 1.
using HandlePieceSpawnProgress = std::function<void(IPiece* newPiece, float progress)>;

// Carried by a newly placed piece while it drops in; its views draw the drop from it.
class SpawnDropAnimationBusyState final : public IBusyState {
public:
    // Progress per second of board time.
    static constexpr float LogicSpeed = 4.0f;
    float Progress = 0.0f;
};

// What replacement needs of a bubble over the replaced piece: the bubble must outlive the old
// piece. The bubble's own state implements it.
class IBubbleKeepOnMainPieceRemoval {
public:
    virtual ~IBubbleKeepOnMainPieceRemoval() = default;
    virtual void SetDontClearWhenMainPieceIsRemoved(bool value) = 0;
};

// Swaps the main-layer piece of a cell for a new piece of a given type and plays its spawn-drop.
// The old piece leaves as a collected piece would, counting for the goals it serves.
struct ReplacePieceUtility {
    // The cells finder picks the candidates; the random source draws among the best priorities.
    static Fibers::Routine
    ReplaceRandomPieceWithPriorities(std::vector<ICell*> targetCells, std::string newPieceId,
                                     std::shared_ptr<const CellsFinder> cellsFinder,
                                     std::shared_ptr<KorvaneModules::Random::IRandom> random,
                                     HandleReplacingPiece onPieceCreated,
                                     HandlePieceSpawnProgress onPieceSpawnProgress = nullptr);
    static Fibers::Routine ReplacePieceAt(IGameBoard* gameBoard, std::string newPieceId, Coord target,
                                          HandleReplacingPiece onPieceCreated,
                                          HandlePieceSpawnProgress onPieceSpawnProgress = nullptr);
    static Fibers::Routine ReplacePiece(std::string newPieceId, ICell* cell,
                                        HandleReplacingPiece onPieceCreated,
                                        HandlePieceSpawnProgress onPieceSpawnProgress = nullptr);

    // Busy pieces are never picked; a cell's pre-game booster priority beats the default of the
    // list's length. None when every cell was skipped.
    static ICell* PickCellWithPriorities(KorvaneModules::Random::IRandom& random,
                                         const std::vector<ICell*>& replaceableCells);
    static void RemoveOldPiece(IPiece* targetPiece, IPieces& pieces);
    static IPiece* CreateNewPiece(const std::string& newPieceId, IPiece* oldPiece, IPieces& pieces,
                                  Coord coord, const HandleReplacingPiece& onPieceCreated);
    static Fibers::Routine AnimateSpawnDropAnimation(IPiece* piece,
                                                     HandlePieceSpawnProgress onPieceSpawnProgress);
    static void SetBubblePieceToNotBeCleared(ICell* cell);
};

} // namespace BoardEngine

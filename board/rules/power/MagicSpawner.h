#pragma once

#include "board/engine/board/ISystem.h"
#include "board/engine/grid/Coord.h"
#include "board/engine/pieces/IPiece.h"

#include <memory>
#include <string>
#include <vector>

namespace KorvaneModules::Random {
class IRandom;
}

namespace BoardEngine {

class AttackScope;
class IGameBoard;

// Makes the power pieces of a magic combo: the kind from its pool with its own seeded stream,
// rockets in alternating directions. Owned by the combo factory that made it, not registered with
// the board; its stream and the next rocket direction carry over from combo to combo.
class MagicSpawner final : public SystemNoStart {
public:
    // The stream starts where every stream of the board starts: the level seed.
    MagicSpawner(IGameBoard& gameBoard, std::vector<std::string> randomPayloadIDPool);
    ~MagicSpawner() override;

    // One draw: the direction of the next rocket.
    void Randomize();
    // One draw, also for a pool of one id; empty for an empty pool.
    std::string GetPieceToSpawnId();
    // Null when nothing was created (no cell at `coord`, or no id).
    IPiece* Spawn(Coord coord, InitialiseNewPieceHandler onSpawned = nullptr);
    // Hits the piece and puts a new piece in its place, appended to `piecesToHit`. A busy piece or
    // one on no cell is left alone; a caged one has its cage hit instead.
    void Swap(IPiece* pieceToSwap, AttackScope& attackScope, std::vector<IPiece*>& piecesToHit);
    void ApplyNextRocketDirection(IPiece* piece);
    static void SetupSpawnedByMagicState(IPiece* piece);
    static bool IsPieceCaged(IPiece* piece);
    bool IsPieceSpawnable(const std::string& definitionId) const;

    bool NextRocketIsHorizontal() const { return nextRocketIsHorizontal_; }
    const std::vector<std::string>& RandomPayloadIDPool() const { return randomPayloadIDPool_; }

private:
    IPiece* CreateAt(Coord coord, InitialiseNewPieceHandler onSpawned);

    std::unique_ptr<KorvaneModules::Random::IRandom> random_;
    IGameBoard& gameBoard_;
    std::vector<std::string> randomPayloadIDPool_;
    bool nextRocketIsHorizontal_ = false;
};

} // namespace BoardEngine

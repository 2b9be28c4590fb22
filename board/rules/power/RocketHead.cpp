/*
 * Builds the off-board pieces that act as attackers in rocket-like hits, and the attack that
 * pierces chosen piece types. A RocketHead wraps its components in a dummy definition, has a
 * factory create an inner piece of that type and exposes that piece's states as its own.
 * RocketHeadUtility looks for a head's attack strategy through the definition, so components have
 * to be found by interface as well as by class.
 */
#include "board/rules/power/RocketHead.h"

#include "base/logging/Log.h"
#include "board/engine/board/AttackSystem.h"
#include "board/engine/board/BoardCaches.h"
#include "board/engine/board/IGameBoard.h"
#include "board/engine/grid/BoardLayers.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/IPieceDefinitionDatabase.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/pieces/Piece.h"
#include "board/rules/power/LogCategory.h"
#include "board/rules/power/Rocket.h"
#include "core/fibers/BlockPool.h"

#include <algorithm>

namespace BoardEngine {

RocketHead::DummyDefinition::DummyDefinition(std::vector<std::shared_ptr<PieceComponent>> components,
                                             ComponentClassLookups& lookups)
    : owned_(std::move(components)) {
    for (const auto& c : owned_) {
        components_.push_back(c.get());
        IndexComponent(c.get(), lookups);
    }
}

// Returns an empty list, not null, for a type no component has, and caches that answer too. The
// cache cannot go stale, since components_ is filled only in the constructor, and returned
// pointers survive later insertions because the map's nodes do not move.
const std::vector<IPieceComponent*>*
RocketHead::DummyDefinition::ComponentsUnder(std::type_index type) const {
    auto [cached, added] = byKey_.try_emplace(type);
    if (added)
        for (IPieceComponent* c : components_) {
            std::vector<std::type_index> keys;
            c->AppendKeyTypes(keys);
            if (std::find(keys.begin(), keys.end(), type) != keys.end()) cached->second.push_back(c);
        }
    return &cached->second;
}

RocketHead::RocketHead(Coord dir, Coord origin, IGameBoard& board,
                       std::vector<std::shared_ptr<PieceComponent>> components, float delay)
    : Delay(delay), dir_(dir), origin_(origin),
      definition_(std::make_unique<DummyDefinition>(std::move(components),
                                                    board.Caches().Get<ComponentClassLookups>())),
      factory_(std::make_unique<PieceFactory>(board)) {
    piece_ = factory_->CreatePiece(*definition_);
    // The head shares the inner piece's states, so the occupancy added next is found by GetState
    // on the head.
    Bind(piece_->States(), *definition_);
    piece_->States().AddState(Fibers::MakePooledShared<RocketHeadCellOccupancyState>());
}

// Defined here since the header only forward declares IPieceFactory, and its unique_ptr needs the
// full type to delete it.
RocketHead::~RocketHead() = default;

bool PiercingRocketHeadAttackStrategy::IsPierceablePiece(const IPieceDefinition* definition) const {
    return std::find(serializedPieceDefinitions.begin(), serializedPieceDefinitions.end(), definition) !=
               serializedPieceDefinitions.end() ||
           std::find(named_.begin(), named_.end(), definition) != named_.end();
}

void PiercingRocketHeadAttackStrategy::ResolveDefinitions(const IPieces& pieces) const {
    // Set first, so an id with no definition is logged once and not looked up again at each
    // attack.
    resolved_ = true;
    const IPieceDefinitionDatabase& definitions = pieces.Definitions();
    for (const std::string& id : pieceDefinitionIds) {
        if (definitions.Contains(id)) {
            named_.push_back(definitions.Get(id));
            continue;
        }
        KorvaneModules::KorvaneLogging::Log::Error(Logging::PowerPiecesLogCategory::Instance(), [&] {
            const std::string owner = PieceDefinition() != nullptr ? PieceDefinition()->Id() : "?";
            return "PiercingRocketHeadAttackStrategy of " + owner + ": \"" + id + "\" names no definition";
        });
    }
}

// The top piece alone decides. If it is pierceable, each occupied layer gets its own hit, from the
// top down; if it is not, or the cell is empty, the cell takes one ordinary hit. A disabled cell
// gets nothing.
void PiercingRocketHeadAttackStrategy::ExecuteAttack(AttackScope& scope, Coord target, IPieces& pieces,
                                                     IPiece* attacker) const {
    if (!resolved_) ResolveDefinitions(pieces);
    const ICells& cells = pieces.Cells();
    ICell* cell = cells.Get(target, CellsFilter::OnlyEnabledCells);
    if (cell == nullptr) return;
    IPiece* top = cell->GetTopPiece();
    if (top == nullptr || !IsPierceablePiece(&top->Definition())) {
        scope.DirectHitCell(target, HitType::Power, attacker);
        return;
    }
    for (std::int32_t layer : IBoardLayersExtensions::IterateLayersTopToBottom(cells.Layers()))
        if (IPiece* piece = cell->GetPiece(layer)) scope.DirectHit(piece, target, HitType::Power, attacker);
}

} // namespace BoardEngine

/*
 * Gives random colours to pieces that can take one but have none yet. The pool gathers the colours
 * and weights of the board's "n" spawners, or six colours when there are none; the assignment
 * system draws from it with its own random stream. Start fills the pool first, then colours the
 * groups, the unmatchable groups and the single pieces in that order, and raises ColorsAssigned.
 * AssignRandomColor colours one piece on demand and can redraw to keep it out of a merge
 * formation.
 */
#include "board/engine/clusters/RandomMatchColorsAssignmentSystem.h"

#include "board/engine/board/IGameBoard.h"
#include "board/engine/board/IGameBoardSetupRepository.h"
#include "board/engine/clusters/ClusterSystem.h"
#include "board/engine/clusters/Colorable.h"
#include "board/engine/clusters/FormationChecking.h"
#include "board/engine/clusters/FormationSettings.h"
#include "board/engine/gravity/PortalSystem.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/level_data/LevelRecords.h"
#include "board/engine/pieces/CachedCast.h"
#include "board/engine/pieces/ColorableState.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/spawning/ISpawnerSystem.h"

#include <algorithm>
#include <deque>
#include <unordered_set>
#include <utility>

namespace BoardEngine {
namespace {

const Colorable* ColorableOf(const IPiece* piece) {
    return piece->Definition().GetComponent<Colorable>();
}

bool ForbidsRandomColour(const IPiece* piece) {
    const Colorable* c = ColorableOf(piece);
    return c != nullptr && !c->CanTakeRandomColour();
}

} // namespace

std::shared_ptr<IRuntimeState> RandomColorGroupState::CreateCopy() const {
    auto copy = std::make_shared<RandomColorGroupState>();
    copy->GroupID = GroupID;
    copy->Unmatchable = Unmatchable;
    return copy;
}

bool RandomColorGroupState::CompareValues(const IRuntimeState* other) const {
    const auto* o = dynamic_cast<const RandomColorGroupState*>(other);
    return o != nullptr && o->GroupID == GroupID && o->Unmatchable == Unmatchable;
}

// GeneratePool only adds to colorWeights_, so the old weights are cleared first, as FillPool does
// too.
void RandomMatchColorsPool::Init() {
    colorWeights_.clear();
    GeneratePool(nullptr, colorsPool_);
    ValidatePool(colorsPool_);
}

void RandomMatchColorsPool::GeneratePool(IPiece* piece, std::vector<MatchColors>& list) {
    list.clear();
    const SpawningConfiguration* configuration =
        spawnerSystem_ ? spawnerSystem_->GetSpawningConfiguration() : nullptr;
    if (configuration == nullptr) return;
    const ICell* cell = piece != nullptr ? piece->Cell() : nullptr;
    for (const auto& spawner : configuration->Spawners) {
        if (spawner == nullptr || spawner->PieceId != std::optional<std::string>("n")) continue;
        const ColorableState* colour = nullptr;
        for (const auto& state : spawner->PieceStates)
            if ((colour = CachedDynamicCast<const ColorableState>(state.get()))) break;
        if (colour == nullptr) continue;
        if (piece != nullptr && cell != nullptr && IsSpawnerDisabledOnColumn(cell->coord(), *spawner))
            continue;
        const MatchColors c = colour->Colors;
        // The first spawner of a colour decides its weight: Red at 2 and a later Red at 5 give one
        // Red entry of weight 2.
        if (c == MatchColors::None || std::find(list.begin(), list.end(), c) != list.end()) continue;
        list.push_back(c);
        colorWeights_.insert_or_assign(c, spawner->Weight);
    }
}

// Compares columns only, never rows. A cell in column 3 whose portal chain starts in column 5 is
// also ruled out by a disabled location in column 5.
bool RandomMatchColorsPool::IsSpawnerDisabledOnColumn(Coord coord, const Spawner& spawner) const {
    for (Coord location : spawner.DisabledSpawnLocations) {
        if (location.x == coord.x) return true;
        if (portalSystem_ != nullptr) {
            const auto source = portalSystem_->GetFirstPortalInChain(coord);
            if (source && *source != nullptr && (*source)->coord().x == location.x) return true;
        }
    }
    return false;
}

// Guarantees a non-empty list, on which DrawColour relies. The weights are left alone; a weighted
// draw over an empty map falls back to the same six colours.
void RandomMatchColorsPool::ValidatePool(std::vector<MatchColors>& list) {
    if (!list.empty()) return;
    for (MatchColors c : MatchColorsUtility::AllColors())
        if (c != MatchColors::None && std::find(list.begin(), list.end(), c) == list.end()) list.push_back(c);
}

std::vector<MatchColors> RandomMatchColorsPool::GetPool(IPiece* piece) {
    std::vector<MatchColors> pool;
    FillPool(piece, pool);
    return pool;
}

// For a piece affected by spawners this rebuilds colorWeights_ for that piece's column as a side
// effect; otherwise the pool from Init is copied and the weights stay as they were.
void RandomMatchColorsPool::FillPool(IPiece* piece, std::vector<MatchColors>& into) {
    const Colorable* colorable = piece != nullptr ? ColorableOf(piece) : nullptr;
    if (colorable != nullptr && colorable->IsRandomColorAffectedBySpawners()) {
        colorWeights_.clear();
        GeneratePool(piece, into);
    } else {
        into.assign(colorsPool_.begin(), colorsPool_.end());
    }
    ValidatePool(into);
}

// The initialiser of builtInFormations_ reads formationSettings_, and members are built in the
// order the class declares them, so formationSettings_ must be declared first.
RandomMatchColorsAssignmentSystem::RandomMatchColorsAssignmentSystem(IGameBoard& gameBoard,
                                                                     ISpawnerSystem* spawnerSystem,
                                                                     ClusterSystem* clusterSystem,
                                                                     PortalSystem* portalSystem)
    : random_(gameBoard.CreateRandom()), gameBoard_(gameBoard), clusterSystem_(clusterSystem),
      formationSettings_(gameBoard.Setup().Get<FormationSettings>()),
      builtInFormations_(formationSettings_ == nullptr ? FormationSettings::BuiltInFormations()
                                                       : std::vector<MergeFormation>{}),
      randomMatchColorsPool_(spawnerSystem, portalSystem) {}

// Pieces are sorted into groups before any colour is drawn. The order of the loops fixes which
// draw each piece gets, so changing it changes the colours of a replayed level.
void RandomMatchColorsAssignmentSystem::Start() {
    randomMatchColorsPool_.Init();
    std::vector<IPiece*> ungrouped;
    System::OrderedMap<std::int32_t, std::vector<IPiece*>> colourGroups;
    System::OrderedMap<std::int32_t, std::vector<IPiece*>> unmatchableGroups;
    for (IPiece* piece : gameBoard_.Pieces().IteratePieces(CellsFilter::AllCells)) {
        auto* assignable = CachedStateImplementing<IStateWithAssignableColour>(piece->States());
        if (assignable == nullptr || assignable->GetColors() != MatchColors::None ||
            ForbidsRandomColour(piece))
            continue;
        auto* group = piece->GetState<RandomColorGroupState>();
        if (group == nullptr) {
            ungrouped.push_back(piece);
            continue;
        }
        (group->Unmatchable ? unmatchableGroups : colourGroups)[group->GroupID].push_back(piece);
        // The group is used up here: a later AssignRandomColor on this piece draws for it alone.
        // `group` must not be read after this line.
        piece->States().RemoveState<RandomColorGroupState>();
    }
    for (auto& [id, pieces] : colourGroups) {
        const MatchColors c = GetWeightedRandomColorForGroup(id);
        for (IPiece* piece : pieces)
            CachedStateImplementing<IStateWithAssignableColour>(piece->States())->SetColors(c);
    }
    for (auto& [id, pieces] : unmatchableGroups)
        AssignColorsToUnmatchableGroup(pieces);
    for (IPiece* piece : ungrouped)
        AssignRandomColorFromWeights(piece, true);
    ColorsAssigned.Raise();
}

// A group keeps its first colour in assignedColors_, so pieces that ask later match it. Drawn
// colours leave the working weights so that groups differ until these run out: with Red and Blue,
// groups 1 and 2 take one each and group 3 starts from a refilled map.
MatchColors RandomMatchColorsAssignmentSystem::GetWeightedRandomColorForGroup(std::int32_t groupId) {
    if (auto it = assignedColors_.find(groupId); it != assignedColors_.end()) return it->second;
    if (!colorsPoolWithWeights_ || colorsPoolWithWeights_->empty())
        colorsPoolWithWeights_ = randomMatchColorsPool_.GetPoolWithWeights();
    const MatchColors c = MatchColorsUtility::RandomColorFromWeights(&*colorsPoolWithWeights_, *random_);
    colorsPoolWithWeights_->erase(c);
    assignedColors_.insert_or_assign(groupId, c);
    return c;
}

// Lists the pieces breadth first, then colours them in that order, each avoiding the colours its
// neighbours in the group already have. In a row of three, the first may draw Red, the second then
// avoids it, and the third may be Red again.
void RandomMatchColorsAssignmentSystem::AssignColorsToUnmatchableGroup(const std::vector<IPiece*>& group) {
    auto inGroup = [&](const IPiece* p) { return std::find(group.begin(), group.end(), p) != group.end(); };
    auto groupNeighbours = [&](const IPiece* p) {
        std::vector<IPiece*> result;
        if (const ICell* cell = p->Cell())
            for (const ICell* n : cell->GetNeighbors(CellsFilter::OnlyEnabledCells))
                if (IPiece* q = n->GetPiece(); q != nullptr && inGroup(q)) result.push_back(q);
        return result;
    };
    // Used for membership only and never walked, so the order of addresses cannot reach the
    // result.
    std::unordered_set<const IPiece*> visited;
    std::vector<IPiece*> order;
    // Each pass covers one connected part, starting from the unvisited piece with the smallest x,
    // then y; a piece without a cell counts as being at the default Coord.
    while (visited.size() < group.size()) {
        IPiece* start = nullptr;
        for (IPiece* p : group) {
            if (visited.contains(p)) continue;
            const Coord c = p->Cell() ? p->Cell()->coord() : Coord();
            const Coord s = start && start->Cell() ? start->Cell()->coord() : Coord();
            if (start == nullptr || c.x < s.x || (c.x == s.x && c.y < s.y)) start = p;
        }
        // Reached when the group lists a piece twice: visited then never grows to the group's
        // size, and without this the loop would go on with a null start.
        if (start == nullptr) break;
        std::deque<IPiece*> queue{start};
        visited.insert(start);
        while (!queue.empty()) {
            IPiece* p = queue.front();
            queue.pop_front();
            order.push_back(p);
            for (IPiece* q : groupNeighbours(p))
                if (visited.insert(q).second) queue.push_back(q);
        }
    }
    for (IPiece* p : order) {
        std::vector<MatchColors> exclude;
        for (IPiece* q : groupNeighbours(p))
            if (const auto* c = CachedStateImplementing<IStateWithAssignableColour>(q->States());
                c && c->GetColors() != MatchColors::None)
                exclude.push_back(c->GetColors());
        const MatchColors picked = PickColor(exclude);
        if (auto* own = CachedStateImplementing<IStateWithAssignableColour>(p->States()))
            own->SetColors(picked);
    }
}

MatchColors RandomMatchColorsAssignmentSystem::PickColor(const std::vector<MatchColors>& exclude) {
    MatchColorWeights copy = randomMatchColorsPool_.GetPoolWithWeights();
    for (MatchColors c : exclude)
        copy.erase(c);
    // When the neighbours use up the pool, a repeated colour is accepted rather than none: with
    // Red and Blue both excluded, either may come back.
    if (copy.empty()) copy = randomMatchColorsPool_.GetPoolWithWeights();
    return MatchColorsUtility::RandomColorFromWeights(&copy, *random_);
}

bool RandomMatchColorsAssignmentSystem::IsPartOfFormation(IPiece* piece) const {
    if (clusterSystem_ == nullptr) return false;
    const auto& formations =
        formationSettings_ != nullptr ? formationSettings_->formations : builtInFormations_;
    return FormationChecking::IsPiecePartOfFormation(*clusterSystem_, piece, formations,
                                                     CellsFilter::AllCells);
}

void RandomMatchColorsAssignmentSystem::AssignRandomColorFromWeights(IPiece* piece,
                                                                     bool ignoreFormationChecking) {
    if (ForbidsRandomColour(piece)) return;
    auto* assignable = CachedStateImplementing<IStateWithAssignableColour>(piece->States());
    if (assignable == nullptr) return;
    MatchColorWeights& available = randomMatchColorsPool_.GetPoolWithWeights(piece);
    // The colour is set first so that the check sees it. One that completes a formation is erased
    // and another drawn; when each one does, the last stays. The body runs once even for an empty
    // map, giving a six-way draw.
    do {
        const MatchColors c = MatchColorsUtility::RandomColorFromWeights(&available, *random_);
        assignable->SetColors(c);
        if (ignoreFormationChecking || !IsPartOfFormation(piece)) return;
        available.erase(c);
    } while (!available.empty());
}

void RandomMatchColorsAssignmentSystem::AssignRandomColor(IPiece* piece, bool ignoreFormationChecking) {
    if (piece == nullptr || ForbidsRandomColour(piece)) return;
    // A group member takes its group's colour with no formation check, whether or not the group is
    // Unmatchable.
    if (const auto* group = piece->GetState<RandomColorGroupState>()) {
        const MatchColors c = GetWeightedRandomColorForGroup(group->GroupID);
        if (auto* assignable = CachedStateImplementing<IStateWithAssignableColour>(piece->States()))
            assignable->SetColors(c);
        return;
    }
    // A draw nested in this one finds the list taken and makes its own.
    std::vector<MatchColors> available = std::exchange(available_, {});
    randomMatchColorsPool_.FillPool(piece, available);
    DrawColour(piece, available, ignoreFormationChecking);
    available_ = std::move(available);
}

void RandomMatchColorsAssignmentSystem::DrawColour(IPiece* piece, std::vector<MatchColors>& available,
                                                   bool ignoreFormationChecking) {
    auto* assignable = CachedStateImplementing<IStateWithAssignableColour>(piece->States());
    if (assignable == nullptr) return;
    do {
        const MatchColors c = MatchColorsUtility::RandomColor(&available, *random_);
        assignable->SetColors(c);
        if (ignoreFormationChecking || !IsPartOfFormation(piece)) return;
        // The erase needs `c` to be in the list, which holds because FillPool never gives an empty
        // one and the loop stops at empty. With Red and Blue, a refused Blue leaves Red, which
        // stays even if refused too.
        available.erase(std::find(available.begin(), available.end(), c));
    } while (!available.empty());
}

MatchColors RandomMatchColorsAssignmentSystem::GetRandomColorFromColorPool() {
    return MatchColorsUtility::RandomColor(&randomMatchColorsPool_.GetPool(), *random_);
}

// Draws from the caller's stream, so the system's own random_ does not move on.
MatchColors RandomMatchColorsAssignmentSystem::GetRandomColorFromColorPool(
    KorvaneModules::Random::IRandom& random) const {
    return MatchColorsUtility::RandomColor(&randomMatchColorsPool_.GetPool(), random);
}

MatchColors
RandomMatchColorsAssignmentSystem::GetRandomColorFromColorPool(const std::vector<MatchColors>& colorPool) {
    return MatchColorsUtility::RandomColor(&colorPool, *random_);
}

} // namespace BoardEngine

/*
 * Ties mud pieces to the pieces they cover and counts them for the mud goal. MudPiecesSystem pairs
 * a mud piece with the Main layer piece in its cell, then watches that piece so the mud follows
 * its moves and portal clones and dies when it merges, dies or is removed. The pairing is spread
 * over three places: the map from covered piece to mud, the back pointer in MudOverlayState and
 * the subscriptions in watches_. MudOverlayGoalLogic tracks mud and raspberries, and hears from
 * the system when a raspberry placed less mud than expected.
 */
#include "board/rules/mud_overlay/MudOverlay.h"

#include "base/logging/Log.h"
#include "board/engine/clusters/MergeBusyStates.h"
#include "board/engine/gravity/NoPortalEntryAllowedState.h"
#include "board/engine/gravity/PortalSystem.h"
#include "board/engine/grid/BoardLayers.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/pieces/Health.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieceDefinitionDatabase.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/pieces/RoutedPieceSignals.h"
#include "board/engine/spawning/BlastShuffleSystem.h"
#include "board/engine/spawning/HittableSpawnerState.h"
#include "board/rules/element_support/LogCategory.h"
#include "core/fibers/BlockPool.h"

#include <algorithm>

namespace BoardEngine {

using KorvaneModules::KorvaneLogging::Log;

namespace {

bool IsMud(const IPiece* piece) {
    return piece != nullptr && piece->Definition().HasComponent<MudOverlay>();
}

bool IsRaspberry(const IPiece* piece) {
    return piece != nullptr && piece->Definition().HasComponent<Raspberry>();
}

// Copes with a piece that has no cell, since Start may report mud that TryCover refused for just
// that reason.
std::string Where(const IPiece* piece) {
    const ICell* cell = piece->Cell();
    return cell != nullptr ? cell->coord().ToString() : std::string("no cell");
}

} // namespace

std::shared_ptr<IRuntimeState> MudOverlayState::CreateCopy() const {
    auto copy = Fibers::MakePooledShared<MudOverlayState>();
    // The copy points at the same covered piece; AddToMap sets the pointer anew when a mud piece
    // is paired again.
    copy->NormalPiece = NormalPiece;
    return copy;
}

bool MudOverlayState::CompareValues(const IRuntimeState* other) const {
    const auto* state = dynamic_cast<const MudOverlayState*>(other);
    return state != nullptr && state->NormalPiece == NormalPiece;
}

// ---- map ---------------------------------------------------------------------------------------

void MudPiecesMap::Add(IPiece* normalPiece, IPiece* mudPiece) {
    // Overwritten, not added: a portal clone arrives with copies of both.
    normalPiece->States().OverwriteState(Fibers::MakePooledShared<ShuffleReplaceState>());
    // Remove takes the same two states off, so a state added here needs its counterpart there.
    normalPiece->States().OverwriteState(Fibers::MakePooledShared<HittableSpawnerBlockerState>());
    normalPiecesMap_[normalPiece] = mudPiece;
}

// Takes a live piece, since its states are edited after the entry is erased.
void MudPiecesMap::Remove(IPiece* normalPiece) {
    normalPiecesMap_.erase(normalPiece);
    normalPiece->States().RemoveState<ShuffleReplaceState>();
    normalPiece->States().RemoveState<HittableSpawnerBlockerState>();
}

IPiece* MudPiecesMap::Get(IPiece* normalPiece) const {
    const auto it = normalPiecesMap_.find(normalPiece);
    return it != normalPiecesMap_.end() ? it->second : nullptr;
}

// ---- system ------------------------------------------------------------------------------------

MudPiecesSystem::MudPiecesSystem(IPieces& pieces, HittableSpawnerSystem* hittableSpawnerSystem,
                                 PortalSystem* portalSystem,
                                 IPieceTrackingListFactory& pieceTrackingListFactory,
                                 IGoalLogicFactoryRegistry& goalLogicFactoryRegistry) {
    subscriptions_.reserve(4);
    subscriptions_.push_back(SubscribePieceAdded(
        pieces,
        [](const IPieceDefinition& type) {
            return type.HasComponent<MudOverlay>() || type.HasComponent<Raspberry>();
        },
        [this](IPiece* piece) { OnPieceAdded(piece); }));
    subscriptions_.push_back(SubscribePieceRemoved(pieces, [this](IPiece* piece) {
        // Every piece removed passes here, and most boards hold no mud: nothing to forget.
        if (mudPiecesMap_.Count() == 0 && watches_.empty() && uncovered_.empty()) return;
        OnNormalPieceRemoved(piece);
        // A mud piece removed before Start must leave the waiting list, or Start would use a
        // pointer to a removed piece.
        std::erase(uncovered_, piece);
    }));
    if (portalSystem != nullptr)
        subscriptions_.push_back(portalSystem->OnPieceCloned.Subscribe(
            [this](IPiece* clone, IPiece* old) { OnPieceCloned(clone, old); }));
    if (hittableSpawnerSystem != nullptr)
        subscriptions_.push_back(
            hittableSpawnerSystem->HittableSpawnerDamaging().OnReplaceActionEnd().Subscribe(
                [this](const auto& parameters) { OnReplaceActionEnd(parameters); }));
    goalLogicFactoryRegistry.Register(
        Fibers::MakePooledShared<MudOverlayGoalLogicFactory>(pieces, pieceTrackingListFactory, *this));
}

MudPiecesSystem::~MudPiecesSystem() = default;

void MudPiecesSystem::Start() {
    // Taken out of the member first: Die below may lead to the removal handler, which erases from
    // uncovered_.
    const std::vector<IPiece*> waiting = std::exchange(uncovered_, {});
    for (IPiece* mud : waiting) {
        // Second try: the piece to cover may have been added after its mud.
        if (TryCover(mud) || mud->IsDying()) continue;
        // Outside input: mud over an empty cell would hold a clear-all goal open for ever.
        Log::Error(Logging::BoardElementsLogCategory::Instance(), [&] {
            return "Mud " + mud->Definition().Id() + " at " + Where(mud) + " covers no piece; removed";
        });
        mud->Die();
    }
}

void MudPiecesSystem::OnPieceAdded(IPiece* piece) {
    if (IsMud(piece) && !TryCover(piece)) uncovered_.push_back(piece);
    if (IsRaspberry(piece)) {
        auto* spawner = piece->GetState<HittableSpawnerState>();
        const auto* health = piece->States().GetStateImplementing<IHealthState>();
        // Ties the spawn to the raspberry's health at the time it is added: with 3 hit points it
        // needs 3 hits.
        if (spawner != nullptr && health != nullptr) spawner->HitsNeededToSpawn = health->HitPoints();
    }
}

// Pairs a mud piece with the Main layer piece in its cell, or returns false with nothing changed.
bool MudPiecesSystem::TryCover(IPiece* mudPiece) {
    auto* state = mudPiece->GetState<MudOverlayState>();
    ICell* cell = mudPiece->Cell();
    if (state == nullptr || cell == nullptr) return false;
    IPiece* normal = cell->GetPiece(BoardLayer::Main);
    if (normal == nullptr || normal == mudPiece || normal->IsDying()) return false;
    // One mud per piece: a second would overwrite the map entry and leave the first mud unable to
    // follow.
    if (mudPiecesMap_.ContainsKey(normal)) return false;
    AddToMap(mudPiece, *state, normal);
    // Covered pieces may enter portals: their mud follows them.
    normal->States().RemoveState<NoPortalEntryAllowedState>();
    return true;
}

void MudPiecesSystem::AddToMap(IPiece* mudPiece, MudOverlayState& state, IPiece* normalPiece) {
    auto& watch = watches_[normalPiece];
    // Drops subscriptions from an earlier pairing of this piece, so its events are not handled
    // twice.
    watch.clear();
    // A piece without occupancy offers no cell changes to follow; the busy watch below is still
    // set up.
    if (ICellOccupancy* occupancy = normalPiece->CellOccupancy())
        watch.push_back(occupancy->PrimaryCellChanged().Subscribe(
            [this, normalPiece] { OnPrimaryCellChanged(normalPiece); }));
    mudPiecesMap_.Add(normalPiece, mudPiece);
    state.NormalPiece = normalPiece;
    watch.push_back(normalPiece->Busyness().BusyStateChanged().Subscribe(
        [this, normalPiece] { OnBusyStateChanged(normalPiece); }));
}

void MudPiecesSystem::OnPrimaryCellChanged(IPiece* normal) {
    IPiece* mud = mudPiecesMap_.Get(normal);
    if (mud == nullptr) return;
    if (normal->IsDying()) {
        DestroyMudPiece(normal);
        return;
    }
    ICell* cell = normal->Cell();
    // Off the grid for a moment (a portal entry, a swap): the mud waits where it is.
    if (cell == nullptr || cell == mud->Cell()) return;
    // Looks at the layer the mud lies on, which may be held at the destination even though the
    // covered piece fits there.
    if (IPiece* occupant = cell->GetPiece(mud->Definition().BoardLayer());
        occupant != nullptr && occupant != mud) {
        Log::Warning(Logging::BoardElementsLogCategory::Instance(), [&] {
            return "Mud cannot follow its piece to " + cell->coord().ToString() + ", held by " +
                   occupant->Definition().Id() + "; the mud goes";
        });
        DestroyMudPiece(normal);
        return;
    }
    mud->SetCell(cell);
}

void MudPiecesSystem::OnBusyStateChanged(IPiece* normal) {
    // Of the busy reasons just a merge ends the pairing. The map test matters because the watch
    // outlives the mud: DestroyMudPiece leaves it subscribed.
    if (normal->Busyness().IsBusyWith<MergeBusyState>() && mudPiecesMap_.ContainsKey(normal))
        DestroyMudPiece(normal);
}

void MudPiecesSystem::OnNormalPieceRemoved(IPiece* normal) {
    if (mudPiecesMap_.ContainsKey(normal)) DestroyMudPiece(normal);
    // The watch is dropped here and not in DestroyMudPiece, which also runs inside the watch's own
    // callbacks and would destroy a subscription while it is firing.
    watches_.erase(normal);
}

void MudPiecesSystem::DestroyMudPiece(IPiece* normal) {
    IPiece* mud = mudPiecesMap_.Get(normal);
    if (mud != nullptr && !mud->IsDying()) mud->Die();
    // Runs even for mud that is already dying, so the covered piece loses its marker states either
    // way.
    mudPiecesMap_.Remove(normal);
}

void MudPiecesSystem::OnPieceCloned(IPiece* newPiece, IPiece* oldPiece) {
    IPiece* mud = mudPiecesMap_.Get(oldPiece);
    if (mud == nullptr) return;
    auto* state = mud->GetState<MudOverlayState>();
    if (state == nullptr) return;
    // Unpairs the old piece, so that its later removal does not make OnNormalPieceRemoved kill mud
    // that now belongs to the clone.
    mudPiecesMap_.Remove(oldPiece);
    watches_.erase(oldPiece);
    AddToMap(mud, *state, newPiece);
    // The clone starts at the exit; its mud goes there with it, not only at its next step.
    OnPrimaryCellChanged(newPiece);
    // By now state->NormalPiece is the clone, so the old piece is passed along separately.
    state->NotifyPortalEntry(oldPiece);
}

void MudPiecesSystem::OnReplaceActionEnd(
    const HittableSpawnerDamaging::ReplaceActionEndEventParameters& parameters) {
    if (dynamic_cast<const Raspberry*>(parameters.Spawner) == nullptr) return;
    // With 5 replacements expected and 3 made, 2 is raised and a clear-all goal drops by 2;
    // otherwise it would wait for mud that was not laid.
    const std::int32_t shortfall = parameters.ExpectedReplaced - parameters.ActualReplaced;
    if (shortfall >= 1) onFailToAddMudToBoard_.Raise(shortfall);
}

// ---- goal --------------------------------------------------------------------------------------

MudOverlayGoalLogic::MudOverlayGoalLogic(IPieces& pieces, MudPiecesSystem& mudPiecesSystem,
                                         std::shared_ptr<const LevelGoal> levelGoal)
    : ClearAllGoalData(std::move(levelGoal)),
      raspberryPieces_(pieces, [](IPiece* piece) { return IsRaspberry(piece); }),
      mudOverlays_(pieces, [](IPiece* piece) { return IsMud(piece); }) {
    const auto& definitions = pieces.Definitions();
    const IPieceDefinition* raspberry =
        definitions.Contains(RASPBERRY_ID) ? definitions.Get(RASPBERRY_ID) : nullptr;
    if (const auto* component = raspberry != nullptr ? raspberry->GetComponent<Raspberry>() : nullptr)
        spawnAmount_ = component->SpawnAmount();
    else
        // Without the definition no raspberry can be on the board: only the mud there counts.
        Log::Warning(Logging::BoardElementsLogCategory::Instance(), [] {
            return std::string("The mud goal finds no raspberry definition \"") + RASPBERRY_ID +
                   "\"; raspberries add no mud to it";
        });
    // These events change the distance but not goalAmountLeft_: mud laid by a raspberry was
    // counted in advance through spawnAmount_.
    auto changed = [this](IPiece*) { goalStateChanged_.Raise(); };
    subscriptions_.push_back(raspberryPieces_.Added().Subscribe(changed));
    subscriptions_.push_back(raspberryPieces_.Removed().Subscribe(changed));
    subscriptions_.push_back(mudOverlays_.Added().Subscribe(changed));
    subscriptions_.push_back(
        mudOverlays_.Removed().Subscribe([this](IPiece* piece) { OnMudOverlayRemoved(piece); }));
    subscriptions_.push_back(mudPiecesSystem.OnFailToAddMudToBoard().Subscribe(
        [this](std::int32_t n) { OnFailToAddMudToBoard(n); }));
    // Mud still to be laid counts from the start: 4 mud and 2 raspberries of 3 each give 4 + 2 * 3
    // = 10. The sum is 64-bit and capped, so a large product cannot overflow.
    const std::int64_t total =
        std::int64_t{mudOverlays_.Count()} + std::int64_t{raspberryPieces_.Count()} * spawnAmount_;
    goalAmountLeft_ = static_cast<std::int32_t>(std::min<std::int64_t>(total, INT32_MAX));
}

void MudOverlayGoalLogic::OnMudOverlayRemoved(IPiece* piece) {
    // Held at 0, since mud that was not counted at the start can also be removed.
    goalAmountLeft_ = std::max(0, goalAmountLeft_ - 1);
    pieceCollected_.Raise(piece);
    goalStateChanged_.Raise();
}

void MudOverlayGoalLogic::OnFailToAddMudToBoard(std::int32_t count) {
    // One call per missing piece, so listeners get one event each; the piece is null, which
    // handlers of pieceCollected_ must accept.
    for (std::int32_t i = 0; i < count; ++i)
        OnMudOverlayRemoved(nullptr);
}

std::int32_t MudOverlayGoalLogic::GetGoalDistance() const {
    std::int64_t distance = 0;
    // Unlike goalAmountLeft_, the distance adds the hits a raspberry still takes: one with 2 hit
    // points and 3 to spawn, beside 4 mud, gives 3 + 2 + 4 = 9.
    for (IPiece* raspberry : raspberryPieces_) {
        const auto* health = raspberry->States().GetStateImplementing<IHealthState>();
        distance += spawnAmount_ + (health != nullptr ? health->HitPoints() : 0);
    }
    distance += mudOverlays_.Count();
    return static_cast<std::int32_t>(std::min<std::int64_t>(distance, INT32_MAX));
}

bool MudOverlayGoalLogic::IsMatch(const std::string& pieceId, MatchColors colors) const {
    return GoalLogicHelpers::IsMatch(pieceId, pieceId_, colors, MatchColors::None);
}

bool MudOverlayGoalLogic::CellContributesTowardsActiveGoal(const ICell* cell) const {
    // Once the goal is complete no cell contributes, whatever lies on it.
    if (cell == nullptr || IsGoalComplete()) return false;
    const auto& layers = cell->PiecesByLayer();
    return std::any_of(layers.begin(), layers.end(), [this](const IPiece* piece) {
        return piece != nullptr && IsMatch(piece->Definition().Id(), MatchColors::None);
    });
}

std::shared_ptr<IGoalData>
MudOverlayGoalLogicFactory::CreateGoalDataFromDefinition(std::shared_ptr<const LevelGoal> assetGoal,
                                                         const SpawningConfiguration* spawningConfiguration) {
    // A clear-all goal takes its amount from the board and follows shortfalls; the fixed-amount
    // logic is not given the mud system.
    if (assetGoal->IsClearAllGoal)
        return Fibers::MakePooledShared<MudOverlayGoalLogic>(pieces_, mudPiecesSystem_, assetGoal);
    return Fibers::MakePooledShared<DefaultGoalLogicFixedAmount>(pieces_, pieceTrackingListFactory_,
                                                                 std::move(assetGoal), spawningConfiguration);
}

} // namespace BoardEngine

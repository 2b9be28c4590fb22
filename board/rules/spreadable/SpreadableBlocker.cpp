/*
 * After a move in which no blocker was hit, turns one random neighbouring target into a new
 * blocker. A move marks the system dirty and wakes its ticks; the next tick with the board at rest
 * picks among targets that were also valid at the last update, calls OvertakePiece and rebuilds
 * the neighbour lists for the next move. A takeover blocks input for the setup's spread time,
 * which Tick counts, and the system sleeps when neither a move nor its own block is pending. The
 * tracking list's events keep the neighbour lists and hit subscriptions in step with the blockers.
 */
#include "board/rules/spreadable/SpreadableBlocker.h"

#include "board/engine/board/BoardClock.h"
#include "board/engine/board/GameBoard.h"
#include "board/engine/grid/BoardLayers.h"
#include "board/engine/grid/CellNeighbors.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieceDefinitionDatabase.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/play/BoardInput.h"
#include "board/engine/play/BoardInputTypes.h"
#include "board/engine/play/PieceTrackingList.h"
#include "board/engine/settings/SettingsReader.h"
#include "board/rules/bubbles/Bubbles.h"
#include "board/rules/power/InputBlockingSystem.h"
#include "board/rules/spreadable/LogCategory.h"
#include "platform/engine/storage/TextAsset.h"

#include <algorithm>

namespace BoardEngine {

namespace {

constexpr const char* kOwner = "SpreadeableBlockerSystemSetup";
constexpr const char* kDefaults = "the defaults are used";

// Both values must hold a T, since any_cast to a reference throws on another type; EqualByValue
// checks this first.
template <class T> bool SameValue(const std::any& a, const std::any& b) {
    return std::any_cast<const T&>(a) == std::any_cast<const T&>(b);
}

// std::any has no comparison of its own, so only the types listed here can be equal. Two empty
// values match, an int 1 and a float 1 do not, and a value of an unlisted type is unequal even to
// itself.
bool EqualByValue(const std::any& a, const std::any& b) {
    if (!a.has_value() || !b.has_value()) return a.has_value() == b.has_value();
    if (a.type() != b.type()) return false;
    if (a.type() == typeid(std::string)) return SameValue<std::string>(a, b);
    if (a.type() == typeid(int)) return SameValue<int>(a, b);
    if (a.type() == typeid(float)) return SameValue<float>(a, b);
    if (a.type() == typeid(double)) return SameValue<double>(a, b);
    if (a.type() == typeid(bool)) return SameValue<bool>(a, b);
    return false;
}

// The state marks a blocker, not the definition, so a piece of another definition that carries the
// state counts too.
bool IsSpreadableBlocker(const IPiece* piece) {
    return piece != nullptr && piece->GetState<SpreadableBlockerState>() != nullptr;
}

} // namespace

std::shared_ptr<IRuntimeState> SpreadableBlockerState::CreateCopy() const {
    auto copy = std::make_shared<SpreadableBlockerState>();
    copy->CustomData = CustomData;
    return copy;
}

// Null or a state of another class fails the cast and compares unequal.
bool SpreadableBlockerState::CompareValues(const IRuntimeState* other) const {
    const auto* o = dynamic_cast<const SpreadableBlockerState*>(other);
    return o != nullptr && EqualByValue(CustomData, o->CustomData);
}

// Text that cannot be parsed gives a setup of defaults rather than null. The fields are read one
// by one, so a bad value does not cost the others.
std::shared_ptr<SpreadeableBlockerSystemSetup>
SpreadeableBlockerSystemSetup::FromJson(std::string_view json) {
    auto setup = std::make_shared<SpreadeableBlockerSystemSetup>();
    const auto read =
        SettingsReader::Parse(json, kOwner, Logging::SpreadableBlockersLogCategory::Instance(), kDefaults);
    if (!read) return setup;
    read->Text("spreadableBlockerPieceDefinition", setup->spreadableBlockerPieceDefinition,
               "is not a piece id; the default stays");
    read->Text("targetPieceDefinition", setup->targetPieceDefinition, "is not a piece id; the default stays");
    read->Float("spreadTime", setup->spreadTime, {0.0, MaxSpreadTime},
                "must be 0 to 10 seconds; the default stays");
    return setup;
}

std::shared_ptr<SpreadeableBlockerSystemSetup> SpreadeableBlockerSystemSetup::Load() {
    auto asset = SettingsReader::LoadAsset(RESOURCE_NAME, kOwner,
                                           Logging::SpreadableBlockersLogCategory::Instance(), kDefaults);
    if (asset == nullptr) return std::make_shared<SpreadeableBlockerSystemSetup>();
    return FromJson(asset->text());
}

// A null setup is replaced by the defaults, so the other methods read setup_ without a test.
SpreadableBlockerSystem::SpreadableBlockerSystem(GameBoard& board,
                                                 std::shared_ptr<const SpreadeableBlockerSystemSetup> setup,
                                                 const ICellBlockerSystem* cellBlockerSystem,
                                                 IPieceTrackingListFactory& pieceTrackingListFactory)
    : gameBoard_(board), setup_(setup ? std::move(setup) : std::make_shared<SpreadeableBlockerSystemSetup>()),
      cellBlockerSystem_(cellBlockerSystem), random_(board.CreateRandom()) {
    // Ids no definition names leave the system without that part: nothing spreads.
    const auto& definitions = board.Pieces().Definitions();
    if (definitions.Contains(setup_->spreadableBlockerPieceDefinition))
        spreadableBlockerDefinition_ = definitions.Get(setup_->spreadableBlockerPieceDefinition);
    if (definitions.Contains(setup_->targetPieceDefinition))
        targetDefinition_ = definitions.Get(setup_->targetPieceDefinition);
    spreadableBlockers_ = pieceTrackingListFactory.CreateAllPieceTrackingList(IsSpreadableBlocker);
    subscriptions_.reserve(3);
    subscriptions_.push_back(
        spreadableBlockers_->Added().Subscribe([this](IPiece* p) { OnBlockerAdded(p); }));
    subscriptions_.push_back(
        spreadableBlockers_->Removed().Subscribe([this](IPiece* p) { OnBlockerRemoved(p); }));
    if (auto* input = board.GetSystem<BoardInput>())
        subscriptions_.push_back(
            input->Events().MadeMove().Subscribe([this](const DetectedInput&) { OnMadeMove(); }));
    // Blockers already in the list before the subscription get their entries here. Handling one
    // twice does no harm: try_emplace keeps an existing list and the hit subscription is simply
    // replaced.
    for (IPiece* blocker : spreadableBlockers_->GetAllPieces())
        OnBlockerAdded(blocker);
}

// Nothing to give back: the blocking system ends with the board, maybe before this one.
SpreadableBlockerSystem::~SpreadableBlockerSystem() = default;

void SpreadableBlockerSystem::Start() {
    // Stays null on a board without such a system; Tick and OvertakePiece test for that.
    blockingSystem_ = gameBoard_.GetSystem<InputBlockingSystem>();
    isFirstMove_ = true;
}

void SpreadableBlockerSystem::OnBlockerAdded(IPiece* piece) {
    validNeighbourTargets_.try_emplace(piece);
    // One flag serves all blockers, so a hit on any of them stops the spread for that check.
    hitSubscriptions_[piece] = piece->WasHit().Subscribe([this](const HitInfo&) { anyHit_ = true; });
}

// The maps are keyed by address, so an entry left behind could be taken for that of a later piece
// at the same address.
void SpreadableBlockerSystem::OnBlockerRemoved(IPiece* piece) {
    validNeighbourTargets_.erase(piece);
    hitSubscriptions_.erase(piece);
}

// The first move is not checked at all: the second takes the targets in, so the third is the first
// that can spread.
void SpreadableBlockerSystem::OnMadeMove() {
    if (std::exchange(isFirstMove_, false)) return;
    // The work is left to Tick, which waits for the board to rest. Moves made before that share a
    // single check.
    isDirty_ = true;
    WakeTicks();
}

// Applies to spreaders and targets alike, and a BlockSpreadables piece in any layer is enough to
// exclude the cell.
bool SpreadableBlockerSystem::IsExcludedCell(const ICell& cell) const {
    if (cellBlockerSystem_ != nullptr && cellBlockerSystem_->IsPositionBlocked(cell.coord())) return true;
    const auto& layers = cell.PiecesByLayer();
    return std::any_of(layers.begin(), layers.end(), [](const IPiece* piece) {
        return piece != nullptr && piece->Definition().HasComponent<BlockSpreadables>();
    });
}

bool SpreadableBlockerSystem::IsInvalidSpreader(const IPiece* blocker) const {
    const ICell* cell = blocker != nullptr ? blocker->Cell() : nullptr;
    return cell == nullptr || cell->IsDisabled() || IsExcludedCell(*cell);
}

// The definition is compared by address, so a target must refer to the very object the database
// returned. Without a target definition every piece is invalid.
bool SpreadableBlockerSystem::IsInvalidTarget(const IPiece* piece) const {
    if (piece == nullptr || targetDefinition_ == nullptr || &piece->Definition() != targetDefinition_ ||
        IsSpreadableBlocker(piece) || piece->IsBusy())
        return true;
    const ICell* cell = piece->Cell();
    return cell == nullptr || IsExcludedCell(*cell);
}

IPiece* SpreadableBlockerSystem::NeighbourTarget(const ICell& cell) const {
    // A piece in the top layer shields whatever lies under it.
    if (cell.HasPieceInLayer(BoardLayer::Top)) return nullptr;
    IPiece* piece = cell.GetPiece();
    return IsInvalidTarget(piece) ? nullptr : piece;
}

// Records what the blockers could take now, for CollectCandidates to compare with at the next
// check. The stored pointers are only compared there, not followed, so one to a piece removed
// since does no harm.
void SpreadableBlockerSystem::UpdateNeighbourTargets() {
    for (IPiece* blocker : spreadableBlockers_->GetAllPieces()) {
        if (IsInvalidSpreader(blocker)) continue;
        auto& targets = validNeighbourTargets_[blocker];
        targets.clear();
        ForEachNeighbor(*blocker->Cell(), CellsFilter::OnlyEnabledCells, [&](ICell* cell) {
            if (IPiece* target = NeighbourTarget(*cell)) targets.push_back(target);
        });
    }
}

// A target counts only if it is valid now and was in the same blocker's list before. With A and B
// in the list and B and C beside the blocker now, only B qualifies. A target that qualifies for
// two blockers is added twice and so is twice as likely to be drawn.
void SpreadableBlockerSystem::CollectCandidates(std::vector<Candidate>& candidates) {
    candidates.clear();
    for (IPiece* blocker : spreadableBlockers_->GetAllPieces()) {
        if (IsInvalidSpreader(blocker)) continue;
        // A blocker without a list from the last update offers nothing until the next one.
        const auto& previous = validNeighbourTargets_[blocker];
        ForEachNeighbor(*blocker->Cell(), CellsFilter::OnlyEnabledCells, [&](ICell* cell) {
            IPiece* target = NeighbourTarget(*cell);
            if (target != nullptr && std::find(previous.begin(), previous.end(), target) != previous.end())
                candidates.push_back({target, cell->coord()});
        });
    }
}

void SpreadableBlockerSystem::Tick() {
    // Comes before the dirty check, so the block is timed and lifted even while a move waits for
    // the board to rest. With a spread time of 0.5 and steps of 0.2 seconds, it is lifted on the
    // third step, at 0.6.
    if (blockingSystem_ != nullptr && blockingSystem_->IsBlockingInput()) {
        blockingTime_ += gameBoard_.Clock()->DeltaTime();
        if (blockingTime_ >= setup_->spreadTime) {
            blockingSystem_->RemoveBlockingActor(this);
            blockingSelf_ = false;
        }
    }
    if (!isDirty_) {
        // Between moves, and while this system blocks no input, its tick has nothing to do: the
        // time counted while another blocks matters only from its own spread on, which resets it.
        if (!blockingSelf_) SleepTicks(); // until the next move
        return;
    }
    // isDirty_ stays set, so the move is taken up again on a later tick.
    if (gameBoard_.IsLogicRunning()) return;
    // Cleared whether or not a spread follows, so a hit counts against one check only.
    const bool wasHit = std::exchange(anyHit_, false);
    if (!wasHit && spreadableBlockerDefinition_ != nullptr) {
        CollectCandidates(candidates_);
        if (!candidates_.empty()) {
            // The upper bound is taken as exclusive: three candidates ask for 0 to 2. The
            // emptiness test above keeps the range from being empty.
            const auto& chosen = candidates_[static_cast<std::size_t>(
                random_->Range(0, static_cast<std::int32_t>(candidates_.size())))];
            OvertakePiece(chosen.piece, chosen.at);
        }
    }
    // Done after the takeover, so the lists describe the changed board, and also when a hit
    // stopped the spread, so the next check compares with this move's neighbours.
    UpdateNeighbourTargets();
    isDirty_ = false;
}

// The order matters: input is blocked first, listeners hear of the takeover while the target is
// still on the board, and the target is removed before its replacement is created at the same
// coordinate.
void SpreadableBlockerSystem::OvertakePiece(IPiece* target, Coord at) {
    if (blockingSystem_ != nullptr) {
        blockingSystem_->AddBlockingActor(this);
        blockingSelf_ = true;
    }
    blockingTime_ = 0.0f;
    // Must be set before Remove, so that the bubble's clear is already off when the target goes.
    if (auto* bubble = target->GetState<ClearBubbleOnDeath::State>()) bubble->IsClearDisabled = true;
    PieceWillBeOvertaken.Raise(target);
    gameBoard_.Pieces().Remove(target);
    IPiece* blocker = gameBoard_.Pieces().CreatePieceAt(spreadableBlockerDefinition_->Id(), at);
    // Without a new blocker the second event is not raised; the input block set above still runs
    // out through Tick.
    if (blocker == nullptr) return;
    PieceWasOvertaken.Raise(target, blocker);
    if (auto* state = blocker->GetState<SpreadableBlockerState>()) state->InvokePieceOvertaken(target);
}

} // namespace BoardEngine

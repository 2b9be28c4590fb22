#include "devtools/level_testing/bots/LevelBot.h"

#include "board/assembly/RuntimeGameBoardFactory.h"
#include "board/engine/board/BoardCaches.h"
#include "board/engine/board/BoardClock.h"
#include "board/engine/clusters/ClusterCalculator.h"
#include "board/engine/clusters/ClusterSystem.h"
#include "board/engine/clusters/Matchable.h"
#include "board/engine/clusters/NormalPiecesOverviewSystem.h"
#include "board/engine/formations/AttackFormations.h"
#include "board/engine/gravity/GameboardConfig.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/level_data/LevelAsset.h"
#include "board/engine/level_data/LevelRecords.h"
#include "board/engine/pieces/ColorableState.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieceDefinition.h"
#include "board/engine/play/BoardInput.h"
#include "board/engine/play/BoardInputTypes.h"
#include "board/engine/play/GoalsTracker.h"
#include "board/engine/play/MovesTracker.h"
#include "board/engine/play/StabilityMonitoringSystem.h"
#include "board/engine/spawning/BlastShuffleSystem.h"
#include "board/engine/spawning/PendantState.h"
#include "board/rules/boosters/BoosterActivationResult.h"
#include "board/rules/boosters/BoosterRegistry.h"
#include "board/rules/boosters/BoosterSystem.h"
#include "board/rules/boosters/BoosterTypes.h"
#include "board/rules/bubbles/Bubbles.h"
#include "board/rules/combos/PowerComboSystem.h"
#include "board/rules/drop_collector/DropCollector.h"
#include "board/rules/hittable_spawner/SpawnerGoalTracking.h"
#include "board/rules/retractable_blocker/RetractableBlocker.h"
#include "board/rules/targets/TargetElementContracts.h"
#include "core/fibers/Fiber.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

namespace BoardEngineLevelTesting {

namespace {

using namespace BoardEngine;

constexpr int kMaxTicksToStable = 20000;
// A tap the board refuses (a group still busy while the board counts as at rest) is tried again
// after a few ticks, as a player taps again; a board that refuses this often is stuck.
constexpr int kMaxRefusedTaps = 20;
constexpr int kTicksAfterRefusedTap = 10;
// A power piece brought into the level lands within a few seconds of board time.
constexpr int kMaxTicksToPlace = 1000;

// SplitMix64: small, fast and the same sequence on every platform and standard library.
class BotRandom {
public:
    explicit BotRandom(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    double Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
    std::size_t Below(std::size_t count) { return count == 0 ? 0 : static_cast<std::size_t>(Next() % count); }

private:
    std::uint64_t state_;
};

// What a tap on the board now could be: a group of two or more, or a power piece.
struct Option {
    Coord at;
    std::size_t size = 0;
    bool power = false;
    int goalColours = 0;   // goal pieces of the group itself (power pieces: the goal cells in reach)
    int goalBlockers = 0;  // goal pieces beside the group that are no group's (crates, bubbles),
                           // and pieces that make goal pieces (a launcher, a nest)
    int otherBlockers = 0; // other pieces beside it that no group clears
    bool combo = false;    // a power piece beside another: tapped, the two go off together
};

class BotBoard {
public:
    BotBoard(const LevelData& level, std::shared_ptr<BoardCaches> caches, std::int32_t seed) {
        BoardCollaborators collaborators;
        collaborators.gameboardConfig = std::make_shared<GameboardConfig>();
        collaborators.environment.clock = std::make_shared<FixedStepBoardClock>(0.02f);
        collaborators.environment.caches = std::move(caches);
        BoardParams params;
        if (const LevelBasicData* basic = level.FindBasicData()) params.levelType = basic->Type;
        board_ = RuntimeGameBoardFactory::CreateEngine(seed, &params, typeid(LevelAsset), collaborators);
        if (!board_->TryLoadBoard(level)) return;
        input_ = board_->GetSystem<BoardInput>();
        combos_ = board_->GetSystem<PowerComboSystem>();
        stability_ = board_->GetSystem<StabilityMonitoringSystem>();
        clusters_ = board_->GetSystem<ClusterSystem>();
        moves_ = board_->GetSystem<MovesTracker>();
        goals_ = board_->GetSystem<GoalsTracker>();
        gravity_ = board_->GetSystem<IBoardGravityState>();
        overview_ = board_->GetSystem<INormalPiecesOverview>();
        if (!input_ || !combos_ || !stability_ || !clusters_ || !moves_ || !goals_) return;
        // A stuck board the shuffle can neither rearrange nor rescue never settles again.
        if (auto* shuffle = board_->GetSystem<BlastShuffleSystem>())
            noRescue_ = shuffle->RequiredShuffleFoundNoFallback.Subscribe([this] { unrescuable_ = true; });
        made_ = input_->Events().MadeMove().Subscribe([this](const DetectedInput&) { ++taps_; });
        boosters_ = board_->GetSystem<BoosterSystem>();
        board_->Start();
        ready_ = true;
    }
    ~BotBoard() {
        if (board_) board_->Destroy();
    }
    BotBoard(const BotBoard&) = delete;
    BotBoard& operator=(const BotBoard&) = delete;

    bool Ready() const { return ready_; }
    std::int32_t MovesLeft() const { return moves_->CurrentMoves(); }
    std::int32_t Taps() const { return taps_; }
    std::int32_t BroughtIn() const { return broughtIn_; }
    const std::vector<Coord>& BroughtInAt() const { return broughtInAt_; }
    // The ids of the pieces on each cell, a piece of several cells on each it covers.
    std::vector<std::pair<Coord, std::vector<std::string>>> PiecesByCell() const {
        std::vector<std::pair<Coord, std::vector<std::string>>> out;
        for (ICell* cell : board_->Cells().Iterate()) {
            std::vector<std::string> ids;
            for (IPiece* piece : cell->IteratePieces())
                if (piece != nullptr) ids.push_back(piece->Definition().Id());
            out.emplace_back(cell->coord(), std::move(ids));
        }
        return out;
    }
    bool Won() const { return goals_->AreAllGoalsComplete(); }
    bool Over() const { return Won() || moves_->CurrentMoves() <= 0; }
    bool Stuck() const {
        return unrescuable_ && !board_->IsLogicRunning() && !combos_->HasAnyLogicRunning() &&
               (gravity_ == nullptr || !gravity_->AnyFalling());
    }
    // Ticks until the board is at rest and takes taps again (or is over, or stuck for good).
    bool Settle() {
        for (int i = 0; i < kMaxTicksToStable; ++i) {
            board_->Tick();
            if (stability_->IsBoardStable() && !combos_->HasAnyLogicRunning() &&
                (input_->IsBoardInteractable() || Over()))
                return true;
            if (Stuck()) return true;
        }
        return false;
    }
    void Wait(int ticks) {
        for (int i = 0; i < ticks; ++i)
            board_->Tick();
    }
    // Places a board booster's power piece on the board at rest, without a tap, as the game does
    // before the first move; false when the board has no boosters or the run did not end.
    bool Place(const std::string& boosterId) {
        if (boosters_ == nullptr) return false;
        auto* spawner =
            dynamic_cast<BoosterSpawnPowerPieceBase*>(boosters_->Registry().TryGetBooster(boosterId));
        Engine::Subscription created;
        if (spawner != nullptr)
            created =
                spawner->PowerPieceCreated.Subscribe([this](IPiece*, Coord at, BoosterSpawnPowerPieceBase*) {
                    ++broughtIn_;
                    broughtInAt_.push_back(at);
                });
        Fibers::Fiber fiber(boosters_->CheckAndRunBooster(boosterId, BoosterActivationResult::NoCell()),
                            Fibers::FiberBucket::Manual);
        for (int i = 0; i < kMaxTicksToPlace && !fiber.IsTerminated(); ++i) {
            fiber.Step();
            if (!fiber.IsTerminated()) board_->Tick();
        }
        return fiber.IsTerminated();
    }
    // A tap; true when the board took it as a move.
    bool Tap(Coord at) {
        const std::int32_t before = taps_;
        unrescuable_ = false;
        input_->HandleInput(DetectedInput(at), false);
        return taps_ != before;
    }

    // Every tap the board takes now, in cell order, with what each does for the goals.
    std::vector<Option> Options() const {
        std::vector<Option> options;
        const std::vector<ICell*> cells = board_->Cells().Iterate();
        const std::vector<const ICell*> goalCells = GoalCells(cells);
        std::vector<std::int32_t> seenClusters;
        for (ICell* cell : cells) {
            IPiece* piece = cell->GetPiece();
            const auto* matchable = piece != nullptr ? piece->GetState<MatchableState>() : nullptr;
            if (matchable == nullptr || !input_->IsInputAllowed(DetectedInput(cell->coord()))) continue;
            if (ClusterCalculator::IsPowerPiece(piece)) {
                if (ClusterCalculator::IsClusterBlocked(piece)) continue;
                options.push_back({cell->coord(), 1, true,
                                   GoalCellsInReach(*piece, cell->coord(), goalCells, cells), 0, 0,
                                   BesidePower(*piece)});
                continue;
            }
            if (std::ranges::find(seenClusters, matchable->clusterId) != seenClusters.end()) continue;
            seenClusters.push_back(matchable->clusterId);
            const ClusterMembers* members = clusters_->GetCluster(matchable->clusterId);
            if (members == nullptr || members->size() < 2) continue;
            Option option{cell->coord(), members->size(), false, 0, 0, 0};
            CountGoals(*members, goalCells, option);
            options.push_back(option);
        }
        return options;
    }

private:
    // The cells a player aims at: those holding a goal piece (a pendant's gems in place of the
    // pendant once it is hit, every link of a chain), and those holding a piece that makes goal
    // pieces the goals still need beyond those on the board (a launcher of crates while the crates
    // goal wants more, a nest of owls), as the board's own targeting counts them. Sorted, for the
    // look-ups of every group's neighbours at every tap.
    std::vector<const ICell*> GoalCells(const std::vector<ICell*>& cells) const {
        std::vector<const ICell*> goalCells;
        const SpawnerGoalQueries spawners(goals_, board_->Cells());
        for (const ICell* cell : cells)
            if ((goals_->IsCellHoldingGoalPiece(cell) && !IsSpentPendant(*cell)) ||
                IsPartOfGoalPiece(*cell) || MakesWantedGoalPieces(*cell, spawners))
                goalCells.push_back(cell);
        std::ranges::sort(goalCells);
        return goalCells;
    }
    // A pendant takes one hit; then the gems it let out are what its goal waits for.
    static bool IsSpentPendant(const ICell& cell) {
        const IPiece* top = cell.GetTopPiece();
        const auto* pendant = top != nullptr ? top->GetState<PendantState>() : nullptr;
        return pendant != nullptr && pendant->WasHit;
    }
    // A gem of a pendant the goals want, and any link of a chain the goals want (a vine, an
    // awning): a hit on any link takes the outermost one, though the board counts the chain's root.
    bool IsPartOfGoalPiece(const ICell& cell) const {
        for (IPiece* piece : cell.PiecesByLayer()) {
            if (piece == nullptr) continue;
            const auto* part = piece->GetState<PendantPartState>();
            if (part != nullptr && part->ParentPendant != nullptr &&
                goals_->HasActiveGoal(part->ParentPendant))
                return true;
            if (piece->GetState<RetractableBlockerState>() != nullptr && goals_->HasActiveGoal(piece))
                return true;
        }
        return false;
    }
    bool MakesWantedGoalPieces(const ICell& cell, const SpawnerGoalQueries& spawners) const {
        using namespace TargetValueEvaluation::Elements;
        for (const IPiece* piece : cell.PiecesByLayer()) {
            if (piece == nullptr) continue;
            const IPieceDefinition& definition = piece->Definition();
            const std::string* made = nullptr;
            if (const auto* spawner = definition.GetComponent<IHittableSpawner>())
                made = spawner->PieceToSpawn() != nullptr ? &spawner->PieceToSpawn()->Id() : nullptr;
            else if (const auto* layered = definition.GetComponent<ILayerHittableSpawner>())
                made = layered->PieceToSpawn() != nullptr ? &layered->PieceToSpawn()->Id() : nullptr;
            else if (const auto* bubbles = definition.GetComponent<BubbleSpawner>())
                made = &bubbles->BubblePieceDefinition();
            if (made == nullptr) continue;
            const MatchColors colours = ColoursOf(piece);
            for (const auto& goal : goals_->CollectGoals())
                if (goal && goal->IsMatch(*made, colours) && !goal->IsGoalComplete() &&
                    !spawners.HasEnoughPiecesOnBoardToCompleteGoal(*goal, 0))
                    return true;
        }
        return false;
    }
    // Goal pieces of the group itself, and the pieces in the cells beside it that are no group's
    // (crates, bubbles), goals or not: each is hit once by the group's blast.
    void CountGoals(const ClusterMembers& members, const std::vector<const ICell*>& goalCells,
                    Option& option) const {
        std::vector<const ICell*> inGroup, hit;
        for (const MatchableState* member : members)
            if (member->OwnerPiece() != nullptr && member->OwnerPiece()->Cell() != nullptr)
                inGroup.push_back(member->OwnerPiece()->Cell());
        for (const MatchableState* member : members) {
            IPiece* piece = member->OwnerPiece();
            if (piece == nullptr) continue;
            if (goals_->HasActiveGoal(piece)) ++option.goalColours;
            if (piece->Cell() == nullptr) continue;
            for (const ICell* neighbour : piece->Cell()->GetNeighbors()) {
                // A goal piece that drops out at the bottom, standing right above the group: the
                // group clears its way down, which a player counts as much as a goal colour.
                const Coord at = piece->Cell()->coord();
                if (const IPiece* above = neighbour->GetPiece();
                    above != nullptr && neighbour->coord().x == at.x && neighbour->coord().y == at.y + 1 &&
                    above->Definition().GetComponent<DropCollectible>() != nullptr &&
                    goals_->IsCellHoldingGoalPiece(neighbour))
                    ++option.goalColours;
                if (std::ranges::find(inGroup, neighbour) != inGroup.end() ||
                    std::ranges::find(hit, neighbour) != hit.end())
                    continue;
                const IPiece* main = neighbour->GetPiece();
                const bool plain = main != nullptr && main->GetState<MatchableState>() != nullptr &&
                                   neighbour->GetTopPiece() == main;
                if (plain || neighbour->GetTopPiece() == nullptr) continue;
                hit.push_back(neighbour);
                if (std::ranges::binary_search(goalCells, neighbour))
                    ++option.goalBlockers;
                else if (!ClusterCalculator::IsPowerPiece(neighbour->GetTopPiece()))
                    ++option.otherBlockers;
            }
        }
    }
    static bool BesidePower(const IPiece& piece) {
        for (const ICell* neighbour : piece.Cell()->GetNeighbors())
            if (neighbour->GetPiece() != nullptr && ClusterCalculator::IsPowerPiece(neighbour->GetPiece()) &&
                !ClusterCalculator::IsClusterBlocked(neighbour->GetPiece()))
                return true;
        return false;
    }
    static MatchColors ColoursOf(const IPiece* piece) {
        const auto* colourable = piece != nullptr ? piece->GetState<ColorableState>() : nullptr;
        return colourable != nullptr ? colourable->Colors : MatchColors::None;
    }
    // The goal cells a power piece reaches, as a player sees them: a rocket its row or column, a
    // bomb the cells two steps around it, a prism the pieces of its colour (of the board's most
    // common one while it has none) and the cells beside them, a propeller the one goal it seeks,
    // and a power piece beside another (a combo) every goal on the board.
    int GoalCellsInReach(const IPiece& piece, Coord at, const std::vector<const ICell*>& goalCells,
                         const std::vector<ICell*>& cells) const {
        if (goalCells.empty()) return 0;
        for (const ICell* neighbour : piece.Cell()->GetNeighbors())
            if (neighbour->GetPiece() != nullptr && ClusterCalculator::IsPowerPiece(neighbour->GetPiece()))
                return static_cast<int>(goalCells.size());
        const std::string& id = piece.Definition().Id();
        if (id == "m") return PrismReach(piece, goalCells, cells);
        const auto* line = piece.GetState<LineAttackFormationTypes::State>();
        const bool vertical =
            line != nullptr && line->GetDirection() == LineAttackFormationTypes::Direction::Vertical;
        int reached = 0;
        for (const ICell* goal : goalCells) {
            const Coord g = goal->coord();
            if (g.x == at.x && g.y == at.y) continue;
            if (id == "h"   ? (line == nullptr ? g.x == at.x || g.y == at.y
                               : vertical      ? g.x == at.x
                                               : g.y == at.y)
                : id == "b" ? std::abs(g.x - at.x) <= 2 && std::abs(g.y - at.y) <= 2
                            : true)
                ++reached;
        }
        return id == "h" || id == "b" ? reached : std::min(reached, 1);
    }
    int PrismReach(const IPiece& prism, const std::vector<const ICell*>& goalCells,
                   const std::vector<ICell*>& cells) const {
        MatchColors colour = ColoursOf(&prism);
        // A prism without a colour takes the board's most common one when it goes off.
        if (colour == MatchColors::None && overview_ != nullptr)
            colour = overview_->FindMostFrequentColor(nullptr);
        if (colour == MatchColors::None) return 0;
        std::vector<const ICell*> reached;
        const auto reach = [&](const ICell* cell) {
            if (std::ranges::binary_search(goalCells, cell) &&
                std::ranges::find(reached, cell) == reached.end())
                reached.push_back(cell);
        };
        for (const ICell* cell : cells) {
            const IPiece* main = cell->GetPiece();
            if (main == nullptr || main == &prism || ColoursOf(main) != colour ||
                main->GetState<MatchableState>() == nullptr || ClusterCalculator::IsPowerPiece(main))
                continue;
            reach(cell);
            for (const ICell* neighbour : cell->GetNeighbors())
                if (neighbour->GetPiece() == nullptr ||
                    neighbour->GetPiece()->GetState<MatchableState>() == nullptr)
                    reach(neighbour);
        }
        return static_cast<int>(reached.size());
    }

    std::unique_ptr<GameBoard> board_;
    BoardInput* input_ = nullptr;
    PowerComboSystem* combos_ = nullptr;
    StabilityMonitoringSystem* stability_ = nullptr;
    ClusterSystem* clusters_ = nullptr;
    MovesTracker* moves_ = nullptr;
    GoalsTracker* goals_ = nullptr;
    IBoardGravityState* gravity_ = nullptr;
    const INormalPiecesOverview* overview_ = nullptr;
    BoosterSystem* boosters_ = nullptr;
    Engine::Subscription noRescue_;
    Engine::Subscription made_;
    std::int32_t taps_ = 0;
    std::int32_t broughtIn_ = 0;
    std::vector<Coord> broughtInAt_;
    bool unrescuable_ = false;
    bool ready_ = false;
};

// The power piece that reaches the most goal cells, the first of equals; none when none reaches one.
const Option* MostReaching(const std::vector<Option>& options) {
    const Option* most = nullptr;
    for (const Option& option : options)
        if (option.power && option.goalColours > 0 &&
            (most == nullptr || option.goalColours > most->goalColours))
            most = &option;
    return most;
}

// What a group is worth to a player of the kind.
int Worth(const Option& option, LevelBotKind kind) {
    switch (kind) {
    case LevelBotKind::GoalGreedy:
        // Blockers count only between groups of as many goal colours.
        return 64 * option.goalColours + std::min(option.goalBlockers, 63);
    case LevelBotKind::BlockerAware:
        return option.goalColours + 2 * option.goalBlockers + option.otherBlockers;
    default:
        return option.goalColours + option.goalBlockers;
    }
}

// A player's choice; options are never empty.
const Option& ChoosePlayer(const std::vector<Option>& options, LevelBotKind kind, BotRandom& random,
                           double carelessShare) {
    if (random.Unit() < carelessShare) return options[random.Below(options.size())];
    // A power piece that reaches a goal first, the one that reaches most; a power piece out of
    // reach waits while any group is left.
    if (const Option* fired = MostReaching(options)) return *fired;
    int bestWorth = -1;
    std::size_t bestSize = 0;
    for (const Option& option : options) {
        if (option.power) continue;
        const int worth = Worth(option, kind);
        if (worth > bestWorth || (worth == bestWorth && option.size > bestSize)) {
            bestWorth = worth;
            bestSize = option.size;
        }
    }
    if (bestWorth < 0) return options.front();
    // A player sees the best groups, not the very best one: any group worth three quarters of the
    // best (or, where none is worth anything, as large as three quarters of the largest) may be
    // the one tapped.
    std::vector<const Option*> seen;
    for (const Option& option : options) {
        if (option.power) continue;
        const bool close =
            bestWorth > 0 ? 4 * Worth(option, kind) >= 3 * bestWorth : 4 * option.size >= 3 * bestSize;
        if (close) seen.push_back(&option);
    }
    return *seen[random.Below(seen.size())];
}

// The smallest group that makes a power piece (a rocket).
constexpr std::size_t kPowerGroup = 5;

const Option& ChoosePowerSeeker(const std::vector<Option>& options, BotRandom& random, double carelessShare) {
    if (random.Unit() < carelessShare) return options[random.Below(options.size())];
    const Option* biggest = nullptr;
    const Option* worthiest = nullptr;
    const auto worth = [](const Option& option) { return Worth(option, LevelBotKind::BlockerAware); };
    for (const Option& option : options) {
        if (option.power && option.combo) return option;
        if (option.power) continue;
        if (biggest == nullptr || option.size > biggest->size ||
            (option.size == biggest->size && worth(option) > worth(*biggest)))
            biggest = &option;
        if (worthiest == nullptr || worth(option) > worth(*worthiest) ||
            (worth(option) == worth(*worthiest) && option.size > worthiest->size))
            worthiest = &option;
    }
    // A group that makes a power piece: of those about as big as the biggest (one piece less at
    // most), the one beside most goal blockers, its power piece made where the goals are.
    if (biggest != nullptr && biggest->size >= kPowerGroup) {
        const Option* chosen = biggest;
        for (const Option& option : options)
            if (!option.power && option.size >= kPowerGroup && option.size + 1 >= biggest->size &&
                (option.goalBlockers > chosen->goalBlockers ||
                 (option.goalBlockers == chosen->goalBlockers && option.size > chosen->size)))
                chosen = &option;
        return *chosen;
    }
    // Else the power piece that reaches most goals; else the group that does most for the goals,
    // as any player would.
    if (const Option* fired = MostReaching(options)) return *fired;
    return worthiest != nullptr ? *worthiest : options[random.Below(options.size())];
}

const Option& ChooseSmallest(const std::vector<Option>& options, BotRandom& random) {
    std::vector<const Option*> smallest;
    for (const Option& option : options) {
        if (option.power) continue;
        if (!smallest.empty() && option.size < smallest.front()->size) smallest.clear();
        if (smallest.empty() || option.size == smallest.front()->size) smallest.push_back(&option);
    }
    if (smallest.empty()) return options[random.Below(options.size())];
    return *smallest[random.Below(smallest.size())];
}

} // namespace

double DefaultCarelessShare(LevelBotKind kind) {
    switch (kind) {
    case LevelBotKind::GoalGreedy:
        return 0.05;
    case LevelBotKind::BlockerAware:
        return 0.1;
    case LevelBotKind::Careless:
        return 0.2;
    case LevelBotKind::PowerSeeker:
        return 0.05;
    default:
        return 0.0;
    }
}

std::int32_t DrawnBoardSeed(std::uint64_t botSeed) {
    // A stream of its own, apart from the bot's choices of the same seed.
    BotRandom random(botSeed ^ 0x5EEDB0A2D5EEDB0Aull);
    return static_cast<std::int32_t>(random.Next() % 2147483647ull);
}

LevelBotStart StartLevel(const LevelData& level, const LevelBotOptions& options) {
    LevelBotStart start;
    const std::int32_t seed = level.Seed >= 0 ? level.Seed : DrawnBoardSeed(options.seed);
    BotBoard board(level, options.caches, seed);
    if (!board.Ready() || !board.Settle()) return start;
    for (const std::string& booster : options.startBoosters)
        if (!board.Place(booster) || !board.Settle()) return start;
    start.placed = true;
    start.broughtInAt = board.BroughtInAt();
    start.pieces = board.PiecesByCell();
    return start;
}

LevelBotPlay PlayLevel(const LevelData& level, const LevelBotOptions& options) {
    LevelBotPlay play;
    const LevelBasicData* basic = level.FindBasicData();
    if (basic == nullptr) return play;
    play.moves = basic->Moves;
    play.boardSeed = level.Seed >= 0 ? level.Seed : DrawnBoardSeed(options.seed);
    BotBoard board(level, options.caches, play.boardSeed);
    if (!board.Ready() || !board.Settle()) return play;
    for (const std::string& booster : options.startBoosters)
        if (!board.Place(booster) || !board.Settle()) return play;
    BotRandom random(options.seed);
    const double carelessShare = options.carelessShare.value_or(DefaultCarelessShare(options.kind));
    for (int refused = 0; !board.Over() && !board.Stuck() && refused < kMaxRefusedTaps;) {
        const std::vector<Option> choices = board.Options();
        if (choices.empty()) {
            // Nothing to tap while the board rests: the stuck-board rule shuffles it.
            ++refused;
            board.Wait(kTicksAfterRefusedTap);
        } else {
            const Option& choice = options.kind == LevelBotKind::SmallestGroup
                                       ? ChooseSmallest(choices, random)
                                   : options.kind == LevelBotKind::PowerSeeker
                                       ? ChoosePowerSeeker(choices, random, carelessShare)
                                       : ChoosePlayer(choices, options.kind, random, carelessShare);
            if (board.Tap(choice.at)) {
                play.tapped.push_back(choice.at);
                refused = 0;
            } else {
                ++refused;
                board.Wait(kTicksAfterRefusedTap);
            }
        }
        if (!board.Settle()) return play;
    }
    play.played = true;
    play.won = board.Won();
    play.movesLeft = board.MovesLeft();
    play.taps = board.Taps();
    play.broughtIn = board.BroughtIn();
    return play;
}

} // namespace BoardEngineLevelTesting

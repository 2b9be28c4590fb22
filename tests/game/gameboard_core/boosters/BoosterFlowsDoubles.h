/*
 * Scripts the surroundings of the booster flows: a test sets public fields, steps frames and reads
 * back what was asked for. A placement request enters the utility, waits a set number of frames,
 * writes its result code, raises its signals and then holds the routine open a while longer. The
 * inventory is shared, as the refill offer adds to it and the economy's runner spends from it. The
 * session carries two switches a flow can wait on, unboxed and stable, and an input that counts
 * how often it was disabled.
 */
#pragma once

// The economy's own selector, runner, registries and events over an inventory kept in memory,
// and a board utility, session and refill offer that play their parts as told.

#include "base/random/EngineRandom.h"
#include "board/assembly/GameboardSession.h"
#include "board/engine/play/BoardInput.h"
#include "board/rules/boosters/BoosterTypes.h"
#include "board/rules/boosters/BoosterUtility.h"
#include "core/fibers/Fiber.h"
#include "economy/boosters/BoosterModel.h"
#include "economy/boosters/BoosterSelection.h"
#include "economy/boosters/BoosterServicesFactory.h"
#include "economy/boosters/GameCoreBoosterFlows.h"
#include "tests/support/boosters/FakeBoosters.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace BoosterFlowsTesting {

using namespace KorvaneModules::Boosters;
using BoardEngine::BoosterActivationResult;
using Log = std::vector<std::string>;

// Amounts and the unlimited set are independent, so an id can be unlimited with an amount of zero.
// GetAmount indexes the map: an unknown id answers 0 and leaves a zero entry behind.
class Inventory final : public IBoosterInventory {
public:
    std::int32_t GetAmount(const std::string& id) override { return amounts[id]; }
    bool IsUnlimited(const std::string& id) override { return unlimited.contains(id); }
    float GetUnlimitedTimeRemainingSeconds(const std::string& id) override {
        return IsUnlimited(id) ? 60.0f : 0.0f;
    }
    void Add(const std::string& id, std::int32_t amount) override { amounts[id] += amount; }
    // Unlimited is tested first, so such a spend succeeds with the amount untouched and nothing
    // added to `spent`. Otherwise one unit goes: from an amount of 1, the first call returns true
    // and the second returns false with the amount still 0.
    bool TrySpend(const std::string& id) override {
        if (IsUnlimited(id)) return true;
        if (amounts[id] < 1) return false;
        --amounts[id];
        spent.push_back(id);
        return true;
    }
    std::map<std::string, std::int32_t> amounts;
    std::set<std::string> unlimited;
    // Ids that cost a unit, in order and with repeats. An unlimited use is absent, which lets a
    // test tell a free success from a paid one.
    std::vector<std::string> spent;
};

// The refill offer: buys `grant` of the booster, or is cancelled; `hold` keeps it open.
class Refill final : public IRefillBoosterFlowRunner {
public:
    // Keeps a plain reference, so the inventory has to outlive the offer.
    explicit Refill(Inventory& inventory) : inventory_(inventory) {}
    Fibers::Routine Run(std::shared_ptr<IBooster> booster,
                        std::shared_ptr<Fibers::EnumeratorResult<BoosterPurchaseResult>> result) override {
        // The offer is logged before the yield, so it counts even if the routine is ended while
        // open. The stock grows before the result says Purchased, so a caller that acts on the
        // result finds the units already there.
        offers.push_back(booster->Id());
        co_yield nullptr;
        if (buy) inventory_.Add(booster->Id(), grant);
        result->value = buy ? BoosterPurchaseResult::Purchased : BoosterPurchaseResult::Cancelled;
    }
    bool buy = false;
    std::int32_t grant = 3;
    std::vector<std::string> offers;

private:
    Inventory& inventory_;
};

// Takes each booster after `framesBeforePlacing` frames with `resultCode`; the board's own taps
// are off while a routine runs, as the board's utility does. A power-piece booster creates its
// piece unless `createsPieces` is false.
class Utility final : public BoardEngine::IBoosterUtility {
public:
    // Keys each definition by its own board id. The pointers lead to members of this same object,
    // so they stay good as long as the utility stays where it was built.
    Utility() {
        // The list type is spelled out because the three addresses have different types and a bare
        // braced list could not deduce the common base.
        for (BoardEngine::BoosterSpawnPowerPieceBase* booster :
             std::initializer_list<BoardEngine::BoosterSpawnPowerPieceBase*>{&rocket, &bomb, &magic})
            powerPieces[booster->Id()] = booster;
    }
    Engine::Signal<const std::string&, BoardEngine::Coord>& OnBoosterUsed() override { return used_; }
    Engine::Signal<const std::string&, BoardEngine::Coord>& OnBoosterPlaced() override { return placed_; }
    Fibers::Routine TryPlaceAndRunBooster(std::string boosterId, bool handleInput,
                                          BoardEngine::BoosterResultBox result) override {
        requests.push_back(boosterId + (handleInput ? " tap" : " auto"));
        // Written before the first wait, so a run ended early leaves Cancelled in the box and not
        // a success that never happened.
        result->value.resultCode = BoosterActivationResult::ResultCode::Cancelled;
        tapsEnabled = false;
        // Registers the hand-back of taps with the fiber instead of doing it on the last line, so
        // it also happens on the early co_return below and when the fiber is terminated in
        // mid-wait.
        co_yield Fibers::Fiber::OnExit{[this] { tapsEnabled = true; }};
        for (int i = 0; i < framesBeforePlacing; ++i)
            co_yield nullptr;
        // The code is in the box before any signal goes out and well before the routine ends. A
        // caller that pays on success therefore has to wait for the end, not just look at the box.
        result->value.resultCode = resultCode;
        if (resultCode != BoosterActivationResult::ResultCode::Success) co_return;
        // Several reports imitate a booster that announces its placement more than once; 0 gives a
        // success with no placement signal.
        for (int i = 0; i < placementReports; ++i)
            placed_.Raise(placedId.empty() ? boosterId : placedId, BoardEngine::Coord(1, 2));
        auto at = powerPieces.find(boosterId);
        if (at != powerPieces.end() && createsPieces) {
            // Raised on the definition itself, the same object TryGetBooster hands out, so a
            // listener has to subscribe there before the placement happens. The piece argument is
            // null: a listener may count the event but not look into the piece.
            at->second->PowerPieceCreated.Raise(nullptr, BoardEngine::Coord(3, 3), at->second);
            created.push_back(boosterId);
        }
        used_.Raise(boosterId, BoardEngine::Coord(1, 2));
        for (int i = 0; i < framesRunning; ++i)
            co_yield nullptr;
    }
    // Answers null for an id that is not one of the three power pieces, such as BoosterShuffle. A
    // caller can use that to tell whether a created piece is to be expected at all.
    BoardEngine::IBoosterDefinition* TryGetBooster(const std::string& id) const override {
        auto at = powerPieces.find(id);
        return at != powerPieces.end() ? at->second : nullptr;
    }
    // Both lists share one vector that nothing fills, so they are empty.
    const std::vector<std::string>& AllBoosterTypes() const override { return names_; }
    const std::vector<std::string>& AllBoosterNames() const override { return names_; }

    BoosterActivationResult::ResultCode resultCode = BoosterActivationResult::ResultCode::Success;
    // Counts yields: with 1 the routine logs the request in its first step and places in the next;
    // with 0 both fall in the same step.
    int framesBeforePlacing = 1;
    // Yields after the signals, during which the booster is placed but its routine has not ended.
    int framesRunning = 1;
    int placementReports = 1;
    // Left empty, the placement names the booster that was asked for; set, it names another one
    // while the request and the used signal keep the real id.
    std::string placedId;
    bool createsPieces = true;
    bool tapsEnabled = true;
    std::vector<std::string> requests;
    std::vector<std::string> created;

private:
    BoardEngine::BoosterSpawnRocket rocket;
    BoardEngine::BoosterSpawnBomb bomb;
    BoardEngine::BoosterSpawnMagic magic;
    std::map<std::string, BoardEngine::BoosterSpawnPowerPieceBase*> powerPieces;
    Engine::Signal<const std::string&, BoardEngine::Coord> used_, placed_;
    std::vector<std::string> names_;
};

class Input final : public BoardEngine::IBoardInput {
public:
    // A caller that reaches for the events or the runner ends the whole test process, so a flow
    // under test has to get by with switching input on and off.
    BoardEngine::IBoardInputEvents& Events() override { std::abort(); }
    BoardEngine::IBoardInputRunner& Runner() override { std::abort(); }
    bool IsBoardInteractable() const override { return enabled; }
    void DisableInput() override {
        enabled = false;
        ++disables;
    }
    void EnableInput() override { enabled = true; }
    void RegisterInputBlockingSystem(BoardEngine::IInputBlockingSystem*) override {}
    void SetInputWhiteList(std::shared_ptr<const std::vector<BoardEngine::Coord>>) override {}
    bool IsWhiteListed(BoardEngine::Coord) const override { return true; }
    bool enabled = true;
    // Counts calls, not changes, so 0 proves that input was never switched off, even if it is
    // enabled again by the time a test looks.
    int disables = 0;
};

// A board that unboxes and settles when told.
class Session final : public BoardEngine::IGameboardSession {
public:
    Engine::Signal<std::int32_t>& MovesChanged() override { return movesChanged_; }
    Engine::Signal<const BoardEngine::CollectedPieceInfo&>& PieceCollected() override { return collected_; }
    Engine::Signal<IGameboardSession&>& ShuffleEnded() override { return shuffleEnded_; }
    bool HasTutorial() const override { return false; }
    bool IsBoardStable() const override { return stable; }
    bool IsBoardUnboxed() const override { return unboxed; }
    std::int32_t UnboxingMovesLeft() const override { return 0; }
    BoardEngine::IRandom& Random() override { return random_; }
    std::int32_t RandomSeed() const override { return 1; }
    BoardEngine::GameboardGoals* Goals() const override { return nullptr; }
    BoardEngine::IGameboardVisuals* Visuals() const override { return nullptr; }
    BoardEngine::IBoardInput* BoardInput() const override { return &input; }
    BoardEngine::IBoardInputUtility* BoardInputUtility() const override { return nullptr; }
    BoardEngine::IPowerPieceUtility* PowerPieceUtility() const override { return nullptr; }
    BoardEngine::IPowerComboUtility* PowerComboUtility() const override { return nullptr; }
    BoardEngine::ILevelAttempt* LevelAttempt() const override { return nullptr; }
    BoardEngine::IPowerHitsCommunicator* PowerHitsCommunicator() const override { return nullptr; }
    BoardEngine::IMovesTracker* MovesTracker() const override { return nullptr; }
    BoardEngine::ISpawnerSystem* SpawnerSystem() const override { return nullptr; }
    BoardEngine::IBoosterUtility* BoosterUtility() const override { return boosterUtility; }
    Engine::Signal<const BoardEngine::TutorialDefinition&>& TutorialEnded() override {
        return tutorialEnded_;
    }
    void InitializeGameboard() override {}
    // Makes none: only which camera it was asked for.
    BoardEngine::IGameboardVisuals* CreateVisuals(BoardEngine::ICollectGoalPanel*,
                                                  BoardEngine::IDynamicTutorialVisuals*,
                                                  Engine::Camera* camera) override {
        visualsCameras.push_back(camera);
        return nullptr;
    }
    Fibers::Routine PlayTutorial(std::shared_ptr<BoardEngine::ITutorialVisuals>) override { co_return; }
    bool IsPlayingTutorial() const override { return false; }
    void AddMoves(std::int32_t, const std::string&) override {}
    std::int32_t GetMovesLeft() const override { return 10; }
    std::int32_t GetMovesAddedBySource(const std::string&) const override { return 0; }
    std::int32_t GetMovesUsed() const override { return 0; }
    void SetMovesUsed(std::int32_t) override {}
    const BoardEngine::TutorialDefinition* GetTutorialDefinition() const override { return nullptr; }
    std::shared_ptr<BoardEngine::TutorialBoosterHandlerSlot> TutorialBoosterHandlers() const override {
        return nullptr;
    }
    void Destroy() override {}
    BoardEngine::IGameboardSessionBoard* SessionBoard() override { return nullptr; }

    bool unboxed = true;
    bool stable = true;
    // Mutable because BoardInput() is const yet hands out a pointer through which input is
    // switched.
    mutable Input input;
    // Null until a test sets it; the session does not own the utility.
    BoardEngine::IBoosterUtility* boosterUtility = nullptr;
    std::vector<Engine::Camera*> visualsCameras;

private:
    Engine::Signal<std::int32_t> movesChanged_;
    Engine::Signal<const BoardEngine::CollectedPieceInfo&> collected_;
    Engine::Signal<IGameboardSession&> shuffleEnded_;
    Engine::Signal<const BoardEngine::TutorialDefinition&> tutorialEnded_;
    KorvaneModules::Random::EngineRandom random_;
};

// The economy's parts as one game core's services wire them, over `inventory`.
struct Economy {
    // Runs after the member initializers below, so the registry exists by the time the boosters
    // are put in.
    explicit Economy(std::vector<std::shared_ptr<IBooster>> all) {
        for (auto& booster : all)
            registry.Register(booster);
    }
    std::shared_ptr<Inventory> inventory = std::make_shared<Inventory>();
    std::shared_ptr<BoosterEvents> events = std::make_shared<BoosterEvents>();
    std::shared_ptr<BoosterRunnableRegistry> runnables = std::make_shared<BoosterRunnableRegistry>();
    std::shared_ptr<BoosterSelector> selector = std::make_shared<BoosterSelector>();
    // Declaration order matters from here on: the runner's initializer reads the runnables, events
    // and inventory above, and the next one reads the runner and the selector. Moved higher, they
    // would copy pointers that are not built yet.
    std::shared_ptr<BoosterRunner> runner = std::make_shared<BoosterRunner>(runnables, events, inventory);
    std::shared_ptr<IBoosters> boosters =
        std::make_shared<Boosters>(inventory, nullptr, nullptr, runner, nullptr, selector);
    TestSupport::FakeBoosterRegistry registry;
};

} // namespace BoosterFlowsTesting

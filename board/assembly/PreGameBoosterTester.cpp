/*
 * Places a configured list of pre-game boosters on a session's board without player input.
 * CreateSession attaches a tester to each session that has a board, and the tester's constructor
 * turns the configuration into booster ids. If there are any, a fiber polls the session until the
 * board is ready, then StartPlacing announces the configuration and hands a second routine to the
 * board. From there the board's logic runs the placing, independently of the tester.
 */
#include "board/assembly/PreGameBoosterTester.h"

#include "base/logging/ILogCategory.h"
#include "base/logging/Log.h"
#include "board/engine/board/BoardCaches.h"
#include "board/engine/board/BoardTime.h"
#include "board/engine/board/GameBoard.h"
#include "board/engine/play/BoardInput.h"
#include "board/rules/boosters/BoosterSystem.h"
#include "board/rules/boosters/BoosterTypes.h"
#include "board/rules/boosters/BoosterUtility.h"
#include "board/rules/boosters/IGameBoardSpaceTransformation.h"

namespace BoardEngine::LevelTesting {

// The ids are read once per process, but the table is assigned anew on each call, so changes made
// to boosterName by hand do not last.
void PreGameBoosterSpawnerConfig::InitDict() {
    static const std::string rocket = BoosterSpawnRocket().Id();
    static const std::string bomb = BoosterSpawnBomb().Id();
    static const std::string magic = BoosterSpawnMagic().Id();
    boosterName = {{BoosterType::None, ""},
                   {BoosterType::Rocket, rocket},
                   {BoosterType::Bomb, bomb},
                   {BoosterType::Magic, magic}};
}

std::string PreGameBoosterSpawnerConfig::GetBoosterString(BoosterType type) const {
    const auto found = boosterName.find(type);
    return found != boosterName.end() ? found->second : std::string();
}

// Gives one entry per type, in order and with duplicates kept. It reads the table, so InitDict has
// to run first.
void PreGameBoosterSpawnerConfig::AddToList(const std::vector<BoosterType>& types,
                                            std::vector<std::string>& list) const {
    for (BoosterType type : types)
        list.push_back(GetBoosterString(type));
}

// The table is filled even when testing is off. The win-streak boosters come first, then the
// unlimited ones as rocket, bomb, magic. With level 2, a level 2 list of rocket and bomb, and
// unlimitedBomb set, the result is rocket, bomb, bomb.
std::vector<std::string> PreGameBoosterSpawnerConfig::GetBoosters(bool enablePGBTesting) {
    InitDict();
    std::vector<std::string> boosters;
    if (!enablePGBTesting) return boosters;
    // Levels do not add up: level 3 uses its own list alone. A value outside 1 to 3 adds no
    // win-streak boosters, while the unlimited ones still apply.
    switch (winStrikeLevel) {
    case 3:
        AddToList(winStreakLevel3, boosters);
        break;
    case 2:
        AddToList(winStreakLevel2, boosters);
        break;
    case 1:
        AddToList(winStreakLevel1, boosters);
        break;
    default:
        break;
    }
    if (unlimitedRocket) boosters.push_back(GetBoosterString(BoosterType::Rocket));
    if (unlimitedBomb) boosters.push_back(GetBoosterString(BoosterType::Bomb));
    if (unlimitedMagic) boosters.push_back(GetBoosterString(BoosterType::Magic));
    return boosters;
}

} // namespace BoardEngine::LevelTesting

namespace BoardEngineLevelTesting {

using namespace BoardEngine;
using LevelTesting::PreGameBoosterSpawnerConfig;

namespace {

class PreGameBoosterTesterLogCategory final : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    PreGameBoosterTesterLogCategory() : NamedLogCategory("PreGameBoosterTester") {}
    static const PreGameBoosterTesterLogCategory& Instance() {
        static const PreGameBoosterTesterLogCategory instance;
        return instance;
    }
};

// Placing without input never maps a screen position: this stands in for the board's view on a
// board that has none.
class NoScreenMapping final : public IGameBoardSpaceTransformation {
public:
    Coord ScreenPosToCoord(Engine::Vector2) const override { return BoosterActivationResult::NoCell(); }
    Engine::Vector2 ScreenPosToBoardPos(Engine::Vector2 p) const override { return p; }
    Engine::Vector2 BoardPosToScreenPos(Engine::Vector2 p) const override { return p; }
    Engine::Vector2 WorldPosToBoardPos(Engine::Vector2 p) const override { return p; }
    Engine::Vector2 BoardPosToWorldPos(Engine::Vector2 p) const override { return p; }
};

// Runs on the board's logic runner, so it goes with the board; it keeps what it uses alive itself
// (the clock, a utility of its own) or uses what the board's session keeps as long as the board.
// Whether each booster could run is the booster's own decision: the next one follows either way.
Fibers::Routine PlaceBoosters(std::shared_ptr<const IBoardClock> clock, IBoardInput* input,
                              IBoosterUtility* utility, std::shared_ptr<IBoosterUtility> ownUtility,
                              std::vector<std::string> boosters) {
    // The shared pointer is a parameter of the routine and so lives in its frame, which keeps this
    // raw pointer valid across the yields below.
    if (ownUtility) utility = ownUtility.get();
    if (input != nullptr) input->DisableInput();
    co_yield BoardTime::Wait(clock, PreGameBoosterTester::FIRST_SPAWN_DELAY);
    for (const std::string& booster : boosters) {
        // Each booster gets a fresh result because the call takes one; nothing here reads it.
        auto result = std::make_shared<Fibers::EnumeratorResult<BoosterActivationResult>>();
        co_yield utility->TryPlaceAndRunBooster(booster, /*handleInput=*/false, result);
        // The pause also follows the last booster, so input comes back after it. Three boosters
        // wait 1.0 + 3 × 0.2 = 1.6 on the board's clock, plus the time the boosters themselves
        // take.
        co_yield BoardTime::Wait(clock, PreGameBoosterTester::REGULAR_SPAWN_DELAY);
    }
    if (input != nullptr) input->EnableInput();
}

} // namespace

Engine::Signal<const IGameBoard&, const PreGameBoosterSpawnerConfig&>&
PreGameBoosterTester::WillSpawnPGBs(const IGameBoard& board) {
    return WillSpawnPGBs(board.Caches());
}

Engine::Signal<const IGameBoard&, const PreGameBoosterSpawnerConfig&>&
PreGameBoosterTester::WillSpawnPGBs(BoardCaches& caches) {
    // The signal's type is the only key, so every caller with the same caches gets the same
    // signal.
    return caches.Get<Engine::Signal<const IGameBoard&, const PreGameBoosterSpawnerConfig&>>();
}

PreGameBoosterTester::PreGameBoosterTester(
    IGameboardSession& session, IGameboardSessionBoard& board,
    std::shared_ptr<const LevelTesting::IPreGameBoosterTesterConfiguration> configuration)
    : session_(session), board_(board) {
    // A configuration replaces both the switch and the booster settings. Without one, the default
    // settings yield an empty list.
    bool enabled = LevelTesting::PreGameBoosterSpawnerToggle::EnablePGBTesting();
    if (configuration) {
        enabled = configuration->EnablePGBTesting();
        config_ = configuration->Load();
    }
    // The list is fixed here; later changes to config_ would alter what is announced but not what
    // is placed.
    boosters_ = config_.GetBoosters(enabled);
    if (boosters_.empty()) return;
    // The routine holds a plain pointer to this tester, which is why the destructor has to
    // terminate the fiber.
    fiber_.Start(WaitForBoard(this));
}

// Ends only the waiting. Boosters already handed to the board go on, since that routine has its
// own copy of the ids and no reference to the tester.
PreGameBoosterTester::~PreGameBoosterTester() {
    fiber_.Terminate();
}

Fibers::Routine PreGameBoosterTester::WaitForBoard(PreGameBoosterTester* self) {
    // A board made for later initialisation has nothing to place on yet.
    while (!self->board_.IsInitialized())
        co_yield nullptr;
    // Both waits apply only to a board still boxed at this point, and stability is looked at only
    // after unboxing. A board already unboxed goes straight to placing.
    if (!self->session_.IsBoardUnboxed()) {
        while (!self->session_.IsBoardUnboxed())
            co_yield nullptr;
        while (!self->session_.IsBoardStable())
            co_yield nullptr;
    }
    self->StartPlacing();
}

void PreGameBoosterTester::StartPlacing() {
    // Set before the utility is looked up, so it is also true when the search below ends with the
    // error.
    startedPlacing_ = true;
    GameBoard& board = board_.Board();
    // Raised before the placing routine is handed over, so a listener such as the statistics
    // recorder has the configuration before the first booster appears.
    WillSpawnPGBs(board).Raise(board, config_);
    IBoosterUtility* utility = session_.BoosterUtility();
    std::shared_ptr<IBoosterUtility> ownUtility;
    if (utility == nullptr) {
        // A board without visuals has no session utility: one of its own places without a view.
        auto* boosterSystem = board.GetSystem<BoosterSystem>();
        if (boosterSystem == nullptr) {
            KorvaneModules::KorvaneLogging::Log::Error(PreGameBoosterTesterLogCategory::Instance(), [] {
                return std::string("The pre-game booster tester found no booster system on the board");
            });
            return;
        }
        ownUtility =
            std::make_shared<BoosterUtility>(board, std::make_shared<NoScreenMapping>(), *boosterSystem);
    }
    // In the case without a session utility, the pointer passed is null and the routine takes its
    // utility from ownUtility. The ids are copied, as the tester may be gone before the routine
    // ends.
    board.RunLogic(
        PlaceBoosters(board.Clock(), session_.BoardInput(), utility, std::move(ownUtility), boosters_));
}

} // namespace BoardEngineLevelTesting

namespace BoardEngine {

// The tester keeps plain references to the session and its board, so it is stored with the session
// and must not outlive it; a shared pointer back would form an ownership cycle. A null session is
// returned as it is.
std::shared_ptr<IGameboardSession> GameboardAccessWithPGBFeature::CreateSession(
    std::shared_ptr<ILevelAsset> levelAsset,
    std::shared_ptr<const MovesAdjustmentResult> movesAdjustmentResult,
    std::shared_ptr<IDynamicTutorialSystemFactory> dynamicTutorialsFactory,
    std::shared_ptr<const ISuperMagicEvent> superMagicEvent,
    GameboardInitializationMode gameboardInitializationMode) {
    auto session = gameboardAccess_->CreateSession(std::move(levelAsset), std::move(movesAdjustmentResult),
                                                   std::move(dynamicTutorialsFactory),
                                                   std::move(superMagicEvent), gameboardInitializationMode);
    // Another access may make sessions without a board of their own: the tester has nothing to work on.
    if (IGameboardSessionBoard* board = session ? session->SessionBoard() : nullptr)
        board->KeepWithSession(std::make_shared<BoardEngineLevelTesting::PreGameBoosterTester>(
            *session, *board, configuration_));
    return session;
}

} // namespace BoardEngine

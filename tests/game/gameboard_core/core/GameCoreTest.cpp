/*
 * Checks how the game core describes itself, how its difficulty mock takes over from a provider
 * registered earlier, what the board state reader reports, and which animation lengths a created
 * board carries. For the reader, a request passes from a session-tracking access through a
 * counting access to the engine's own, and the tracker makes the result known to a reader that the
 * test holds as well. The registry tests depend on the order of registration, because what a
 * composer's provider answers changes with it. The fixture for the game core tests swaps the
 * engine's static resource root and restores it afterwards.
 */
#include "BuildPaths.h"
#include "board/assembly/GameboardSession.h"
#include "board/engine/level_data/LevelAsset.h"
#include "board/engine/play/LevelAttempts.h"
#include "board/rules/boosters/BoosterLightning.h"
#include "board/rules/boosters/BoosterRegistry.h"
#include "board/rules/boosters/BoosterSystem.h"
#include "board/rules/combos/PowerComboSystem.h"
#include "board/rules/difficulty/DifficultyServices.h"
#include "board/visuals/board_templates/VisualBoardTemplates.h"
#include "board/visuals/boosters/TemplateLightningStormTimings.h"
#include "board/visuals/combos/TemplateComboMergeTimings.h"
#include "game/gameboard_core/core/BrisevaleGameboardGameCore.h"
#include "game/gameboard_core/core/DDAMocks.h"
#include "game/gameboard_core/core/GameCoreComposers.h"
#include "game/gameboard_core/core/GameboardSessionTracking.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/storage/Resources.h"
#include "tests/support/TempFolder.h"
#include "tests/support/board/BoardTestHarness.h"

#include <gtest/gtest.h>
#include <optional>

namespace GameCoreTest {

using namespace BrisevaleGameboardGameCore;
using namespace BoardEngine;

// Keeps the level in memory. The one-based number is the single source and the index is derived
// from it, so number 7 gives index 6. Changing the number does not call the changed callback, so a
// listener placed there hears nothing from this class.
class Progression final : public IBrisevaleGameboardGameCoreProgression {
public:
    std::function<void()>& ProgressionChanged() override { return changed; }
    std::int32_t CurrentLevelIndex() override { return number - 1; }
    std::int32_t CurrentLevelNumber() override { return number; }
    bool CompletedAllAvailableLevels() override { return false; }
    std::int32_t NumAvailableLevels() override { return 20; }
    void ProgressToNextLevel() override { ++number; }
    void SetLevelNumber(std::int32_t levelNumber) override { number = levelNumber; }

    std::int32_t number = 1;
    // A lambda that does nothing, because calling an empty std::function throws
    // std::bad_function_call.
    std::function<void()> changed = [] {};
};

class GameCoreTest : public ::testing::Test {
protected:
    // The resource root is static and outlives the test, so the old value is kept for TearDown.
    // Without that, later tests in the same process would look for files under this root.
    void SetUp() override {
        previousRoot = Engine::Resources::Root();
        Engine::Resources::SetRoot(BRISEVALE_RESOURCE_ROOT);
    }
    void TearDown() override { Engine::Resources::SetRoot(previousRoot); }
    std::filesystem::path previousRoot;
};

TEST_F(GameCoreTest, TheGameCoreNamesItselfAndReadsItsLevelOnEveryCall) {
    auto progression = std::make_shared<Progression>();
    ::BrisevaleGameboardGameCore::BrisevaleGameboardGameCore game(progression);
    EXPECT_EQ(game.Id().ToString(), "brisevalegameboard");
    EXPECT_EQ(game.DisplayName(), "Brisevale Gameboard");
    EXPECT_EQ(game.RaviZezuIdentifier(), "BrisevaleGameboard");
    EXPECT_TRUE(game.HasEocLoop());
    ASSERT_NE(game.Icon(), nullptr);
    EXPECT_EQ(game.CurrentLevelNumber(), 1);
    // The core was built while the number was 1. It can answer 7 below only by asking the
    // progression again, not from a value stored at construction.
    progression->SetLevelNumber(7);
    EXPECT_EQ(game.CurrentLevelNumber(), 7);
}

TEST_F(GameCoreTest, ItsViewsAreTheGameCoresOwnTypes) {
    ::BrisevaleGameboardGameCore::BrisevaleGameboardGameCore game(std::make_shared<Progression>());
    auto map = game.HubMapAssets()->CreateView();
    ASSERT_NE(std::dynamic_pointer_cast<MainMap::BrisevaleGameboardGameCoreMainMapView>(map), nullptr);
    map->SetData({4, 5, 20});
    auto background = game.LevelWonBackgroundAssets()->CreateView();
    // The typed pointer is kept, since the cleanup below needs the component to reach its game
    // object.
    auto own =
        std::dynamic_pointer_cast<LevelWonBackground::BrisevaleGameboardGameCoreLevelWonBackgroundView>(
            background);
    ASSERT_NE(own, nullptr);
    // The two views have different types, so both are cast to their common Component base to fit
    // in one list. No player runs frames in this test, so the objects are destroyed immediately
    // rather than at the end of a frame.
    for (auto* view : {static_cast<Engine::Component*>(
                           dynamic_cast<MainMap::BrisevaleGameboardGameCoreMainMapView*>(map.get())),
                       static_cast<Engine::Component*>(own.get())})
        Engine::Object::DestroyImmediate(view->gameObject());
}

TEST(DifficultyMocksTest, TheGameCoreSwitchesDynamicDifficultyOff) {
    DynamicDifficultyAdjustmentSystemComposer difficulty;
    // Before a game core registers, and after the mock replaced an earlier provider.
    EXPECT_FALSE(difficulty.ddaSpawnRatioConfigProvider->AttemptsSpawnDataSet().IsEnabled);
    // Differs from the default in the one flag the test reads, so the answer shows which provider
    // is in use.
    class Enabled final : public IDDASpawnRatioConfigProvider {
    public:
        Enabled() { attempts.IsEnabled = true; }
        const DDAAttemptsSpawnDataSet& AttemptsSpawnDataSet() const override { return attempts; }
        const DDAProximitySpawnDataSet& ProximitySpawnDataSet() const override { return proximity; }
        DDAAttemptsSpawnDataSet attempts;
        DDAProximitySpawnDataSet proximity;
    };
    // The same provider pointer is read before and after this call. Its answer turning true shows
    // that it looks up the registered provider at the time of the call.
    difficulty.ddaSpawnRatioConfigProviderRegistry->Register(std::make_shared<Enabled>());
    EXPECT_TRUE(difficulty.ddaSpawnRatioConfigProvider->AttemptsSpawnDataSet().IsEnabled);
    // Constructing the composer is enough to register the mock. It has to come after Enabled,
    // since the test is about replacing a provider that is already there.
    GameboardRuntimeDDASpawnRatioSystemComposer mock(difficulty.ddaSpawnRatioConfigProviderRegistry);
    // Both data sets are held by reference, so they are fetched after the mock has registered.
    // References taken earlier would still show the data of the provider before it.
    const auto& attempts = difficulty.ddaSpawnRatioConfigProvider->AttemptsSpawnDataSet();
    const auto& proximity = difficulty.ddaSpawnRatioConfigProvider->ProximitySpawnDataSet();
    EXPECT_FALSE(attempts.IsEnabled);
    EXPECT_FALSE(attempts.IsChangingNonNormalSpawnersEnabled);
    EXPECT_TRUE(attempts.AttemptsSpawnData.empty());
    EXPECT_FALSE(proximity.IsEnabled);
    EXPECT_TRUE(proximity.ProximitySpawnData.empty());
    // A multiplier of 1 leaves the value it is applied to unchanged, so the adjustment has no
    // effect whether active or not.
    EXPECT_FLOAT_EQ(proximity.SmfMoveAdjustmentActiveMultiplier, 1.0f);
    EXPECT_FLOAT_EQ(proximity.SmfMoveAdjustmentInactiveMultiplier, 1.0f);
    EXPECT_EQ(difficulty.levelAttemptsReader->Attempts(), 0);
}

// Counts what reaches the engine's access and hands back real sessions of a small level.
class CountingAccess final : public IGameboardAccess {
public:
    explicit CountingAccess(std::shared_ptr<IGameboardAccess> inner) : inner_(std::move(inner)) {}
    using IGameboardAccess::CreateSession;
    // Notes the call before deciding whether to refuse, so a refused request is counted too. The
    // event is copied into the field first because the shared pointer is moved away in the
    // forwarding call. The using declaration above keeps the base's other overloads visible, which
    // this override would otherwise hide.
    std::shared_ptr<IGameboardSession> CreateSession(std::shared_ptr<ILevelAsset> levelAsset,
                                                     std::shared_ptr<const MovesAdjustmentResult> adjustment,
                                                     std::shared_ptr<IDynamicTutorialSystemFactory> tutorials,
                                                     std::shared_ptr<const ISuperMagicEvent> superMagicEvent,
                                                     GameboardInitializationMode mode) override {
        ++calls;
        lastMode = mode;
        lastSuperMagicEvent = superMagicEvent;
        if (refuse) return nullptr;
        return inner_->CreateSession(std::move(levelAsset), std::move(adjustment), std::move(tutorials),
                                     std::move(superMagicEvent), mode);
    }

    int calls = 0;
    // While true, CreateSession returns null and the inner access is not asked.
    bool refuse = false;
    // Empty until the first call, so "not called yet" cannot be mistaken for a mode.
    std::optional<GameboardInitializationMode> lastMode;
    // Null both before the first call and after a call without an event, so check it together with
    // the call count.
    std::shared_ptr<const ISuperMagicEvent> lastSuperMagicEvent;

private:
    std::shared_ptr<IGameboardAccess> inner_;
};

// Builds the chain access_, engine_, GameboardAccess from the outside in. Tests create sessions
// through access_, look at engine_ to see what came through, and ask reader_ what it knows.
class BoardStateReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An optional lets the folder be created here with its file list and removed in TearDown,
        // before the fixture itself is destroyed.
        root_.emplace("board-state-reader",
                      TestSupport::ResourceRoot::Files{"GameBoard/PieceDefinitions.json"});
        GameboardSessionCollaborators collaborators;
        collaborators.board.levelCompletionCheckerFactory = std::make_shared<LevelCompletionCheckerFactory>();
        engine_ = std::make_shared<CountingAccess>(std::make_shared<GameboardAccess>(collaborators));
        access_ = std::make_shared<SessionTrackingGameboardAccess>(engine_, reader_);
    }
    void TearDown() override { root_.reset(); }
    // Loads the same fixture level each time, so a difference between two sessions comes from what
    // the test did to them. It uses the overload without a super magic event, which reaches the
    // engine as null.
    std::shared_ptr<IGameboardSession> Play() {
        return access_->CreateSession(
            std::make_shared<LevelAsset>("good_9x9", BoardTest::ReadFixture("levels/good_9x9.json"), "hash"),
            nullptr, nullptr, GameboardInitializationMode::Immediate);
    }

    // Created with the fixture, so it already exists when SetUp passes it to the tracking access.
    // Both then share one reader.
    std::shared_ptr<GameboardSessionBoardStateReader> reader_ =
        std::make_shared<GameboardSessionBoardStateReader>();
    std::shared_ptr<CountingAccess> engine_;
    std::shared_ptr<SessionTrackingGameboardAccess> access_;

private:
    std::optional<TestSupport::ResourceRoot> root_;
};

TEST_F(BoardStateReaderTest, EveryAnswerIsZeroBeforeTheFirstSession) {
    EXPECT_EQ(reader_->GetMovesLeft(), 0);
    EXPECT_EQ(reader_->GetMovesUsed(), 0);
    EXPECT_EQ(reader_->GetMovesAddedBySource("Continue"), 0);
    EXPECT_EQ(reader_->GetBoostersLeftOnBoard(), 0);
}

TEST_F(BoardStateReaderTest, TheReaderAnswersFromTheLastSessionCreatedEvenAfterItsBoardWentDown) {
    auto session = Play();
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(engine_->calls, 1);
    EXPECT_EQ(engine_->lastMode, GameboardInitializationMode::Immediate);
    EXPECT_EQ(engine_->lastSuperMagicEvent, nullptr);
    const std::int32_t moves = session->GetMovesLeft();
    ASSERT_GT(moves, 0);
    // The reader must report these 5 moves under the same source name. The moves left are compared
    // with the session's own figure, not with a sum worked out here.
    session->AddMoves(5, "Continue");
    session->SetMovesUsed(3);
    EXPECT_EQ(reader_->GetMovesLeft(), session->GetMovesLeft());
    EXPECT_EQ(reader_->GetMovesUsed(), 3);
    EXPECT_EQ(reader_->GetMovesAddedBySource("Continue"), 5);
    EXPECT_EQ(reader_->GetBoostersLeftOnBoard(), 0) << "a fresh board holds no power pieces";

    // Takes the board down while the test's pointer still keeps the session object alive. The
    // reader must go on answering with the 3 moves used.
    session->Destroy();
    EXPECT_EQ(reader_->GetMovesUsed(), 3) << "kept until the next level";
    // A new session starts with no moves used, so the answer falling from 3 to 0 shows that the
    // reader has switched to it.
    auto next = Play();
    EXPECT_EQ(reader_->GetMovesUsed(), 0);
    EXPECT_EQ(engine_->calls, 2);
}

TEST_F(BoardStateReaderTest, ARefusedLevelLeavesNoSessionToReadFrom) {
    auto session = Play();
    // A non-zero value makes the switch visible: had the reader stayed with this session after the
    // refusal, it would still answer 2 instead of 0.
    session->SetMovesUsed(2);
    engine_->refuse = true;
    EXPECT_EQ(Play(), nullptr);
    EXPECT_EQ(reader_->GetMovesUsed(), 0);
}

// The game's boards carry the merge and storm lengths the views read from their templates, so a
// bot's bare board waits as the drawn board a player sees.
TEST_F(GameCoreTest, TheGamesBoardsCarryTheViewsMergeAndStormLengths) {
    using Direction = IComboMergeTimings::Direction;
    // Has to come first, because the two reads below take their lengths from the registered
    // templates.
    RegisterVisualBoardTemplates();
    // The expected lengths are read from the templates, not written out, so retuning an animation
    // needs no change here.
    const auto merges = TemplateComboMergeTimings::FromTemplates();
    const auto storm = TemplateLightningStormTimings();
    // These checks keep the comparisons below meaningful: two sides that were both zero or empty
    // would match without proving anything.
    ASSERT_GT(merges->BombBomb(false), 0.0f) << "the bomb's view template has its merge";
    ASSERT_GT(merges->RocketRocket(Direction::Vertical, true, Direction::Horizontal), 0.0f);
    ASSERT_NE(storm, nullptr);
    ASSERT_FALSE(storm->clouds.empty());

    // Everything but the completion checker factory is null, so the lengths on the board cannot
    // come from a collaborator passed in by the test.
    GameboardRuntimeAccessSystemComposer composer(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                                  nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                                  std::make_shared<LevelCompletionCheckerFactory>(), nullptr);
    auto session = composer.gameboardAccess->CreateSession(
        std::make_shared<LevelAsset>("good_9x9", BoardTest::ReadFixture("levels/good_9x9.json"), "hash"),
        nullptr, nullptr, GameboardInitializationMode::Immediate);
    // The board is reached through the concrete session class, so the interface pointer is cast
    // and checked first.
    auto* concrete = dynamic_cast<GameboardSession*>(session.get());
    ASSERT_NE(concrete, nullptr);
    const auto* combos = concrete->Board().GetSystem<PowerComboSystem>();
    ASSERT_NE(combos, nullptr);
    ASSERT_NE(combos->MergeTimings(), nullptr);
    // Walks through each combination of the flag and the two directions: 2 for bomb with bomb, 4
    // for bomb with rocket and 8 for rocket with rocket, 14 comparisons in total.
    for (const bool line : {false, true}) {
        EXPECT_FLOAT_EQ(combos->MergeTimings()->BombBomb(line), merges->BombBomb(line));
        for (const Direction rocket : {Direction::Horizontal, Direction::Vertical}) {
            EXPECT_FLOAT_EQ(combos->MergeTimings()->BombRocket(line, rocket),
                            merges->BombRocket(line, rocket));
            for (const Direction other : {Direction::Horizontal, Direction::Vertical})
                EXPECT_FLOAT_EQ(combos->MergeTimings()->RocketRocket(rocket, line, other),
                                merges->RocketRocket(rocket, line, other));
        }
    }
    const auto* boosters = concrete->Board().GetSystem<BoosterSystem>();
    ASSERT_NE(boosters, nullptr);
    // The cast gives null both when the booster is not registered and when it has another type, so
    // the one check below covers both.
    const auto* lightning =
        dynamic_cast<const BoosterLightning*>(boosters->Registry().TryGetBooster(BoosterLightning::ID));
    ASSERT_NE(lightning, nullptr);
    ASSERT_NE(lightning->StormTimings(), nullptr);
    const Lightning::LightningStormTimings& carried = *lightning->StormTimings();
    // Equal sizes are required before the loop, which indexes both lists by the expected one's
    // length. A shorter carried list would otherwise be read past its end.
    ASSERT_EQ(carried.clouds.size(), storm->clouds.size());
    for (std::size_t i = 0; i < storm->clouds.size(); ++i) {
        EXPECT_FLOAT_EQ(carried.clouds[i].entranceOffset, storm->clouds[i].entranceOffset);
        EXPECT_FLOAT_EQ(carried.clouds[i].entranceLength, storm->clouds[i].entranceLength);
    }
    ASSERT_EQ(carried.strikeBeats.size(), storm->strikeBeats.size());
    for (std::size_t i = 0; i < storm->strikeBeats.size(); ++i) {
        EXPECT_FLOAT_EQ(carried.strikeBeats[i].delayBeforeStrike, storm->strikeBeats[i].delayBeforeStrike);
        EXPECT_FLOAT_EQ(carried.strikeBeats[i].impactTime, storm->strikeBeats[i].impactTime);
    }
    EXPECT_FLOAT_EQ(carried.strikeLength, storm->strikeLength);
    EXPECT_FLOAT_EQ(carried.finalRecoveryDelay, storm->finalRecoveryDelay);
    session->Destroy();
}

TEST(DifficultyRegistriesTest, EachRegistryAnswersItsDefaultUntilAProviderRegisters) {
    MinimumMovesProviderRegistry minimum;
    // With nothing registered the registry falls back to 12; the provider below replaces that
    // answer with 7.
    EXPECT_EQ(minimum.GetMinimumMoves(), 12);
    class Seven final : public IMinimumMovesProvider {
    public:
        std::int32_t GetMinimumMoves() const override { return 7; }
    };
    minimum.Register(std::make_shared<Seven>());
    EXPECT_EQ(minimum.GetMinimumMoves(), 7);

    // Returns the overrides it was given, in their order, so the position of an entry in the
    // combined list can be traced to its provider.
    class Skins final : public IVisualPieceOverrideProvider {
    public:
        explicit Skins(std::vector<VisualPieceIdOverride> overrides) : overrides_(std::move(overrides)) {}
        std::vector<VisualPieceIdOverride> GetAllOverrides() const override { return overrides_; }

    private:
        std::vector<VisualPieceIdOverride> overrides_;
    };
    VisualPieceOverridingSystemComposer overriding;
    EXPECT_TRUE(overriding.visualPieceOverrideProvider->GetAllOverrides().empty());
    overriding.visualPieceOverriderProviderRegistry->Register(
        std::make_shared<Skins>(std::vector<VisualPieceIdOverride>{{"red", "red_winter"}}));
    // A null provider must add nothing and must not break the later read, which still finds 1 + 2
    // = 3 overrides.
    overriding.visualPieceOverriderProviderRegistry->Register(nullptr);
    overriding.visualPieceOverriderProviderRegistry->Register(std::make_shared<Skins>(
        std::vector<VisualPieceIdOverride>{{"box", "box_winter"}, {"red", "red_sun"}}));
    // Unlike the minimum moves, overrides add up in order of registration: red_winter, box_winter,
    // red_sun. The two entries for "red" are both kept, not merged, so choosing between them is
    // left to whoever reads the list.
    auto all = overriding.visualPieceOverrideProvider->GetAllOverrides();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].OverrideId, "red_winter");
    EXPECT_EQ(all[2].OverrideId, "red_sun");
}

} // namespace GameCoreTest

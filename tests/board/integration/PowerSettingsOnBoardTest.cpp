/*
 * Checks that power settings reach a board built through PowerBoard, and that the JSON readers
 * behind them refuse bad values. The board tests pass a level name plus an optional event, setup
 * repository or flask choice, assert Ready(), then query piece definitions, Setup(), systems and
 * piece states. The last board test also ticks and taps two boards and compares the cells their
 * magics attacked. The reader tests need no board: they feed JSON literals to a loader or
 * component factory and compare the resulting fields and the captured log.
 */
#include "board/engine/formations/AttackFormations.h"
#include "board/engine/pieces/PieceDefinitionsReader.h"
#include "board/rules/combos/BombComboSettings.h"
#include "board/rules/combos/MagicComboSettingsLoader.h"
#include "board/rules/power/Bomb.h"
#include "board/rules/power/Magic.h"
#include "board/rules/power/MagicSystems.h"
#include "board/rules/power/Power.h"
#include "board/rules/power/PowerTypes.h"
#include "board/rules/power/Rocket.h"
#include "core/json/JsonText.h"
#include "tests/board/integration/PowerBoardFixture.h"
#include "tests/support/LogCapture.h"

namespace PowerBoardIntegration {

namespace PowerSettingsOnBoardTest {
namespace {

// GoogleTest builds a new fixture object for each test, so no test sees resources left over from
// another.
class PowerSettingsOnBoardTest : public ::testing::Test {
protected:
    // No test body names it: it is constructed before the body runs and destroyed after it, so it
    // outlives every PowerBoard made there as a local.
    PowerResources resources_;
};

// The game's power pieces carry the components their rules need, and the board setup holds the
// stored combo settings.
TEST_F(PowerSettingsOnBoardTest, GamePiecesAndSettingsReachTheAssembledBoard) {
    PowerBoard b("power_combo_bombs");
    ASSERT_TRUE(b.Ready());
    const auto& definitions = b.board->Pieces().Definitions();
    for (const char* id : {"h", "b", "m"}) {
        const IPieceDefinition* definition = definitions.Get(id);
        // Fatal, because the next lines dereference the definition; the streamed id tells which
        // pass of the loop failed.
        ASSERT_NE(definition, nullptr) << id;
        EXPECT_TRUE(definition->HasComponent<Power>()) << id;
        EXPECT_TRUE(definition->HasComponent<IPowerPieceComponent>()) << id;
    }
    // The loop has already stopped the test if one of these three ids were missing, so the chained
    // Get calls have a definition to work on.
    EXPECT_NE(definitions.Get("h")->GetComponent<Rocket>(), nullptr);
    EXPECT_NE(definitions.Get("h")->GetComponent<LineAttackFormation>(), nullptr);
    EXPECT_NE(definitions.Get("b")->GetComponent<Bomb>(), nullptr);
    EXPECT_NE(definitions.Get("b")->GetComponent<CustomAttackFormation>(), nullptr);
    const Magic* magic = definitions.Get("m")->GetComponent<Magic>();
    ASSERT_NE(magic, nullptr);
    EXPECT_EQ(magic->IdToTarget(), "n");
    // Only the sign is checked here, so the stored duration can be tuned without touching this
    // test, while a zero would fail it.
    EXPECT_GT(magic->SearchDuration(), 0.0f);

    const auto* bombCombo = b.board->Setup().Get<BombComboSettings>();
    ASSERT_NE(bombCombo, nullptr);
    EXPECT_GT(bombCombo->BlastUnitPerSecond(), 0.0f);
    // The size is pinned exactly: a stored formation with more or fewer than 49 coordinates fails
    // here.
    EXPECT_EQ(bombCombo->Formation().coords.size(), 49u);
    const auto* magicCombo = b.board->Setup().Get<MagicComboSettings>();
    ASSERT_NE(magicCombo, nullptr);
    EXPECT_FLOAT_EQ(magicCombo->clusterSwapStartDelay, 0.1f); // stored, not the default 0
}

// The given repository holds one settings type and lacks the other, so one board shows both paths:
// a type already present is kept, an absent one is filled in.
TEST_F(PowerSettingsOnBoardTest, GivenSettingsWinOverTheStoredOnes) {
    auto own = std::make_shared<BombComboSettings>();
    own->blastUnitPerSecond = 3.0f;
    auto setup = std::make_shared<GameBoardSetupRepository>();
    setup->Set(own);
    PowerBoard b("power_combo_bombs", false, nullptr, setup);
    ASSERT_TRUE(b.Ready());
    // Compares addresses, not values: the board must hand out the very object it was given, and a
    // copy that also holds 3.0 would fail.
    EXPECT_EQ(b.board->Setup().Get<BombComboSettings>(), own.get());
    EXPECT_NE(b.board->Setup().Get<MagicComboSettings>(), nullptr); // still read from the resources
}

// Has no off state; the tests that want no event pass a null pointer instead.
class ActiveSuperMagicEvent final : public ISuperMagicEvent {
public:
    bool IsActive() const override { return true; }
};

// The session's super magic event reaches the board: while it is on, every magic put on the
// board, the level's own included, is a super magic.
TEST_F(PowerSettingsOnBoardTest, SuperMagicEventMarksTheMagicsOfTheBoard) {
    for (const bool active : {false, true}) {
        // Stays null in the first pass, so that board is built with no event at all and its system
        // must still exist and report inactive.
        std::shared_ptr<const ISuperMagicEvent> event;
        if (active) event = std::make_shared<ActiveSuperMagicEvent>();
        PowerBoard b("power_magic", false, event);
        ASSERT_TRUE(b.Ready());
        const auto* system = b.board->GetSystem<SuperMagicEventSystem>();
        ASSERT_NE(system, nullptr);
        EXPECT_EQ(system->IsSuperMagicEventActive(), active);
        // The test has ticked nothing and made no move yet, so the mark must already be on the
        // level's own magic once the board is ready.
        IPiece* magic = b.MainPieceAt(2, 0);
        ASSERT_NE(magic, nullptr);
        EXPECT_EQ(magic->States().HasState<SuperMagicState>(), active);
        // Relies on the level keeping a plain piece at (1, 3), since the result is used without a
        // null check.
        EXPECT_FALSE(b.MainPieceAt(1, 3)->States().HasState<SuperMagicState>()); // plain pieces never
    }
}

// Two boards played side by side, each with the flask its maker forced: each marks its magics by
// its own choice, the event notwithstanding, and a choice changed later serves later boards only.
TEST_F(PowerSettingsOnBoardTest, BoardsPlayedSideBySideKeepTheFlaskTheirMakersForced) {
    auto superFlask = std::make_shared<MagicFlaskChoice>();
    superFlask->SetUseSuperMagicFlask();
    auto normalFlask = std::make_shared<MagicFlaskChoice>();
    normalFlask->SetUseNormalMagicFlask();
    // No event is given here, so a super magic on this board can come only from the forced flask;
    // the next board is the reverse, an active event against a forced normal flask.
    PowerBoard forcedSuper("power_magic", false, nullptr, nullptr, superFlask);
    PowerBoard forcedNormal("power_magic", false, std::make_shared<ActiveSuperMagicEvent>(), nullptr,
                            normalFlask);
    ASSERT_TRUE(forcedSuper.Ready());
    ASSERT_TRUE(forcedNormal.Ready());
    // The same choice object serves the first and third boards. Changing it between their
    // construction shows that the first keeps super while the third starts with normal.
    superFlask->SetUseNormalMagicFlask(); // after the first board was built
    PowerBoard builtAfter("power_magic", false, nullptr, nullptr, superFlask);
    ASSERT_TRUE(builtAfter.Ready());

    // Ticks alternate between the two boards, so a choice shared between them would have the
    // chance to show before the checks below.
    for (int tick = 0; tick < 10; ++tick) {
        forcedSuper.Tick();
        forcedNormal.Tick();
    }
    EXPECT_TRUE(forcedSuper.board->GetSystem<SuperMagicEventSystem>()->IsSuperMagicEventActive());
    EXPECT_FALSE(forcedNormal.board->GetSystem<SuperMagicEventSystem>()->IsSuperMagicEventActive())
        << "the forced normal flask wins over the event";
    EXPECT_FALSE(builtAfter.board->GetSystem<SuperMagicEventSystem>()->IsSuperMagicEventActive());
    EXPECT_TRUE(forcedSuper.MainPieceAt(2, 0)->States().HasState<SuperMagicState>());
    EXPECT_FALSE(forcedNormal.MainPieceAt(2, 0)->States().HasState<SuperMagicState>());
    EXPECT_FALSE(builtAfter.MainPieceAt(2, 0)->States().HasState<SuperMagicState>());

    // Played at once, the super magic hits its second colour too (the red pieces) and the normal one
    // its own colour alone.
    forcedSuper.Tap(2, 0);
    forcedNormal.Tap(2, 0);
    // Both boards must come to rest before cellAttacks is read, so that attacks landing some ticks
    // after the tap are counted too.
    ASSERT_TRUE(forcedSuper.Settle());
    ASSERT_TRUE(forcedNormal.Settle());
    // An empty attack list gives false, so the negative checks on red cells would also pass on a
    // board where nothing happened; the blue loop rules that out.
    const auto attacked = [](const PowerBoard& b, Coord at) {
        return std::any_of(b.cellAttacks.begin(), b.cellAttacks.end(),
                           [at](const CellAttackRecord& a) { return a.at == at; });
    };
    for (const Coord red : {Coord(3, 3), Coord(5, 2), Coord(4, 1)}) {
        SCOPED_TRACE(red.ToString());
        EXPECT_TRUE(attacked(forcedSuper, red));
        EXPECT_FALSE(attacked(forcedNormal, red));
    }
    // Both magics must hit these cells, which proves that the normal one did go off and spared the
    // red pieces by its own rule.
    for (const Coord blue : {Coord(1, 3), Coord(2, 2), Coord(0, 1), Coord(5, 0)}) {
        SCOPED_TRACE(blue.ToString());
        EXPECT_TRUE(attacked(forcedSuper, blue));
        EXPECT_TRUE(attacked(forcedNormal, blue));
    }
}

TEST(PowerSettingsReaders, MagicComboSettingsRefuseBadValuesAndKeepTheirDefaults) {
    // Expected values come from a default-constructed object rather than literals, so a changed
    // default needs no edit in the table.
    const MagicComboSettings defaults;
    struct Case {
        const char* json;
        float swapSequence; // clusterSwapSequenceDuration after reading
        bool logsError;
    };
    // The rows run from an accepted value through a negative, a huge and a non-numeric one to a
    // root that is no object and a text cut short. The last row tells absence from error: a
    // missing key keeps the default silently.
    const Case cases[] = {
        {R"({"clusterSwapSequenceDuration": 1.5})", 1.5f, false},
        {R"({"clusterSwapSequenceDuration": -1})", defaults.clusterSwapSequenceDuration, true},
        {R"({"clusterSwapSequenceDuration": 1e9})", defaults.clusterSwapSequenceDuration, true},
        {R"({"clusterSwapSequenceDuration": "slow"})", defaults.clusterSwapSequenceDuration, true},
        {R"([1, 2])", defaults.clusterSwapSequenceDuration, true},
        {R"({"clusterSwapSequenceDuration": )", defaults.clusterSwapSequenceDuration, true},
        {R"({})", defaults.clusterSwapSequenceDuration, false},
    };
    for (const Case& c : cases) {
        // Created anew for each row and before the read, so the errors counted below belong to
        // this row alone.
        TestSupport::LogCapture log;
        const auto settings = MagicComboSettingsLoader::FromJson(c.json);
        ASSERT_NE(settings, nullptr) << c.json;
        EXPECT_FLOAT_EQ(settings->clusterSwapSequenceDuration, c.swapSequence) << c.json;
        // No row names this key, so it must stay at its default: refusing one value may not
        // disturb another field.
        EXPECT_FLOAT_EQ(settings->magicToRocketTriggerInterval, defaults.magicToRocketTriggerInterval)
            << c.json;
        EXPECT_EQ(!log.Errors().empty(), c.logsError) << c.json;
    }
}

// The magic's stored values: a group size of none would never end its detonation, an unknown
// sort direction has no meaning; both keep the default with an error naming the key.
TEST(PowerSettingsReaders, MagicComponentRefusesValuesItCannotPlay) {
    PieceComponentFactories components;
    RegisterPowerComponents(components);
    const auto* factory = components.Find("Magic");
    ASSERT_NE(factory, nullptr);
    // The text must parse to an object, as the result is dereferenced unchecked; bad rows
    // therefore hold well-formed JSON with a bad value inside. The cast gives null if the factory
    // made something other than a Magic.
    auto read = [factory](const char* json) {
        auto value = KorvaneModules::JSON::JsonText::Read(json);
        return std::dynamic_pointer_cast<Magic>((*factory)(*value->AsObject()));
    };
    {
        TestSupport::LogCapture log;
        auto magic = read(
            R"({"idToTarget": "n", "searchDuration": 0.5, "maxPiecesToActivateAtOnce": 4, "sortDirection": 1})");
        ASSERT_NE(magic, nullptr);
        EXPECT_EQ(magic->IdToTarget(), "n");
        EXPECT_FLOAT_EQ(magic->SearchDuration(), 0.5f);
        EXPECT_EQ(magic->MaxPiecesToActivateAtOnce(), 4);
        EXPECT_EQ(magic->ActivationSortDirection(), Magic::SortDirection::BottomLeftToTopRight);
        EXPECT_TRUE(log.Errors().empty());
    }
    struct Bad {
        const char* json;
        const char* key;
    };
    // Each row has one bad key and leaves the others out, so the logged key can be tied to that
    // row and every field checked below must end at its default.
    for (const Bad& bad : {Bad{R"({"maxPiecesToActivateAtOnce": 0})", "maxPiecesToActivateAtOnce"},
                           Bad{R"({"sortDirection": 7})", "sortDirection"},
                           Bad{R"({"searchInterval": -0.5})", "searchInterval"},
                           Bad{R"({"attackWithDelayDuration": "long"})", "attackWithDelayDuration"},
                           Bad{R"({"idToTarget": 4})", "idToTarget"}}) {
        TestSupport::LogCapture log;
        auto magic = read(bad.json);
        ASSERT_NE(magic, nullptr) << bad.json;
        EXPECT_TRUE(log.Contains(bad.key)) << bad.json;
        // In the first row the refused value and the default are both 0, so there only the log
        // check above shows the refusal.
        EXPECT_EQ(magic->MaxPiecesToActivateAtOnce(), 0);
        EXPECT_EQ(magic->ActivationSortDirection(), Magic::SortDirection::TopLeftToBottomRight);
        EXPECT_FLOAT_EQ(magic->SearchInterval(), 0.0f);
        EXPECT_FLOAT_EQ(magic->AttackWithDelayDuration(), 0.0f);
        EXPECT_TRUE(magic->IdToTarget().empty());
    }
}

} // namespace
} // namespace PowerSettingsOnBoardTest

} // namespace PowerBoardIntegration

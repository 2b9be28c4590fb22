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
namespace {

class PowerSettingsOnBoardTest : public ::testing::Test {
protected:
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
        ASSERT_NE(definition, nullptr) << id;
        EXPECT_TRUE(definition->HasComponent<Power>()) << id;
        EXPECT_TRUE(definition->HasComponent<IPowerPieceComponent>()) << id;
    }
    EXPECT_NE(definitions.Get("h")->GetComponent<Rocket>(), nullptr);
    EXPECT_NE(definitions.Get("h")->GetComponent<LineAttackFormation>(), nullptr);
    EXPECT_NE(definitions.Get("b")->GetComponent<Bomb>(), nullptr);
    EXPECT_NE(definitions.Get("b")->GetComponent<CustomAttackFormation>(), nullptr);
    const Magic* magic = definitions.Get("m")->GetComponent<Magic>();
    ASSERT_NE(magic, nullptr);
    EXPECT_EQ(magic->IdToTarget(), "n");
    EXPECT_GT(magic->SearchDuration(), 0.0f);

    const auto* bombCombo = b.board->Setup().Get<BombComboSettings>();
    ASSERT_NE(bombCombo, nullptr);
    EXPECT_GT(bombCombo->BlastUnitPerSecond(), 0.0f);
    EXPECT_EQ(bombCombo->Formation().coords.size(), 49u);
    const auto* magicCombo = b.board->Setup().Get<MagicComboSettings>();
    ASSERT_NE(magicCombo, nullptr);
    EXPECT_FLOAT_EQ(magicCombo->clusterSwapStartDelay, 0.1f); // stored, not the default 0
}

TEST_F(PowerSettingsOnBoardTest, GivenSettingsWinOverTheStoredOnes) {
    auto own = std::make_shared<BombComboSettings>();
    own->blastUnitPerSecond = 3.0f;
    auto setup = std::make_shared<GameBoardSetupRepository>();
    setup->Set(own);
    PowerBoard b("power_combo_bombs", false, nullptr, setup);
    ASSERT_TRUE(b.Ready());
    EXPECT_EQ(b.board->Setup().Get<BombComboSettings>(), own.get());
    EXPECT_NE(b.board->Setup().Get<MagicComboSettings>(), nullptr); // still read from the resources
}

class ActiveSuperMagicEvent final : public ISuperMagicEvent {
public:
    bool IsActive() const override { return true; }
};

// The session's super magic event reaches the board: while it is on, every magic put on the
// board, the level's own included, is a super magic.
TEST_F(PowerSettingsOnBoardTest, SuperMagicEventMarksTheMagicsOfTheBoard) {
    for (const bool active : {false, true}) {
        std::shared_ptr<const ISuperMagicEvent> event;
        if (active) event = std::make_shared<ActiveSuperMagicEvent>();
        PowerBoard b("power_magic", false, event);
        ASSERT_TRUE(b.Ready());
        const auto* system = b.board->GetSystem<SuperMagicEventSystem>();
        ASSERT_NE(system, nullptr);
        EXPECT_EQ(system->IsSuperMagicEventActive(), active);
        IPiece* magic = b.MainPieceAt(2, 0);
        ASSERT_NE(magic, nullptr);
        EXPECT_EQ(magic->States().HasState<SuperMagicState>(), active);
        EXPECT_FALSE(b.MainPieceAt(1, 3)->States().HasState<SuperMagicState>()); // plain pieces never
    }
}

TEST(PowerSettingsReaders, MagicComboSettingsRefuseBadValuesAndKeepTheirDefaults) {
    const MagicComboSettings defaults;
    struct Case {
        const char* json;
        float swapSequence; // clusterSwapSequenceDuration after reading
        bool logsError;
    };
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
        TestSupport::LogCapture log;
        const auto settings = MagicComboSettingsLoader::FromJson(c.json);
        ASSERT_NE(settings, nullptr) << c.json;
        EXPECT_FLOAT_EQ(settings->clusterSwapSequenceDuration, c.swapSequence) << c.json;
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
    for (const Bad& bad : {Bad{R"({"maxPiecesToActivateAtOnce": 0})", "maxPiecesToActivateAtOnce"},
                           Bad{R"({"sortDirection": 7})", "sortDirection"},
                           Bad{R"({"searchInterval": -0.5})", "searchInterval"},
                           Bad{R"({"attackWithDelayDuration": "long"})", "attackWithDelayDuration"},
                           Bad{R"({"idToTarget": 4})", "idToTarget"}}) {
        TestSupport::LogCapture log;
        auto magic = read(bad.json);
        ASSERT_NE(magic, nullptr) << bad.json;
        EXPECT_TRUE(log.Contains(bad.key)) << bad.json;
        EXPECT_EQ(magic->MaxPiecesToActivateAtOnce(), 0);
        EXPECT_EQ(magic->ActivationSortDirection(), Magic::SortDirection::TopLeftToBottomRight);
        EXPECT_FLOAT_EQ(magic->SearchInterval(), 0.0f);
        EXPECT_FLOAT_EQ(magic->AttackWithDelayDuration(), 0.0f);
        EXPECT_TRUE(magic->IdToTarget().empty());
    }
}

} // namespace
} // namespace PowerBoardIntegration

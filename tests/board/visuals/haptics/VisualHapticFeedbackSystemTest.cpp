// The board's haptic patterns: which sequence each board event plays, and the magic id swap.

#include "board/visuals/haptics/VisualHapticFeedbackSystem.h"

#include "board/rules/combos/ComboTypes.h"
#include "board/rules/combos/PowerComboSystem.h"
#include "board/rules/power/MagicSystems.h"
#include "platform/engine/storage/Resources.h"
#include "platform/system/Exceptions.h"
#include "services/platform/haptics/HapticFeedbackAssets.h"
#include "tests/board/visuals/board/VisualBoardSession.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace VisualHapticFeedbackSystemTest {
namespace {

using namespace VisualBoardTesting;
namespace Haptics = KorvaneModules::HapticFeedback;

// Records what it is asked to play; an id outside `known` fails as the database does.
class RecordingPlayer final : public Haptics::IHapticFeedbackSequencePlayer {
public:
    // The "asset " prefix records which overload was called: a sequence handed over as an object
    // reads "asset RocketLaunch", one asked for by id reads as the bare id.
    void Play(std::shared_ptr<const Haptics::HapticFeedbackSequence> sequence, float delay) override {
        played.push_back("asset " + sequence->Id);
        delays.push_back(delay);
    }
    void Play(const std::string& sequenceId, float delay) override {
        // An empty `known` accepts every id. The throw comes before anything is recorded, so a
        // failed id leaves no entry in either list.
        if (!known.empty() && !known.contains(sequenceId))
            throw System::KeyNotFoundException("[HapticFeedbackSequencesDatabase] Entry with id " +
                                               sequenceId + " not found.");
        played.push_back(sequenceId);
        delays.push_back(delay);
    }
    std::vector<std::string> played;
    // Runs parallel to `played`: entry i is the delay of the i-th recorded sequence.
    std::vector<float> delays;
    std::set<std::string> known;
};

// A switch the test flips between calls, to show that the event is asked each time and its answer
// is not kept.
class FixedEvent final : public ISuperMagicEventSystem {
public:
    bool IsSuperMagicEventActive() const override { return active; }
    bool active = false;
};

// Runs the haptics component found on a real visual board, with the recording player put in place
// of a real one. Tests raise the input or combo events themselves; the component picks a sequence
// and calls the player, whose lists are then compared in order.
class VisualHapticFeedbackSystemTest : public ::testing::Test {
protected:
    VisualHapticFeedbackSystemTest() : s(world, "play_6x6", true) {}
    void SetUp() override {
        ASSERT_TRUE(s.Ready());
        haptics = s.root->GetComponent<VisualHapticFeedbackSystem>();
        ASSERT_NE(haptics, nullptr) << "the visual board template carries the board's haptics";
        haptics->Inject(player);
    }
    // A tap's cluster about to be cleared, of `n` coordinates.
    void WillClear(std::size_t n) {
        std::vector<Coord> coords = Coords(n);
        s.input->Events().WillClearCluster().Raise(coords);
    }
    // Cells (0,0), (1,0) and so on along one row; n = 0 gives an empty list. The tests vary only
    // how many there are.
    std::vector<Coord> Coords(std::size_t n) const {
        std::vector<Coord> coords;
        for (std::size_t i = 0; i < n; ++i)
            coords.push_back({static_cast<std::int32_t>(i), 0});
        return coords;
    }

    // Must stay declared before the session, which takes it in its constructor: members are built
    // in this order and destroyed in reverse.
    VisualBoardWorld world;
    VisualSession s;
    VisualHapticFeedbackSystem* haptics = nullptr;
    std::shared_ptr<RecordingPlayer> player = std::make_shared<RecordingPlayer>();
};

TEST_F(VisualHapticFeedbackSystemTest, BoardEventsPlayTheirSequencesAtOnce) {
    auto* combos = s.board->GetSystem<PowerComboSystem>();
    ASSERT_NE(combos, nullptr);
    s.input->Events().CannotMatch().Raise({1, 1});
    // An empty cluster plays nothing, 2 and 4 cells play CubesMatches, and 5 play
    // PowerPiecesCreated. The five raises up to that point therefore leave four entries.
    WillClear(0);
    WillClear(2); // a single coordinate is no cluster: the cage system empties it
    WillClear(4);
    WillClear(5);
    // The combos carry no pieces, so the sequence follows from the type alone. Magics and
    // MagicBombs come out with the "New" prefix, while PropellerMagic keeps its id despite its
    // name.
    for (ComboType type : {ComboType::Rockets, ComboType::Magics, ComboType::MagicBombs,
                           ComboType::PropellerMagic, ComboType::PropellerCarry})
        combos->RaiseComboStarted(ComboEventInfo{nullptr, nullptr, type});
    EXPECT_EQ(player->played,
              (std::vector<std::string>{"PieceClicked", "CubesMatches", "CubesMatches", "PowerPiecesCreated",
                                        "Rockets", "NewMagics", "NewMagicBombs", "PropellerMagic",
                                        "PropellerCarry"}));
    for (float delay : player->delays)
        EXPECT_EQ(delay, 0.0f);
}

TEST_F(VisualHapticFeedbackSystemTest, TheVisualBoardOffersItToViews) {
    EXPECT_EQ(s.visualBoard->VisualHapticFeedbackSystem(),
              static_cast<IVisualHapticFeedbackSystem*>(haptics));
}

TEST_F(VisualHapticFeedbackSystemTest, AViewsAssetIsSwappedOnlyWhenItIsAMagicPattern) {
    auto magic = std::make_shared<Haptics::HapticFeedbackSequence>(
        "MagicRocketObjectDetonation", std::vector<Haptics::HapticFeedbackSequenceStep>{});
    auto other = std::make_shared<Haptics::HapticFeedbackSequence>(
        "RocketLaunch", std::vector<Haptics::HapticFeedbackSequenceStep>{});
    // This id is on the magic list, so the asset is dropped and its prefixed id is played through
    // the string overload; the other asset reaches the player as it is. The delay is passed on in
    // both cases.
    haptics->PlaySequence(magic, 0.25f);
    haptics->PlaySequence(other, 0.5f);
    EXPECT_EQ(player->played,
              (std::vector<std::string>{"NewMagicRocketObjectDetonation", "asset RocketLaunch"}));
    EXPECT_EQ(player->delays, (std::vector<float>{0.25f, 0.5f}));
}

TEST_F(VisualHapticFeedbackSystemTest, AnIdTheDatabaseLacksIsLoggedAndPlaysNothing) {
    player->known = {"PieceClicked"};
    TestSupport::LogCapture log;
    // The player throws on this id, and the error must stop inside the haptics system: it is
    // logged, the raise returns normally, and the next event still plays.
    WillClear(3);
    s.input->Events().CannotMatch().Raise({0, 0});
    EXPECT_EQ(player->played, (std::vector<std::string>{"PieceClicked"}));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, TestSupport::LogCapture::Level::Error);
    EXPECT_EQ(log.Lines()[0].message,
              "[HapticFeedbackSequencesDatabase] Entry with id CubesMatches not found.");
}

TEST_F(VisualHapticFeedbackSystemTest, NothingPlaysBeforeAPlayerIsHandedOver) {
    // A second system on the same board, initialized but given no player. Both hear the event, so
    // a single entry shows that this one stayed silent and did not fail.
    auto* fresh = s.root->AddComponent<VisualHapticFeedbackSystem>();
    fresh->Initialize(*s.board, *s.visualBoard);
    s.input->Events().CannotMatch().Raise({0, 0});
    EXPECT_EQ(player->played, (std::vector<std::string>{"PieceClicked"}))
        << "only the injected system played";
    // Initialize was called by hand on this component, so its clean-up is called by hand as well.
    fresh->CleanUp();
}

TEST(VisualHapticFeedbackMagicIdOverrideGetterTest, MagicIdsFollowTheEventAtEveryCall) {
    FixedEvent event;
    VisualHapticFeedbackMagicIdOverrideGetter getter(&event);
    struct Case {
        const char* id;
        const char* normal;
        const char* super;
    };
    // The last two rows are ids the getter must leave alone with the event on or off:
    // PropellerMagic merely contains the word, and "magics" shows that the match is
    // case-sensitive.
    const Case cases[] = {
        {"Magics", "NewMagics", "SMFMagics"},
        {"MagicBombs", "NewMagicBombs", "SMFMagicBombs"},
        {"MagicRockets", "NewMagicRockets", "SMFMagicRockets"},
        {"MagicRocketObjectDetonation", "NewMagicRocketObjectDetonation", "SMFMagicRocketObjectDetonation"},
        {"MagicBombObjectDetonation", "NewMagicBombObjectDetonation", "SMFMagicBombObjectDetonation"},
        {"PropellerMagic", "PropellerMagic", "PropellerMagic"},
        {"magics", "magics", "magics"},
    };
    for (const Case& c : cases) {
        event.active = false;
        EXPECT_EQ(getter.Get(c.id), c.normal) << c.id;
        event.active = true;
        EXPECT_EQ(getter.Get(c.id), c.super) << c.id;
    }
    EXPECT_EQ(VisualHapticFeedbackMagicIdOverrideGetter(nullptr).Get("Magics"), "NewMagics")
        << "a board without the event plays the normal form";
}

TEST(GameboardHapticsDatabaseTest, HoldsEveryIdTheBoardPlays) {
    TestSupport::ResourceRoot root("haptics",
                                   {"HapticFeedbackSequencesDatabase/HapticFeedbackSequences.json"});
    // Collects the ids of all databases found under the resource path, so it does not matter which
    // of them holds a sequence.
    std::set<std::string> ids;
    for (const auto& database : Engine::Resources::LoadAll<Haptics::HapticFeedbackSequencesDatabase>(
             Haptics::HapticFeedbackSequencesDatabase::ResourcePath))
        for (const auto& sequence : database->HapticFeedbackSequences())
            ids.insert(sequence->Id);
    // This list is kept by hand: an id the board starts to play is checked against the database
    // only once it is added here.
    std::vector<std::string> played = {
        "PieceClicked",  "CubesMatches",    "PowerPiecesCreated", "SeedboxCollected", "SeedbagCollected",
        "Rockets",       "Bombs",           "BombRocket",         "BombRockets",      "Propellers",
        "PropellerBomb", "PropellerRocket", "PropellerMagic",     "PropellerCarry"};
    // Each magic id must exist in both prefixed forms and not in its bare one: "Magics" needs
    // NewMagics and SMFMagics, and a plain Magics entry fails the test.
    for (std::string_view magic : VisualHapticFeedbackMagicIdOverrideGetter::MAGIC_HAPTIC_IDS) {
        played.push_back("New" + std::string(magic));
        played.push_back("SMF" + std::string(magic));
        EXPECT_FALSE(ids.contains(std::string(magic))) << magic << " plays only in its prefixed forms";
    }
    for (const std::string& id : played)
        EXPECT_TRUE(ids.contains(id)) << id;
}

} // namespace
} // namespace VisualHapticFeedbackSystemTest

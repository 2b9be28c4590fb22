#include "game/simplified_gameboard_tutorials/SimplifiedGameboardTutorials.h"

#include "core/fibers/Fiber.h"
#include "core/fibers/FiberCtrl.h"
#include "levels/abstractions/LevelSession.h"
#include "platform/engine/player/Player.h"
#include "tests/support/TempFolder.h"
#include "tests/support/UserSettingsStub.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace SimplifiedGameboardTutorialsTest {

using namespace Client::SimplifiedGameboardTutorials;
using Type = SimplifiedGameboardTutorialDataType;
namespace LA = KorvaneModules::LevelAbstractions;

class MemorySettings final : public TestSupport::UserSettingsStub {
public:
    // The requested type is ignored and the one record is handed out as a void pointer, so this
    // stub only suits code that asks for that record. Tests read the same object directly to see
    // what was stored.
    std::shared_ptr<void> GetSettingsOfType(std::type_index) override { return record; }
    void SaveLocalSettings() override { ++saves; }
    std::shared_ptr<SimplifiedGameboardTutorialsPersistableState> record =
        std::make_shared<SimplifiedGameboardTutorialsPersistableState>();
    int saves = 0;
};

class Catalogue final : public ISimplifiedGameboardTutorialDatabase {
public:
    // Each entry is a type, an id and a view name. Stone and Moss are left out on purpose: tests
    // use them as elements without a card. The last entry has its own id but shares the view name
    // of the piece it belongs to.
    std::vector<SimplifiedGameboardTutorialEntry> entries{
        {Type::Piece, "Bubble", "Bubble"},
        {Type::Piece, "Crate", "Crate"},
        {Type::CellTrait, "Ice", "Ice"},
        {Type::SpecialSystem, "Portals", "Portals"},
        {Type::PieceDynamicTutorial, "Bubble_Dynamic", "Bubble"}};
    const std::vector<SimplifiedGameboardTutorialEntry>& Entries() const override { return entries; }
};

class FixedConfig final : public ISimplifiedGameboardTutorialsConfigGetter {
public:
    // Returned by value at each Get, so a test can change it between two calls and the getter
    // works with the new settings without being rebuilt.
    SimplifiedGameboardTutorialsConfig config;
    SimplifiedGameboardTutorialsConfig Get() override { return config; }
};

// A card that stays up until the test closes it.
struct Cards {
    struct Shown {
        std::string id;
        bool isDynamic;
    };
    // Grows for the whole test and is never trimmed, so sizes checked in a test count the cards of
    // all its attempts so far.
    std::vector<Shown> shown;
    int open = 0;
    // Stays raised until a test lowers it. While it is up, a new card opens and closes within a
    // single step.
    bool closeAll = false;
};

class CardController final : public ISimplifiedGameboardTutorialViewController {
public:
    explicit CardController(std::shared_ptr<Cards> cards) : cards_(std::move(cards)) {}
    Fibers::Routine Run(SimplifiedGameboardTutorialEntry entry, bool isDynamic) override {
        // The local copy lives in the coroutine's own frame, so from here on the loop works
        // without touching the controller, even if that has been released while the card is up.
        auto cards = cards_;
        cards->shown.push_back({entry.id, isDynamic});
        ++cards->open;
        // The flag is tested before the first yield. With it already raised the card is still
        // recorded in the shown list, but takes no frame of its own.
        while (!cards->closeAll)
            co_yield nullptr;
        --cards->open;
    }

private:
    std::shared_ptr<Cards> cards_;
};

class CardFactory final : public ISimplifiedGameboardTutorialViewControllerFactory {
public:
    // One record is passed to all controllers made here, so cards from separate controllers end up
    // in one list in the order they came up.
    std::shared_ptr<Cards> cards = std::make_shared<Cards>();
    std::shared_ptr<ISimplifiedGameboardTutorialViewController> Create() override {
        return std::make_shared<CardController>(cards);
    }
};

class Triggers final : public ISimplifiedGameboardTutorialDynamicTriggers {
public:
    Engine::Signal<const std::string&> triggered;
    // Keeps the whole sequence of calls rather than the last value. A list of true, false
    // therefore proves one closing and one reopening, and a repeated call would show up as an
    // extra item.
    std::vector<bool> blockedCalls;
    Engine::Signal<const std::string&>& Triggered() override { return triggered; }
    void SetBoardInputBlocked(bool isBlocked) override { blockedCalls.push_back(isBlocked); }
};

class SessionData final : public LA::ILevelSessionData {
public:
    // The win flag is the one thing that differs between sessions; id and context are fixed. Both
    // are members because the accessors return references to them.
    explicit SessionData(bool won) : won_(won) {}
    const std::string& SessionId() const override { return id_; }
    bool CompletedLevel() const override { return won_; }
    const LA::LevelPlayingContext& Context() const override { return context_; }
    std::shared_ptr<LA::ICustomLevelSessionData> FindCustomData(std::type_index) const override {
        return nullptr;
    }

private:
    bool won_;
    std::string id_ = "s";
    LA::LevelPlayingContext context_{std::nullopt, std::nullopt, std::nullopt};
};

class CardsFixture : public ::testing::Test {
protected:
    // The fiber controller is attached to the player before anything runs, so that stepping the
    // player moves the mid-level cards. Both blockers are registered here and hence apply in each
    // test built on this fixture.
    CardsFixture() {
        Fibers::FiberCtrl::AttachTo(player);
        blockers->Register(std::make_shared<ConfigTutorialsBlocker>(config));
        blockers->Register(std::make_shared<ScriptedFirstLevelTutorialBlocker>());
    }
    // The body of a destructor runs before the members are destroyed, so the controller is
    // detached while the player still exists.
    ~CardsFixture() override { Fibers::FiberCtrl::Detach(); }

    // Builds a level from plain id lists. The scripted flag is what makes the first-level blocker
    // hold back all cards of that level.
    static LevelContentPtr Level(std::vector<std::string> pieces, std::vector<std::string> traits = {},
                                 std::vector<std::string> systems = {}, bool scripted = false) {
        auto content = std::make_shared<SimplifiedGameboardTutorialLevelContent>();
        content->PieceIds = std::move(pieces);
        content->CellTraitIds = std::move(traits);
        content->SpecialSystemIds = std::move(systems);
        content->HasScriptedFirstLevelTutorial = scripted;
        return content;
    }
    std::vector<std::string> Ids(const std::vector<SimplifiedGameboardTutorialEntry>& entries) {
        std::vector<std::string> ids;
        for (const auto& e : entries)
            ids.push_back(e.id);
        return ids;
    }
    // Runs the pre-level cards, closing each as it comes up.
    std::vector<std::string> PlayPreLevel(const LevelContentPtr& level) {
        // The shown list also holds cards of earlier runs, so its size is noted first and only the
        // ids added after it are returned.
        const auto before = factory->cards->shown.size();
        factory->cards->closeAll = true;
        Fibers::Fiber fiber(flow->Run(level), Fibers::FiberBucket::Manual);
        // The limit of 100 steps turns a flow that never finishes into a failed check below
        // instead of a hanging test.
        for (int i = 0; i < 100 && fiber.Step(); ++i) {
        }
        EXPECT_TRUE(fiber.IsTerminated());
        // Lowered again so that a mid-level card raised later in the same test stays up until the
        // test closes it.
        factory->cards->closeAll = false;
        std::vector<std::string> ids;
        for (auto i = before; i < factory->cards->shown.size(); ++i)
            ids.push_back(factory->cards->shown[i].id);
        return ids;
    }
    void EndSession(bool won) {
        auto data = std::make_shared<SessionData>(won);
        // The final result goes out before the end of the session, both with the same data object.
        // After the pair, a win has been recorded and the current level is cleared.
        events->InvokeFinalResult(data);
        events->InvokeSessionEnded(data);
    }

    // Declared first, so it is built before the other members and destroyed after them.
    Engine::Player player;
    std::shared_ptr<MemorySettings> settings = std::make_shared<MemorySettings>();
    std::shared_ptr<Catalogue> catalogue = std::make_shared<Catalogue>();
    std::shared_ptr<FixedConfig> config = std::make_shared<FixedConfig>();
    std::shared_ptr<SimplifiedGameboardTutorialsBlockerRegistry> blockers =
        std::make_shared<SimplifiedGameboardTutorialsBlockerRegistry>();
    std::shared_ptr<SimplifiedGameboardTutorialsState> state =
        std::make_shared<SimplifiedGameboardTutorialsState>(settings);
    // Members are initialised in the order of declaration. The catalogue, state, config and
    // blockers used here must therefore stay above the getter, just as the getter, factory and
    // session must stay above the flow.
    std::shared_ptr<SimplifiedGameboardTutorialGetter> getter =
        std::make_shared<SimplifiedGameboardTutorialGetter>(
            std::make_shared<SimplifiedGameboardTutorialProvider>(catalogue), state, config, blockers);
    std::shared_ptr<CardFactory> factory = std::make_shared<CardFactory>();
    std::shared_ptr<SimplifiedGameboardTutorialSessionContent> session =
        std::make_shared<SimplifiedGameboardTutorialSessionContent>();
    std::shared_ptr<SimplifiedGameboardTutorialFlow> flow =
        std::make_shared<SimplifiedGameboardTutorialFlow>(getter, state, factory, session);
    std::shared_ptr<LA::LevelSessionEvents> events = std::make_shared<LA::LevelSessionEvents>();
    // No test calls the recorder directly; it acts on the session events raised by EndSession.
    // Being last, it is destroyed before the events, state and session it was given.
    SimplifiedGameboardTutorialsExposureRecorder recorder{events, state, session};
};

TEST_F(CardsFixture, CardsComeInPieceTraitSystemOrderAndOnlyForCataloguedElements) {
    const auto level = Level({"Crate", "Stone", "Bubble"}, {"Ice", "Moss"}, {"Portals"});
    // Within the pieces the order is that of the level, not of the catalogue: Crate comes before
    // Bubble here although the catalogue lists Bubble first. Stone and Moss have no entry and drop
    // out without an error.
    EXPECT_EQ(Ids(getter->GetTutorials(*level)),
              (std::vector<std::string>{"Crate", "Bubble", "Ice", "Portals"}));
    EXPECT_EQ(Ids(getter->GetPieceDynamicTutorials(*level)), (std::vector<std::string>{"Bubble_Dynamic"}));
    // The key is the number of the type, a colon and the id. The view name "x" plays no part in
    // it, so changing a card's view keeps its count.
    EXPECT_EQ(SimplifiedGameboardTutorialEntry({Type::CellTrait, "Ice", "x"}).CountKey(), "1:Ice");
}

TEST_F(CardsFixture, BlockersConfigAndCapHoldCardsBack) {
    const auto level = Level({"Bubble"});
    EXPECT_TRUE(getter->GetTutorials(*Level({"Bubble"}, {}, {}, true)).empty()) << "the scripted first level";
    EXPECT_TRUE(getter->GetPieceDynamicTutorials(*Level({"Bubble"}, {}, {}, true)).empty());
    config->config.Enabled = false;
    EXPECT_TRUE(getter->GetTutorials(*level).empty());
    // Enabled with a cap of 0: a card never shown has a count of 0, which already reaches the cap.
    config->config = {true, 0};
    EXPECT_TRUE(getter->GetTutorials(*level).empty()) << "a cap of 0 never shows a card";
    // Back to the defaults, enabled with a cap of 3, so that the last check is not held back by
    // the config.
    config->config = {};
    auto extra = std::make_shared<ScriptedFirstLevelTutorialBlocker>();
    blockers->Register(extra);
    blockers->Register(extra);
    blockers->Unregister(extra);
    EXPECT_EQ(getter->GetTutorials(*level).size(), 1u) << "registered once, removed once";
}

TEST_F(CardsFixture, ACardShowsOnEachAttemptUpToTheCapAndAWinMastersTheLevel) {
    const auto level = Level({"Bubble", "Stone"}, {"Ice"});
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int savesBefore = settings->saves;
        EXPECT_EQ(PlayPreLevel(level), (std::vector<std::string>{"Bubble", "Ice"})) << attempt;
        // Two cards come up, Bubble and Ice, so two saves are expected. Stone has no card and
        // causes none.
        EXPECT_EQ(settings->saves, savesBefore + 2) << "each count saved as its card comes up";
        EndSession(false);
    }
    EXPECT_EQ((*settings->record->ShowAmounts)["0:Bubble"], 3);
    EXPECT_TRUE(PlayPreLevel(level).empty()) << "capped at 3";

    // Ice stands at 3 shows, so under the old cap it would stay hidden. With a cap of 5 it may
    // come up a fourth time, next to Crate, which is new.
    config->config.TutorialShowCap = 5;
    const auto other = Level({"Crate"}, {"Ice"});
    EXPECT_EQ(PlayPreLevel(other), (std::vector<std::string>{"Crate", "Ice"}));
    EndSession(true);
    EXPECT_EQ(*settings->record->ExposedKeys, (std::vector<std::string>{"0:Crate", "1:Ice"}));
    // Crate has been shown once and Ice four times, both below the cap of 5, so it is the mark
    // from the win that hides them and not the count.
    EXPECT_TRUE(PlayPreLevel(other).empty()) << "mastered";
    EXPECT_EQ(session->Current(), other) << "set by the run";
    EndSession(false);
    EXPECT_EQ(session->Current(), nullptr) << "cleared with the session";

    // Uncatalogued elements are mastered too; a mark already there saves nothing.
    PlayPreLevel(Level({"Stone", "Crate"}));
    // Read after the run and before the win, so only the saves of the win are counted. Crate is
    // marked already and Stone is new, which gives one save for two elements.
    const int saves = settings->saves;
    EndSession(true);
    EXPECT_EQ(settings->record->ExposedKeys->back(), "0:Stone");
    EXPECT_EQ(settings->saves, saves + 1);
}

TEST_F(CardsFixture, AMidLevelCardShowsOncePerAttemptWithTheBoardClosed) {
    auto triggers = std::make_shared<Triggers>();
    // Makes this the current level for the win at the end, and puts the first of the counted cards
    // in the shown list.
    PlayPreLevel(Level({"Bubble"}));
    flow->StartDynamicTutorials(Level({"Bubble"}), triggers);
    triggers->triggered.Raise("Bubble_Dynamic");
    triggers->triggered.Raise("Bubble_Dynamic");
    // This id has no entry in the catalogue, so the trigger brings up nothing.
    triggers->triggered.Raise("Crate_Dynamic");
    for (int i = 0; i < 3; ++i)
        player.Step(1.0 / 60);
    ASSERT_EQ(factory->cards->shown.size(), 2u) << "the pre-level card and one mid-level card";
    EXPECT_TRUE(factory->cards->shown.back().isDynamic);
    EXPECT_EQ(triggers->blockedCalls, (std::vector<bool>{true}));
    factory->cards->closeAll = true;
    for (int i = 0; i < 3; ++i)
        player.Step(1.0 / 60);
    EXPECT_EQ(triggers->blockedCalls, (std::vector<bool>{true, false}));
    EXPECT_EQ((*settings->record->ShowAmounts)["3:Bubble_Dynamic"], 1);

    // The next attempt may show it again; a won level masters the shown mid-level card.
    factory->cards->closeAll = false;
    // Starting again begins a new attempt and forgets which cards the last one showed. The stored
    // count of 1 is still below the cap of 3, so the same trigger brings up a third card.
    flow->StartDynamicTutorials(Level({"Bubble"}), triggers);
    triggers->triggered.Raise("Bubble_Dynamic");
    player.Step(1.0 / 60);
    EXPECT_EQ(factory->cards->shown.size(), 3u);
    factory->cards->closeAll = true;
    player.Step(1.0 / 60);
    flow->StopDynamicTutorials();
    triggers->triggered.Raise("Bubble_Dynamic");
    player.Step(1.0 / 60);
    EXPECT_EQ(factory->cards->shown.size(), 3u) << "stopped: triggers are not heard";
    EndSession(true);
    EXPECT_EQ(settings->record->ExposedKeys->back(), "3:Bubble_Dynamic");
}

TEST_F(CardsFixture, AMidLevelCardCutShortReopensTheBoardUnlessTheBoardIsGone) {
    auto triggers = std::make_shared<Triggers>();
    flow->StartDynamicTutorials(Level({"Bubble"}), triggers);
    triggers->triggered.Raise("Bubble_Dynamic");
    player.Step(1.0 / 60);
    ASSERT_EQ(triggers->blockedCalls, (std::vector<bool>{true}));
    auto& running = Fibers::FiberCtrl::Pool().running;
    // Asserted before the index below is used, and it makes sure that the one running fiber is
    // that of the card.
    ASSERT_EQ(running.size, 1);
    // The closing flag is still down, so the card can't end by itself. The reopening seen next can
    // only come from cutting the fiber short.
    running[0]->Terminate();
    EXPECT_EQ(triggers->blockedCalls, (std::vector<bool>{true, false})) << "the exit handler ran";

    // The board (and its triggers) gone while the card is up: nothing is touched.
    flow->StartDynamicTutorials(Level({"Bubble"}), triggers);
    triggers->triggered.Raise("Bubble_Dynamic");
    player.Step(1.0 / 60);
    flow->StopDynamicTutorials();
    std::weak_ptr<Triggers> weak = triggers;
    triggers.reset();
    // The test held the last owning pointer, so neither the flow nor the fiber of the open card
    // keeps the board's triggers alive.
    EXPECT_TRUE(weak.expired());
    factory->cards->closeAll = true;
    for (int i = 0; i < 3; ++i)
        player.Step(1.0 / 60);
    EXPECT_EQ(Fibers::FiberCtrl::Pool().running.size, 0) << "the card closed and its fiber ended cleanly";
}

TEST(SimplifiedGameboardTutorialsRecord, MergeKeepsHigherCountsAndAppendsMissingKeysInTheirOrder) {
    // A default record holds an empty map rather than none, so it can be dereferenced and filled
    // straight away.
    SimplifiedGameboardTutorialsPersistableState mine;
    (*mine.ShowAmounts)["0:A"] = 3;
    (*mine.ShowAmounts)["0:B"] = 1;
    mine.ExposedKeys = {"0:A"};
    SimplifiedGameboardTutorialsPersistableState other;
    (*other.ShowAmounts)["0:A"] = 1;
    (*other.ShowAmounts)["0:B"] = 2;
    (*other.ShowAmounts)["1:C"] = 4;
    other.ExposedKeys = {"1:C", "0:A", "0:B"};
    mine.MergeFromOther(&other, nullptr);
    EXPECT_EQ((*mine.ShowAmounts)["0:A"], 3);
    EXPECT_EQ((*mine.ShowAmounts)["0:B"], 2);
    EXPECT_EQ((*mine.ShowAmounts)["1:C"], 4);
    // Own keys stay in front. From the other list 1:C is added, 0:A is skipped as a duplicate, and
    // 0:B follows.
    EXPECT_EQ(*mine.ExposedKeys, (std::vector<std::string>{"0:A", "1:C", "0:B"}));
}

class CoreTriggers final : public BoardEngine::ILevelIntroTriggers {
public:
    Engine::Signal<const std::string&> triggered;
    std::vector<bool> blocked;
    Engine::Signal<const std::string&>& Triggered() override { return triggered; }
    void SetBoardInputBlocked(bool isBlocked) override { blocked.push_back(isBlocked); }
};

TEST_F(CardsFixture, TheBoardCoresIntroRunsTheCardsThroughTheBridge) {
    SimplifiedGameboardTutorialsCoreFlowBridge bridge(flow);
    // The traits are absent here, not an empty list. The bridge has to accept that and still
    // deliver the piece and the system card, two in all.
    auto content = std::make_shared<BoardEngine::LevelIntroContent>(
        std::vector<std::string>{"Bubble"}, std::nullopt, std::vector<std::string>{"Portals"}, false);
    factory->cards->closeAll = true;
    Fibers::Fiber fiber(bridge.Run(content), Fibers::FiberBucket::Manual);
    for (int i = 0; i < 50 && fiber.Step(); ++i) {
    }
    ASSERT_EQ(factory->cards->shown.size(), 2u);
    EXPECT_EQ(factory->cards->shown[1].id, "Portals");
    // Null content maps to a real but empty level, so the result can be dereferenced.
    EXPECT_TRUE(SimplifiedGameboardTutorialsCoreFlowBridge::Map(nullptr)->PieceIds.empty());

    factory->cards->closeAll = false;
    auto core = std::make_shared<CoreTriggers>();
    bridge.StartDynamicIntros(content, core);
    core->triggered.Raise(BoardEngine::LevelIntroDynamicId::Append("Bubble"));
    player.Step(1.0 / 60);
    // The block travels the other way, from the flow through the bridge to the triggers of the
    // board core.
    EXPECT_EQ(core->blocked, (std::vector<bool>{true}));
    EXPECT_TRUE(factory->cards->shown.back().isDynamic);
    factory->cards->closeAll = true;
    player.Step(1.0 / 60);
    bridge.StopDynamicIntros();
    EXPECT_EQ(core->blocked, (std::vector<bool>{true, false}));
}

// The catalogue is what the file authors, then every element's own cards: an authored entry is
// found first, so it stands in for an element's card; a before-level card and a mid-level one of
// one template are two entries.
TEST(SimplifiedGameboardTutorialCatalogue, AuthoredEntriesComeFirstThenEachElementsCards) {
    // The resource folder has to exist and be filled before Load is called, since that reads the
    // authored entries from it.
    TestSupport::ResourceRoot resources("resources");
    resources.Write("SimplifiedGameboardTutorials/SimplifiedGameboardTutorialDatabase.json",
                    R"({"entries": [{"dataType": "Piece", "id": "rck", "pieceViewName": "Pebble"},
                                    {"dataType": "CellTrait", "id": "Ice", "pieceViewName": "Ice"}]})");
    const auto database = SimplifiedGameboardTutorialDatabase::Load();
    const auto elements = SimplifiedGameboardTutorialDatabase::ElementEntries();
    ASSERT_EQ(database->Entries().size(), elements.size() + 2);
    EXPECT_EQ(database->Entries()[1].Id(), "Ice");
    // The comparison walks the loaded entries as far as the element list reaches. The size
    // asserted above guarantees that they are long enough once the two authored ones are skipped.
    EXPECT_TRUE(std::equal(elements.begin(), elements.end(), database->Entries().begin() + 2,
                           [](const auto& a, const auto& b) { return a.CountKey() == b.CountKey(); }));
    // The mid-level cards follow every before-level one.
    const auto firstMidLevel =
        std::ranges::find(elements, Type::PieceDynamicTutorial, &SimplifiedGameboardTutorialEntry::DataType);
    EXPECT_TRUE(std::all_of(firstMidLevel, elements.end(),
                            [](const auto& e) { return e.DataType() == Type::PieceDynamicTutorial; }));

    const SimplifiedGameboardTutorialProvider provider(database);
    EXPECT_EQ(provider.TryGetEntry(Type::Piece, "rck")->PieceViewName(), "Pebble");
    // The compass's card before a level, and its open state's card only in play.
    EXPECT_EQ(provider.TryGetEntry(Type::Piece, "comp")->PieceViewName(), "Compass");
    EXPECT_EQ(provider.TryGetEntry(Type::PieceDynamicTutorial, "comp_Dynamic")->PieceViewName(),
              "CompassOpen");
    // The mid-level card of this piece has its own id and type but the same view as its card
    // before a level, unlike the compass above.
    EXPECT_EQ(provider.TryGetEntry(Type::PieceDynamicTutorial, "h_Dynamic")->PieceViewName(),
              provider.TryGetEntry(Type::Piece, "h")->PieceViewName());
    EXPECT_FALSE(provider.TryGetEntry(Type::PieceDynamicTutorial, "rck_Dynamic"));
}

} // namespace SimplifiedGameboardTutorialsTest

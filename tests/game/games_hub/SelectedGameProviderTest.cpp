/*
 * Tests how the provider picks the selected game from three sources: a link, the stored choice and
 * the registered games. It also fixes when a change is saved and when it is announced. The fixture
 * shares one registry, settings object and link source with a provider that is built on first use,
 * so a test can arrange its starting state beforehand. The choice is made at the first read, after
 * which late registrations and Select calls may change it. The final test covers merging two
 * stored choices.
 */
#include "game/games_hub/SelectedGameProvider.h"

#include "core/json/JsonSerializer.h"
#include "game/games_hub/GameRegistry.h"
#include "game/games_hub/GamesHubRecords.h"
#include "tests/support/games_hub/FakeGame.h"
#include "tests/support/games_hub/TestUserSettings.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace SelectedGameProviderTest {

using namespace KorvaneModules::GamesHub;
using TestSupport::FakeGame;

class LinkSource final : public IInitialGameSelectionSource {
public:
    std::optional<GameId> TryGetInitialGame() override { return link; }
    // An empty optional means there is no link, which is distinct from a link holding an empty id.
    std::optional<GameId> link;
};

class SelectedGame : public ::testing::Test {
protected:
    SelectedGame() { settings->Define<GamesHubSelectedGameState>(); }

    // Builds the provider on the first call and subscribes before anything can read the selection,
    // so announced misses no signal. After provider.reset() the next call builds a new one from
    // the current registry, settings and source.
    SelectedGameProvider& Provider() {
        if (!provider) {
            provider = std::make_unique<SelectedGameProvider>(registry, settings, source);
            subscription = provider->SelectedChanged().Subscribe(
                [this](const GameId& id) { announced.push_back(id.ToString()); });
        }
        return *provider;
    }
    void Store(const char* id) { settings->State<GamesHubSelectedGameState>()->SelectedGameId = id; }
    std::optional<std::string> Stored() {
        return settings->State<GamesHubSelectedGameState>()->SelectedGameId;
    }
    void Register(const char* id) { registry->Register(FakeGame::Make(id)); }

    std::shared_ptr<GameRegistry> registry = std::make_shared<GameRegistry>();
    std::shared_ptr<TestSupport::TestUserSettings> settings =
        std::make_shared<TestSupport::TestUserSettings>();
    std::shared_ptr<LinkSource> source = std::make_shared<LinkSource>();
    std::unique_ptr<SelectedGameProvider> provider;
    // Declared after provider and so destroyed before it when the fixture goes away.
    Engine::Subscription subscription;
    std::vector<std::string> announced;
};

// A link to a registered game wins, then a stored registered game, then a default. In the first
// row "b" is registered before "a" and yet "a" is chosen, so the default does not depend on
// registration order. Only the winning link causes a save.
TEST_F(SelectedGame, FirstChoiceTable) {
    struct Case {
        const char* name;
        std::vector<const char*> registered;
        const char* stored;
        const char* link;
        const char* selected;
        const char* storedAfter;
        int saves;
    };
    const Case cases[] = {
        {"nothing stored: first registered", {"b", "a"}, "", nullptr, "a", "", 0},
        {"stored and registered", {"a", "b"}, "b", nullptr, "b", "b", 0},
        {"stored but absent stays stored", {"a", "b"}, "c", nullptr, "a", "c", 0},
        {"link wins and is stored", {"a", "b"}, "a", "b", "b", "b", 1},
        {"unregistered link falls back", {"a", "b"}, "b", "d", "b", "b", 0},
        {"empty link is no link", {"a", "b"}, "", "", "a", "", 0},
        {"no games", {}, "x", "y", "", "x", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every row needs new objects, because a provider that has already chosen would carry its
        // choice into the next row.
        registry = std::make_shared<GameRegistry>();
        settings = std::make_shared<TestSupport::TestUserSettings>();
        settings->Define<GamesHubSelectedGameState>();
        source = std::make_shared<LinkSource>();
        provider.reset();
        announced.clear();
        for (const char* id : c.registered)
            Register(id);
        Store(c.stored);
        if (c.link != nullptr) source->link = GameId(c.link);

        EXPECT_EQ(Provider().Selected().ToString(), c.selected);
        // A fallback is not written back: with "c" stored but absent, "a" is selected while "c"
        // stays stored for when that game appears.
        EXPECT_EQ(Stored(), std::optional<std::string>(c.storedAfter));
        EXPECT_EQ(settings->saves, c.saves);
        // The first choice is not a change, so subscribers hear nothing of it.
        EXPECT_TRUE(announced.empty());
    }
}

TEST_F(SelectedGame, RegistrationsBeforeTheFirstChoiceAreSeenByIt) {
    // Only builds the provider without reading the selection. Had it chosen at this point, the
    // registration of "b" would have been announced, and "a" would not be the result.
    Provider();
    Register("b");
    Register("a");
    EXPECT_TRUE(announced.empty());
    EXPECT_EQ(Provider().Selected(), GameId("a"));
}

TEST_F(SelectedGame, AStoredGameThatRegistersLateTakesOverWithoutAWrite) {
    Register("a");
    Register("b");
    Store("c");
    EXPECT_EQ(Provider().Selected(), GameId("a"));
    Register("c");
    EXPECT_EQ(Provider().Selected(), GameId("c"));
    EXPECT_EQ(announced, (std::vector<std::string>{"c"}));
    EXPECT_EQ(settings->saves, 0);
    EXPECT_EQ(Stored(), "c");
}

TEST_F(SelectedGame, ALinkedGameThatRegistersLateIsSelectedStoredAndAnnounced) {
    Register("a");
    source->link = GameId("d");
    EXPECT_EQ(Provider().Selected(), GameId("a"));
    // While the link to "d" waits, another game's registration must not change or announce
    // anything.
    Register("b");
    EXPECT_TRUE(announced.empty());
    Register("d");
    EXPECT_EQ(Provider().Selected(), GameId("d"));
    EXPECT_EQ(announced, (std::vector<std::string>{"d"}));
    EXPECT_EQ(Stored(), "d");
    // Unlike a late stored game, the linked one was not yet stored, so taking it over costs one
    // save.
    EXPECT_EQ(settings->saves, 1);
}

TEST_F(SelectedGame, TheFirstGameToRegisterIntoAnEmptyRegistryIsAnnounced) {
    EXPECT_EQ(Provider().Selected(), GameId::None);
    Register("z");
    // "a" would win a fresh default choice against "z", but a default already in use is not
    // replaced, so only "z" is announced.
    Register("a");
    EXPECT_EQ(Provider().Selected(), GameId("z"));
    EXPECT_EQ(announced, (std::vector<std::string>{"z"}));
}

TEST_F(SelectedGame, SelectStoresAndAnnouncesOnlyRealChanges) {
    Register("a");
    Register("b");
    // The ignored ids are the current game, an unregistered one, None and the empty id. None of
    // them may store or announce anything.
    for (const GameId& ignored : {GameId("a"), GameId("zz"), GameId::None, GameId("")})
        Provider().Select(ignored);
    EXPECT_TRUE(announced.empty());
    EXPECT_EQ(settings->saves, 0);

    Provider().Select(GameId("b"));
    EXPECT_EQ(Provider().Selected(), GameId("b"));
    EXPECT_EQ(announced, (std::vector<std::string>{"b"}));
    EXPECT_EQ(Stored(), "b");
    EXPECT_EQ(settings->saves, 1);
}

// An empty or unset newest choice never erases an existing one; only a non-empty id replaces it.
TEST(GamesHubSelectedGameState, MergeTakesOnlyANonEmptyNewestChoice) {
    struct Case {
        std::optional<std::string> own, newest, merged;
    };
    const Case cases[] = {
        {"a", "", "a"},
        {"a", "b", "b"},
        {"a", std::nullopt, "a"},
        {"", "b", "b"},
    };
    for (const auto& c : cases) {
        GamesHubSelectedGameState own{c.own}, newest{c.newest};
        own.MergeFromOther(&newest, nullptr);
        EXPECT_EQ(own.SelectedGameId, c.merged);
    }
    GamesHubSelectedGameState own{"a"};
    // A null newest record is accepted and leaves the own choice as it was.
    own.MergeFromOther(nullptr, nullptr);
    EXPECT_EQ(own.SelectedGameId, "a");
}

} // namespace SelectedGameProviderTest

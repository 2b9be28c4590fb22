/*
 * Checks the id type and the registry that keeps games sorted by id and announces each new one.
 * Handlers look into the registry while the event is raised, which proves that a game is stored
 * before it is announced. Refused and duplicate games must leave the list unchanged and raise no
 * event.
 */
#include "game/games_hub/GameRegistry.h"

#include "game/games_hub/GameId.h"
#include "platform/system/Exceptions.h"
#include "tests/support/LogCapture.h"
#include "tests/support/games_hub/FakeGame.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace GameRegistryTest {

using KorvaneModules::GamesHub::GameId;
using KorvaneModules::GamesHub::GameRegistry;
using KorvaneModules::GamesHub::IGame;
using TestSupport::FakeGame;

// Lists the ids in the registry's own order, so comparing the result checks the order as well as
// the contents.
std::vector<std::string> Ids(const GameRegistry& registry) {
    std::vector<std::string> ids;
    for (const auto& game : registry.All())
        ids.push_back(game->Id().ToString());
    return ids;
}

TEST(GameId, ValidityAndEquality) {
    struct Case {
        GameId a, b;
        bool equal;
    };
    // Case matters, and an id made from an empty string differs from None although neither is
    // valid. A default-made id equals None.
    const Case cases[] = {
        {GameId("a"), GameId("a"), true},  {GameId("a"), GameId("A"), false},
        {GameId(""), GameId::None, false}, {GameId::None, GameId(), true},
        {GameId(""), GameId(""), true},    {GameId("ab"), GameId("a"), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.a == c.b, c.equal) << c.a.ToString() << " / " << c.b.ToString();
        EXPECT_EQ(c.a.Equals(c.b), c.equal);
        // Hashes are compared only for equal ids, since different ids are allowed to share a hash.
        if (c.equal) {
            EXPECT_EQ(c.a.GetHashCode(), c.b.GetHashCode());
        }
    }
    EXPECT_FALSE(GameId::None.IsValid());
    EXPECT_FALSE(GameId("").IsValid());
    EXPECT_TRUE(GameId("x").IsValid());
    EXPECT_EQ(GameId::None.GetHashCode(), 0u);
    EXPECT_EQ(GameId::None.ToString(), "");
}

TEST(GameRegistry, KeepsGamesInOrdinalOrderBeforeTheEvent) {
    GameRegistry registry;
    // One snapshot of the registry per event, taken while the event is being raised.
    std::vector<std::vector<std::string>> seenInHandler;
    auto subscription = registry.GameRegistered().Subscribe(
        [&](const std::shared_ptr<IGame>&) { seenInHandler.push_back(Ids(registry)); });
    registry.Register(FakeGame::Make("b"));
    registry.Register(FakeGame::Make("A"));
    registry.Register(FakeGame::Make("a"));

    // Ordinal order goes by character code: "A" is 65, "a" is 97 and "b" is 98. The order of
    // registration, b, A, a, plays no part.
    EXPECT_EQ(Ids(registry), (std::vector<std::string>{"A", "a", "b"}));
    ASSERT_EQ(seenInHandler.size(), 3u);
    // Index 1 is the snapshot from registering "A": it is already stored, and already in front of
    // "b".
    EXPECT_EQ(seenInHandler[1], (std::vector<std::string>{"A", "b"}));
    EXPECT_EQ(registry.TryGet(GameId("a"))->Id(), GameId("a"));
    EXPECT_EQ(registry.TryGet(GameId("B")), nullptr);
}

TEST(GameRegistry, RefusesGamesWithoutAValidId) {
    GameRegistry registry;
    int raised = 0;
    auto subscription = registry.GameRegistered().Subscribe([&](const std::shared_ptr<IGame>&) { ++raised; });
    EXPECT_THROW(registry.Register(nullptr), System::ArgumentNullException);
    // The games are made from a GameId directly because both kinds of invalid id, empty and None,
    // have to be tried.
    for (const GameId& id : {GameId(""), GameId::None}) {
        try {
            registry.Register(std::make_shared<FakeGame>(id));
            ADD_FAILURE() << "no error for an invalid id";
        } catch (const System::ArgumentException& e) {
            EXPECT_EQ(std::string(e.what()), "Game has no valid GameId. (Parameter 'game')");
        }
    }
    EXPECT_TRUE(registry.All().empty());
    EXPECT_EQ(raised, 0);
}

TEST(GameRegistry, IgnoresADuplicateIdWithOneError) {
    TestSupport::LogCapture log;
    GameRegistry registry;
    const auto first = FakeGame::Make("board");
    registry.Register(first);
    int raised = 0;
    // Subscribed after the first registration, so the counter would only rise for the duplicate.
    auto subscription = registry.GameRegistered().Subscribe([&](const std::shared_ptr<IGame>&) { ++raised; });
    registry.Register(FakeGame::Make("board"));

    EXPECT_EQ(log.Errors(),
              (std::vector<std::string>{
                  "GameRegistry: a game with id 'board' is already registered. Ignoring duplicate."}));
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(registry.All().size(), 1u);
    // Compares the object, not just the id, which shows that the first game was kept and the
    // second did not replace it.
    EXPECT_EQ(registry.TryGet(GameId("board")), first);
}

} // namespace GameRegistryTest

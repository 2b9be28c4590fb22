/*
 * Checks that the composed assets answer with the out-of-moves view instantiator of whichever game
 * is selected at the time of the call. Null means that the game brings no view of its own, and
 * also that nothing is registered for it. The single test takes one composer through these cases
 * in order, so later steps depend on earlier registrations.
 */
#include "game/level_end_flow/PlayFlowAssets.h"

#include "game/games_hub/SelectedGameProvider.h"

#include <gtest/gtest.h>

namespace PlayFlowAssetsTest {

using namespace KorvaneModules;
using namespace Client::RaviZezu;

// Select changes the answer of Selected but does not raise changed, so the test passes only if the
// selection is read again on each request.
class Selection final : public GamesHub::ISelectedGameProvider {
public:
    Engine::Signal<const GamesHub::GameId&>& SelectedChanged() override { return changed; }
    GamesHub::GameId Selected() override { return selected; }
    void Select(const GamesHub::GameId& gameId) override { selected = gameId; }

    GamesHub::GameId selected{"board"};
    Engine::Signal<const GamesHub::GameId&> changed;
};

class OwnView final : public Client::LevelEndFlow::IOutOfMovesViewInstantiator {
public:
    Fibers::Routine
    InstantiateView(Client::LevelEndFlow::ViewResult<Client::LevelEndFlow::IOutOfMovesView>) override {
        co_return;
    }
};

class WithOwnView final : public IRaviZezuAssets {
public:
    std::shared_ptr<Client::LevelEndFlow::IOutOfMovesViewInstantiator> OutOfMovesViewInstantiator() override {
        return view;
    }
    // One instance for the object's lifetime, so the test can recognise it by its pointer.
    std::shared_ptr<OwnView> view = std::make_shared<OwnView>();
};

TEST(PlayFlowAssetsTest, TheSelectedGamesAssetsAnswerAndAGameWithoutAnyGetsTheDefault) {
    auto selection = std::make_shared<Selection>();
    RaviZezuAssetsSystemComposer composer(selection);
    // Both names must lead to the same object.
    EXPECT_EQ(composer.outOfMovesPlayFlowAssets, composer.raviZezuAssets);
    EXPECT_EQ(composer.raviZezuAssets->OutOfMovesViewInstantiator(), nullptr) << "nothing registered";

    composer.raviZezuAssetsRegistry->Register(GamesHub::GameId("board"),
                                              std::make_shared<GameCoreRaviZezuAssets>());
    EXPECT_EQ(composer.raviZezuAssets->OutOfMovesViewInstantiator(), nullptr) << "the board game brings none";

    auto puzzle = std::make_shared<WithOwnView>();
    // Registers an empty set of assets first, so that the next registration under the same id has
    // something to replace.
    composer.raviZezuAssetsRegistry->Register(GamesHub::GameId("puzzle"),
                                              std::make_shared<NullRaviZezuAssets>());
    composer.raviZezuAssetsRegistry->Register(GamesHub::GameId("puzzle"), puzzle);
    selection->Select(GamesHub::GameId("puzzle"));
    EXPECT_EQ(composer.raviZezuAssets->OutOfMovesViewInstantiator(), puzzle->view)
        << "the second registration";
    // Going back shows that the puzzle's view was not kept from the previous request.
    selection->Select(GamesHub::GameId("board"));
    EXPECT_EQ(composer.raviZezuAssets->OutOfMovesViewInstantiator(), nullptr);
}

} // namespace PlayFlowAssetsTest

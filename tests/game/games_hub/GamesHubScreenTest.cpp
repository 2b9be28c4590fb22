/*
 * Tests the hub's list of games and the icon that shows the selected one. The gatherer combines
 * registry, selection, infos and availability into GamesHubViewData, and GamesHubView turns that
 * into rows and reports taps as game ids. The fixture builds the view and its row template by
 * hand, so the view is tested with made-up data and the gatherer is tested on its own. Templates
 * are looked up by path when something is created, so they have to be registered first.
 */
#include "game/games_hub/GamesHubScreen.h"

#include "core/fibers/Fiber.h"
#include "game/games_hub/ActiveGameIcon.h"
#include "game/games_hub/GameContentAvailability.h"
#include "game/games_hub/GameCoreInfo.h"
#include "game/games_hub/GameCoreInfoRegistry.h"
#include "game/games_hub/GameRegistry.h"
#include "game/games_hub/SelectedGameProvider.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/player/Player.h"
#include "tests/support/games_hub/FakeGame.h"
#include "tests/support/games_hub/FakePrerequisites.h"

#include <gtest/gtest.h>

namespace GamesHubScreenTest {

using namespace KorvaneModules::GamesHub;

TEST(GamesHubRow, DownloadPercentagesRoundHalvesToEven) {
    // 0.125 and 0.375 are exact in binary, so they give true halves: 12.5 goes down to the even 12
    // and 37.5 up to the even 38. Rounding halves upwards would show 13% for the first. 0.994
    // stays at 99%, so 100% is not shown too early.
    const std::pair<float, const char*> cases[] = {{0.125f, "12%"}, {0.375f, "38%"}, {0.0f, "0%"},
                                                   {0.994f, "99%"}, {1.0f, "100%"},  {0.505f, "50%"}};
    for (auto [progress, text] : cases)
        EXPECT_EQ(DownloadPercentText(progress), text) << progress;
}

class GamesHubScreenFixture : public ::testing::Test {
protected:
    GamesHubScreenFixture() {
        // Takes the place of a row prefab: the builder runs on each new root and fills the fields
        // that GamesHubGameRow expects to be set.
        Engine::ObjectTemplates::Register("GameHub/Row", [](Engine::GameObject& root) {
            auto* row = root.AddComponent<GamesHubGameRow>();
            auto label = [&root](const char* name) {
                return Engine::GameObject::Create(name, root.transform())->AddComponent<Engine::UI::Text>();
            };
            row->nameLabel = label("Name");
            row->levelLabel = label("Level");
            row->downloadProgressLabel = label("Download");
            row->selectedBadge = Engine::GameObject::Create("Badge", root.transform());
            row->rowButton =
                Engine::GameObject::Create("Button", root.transform())->AddComponent<Engine::UI::Button>();
        });
        auto* object = Engine::GameObject::Create("Hub");
        view = object->AddComponent<GamesHubView>();
        // Must equal the path registered above, as the view finds its row template by this name.
        view->rowPrefab = "GameHub/Row";
        view->rowContainer = Engine::GameObject::Create("Rows", object->transform())->transform();
        tapped = view->RowTapped().Subscribe([this](const GameId& id) { taps.push_back(id.ToString()); });
    }

    // Describes an available game by default. The level is fixed at 7, so a changed level in a
    // test must come from that test.
    static GamesHubGameRowData Row(const char* id, bool available = true, bool downloading = false,
                                   float progress = 1) {
        GamesHubGameRowData row;
        row.GameId = GameId(id);
        row.DisplayName = std::string("Game ") + id;
        row.CurrentLevelNumber = 7;
        row.IsAvailable = available;
        row.IsDownloading = downloading;
        row.DownloadProgress = progress;
        return row;
    }

    // Declared first, so it is destroyed after the subscription and the other members.
    Engine::Player player;
    // Owned by its game object; the fixture only borrows the pointer.
    GamesHubView* view = nullptr;
    std::vector<std::string> taps;
    Engine::Subscription tapped;
};

TEST_F(GamesHubScreenFixture, ARowShowsItsGameAndItsDownloadState) {
    GamesHubViewData data;
    // One row for each download state: available, downloading at 37.5%, and neither of the two.
    data.Rows = {Row("a"), Row("b", false, true, 0.375f), Row("c", false, false, 0.f)};
    data.Rows[0].IsSelected = true;
    view->Refresh(&data);
    const auto& rows = view->Rows();
    // Stops the test here on a wrong count, because the lines below index the rows directly.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]->nameLabel->text(), "Game a");
    EXPECT_EQ(rows[0]->levelLabel->text(), "Level 7");
    EXPECT_TRUE(rows[0]->selectedBadge->activeSelf());
    EXPECT_FALSE(rows[1]->selectedBadge->activeSelf());

    struct Expected {
        bool labelShown;
        const char* label;
        bool tappable;
    };
    // An available game shows no label. A running download shows its percentage and blocks the
    // button, while a game not yet fetched stays tappable, since the tap is what asks for the
    // download.
    const Expected expected[] = {{false, nullptr, true}, {true, "38%", false}, {true, "Download", true}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i]->downloadProgressLabel->gameObject()->activeSelf(), expected[i].labelShown);
        // A hidden label may hold any text, so it is compared only where one is expected.
        if (expected[i].label) EXPECT_EQ(rows[i]->downloadProgressLabel->text(), expected[i].label);
        EXPECT_EQ(rows[i]->rowButton->interactable(), expected[i].tappable);
    }
    rows[2]->rowButton->onClick().Invoke();
    EXPECT_EQ(taps, (std::vector<std::string>{"c"}));
}

TEST_F(GamesHubScreenFixture, TheSameGamesUpdateInPlaceAndAnotherListRebuilds) {
    GamesHubViewData data;
    data.Rows = {Row("a"), Row("b")};
    view->Refresh(&data);
    // Kept to tell an update from a rebuild: the same address after Refresh means the row object
    // was reused.
    auto* first = view->Rows()[0].get();
    data.Rows[0].CurrentLevelNumber = 9;
    view->Refresh(&data);
    ASSERT_EQ(view->Rows()[0].get(), first) << "updated in place";
    EXPECT_EQ(first->levelLabel->text(), "Level 9");

    data.Rows.push_back(Row("c"));
    view->Refresh(&data);
    ASSERT_EQ(view->Rows().size(), 3u);
    // The old pointer is only compared here and no longer read, because its row may be gone after
    // the rebuild.
    EXPECT_NE(view->Rows()[0].get(), first) << "one game more rebuilds every row";
    // Null data is allowed and clears the list.
    view->Refresh(nullptr);
    EXPECT_TRUE(view->Rows().empty());
}

TEST_F(GamesHubScreenFixture, TheAssetsMakeANewViewFromTheTemplateOrNone) {
    GamesHubAssets assets;
    EXPECT_EQ(assets.CreateGamesHubView(), nullptr) << "no template yet";
    Engine::ObjectTemplates::Register(GamesHubAssets::ViewPath,
                                      [](Engine::GameObject& root) { root.AddComponent<GamesHubView>(); });
    auto first = assets.CreateGamesHubView();
    ASSERT_NE(first, nullptr);
    // Every call builds a view of its own and nothing is cached, so the caller has to keep the one
    // it wants.
    EXPECT_NE(assets.CreateGamesHubView(), first);
    // The routine hands its view over through this shared result, which stays null until the view
    // has been made.
    auto result = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<GamesHubView>>>();
    Fibers::Fiber fiber(assets.CreateGamesHubViewAsync(result), Fibers::FiberBucket::Manual);
    // The first step only reaches the wait for a frame, so a caller must not read the result
    // before the routine has ended.
    fiber.Step();
    EXPECT_EQ(result->value, nullptr) << "one frame first";
    fiber.StepUntilTerminated();
    EXPECT_NE(result->value, nullptr);
    EXPECT_EQ(assets.CreateGamesHubTabButton(), nullptr);
}

// Registers "b" before "a" and expects "a" first, so the rows follow the registry's order and not
// the order of registration.
TEST(GamesHubViewDataGatherer, OneRowPerRegisteredGameInTheRegistrysOrder) {
    class Selection final : public ISelectedGameProvider {
    public:
        Engine::Signal<const GameId&>& SelectedChanged() override { return changed_; }
        GameId Selected() override { return GameId("b"); }
        void Select(const GameId&) override {}

    private:
        Engine::Signal<const GameId&> changed_;
    };
    auto registry = std::make_shared<GameRegistry>();
    auto b = TestSupport::FakeGame::Make("b");
    b->currentLevelNumber = 12;
    registry->Register(b);
    registry->Register(TestSupport::FakeGame::Make("a"));
    // Only "a" has an info. "b" has none and falls back to the name its game gives, which is "b".
    auto infos = std::make_shared<GameCore::GameCoreInfoRegistry>(
        std::vector<std::shared_ptr<GameCore::GameCoreInfo>>{
            std::make_shared<GameCore::GameCoreInfo>("a", "Alpha")},
        std::vector<std::shared_ptr<GameCore::GameCoreAssetDelivery>>{});
    // Neither game has a delivery entry, so both count as available with no download running.
    auto availability = std::make_shared<GameCore::GameContentAvailability>(
        std::make_shared<TestSupport::FakePrerequisites>(), infos);
    GamesHubViewDataGatherer gatherer(registry, std::make_shared<Selection>(), availability, infos);
    GamesHubViewData data = gatherer.Get();
    ASSERT_EQ(data.Rows.size(), 2u);
    EXPECT_EQ(data.Rows[0].GameId, GameId("a"));
    EXPECT_EQ(data.Rows[0].DisplayName, "Alpha") << "the info's name wins";
    EXPECT_FALSE(data.Rows[0].IsSelected);
    EXPECT_EQ(data.Rows[1].DisplayName, "b");
    EXPECT_EQ(data.Rows[1].CurrentLevelNumber, 12);
    EXPECT_TRUE(data.Rows[1].IsSelected);
    EXPECT_TRUE(data.Rows[1].IsAvailable);
    EXPECT_FALSE(data.Rows[1].IsDownloading);
}

} // namespace GamesHubScreenTest

namespace GamesHubScreenTest {

TEST(ActiveGameIcon, FollowsTheSelectedGameAndKeepsItsLookForAnUnknownOne) {
    class Selection final : public ISelectedGameProvider {
    public:
        Engine::Signal<const GameId&>& SelectedChanged() override { return changed_; }
        GameId Selected() override { return selected_; }
        // Stores the id before raising, so a listener that asks Selected() during the signal
        // already gets the new game.
        void Select(const GameId& id) override {
            selected_ = id;
            changed_.Raise(id);
        }

    private:
        GameId selected_{"a"};
        Engine::Signal<const GameId&> changed_;
    };
    Engine::Player player;
    auto registry = std::make_shared<GameRegistry>();
    registry->Register(TestSupport::FakeGame::Make("a"));
    registry->Register(TestSupport::FakeGame::Make("b"));
    auto infos = std::make_shared<GameCore::GameCoreInfoRegistry>(
        std::vector<std::shared_ptr<GameCore::GameCoreInfo>>{
            std::make_shared<GameCore::GameCoreInfo>("b", "Bravo")},
        std::vector<std::shared_ptr<GameCore::GameCoreAssetDelivery>>{});
    auto selection = std::make_shared<Selection>();
    // Has to exist before the icon wakes, since waking is when the icon gets its first refresh.
    ActiveGameIconHandler handler(registry, selection, infos);

    auto* object = Engine::GameObject::Create("Icon");
    // Kept inactive while the label is attached; otherwise the icon would wake with no label to
    // write to.
    object->SetActive(false);
    auto* icon = object->AddComponent<ActiveGameIcon>();
    icon->displayNameLabel =
        Engine::GameObject::Create("Name", object->transform())->AddComponent<Engine::UI::Text>();
    object->SetActive(true);
    EXPECT_EQ(icon->displayNameLabel->text(), "a") << "refreshed as it wakes";
    selection->Select(GameId("b"));
    EXPECT_EQ(icon->displayNameLabel->text(), "Bravo");
    // This game is not registered, so the icon keeps "Bravo" and does not go blank.
    selection->Select(GameId("gone"));
    EXPECT_EQ(icon->displayNameLabel->text(), "Bravo");
    // The selection changes once more after the icon is destroyed. Nothing is checked afterwards:
    // the test passes if that signal no longer reaches the destroyed component.
    Engine::Object::DestroyImmediate(object);
    selection->Select(GameId("a"));
}

} // namespace GamesHubScreenTest

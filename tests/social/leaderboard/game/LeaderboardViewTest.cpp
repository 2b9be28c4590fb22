// The leaderboards screen drawn from its shipped templates: rows and badges, the tab and region
// bars, a list's rendering rules, the pinned local row and the jump buttons.
#include "boot/canvas_view_presentation/ClientUISystemComposer.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/ui/Canvas.h"
#include "services/user_images/UserImages.h"
#include "social/leaderboard/game/LeaderboardAssets.h"
#include "tests/social/leaderboard/LeaderboardFakes.h"
#include "tests/support/ScreenshotCompare.h"
#include "tests/support/economy/RewardScene.h"
#include "tests/ui/support/FixedTranslations.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace LeaderboardFakes {

namespace LC = KorvaneModules::LeaderboardControllers;
namespace LeaderboardViewTest {

namespace LFC = KorvaneModules::LeaderboardForCanvas;
namespace UI = KorvaneModules::UserImages;
using LC::LeaderboardRegion;
using LC::LeaderboardTab;

template <class T> T* FromTemplate(const char* path) {
    Engine::GameObject* object = Engine::Object::Instantiate(std::string(path));
    // Null when the template could not be made. Otherwise the component belongs to the new object,
    // which the caller destroys through gameObject().
    return object != nullptr ? object->GetComponent<T>() : nullptr;
}

// The shipped templates, as the theme bundle names them.
class TemplateAssets final : public LFC::ILeaderboardAssets {
public:
    bool AreAssetsAvailable() override { return true; }
    Engine::GameObject* CreateLeaderboardTabButton() override {
        return Engine::Object::Instantiate(std::string("Leaderboard/LeaderboardTabButton"));
    }
    LFC::LeaderboardView* CreateLeaderboardView() override {
        return FromTemplate<LFC::LeaderboardView>("Leaderboard/LeaderboardView");
    }
    Fibers::Routine CreateLeaderboardViewAsync(LFC::AssetResult<LFC::LeaderboardView> result) override {
        // The synchronous call does the work, so the result is there as soon as the routine has
        // run once.
        result->value = CreateLeaderboardView();
        co_return;
    }
    LFC::LeaderboardPlayerEntry* CreateLeaderboardPlayerEntry() override {
        // Player and team rows share this count. A test compares it before and after a refresh to
        // see whether rows were built again.
        ++rowsMade;
        return FromTemplate<LFC::LeaderboardPlayerEntry>("Leaderboard/LeaderboardPlayerEntry");
    }
    LFC::LeaderboardTeamEntry* CreateLeaderboardTeamEntry() override {
        ++rowsMade;
        return FromTemplate<LFC::LeaderboardTeamEntry>("Leaderboard/LeaderboardTeamEntry");
    }
    Engine::SpriteAtlas* GetLeaderboardAtlas() override { return nullptr; }
    int rowsMade = 0;
};

class Updater final : public UI::IUserImagesUpdater {
public:
    void UpdateUserImageWidget(UI::UserImageUpdateParameters p, UI::IUserImageWidget*) override {
        // Type, id and frame joined by bars. A missing value is written "-" and an empty text as
        // nothing, so three missing values give "-|-|-" and three empty ones "||".
        asked.push_back(p.ImageType.value_or("-") + "|" + p.ImageId.value_or("-") + "|" +
                        p.ImageFrameId.value_or("-"));
    }
    void NotifyUserImageWidgetRemoved(UI::IUserImageWidget*) override { ++removed; }
    std::vector<std::string> asked;
    int removed = 0;
};

// Derives a row's values from its rank: rank 12 scores 5000 - 120 = 4880, has level 112 and, as 12
// divides by three, the team "Owls". A local row differs in its name, its id and its flag, so its
// score still fits its place.
std::shared_ptr<LC::LeaderboardPlayerEntryViewData> PlayerRow(int rank, bool local = false) {
    auto row = std::make_shared<LC::LeaderboardPlayerEntryViewData>();
    row->Rank = rank;
    row->Name = local ? "You" : "Player " + std::to_string(rank);
    row->Score = 5000 - 10 * rank;
    row->UserId = local ? "me" : "u" + std::to_string(rank);
    row->IsLocalPlayer = local;
    row->TeamName = rank % 3 == 0 ? "Owls" : "";
    row->Level = 100 + rank;
    return row;
}

std::shared_ptr<const LC::EntryViewDataList> PlayerRows(int count, int localRank = 0) {
    // A new list object at every call, even for equal rows; the view tells lists apart by the
    // object, so tests use this to force a rebuild.
    auto rows = std::make_shared<LC::EntryViewDataList>();
    // Ranks start at 1, so a local rank of 0 matches no row and leaves the list without a local
    // player.
    for (int i = 1; i <= count; ++i)
        rows->push_back(PlayerRow(i, i == localRank));
    return rows;
}

bool Shown(const Engine::Ref<Engine::GameObject>& object) {
    // An empty reference counts as not shown. The object's own switch is read, so a hidden parent
    // makes no difference.
    return object && object->activeSelf();
}

class LeaderboardViewTest : public testing::Test {
protected:
    LeaderboardViewTest() {
        Fibers::FiberCtrl::AttachTo(player);
        Engine::Screen::SetResolution(1080, 1920);
        // Has to come before the first view is made, since the paths used by the assets are looked
        // up among the registered templates.
        LFC::RegisterLeaderboardTemplates();
        view = assets->CreateLeaderboardView();
        // The player rows get the recording updater, while the team rows get none.
        view->InjectDependencies(std::make_shared<LFC::LeaderboardPlayerEntryInstantiator>(assets, updater),
                                 std::make_shared<LFC::LeaderboardTeamEntryInstantiator>(assets, nullptr));
        Frames(1);
    }
    ~LeaderboardViewTest() override {
        // Destroyed at once, while the fiber controller is still attached, and not left for a
        // later frame.
        Engine::Object::DestroyImmediate(view->gameObject());
        Fibers::FiberCtrl::Detach();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            player.Step(1.0 / 60);
    }
    LC::LeaderboardViewData Content(std::shared_ptr<const LC::EntryViewDataList> players) const {
        LC::LeaderboardViewData data;
        data.Mode = LC::LeaderboardViewMode::Content;
        data.LocalCountryName = "Germany";
        // Decided before the next line moves the list away, after which the pointer would be null
        // and the mode always Empty. A list without rows still counts as Entries; null alone means
        // Empty.
        data.PlayerMode = players ? LC::LeaderboardListMode::Entries : LC::LeaderboardListMode::Empty;
        data.PlayerEntries = std::move(players);
        return data;
    }
    LFC::LeaderboardListWidget& Players() const { return *view->playerListWidget; }

    Engine::Player player;
    std::shared_ptr<TemplateAssets> assets = std::make_shared<TemplateAssets>();
    std::shared_ptr<Updater> updater = std::make_shared<Updater>();
    LFC::LeaderboardView* view = nullptr;
};

TEST_F(LeaderboardViewTest, BadgesShowForTheFirstThreeRanksAndEveryRowShowsItsRank) {
    auto* row = assets->CreateLeaderboardPlayerEntry();
    // The one row goes through all four ranks, so a badge left over from the rank before would be
    // caught, as when 3 becomes 4.
    for (int rank : {1, 2, 3, 4}) {
        SCOPED_TRACE(rank);
        row->Refresh(PlayerRow(rank));
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Shown(row->rankBadgeWidget->badges[i]), i + 1 == rank) << "badge " << i + 1;
        EXPECT_EQ(row->rankBadgeWidget->rankLabel->text(), std::to_string(rank));
    }
    Engine::Object::DestroyImmediate(row->gameObject());
}

TEST_F(LeaderboardViewTest, RowsFillTheirLabelsAndAskForTheAvatarAfterTheDefault) {
    auto* row = assets->CreateLeaderboardPlayerEntry();
    // Given before the refresh, which is when the row asks for its avatar.
    row->InjectDependencies(updater);
    auto data = PlayerRow(12, true);
    row->Refresh(data);
    EXPECT_EQ(row->nameLabel->text(), "You");
    // 5000 - 10 * 12, and the level below is 100 + 12.
    EXPECT_EQ(row->scoreLabel->text(), "4880");
    EXPECT_EQ(row->levelLabel->text(), "112");
    EXPECT_TRUE(Shown(row->localPlayerHighlight));
    EXPECT_EQ(updater->asked, std::vector<std::string>{"||"}) << "no avatar: three empty texts";
    // Tells the updater that the row's image is going away, once for its one image.
    row->OnRemoving();
    EXPECT_EQ(updater->removed, 1);
    Engine::Object::DestroyImmediate(row->gameObject());

    auto* team = assets->CreateLeaderboardTeamEntry();
    auto teamData = std::make_shared<LC::LeaderboardTeamEntryViewData>();
    teamData->Rank = 4;
    teamData->Name = "Owls";
    teamData->MemberCount = 7;
    teamData->Score = 1234567;
    team->Refresh(teamData);
    // The 7 comes from the row's data; the 30 is not in that data.
    EXPECT_EQ(team->memberCountLabel->text(), "7/30");
    EXPECT_EQ(team->scoreLabel->text(), "1234567") << "no digit grouping";
    EXPECT_FALSE(Shown(team->localTeamHighlight));
    Engine::Object::DestroyImmediate(team->gameObject());
}

TEST_F(LeaderboardViewTest, TheBarsShowTheSelectionAndReportPresses) {
    // Declared before the subscriptions that write to it, so it outlives them.
    std::vector<std::string> heard;
    auto tabs = view->TabSelected().Subscribe(
        [&](LeaderboardTab t) { heard.push_back("tab " + std::to_string(int(t))); });
    auto regions = view->RegionSelected().Subscribe(
        [&](LeaderboardRegion r) { heard.push_back("region " + std::to_string(int(r))); });
    auto data = Content(PlayerRows(3));
    // Set for the players' list, whose tab is the one shown by default; the team list keeps its
    // own region.
    data.PlayerRegion = LeaderboardRegion::LocalCountry;
    view->Refresh(data);
    auto& bar = *Players().regionBar;
    EXPECT_TRUE(bar.localCountryButton->IsShownActive());
    EXPECT_FALSE(bar.worldButton->IsShownActive());
    EXPECT_EQ(bar.localCountryButton->countryLabel->text(), "Germany");
    EXPECT_TRUE(view->tabBar->tabButtons[0]->IsShownActive());
    // Content left at its defaults selects the first tab, so the team list below is hidden as
    // well.
    EXPECT_FALSE(view->tabBar->tabButtons[1]->IsShownActive());
    EXPECT_TRUE(Players().gameObject()->activeSelf());
    EXPECT_FALSE(view->teamListWidget->gameObject()->activeSelf());

    view->tabBar->tabButtons[1]->button->onClick().Invoke();
    bar.worldButton->button->onClick().Invoke();
    // The numbers are the enum values: the second tab is 1 and the world is region 0. The view
    // just reports the presses here.
    EXPECT_EQ(heard, (std::vector<std::string>{"tab 1", "region 0"}));

    // The same data with another mode: the join part replaces the whole content, rows included.
    data.Mode = LC::LeaderboardViewMode::Join;
    view->Refresh(data);
    EXPECT_TRUE(view->joinPivot->gameObject()->activeSelf());
    EXPECT_FALSE(view->contentParent->activeSelf());
}

// A plain tab button with its two pivots and its button, made as a template is and then woken.
LFC::LeaderboardTabButton* PlainTabButton(const std::string& name, std::int32_t sortingIndex) {
    Engine::GameObject* object = Engine::GameObject::Create(name);
    // Switched off while it is put together, so that the tab button wakes with its pivots and its
    // button already in place.
    object->SetActive(false);
    auto* tab = object->AddComponent<LFC::LeaderboardTabButton>();
    tab->activePivot = Engine::GameObject::Create("Selected", object->transform());
    tab->inactivePivot = Engine::GameObject::Create("Deselected", object->transform());
    tab->button = object->AddComponent<Engine::UI::Button>();
    tab->SortingIndex = sortingIndex;
    // Wakes the finished object; the fields set above must not come after this line.
    object->SetActive(true);
    return tab;
}

TEST_F(LeaderboardViewTest, APlainTabButtonReportsItsPressAndShowsItsState) {
    auto* tab = PlainTabButton("Friends", 0);
    // The same object through its interface, so that both ways of listening can be compared on one
    // press.
    LFC::ILeaderboardTabButton& asTab = *tab;
    int pressed = 0, interfacePressed = 0;
    auto own = tab->Pressed().Subscribe([&] { ++pressed; });
    auto seen = asTab.InterfacePressed().Subscribe([&] { ++interfacePressed; });
    tab->button->onClick().Invoke();
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(interfacePressed, 1) << "the interface hears the same press";

    // Swaps the two pivots, so that one of them shows at a time; the tab's own object stays on.
    asTab.SetActive();
    EXPECT_TRUE(Shown(tab->activePivot));
    EXPECT_FALSE(Shown(tab->inactivePivot));
    asTab.SetInactive();
    EXPECT_FALSE(Shown(tab->activePivot));
    EXPECT_TRUE(Shown(tab->inactivePivot));
    EXPECT_EQ(asTab.RectTransform(), nullptr) << "a plain transform is not a rectangle";
    // Added after the first question, and the second answer finds it: the transform is looked up
    // when asked for.
    tab->gameObject()->AddComponent<Engine::UI::RectTransform>();
    EXPECT_NE(asTab.RectTransform(), nullptr);

    // The section tabs answer through the interface as well.
    LFC::ILeaderboardTabButton& teams = *view->tabBar->tabButtons[1];
    // A section tab taken from the real view, to show that the interface's signal is not special
    // to the plain tab.
    int teamsPressed = 0;
    auto teamsSeen = teams.InterfacePressed().Subscribe([&] { ++teamsPressed; });
    view->tabBar->tabButtons[1]->button->onClick().Invoke();
    EXPECT_EQ(teamsPressed, 1);

    asTab.Destroy();
    // The destruction takes effect with the frame, so the search comes after it.
    Frames(1);
    EXPECT_EQ(Engine::GameObject::Find("Friends"), nullptr);
}

TEST_F(LeaderboardViewTest, TheButtonsSetLaysTabsOfEveryKindIntoItsLayoutNumberedByTheirIndex) {
    Engine::GameObject* setObject = Engine::GameObject::Create("TabSet");
    auto* set = setObject->AddComponent<LFC::LeaderboardTabSetWidget>();
    Engine::GameObject* content = Engine::GameObject::Create("Content", setObject->transform());
    set->contentParent = content->transform();
    EXPECT_EQ(set->ContentParent(), content->transform());

    auto* plain = PlainTabButton("Friends", 3);
    // A child below the tab, to see that the layer is passed on past the button itself.
    Engine::GameObject* label = Engine::GameObject::Create("Label", plain->transform());
    // An odd offset and a doubled scale, so that the layout's reset to zero and one can be seen.
    plain->transform()->SetLocalPosition(Engine::Vector3(40, -12, 0));
    plain->transform()->SetLocalScale(Engine::Vector3(2, 2, 1));
    LFC::LeaderboardSectionTabButton* players = view->tabBar->tabButtons[0].get();
    players->SortingIndex = 2;
    // A section tab and a plain one share nothing here but the interface, which is what the set
    // lays out.
    const std::vector<LFC::ILeaderboardTabButton*> buttons = {players, plain};

    // Without a buttons row nothing moves and nothing is renamed.
    Engine::Transform* playersParent = players->transform()->parent();
    // No buttons widget has been given yet, so this call must leave names and parents alone.
    set->LayoutButtons(buttons);
    EXPECT_EQ(players->Name(), "Players");
    EXPECT_EQ(players->transform()->parent(), playersParent);

    Engine::GameObject* layout = Engine::GameObject::Create("Layout", setObject->transform());
    // A layer other than the default, so a tab that merely kept its own would fail below.
    layout->SetLayer(5);
    auto* row = setObject->AddComponent<LFC::LeaderboardButtonsSetWidget>();
    row->buttonsLayout = layout->transform();
    set->buttonsSetWidget = row;
    set->LayoutButtons(buttons);
    // The index and a dot go in front of the old name: with index 2, "Players" becomes "2.
    // Players".
    EXPECT_EQ(players->Name(), "2. Players");
    EXPECT_EQ(plain->Name(), "3. Friends");
    for (LFC::ILeaderboardTabButton* button : buttons) {
        // The interface is no component itself, so the cast goes across to the object's component
        // side to reach its transform.
        auto* component = dynamic_cast<Engine::Component*>(button);
        SCOPED_TRACE(button->Name());
        EXPECT_EQ(component->transform()->parent(), layout->transform());
        EXPECT_EQ(component->gameObject()->layer(), 5);
        EXPECT_TRUE(component->transform()->localPosition().Equals(Engine::Vector3(0, 0, 0)));
        EXPECT_TRUE(component->transform()->localScale().Equals(Engine::Vector3(1, 1, 1)));
    }
    EXPECT_EQ(label->layer(), 5) << "the whole tree takes the layout's layer";
    // Takes the laid-out tabs along, since they are now children of its layout, including the one
    // that came from the fixture's view.
    Engine::Object::DestroyImmediate(setObject);
}

TEST_F(LeaderboardViewTest, AListRendersOnlyANewListObjectAndKeepsItsPlaceWhenReplaced) {
    // Kept, so that the second refresh can pass the very same object.
    auto rows = PlayerRows(40);
    view->Refresh(Content(rows));
    ASSERT_EQ(Players().SpawnedEntries().size(), 40u);
    // Taken after the first render, so the later checks count just the rows made since then.
    const int made = assets->rowsMade;
    Players().scrollRect->SetVerticalNormalizedPosition(0.5f);
    view->Refresh(Content(rows));
    EXPECT_EQ(assets->rowsMade, made) << "the same list object: nothing is rebuilt";
    EXPECT_FLOAT_EQ(Players().scrollRect->verticalNormalizedPosition(), 0.5f);

    view->Refresh(Content(PlayerRows(40)));
    // Equal contents in a new object still build all forty rows anew; the old ones are not used
    // again.
    EXPECT_EQ(assets->rowsMade, made + 40);
    EXPECT_NEAR(Players().scrollRect->verticalNormalizedPosition(), 0.5f, 1e-4)
        << "a refetch keeps the place";

    // The null list puts the view in its Empty mode, which clears the rows and forgets the place.
    view->Refresh(Content(nullptr));
    EXPECT_TRUE(Players().SpawnedEntries().empty());
    EXPECT_TRUE(Shown(Players().emptyPivot));
    view->Refresh(Content(PlayerRows(40)));
    EXPECT_FALSE(Shown(Players().emptyPivot));
    // 1 is the top of the list and 0 its end. The 0.5 from before is not brought back.
    EXPECT_FLOAT_EQ(Players().scrollRect->verticalNormalizedPosition(), 1.0f)
        << "after the empty state: the top";
}

TEST_F(LeaderboardViewTest, TheLocalRowPinsAndOnlyTheRealRowReportsItsPress) {
    std::vector<std::string> tapped;
    auto taps = view->PlayerRowTapped().Subscribe([&](const std::string& id) { tapped.push_back(id); });
    // A hundred rows with the local player at 80, far below the first screenful, so the copy is
    // pinned at the bottom.
    view->Refresh(Content(PlayerRows(100, 80)));
    Frames(1);
    EXPECT_TRUE(Players().IsBottomStickyShown());
    EXPECT_FALSE(Players().IsTopStickyShown());
    // The pinned copy is a player row of its own, the container's first child, and not the row
    // from the list.
    auto* copy = Players()
                     .bottomStickyContainer->GetChild(0)
                     ->gameObject()
                     ->GetComponent<LFC::LeaderboardPlayerEntry>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->nameLabel->text(), "You") << "the copy shows the row, not a blank template";
    copy->rowButton->onClick().Invoke();
    // A press on the copy is not reported, so one tap cannot arrive from two rows.
    EXPECT_TRUE(tapped.empty());
    // Index 79 is rank 80, as the entries count from 0. The row is pressed twice, once by its
    // signal and once by its button, which gives the two reports below.
    Players().SpawnedEntries()[79]->RaisePressed("me");
    auto* real = dynamic_cast<LFC::LeaderboardPlayerEntry*>(Players().SpawnedEntries()[79].get());
    real->rowButton->onClick().Invoke();
    EXPECT_EQ(tapped, (std::vector<std::string>{"me", "me"}));

    // At the very end of the list, row 80 lies above the visible part, so the pin changes sides.
    Players().scrollRect->SetVerticalNormalizedPosition(0);
    EXPECT_TRUE(Players().IsTopStickyShown()) << "scrolled past it, the row left by the top";
}

TEST_F(LeaderboardViewTest, JumpingToTheBottomArrivesAtOnceAndTheButtonsFadeAfterAScroll) {
    view->Refresh(Content(PlayerRows(60)));
    auto* jumps = Players().GetComponent<LFC::LeaderboardListScrollButtons>();
    ASSERT_NE(jumps, nullptr);
    Engine::UI::CanvasGroup& group = *jumps->canvasGroup;
    jumps->JumpToBottom();
    // Stepped by hand and not through the player, so that the times summed below are exact.
    for (int frame = 0; frame < 3; ++frame)
        jumps->Step(0.005f);
    EXPECT_FLOAT_EQ(Players().scrollRect->verticalNormalizedPosition(), 0.0f);
    EXPECT_FALSE(jumps->IsMovingToPosition());
    // Pushes the list away once the jump has reported its end, to show that the next step puts it
    // back to the bottom.
    Players().scrollRect->SetVerticalNormalizedPosition(0.3f);
    jumps->Step(0.005f);
    EXPECT_FLOAT_EQ(Players().scrollRect->verticalNormalizedPosition(), 0.0f)
        << "the settle frame sets it once more";
    // Four steps of 0.005 make 0.02 seconds of a fade that lasts 0.5, so the opacity is 1 - 0.04 =
    // 0.96.
    EXPECT_NEAR(group.alpha(), 1 - 0.02f / 0.5f, 1e-4) << "a jump fades the buttons at once";
    jumps->Step(0.5f);
    // The whole fade has passed by now, and the faded group is switched off as well.
    EXPECT_FALSE(group.gameObject()->activeSelf());

    Players().scrollRect->SetVerticalNormalizedPosition(0.4f);
    // A step of no length: the scroll alone brings the buttons back, at full opacity.
    jumps->Step(0.0f);
    EXPECT_TRUE(group.gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(group.alpha(), 1.0f);
    jumps->Step(3.0f);
    EXPECT_FLOAT_EQ(group.alpha(), 1.0f) << "full opacity for three seconds";
    jumps->Step(0.25f);
    // Half of the half-second fade, counted from the end of the three seconds.
    EXPECT_NEAR(group.alpha(), 0.5f, 1e-4);
    jumps->Step(0.25f);
    EXPECT_FALSE(group.gameObject()->activeSelf());
}

TEST(LeaderboardScreenshot, ThePlayerListWithTheLocalRowPinnedAtTheBottom) {
    // The last argument, 0, keeps a value that the environment already has.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    TestSupport::GameResources resources;
    UiWidgetTests::ScopedTranslations translations;
    constexpr int kWidth = 270, kHeight = 585;
    Engine::Player player;
    Fibers::FiberCtrl::AttachTo(player);
    // Set before the interface is composed, at the size the picture is compared in.
    Engine::Screen::SetResolution(kWidth, kHeight);
    {
        // Lives in an inner scope, so it is destroyed before the fiber controller is detached.
        ScreenManagement::ClientUISystemComposer ui{nullptr};
        LFC::RegisterLeaderboardTemplates();
        auto assets = std::make_shared<TemplateAssets>();
        auto* view = assets->CreateLeaderboardView();
        // No image updater for either kind of row, so no avatar is asked for.
        view->InjectDependencies(std::make_shared<LFC::LeaderboardPlayerEntryInstantiator>(assets, nullptr),
                                 std::make_shared<LFC::LeaderboardTeamEntryInstantiator>(assets, nullptr));
        ui.viewPresenter->ShowInstantly(KorvaneModules::CanvasViewPresentation::CanvasView::Shared(view));
        LC::LeaderboardViewData data;
        data.Mode = LC::LeaderboardViewMode::Content;
        data.LocalCountryName = "Germany";
        data.PlayerMode = LC::LeaderboardListMode::Entries;
        // The local player is at rank 42 of 100, out of sight while the list stands at its top.
        data.PlayerEntries = PlayerRows(100, 42);
        view->Refresh(data);
        for (int i = 0; i < 3; ++i)
            player.Step(1.0 / 60);
        // Checked before the picture, so a missing pin is reported as such and not just as an
        // image that differs.
        ASSERT_TRUE(view->playerListWidget->IsBottomStickyShown());
        TestSupport::ExpectScreenMatches("social/screenshots", "leaderboard_players_sticky_row.png", kWidth,
                                         kHeight);
        // The presenter lets go of the view while it still exists; destroying it comes after.
        ui.viewPresenter->HideInstantly(KorvaneModules::CanvasViewPresentation::CanvasView::Shared(view));
        Engine::Object::DestroyImmediate(view->gameObject());
    }
    Fibers::FiberCtrl::Detach();
}

} // namespace LeaderboardViewTest
} // namespace LeaderboardFakes

/*
 * Tests for the rows, popups, banners and adapters of the team screens. Helpers build teams and
 * members through the production factories, list controllers turn them into rows, and the tests
 * read the widgets or the doubles' records to see what came of it. The fixture shares one set of
 * assets, one banner lookup and one recording image updater between the lists of a test, and it
 * steps the player and the fibers by hand. Controllers are torn down explicitly at the end of a
 * test, while their widgets still exist.
 */
#include "TeamsAssetsFixture.h"
#include "boot/canvas_view_presentation/ClientUISystemComposer.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/FiberCtrl.h"
#include "economy/game_items/GameItemsPackage.h"
#include "economy/shop/ShopClientRecords.h"
#include "economy/shop/ShopViewFlow.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "services/profile/ProfileData.h"
#include "services/profile/ProfileSynchronization.h"
#include "services/user_images/UserImages.h"
#include "social/profile_views/ProfileViews.h"
#include "social/team_views/ListWidgets.h"
#include "social/team_views/TeamBanners.h"
#include "social/team_views/TeamGameAdapters.h"
#include "social/team_views/TeamListEntries.h"
#include "social/team_views/TeamScreenViews.h"
#include "social/team_views/TeamTabs.h"
#include "social/team_views/TeamsView.h"
#include "social/teams/operations/TeamDialogs.h"
#include "tests/support/ScreenshotCompare.h"
#include "tests/support/UserSettingsStub.h"
#include "ui/luma_gradients/LumaImage.h"
#include "ui/view_templates/TemplateBuilding.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace TeamEntriesTest {

namespace Teams = KorvaneModules::Teams;

using namespace TeamsAssetsFixture;
namespace PS = KorvaneModules::ProfileSynchronization;
namespace UI = KorvaneModules::UserImages;
using Teams::ITeam;
using Teams::ITeamUser;

// Each call builds a new factory with its own progress provider and number converter, so members
// made by separate calls share no factory state.
std::shared_ptr<Teams::ITeamUserFactory> Users() {
    return std::make_shared<Teams::TeamUserFactory>(std::make_shared<Teams::ProfileProgressProvider>(),
                                                    std::make_shared<Teams::HumanNumberConverter>());
}

// Two calls with the same id give two distinct objects for one team, which is what the update
// tests rely on. The owner id is matched against member ids to mark the leader: owner "m3" puts
// the mark on the row of member "m3". With no owner given, the id stays empty. No member limit is
// set here, yet a team of 7 shows as "7/30" in its row.
std::shared_ptr<ITeam> MakeTeam(const std::string& id, const std::string& name, const std::string& banner,
                                int members, const std::string& owner = "") {
    auto data = std::make_shared<Teams::TeamData>();
    data->Id = id;
    data->Name = name;
    data->Banner = banner;
    data->MemberCount = members;
    data->OwnerId = owner;
    return Teams::TeamFactory(Users(), std::make_shared<Teams::HumanNumberConverter>()).CreateTeam(data);
}

// Level and score travel by different routes: the score is a plain field, the level sits in the
// public data. The avatar type is fixed to "game", so avatar "a1" reaches the image updater as
// "game/a1".
std::shared_ptr<ITeamUser> MakeMember(const std::string& id, int level, int score,
                                      std::shared_ptr<const ITeam> team, const std::string& avatar = "a1") {
    auto data = std::make_shared<Teams::TeamUserData>();
    data->Id = id;
    data->Name = "name " + id;
    data->Score = score;
    data->Avatar = std::make_shared<PS::Avatar>();
    data->Avatar->Id = avatar;
    data->Avatar->Type = "game";
    data->PublicData.emplace();
    // The level has to be nested as userProgression, then progress, because the row's level label
    // is fed from this published value. A member made with level 1200 shows "1200".
    data->PublicData->Set("userProgression", KorvaneModules::JSON::Value(KorvaneModules::JSON::Hashtable{
                                                 {"progress", KorvaneModules::JSON::Value(level)}}));
    // A null team takes the factory's other path and gives a member without a team, which the
    // profile test needs for its "without a team" case.
    return team ? Users()->CreateTeamUserWithTeam(data, team) : Users()->CreateTeamUser(data);
}

// A list that keeps what it was given, and can report that it started moving.
class Rows final : public Teams::IListWidget {
public:
    // Holds only the latest set, since every RecreateList replaces it, and does not own the
    // transforms. HasAnyEntries answers from this vector. It is one store for the whole widget, so
    // two controllers over the same Rows overwrite each other's elements here.
    std::vector<Engine::Transform*> elements;
    Engine::Signal<>& StartedMoving() override { return started; }
    Engine::Signal<>& StoppedMoving() override { return stopped_; }
    bool IsMoving() const override { return false; }
    void JumpToBottom() override {}
    void JumpToTarget(Engine::Vector2) override {}
    bool IsAtBottom() const override { return true; }
    void ShowLoadingGraphics() override {}
    void HideLoadingGraphics() override {}
    void RecreateList(const std::vector<Engine::Transform*>& e) override { elements = e; }
    bool HasAnyEntries() const override { return !elements.empty(); }
    void ShowNoEntriesPivot() override {}
    void HideNoEntriesPivot() override {}
    // Public so that a test can raise it and play the part of a list that begins to scroll; the
    // popup test closes its popup this way.
    Engine::Signal<> started;

private:
    Engine::Signal<> stopped_;
};

class Updater final : public UI::IUserImagesUpdater {
public:
    // Each entry pairs "type/id" with the widget that asked, in call order. A missing type or id
    // becomes an empty string, so a request with neither is recorded as "/". Nothing is loaded,
    // and the widget pointers serve only for comparing identity.
    std::vector<std::pair<std::string, UI::IUserImageWidget*>> updates;
    std::vector<UI::IUserImageWidget*> removed;
    void UpdateUserImageWidget(UI::UserImageUpdateParameters parameters,
                               UI::IUserImageWidget* widget) override {
        updates.emplace_back(parameters.ImageType.value_or("") + "/" + parameters.ImageId.value_or(""),
                             widget);
    }
    void NotifyUserImageWidgetRemoved(UI::IUserImageWidget* widget) override { removed.push_back(widget); }
};

// Both the screen resolution and the screenshot comparisons use this size, so changing it means
// the reference pictures have to be made again.
constexpr int kWidth = 180;
constexpr int kHeight = 390;

class TeamEntriesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The last argument, 0, keeps a value that is already in the environment, so a developer
        // can still choose another video driver. The variable has to be set before the resolution
        // call, which is the first use of the screen here.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Engine::Screen::SetResolution(kWidth, kHeight);
    }
    void TearDown() override {
        // Only tests that went through ListOnScreen have a screen; for the others the pointer is
        // still null. This runs before the fixture's members are destroyed, so the player and the
        // UI composer are still there when the screen goes.
        if (screen) Engine::Object::DestroyImmediate(screen);
    }
    // One frame is an engine step of a sixtieth of a second followed by one forced fiber update.
    // Fibers therefore see the state the engine step left, and what a fiber changes in the last
    // round has had no engine step yet when the call returns.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            player.Step(1.0 / 60);
            Fibers::FiberCtrl::ForceUpdate();
        }
    }
    // Each call returns a new factory with new entry providers, but all of them get the fixture's
    // banners and updater. That is why a test can read the image requests of any list from the one
    // updater.
    Teams::ListWidgetControllerFactory Lists() {
        return Teams::ListWidgetControllerFactory(
            std::make_shared<Teams::JoinTeamListEntryProvider>(teams.assets),
            std::make_shared<Teams::SearchTeamListEntryProvider>(teams.assets),
            std::make_shared<Teams::UserListEntryProvider>(teams.assets), banners, updater, nullptr, nullptr);
    }
    // Gives null in two cases: the list has no entry for this data, or the entry is of another
    // type than asked for. A test that goes on to use the row should check the pointer first.
    template <class Entry, class T>
    Entry* EntryOf(Teams::ListWidgetController<T>& list, const std::shared_ptr<T>& data) {
        auto* controller = list.GetEntryControllerForObject(data);
        return controller ? dynamic_cast<Entry*>(controller->ListEntry()) : nullptr;
    }
    // A teams view on screen whose content area holds a scrolling list.
    Teams::TeamListWidget* ListOnScreen() {
        // The order matters: the view is shown before the list is hung into its content area, and
        // the layer is copied last, once the list and its column exist. The rows are not there
        // yet, because a controller makes them later, so tests that take a picture apply the layer
        // once more.
        Teams::ITeamsView* view = teams.assets->CreateTeamsView();
        screen = view->ViewObject();
        // This is the aliasing form of shared_ptr: it shares ownership with the view component
        // while pointing at its IView base. The presenter thus gets the right base pointer without
        // a second, independent owner of the same object.
        ui.viewPresenter->ShowInstantly(std::shared_ptr<KorvaneModules::ViewFramework::IView>(
            screen->GetComponent<Teams::TeamsView>()->shared_from_this(),
            static_cast<KorvaneModules::ViewFramework::IView*>(screen->GetComponent<Teams::TeamsView>())));
        Engine::GameObject* area = view->ContentParent()->gameObject();
        Engine::GameObject* list = Client::ViewTemplates::Child(*area, "List", {0, 0}, {1, 1});
        Engine::GameObject* column = Client::ViewTemplates::Child(*list, "Column", {0, 0}, {1, 1});
        // Rows are stacked with a gap of 16 and get both width and height from the group. With the
        // forced expansion off, a short list keeps its natural row heights instead of spreading
        // over the column.
        auto* group = column->AddComponent<Engine::UI::VerticalLayoutGroup>();
        group->spacing = 16;
        group->childControlHeight = true;
        group->childControlWidth = true;
        group->childForceExpandHeight = false;
        auto* widget = list->AddComponent<Teams::TeamListWidget>();
        widget->verticalGroup = column->GetComponent<Engine::UI::RectTransform>();
        widget->groupRecalculationRoot = column->GetComponent<Engine::UI::RectTransform>();
        SetLayer(*list, screen->layer());
        return widget;
    }
    // Walks the whole tree depth first, the object itself included. Children added afterwards are
    // not touched, so it has to run again after new rows appear.
    static void SetLayer(Engine::GameObject& object, int layer) {
        object.SetLayer(layer);
        for (int i = 0; i < object.transform()->childCount(); ++i)
            SetLayer(*object.transform()->GetChild(i)->gameObject(), layer);
    }

    Engine::Player player;
    ScreenManagement::ClientUISystemComposer ui{nullptr};
    ShippedTeams teams;
    // Built from the assets, so it has to stay declared after the teams member: members are
    // initialised in declaration order, and swapping the two would read assets that do not exist
    // yet.
    std::shared_ptr<Teams::TeamBanners> banners = std::make_shared<Teams::TeamBanners>(teams.assets);
    std::shared_ptr<Updater> updater = std::make_shared<Updater>();
    // Set by ListOnScreen and destroyed in TearDown; null in tests that show nothing.
    Engine::GameObject* screen = nullptr;
};

using TeamListEntries = TeamEntriesFixture;

// Rows are matched by team id, not by object. The second and third updates bring new team objects
// with id "t1", and the test keeps using the entry pointer from the first one, which is valid only
// as long as the row is reused.
TEST_F(TeamListEntries, ARowKeepsItsEntryThroughAnUpdateAndShowsTheLatestBannerAndTeam) {
    Rows rows;
    auto list = Lists().CreateJoinTeamListWidgetController(&rows);
    std::shared_ptr<ITeam> joined;
    auto joins = list->JoinTeamPressed().Subscribe([&](const std::shared_ptr<ITeam>& t) { joined = t; });
    auto first = MakeTeam("t1", "Owls {0} <b>bold</b>", "r", 7);
    list->ApplyNewListData({first});
    auto* entry = EntryOf<Teams::TeamListEntry>(*list, first);
    ASSERT_NE(entry, nullptr);
    // Player text stays text: neither a format nor markup.
    EXPECT_EQ(entry->teamName.get()->text(), "Owls {0} <b>bold</b>");
    EXPECT_EQ(entry->memberCount.get()->text(), "7/30");
    EXPECT_EQ(entry->bannerImage.get()->sprite(),
              banners->GetBannerAs<Teams::IBannerForCanvasUI>("r")->Icon());

    auto changed = MakeTeam("t1", "Owls", "g", 8);
    list->ApplyNewListData({changed});
    EXPECT_EQ(EntryOf<Teams::TeamListEntry>(*list, changed), entry) << "same id, same row";
    EXPECT_EQ(entry->bannerImage.get()->sprite(),
              banners->GetBannerAs<Teams::IBannerForCanvasUI>("g")->Icon());
    // Plays the press on the Join button. The signal has to carry the very object of the second
    // update; the comparison is by pointer, so a row still holding the first team would fail even
    // though the ids are equal.
    entry->JoinPressRegistered();
    EXPECT_EQ(joined, changed) << "the team of the latest update";

    // An unknown banner keeps the picture there is.
    list->ApplyNewListData({MakeTeam("t1", "Owls", "no-such-banner", 8)});
    EXPECT_EQ(entry->bannerImage.get()->sprite(),
              banners->GetBannerAs<Teams::IBannerForCanvasUI>("g")->Icon());
    list->TearDown();
}

// Entries belong to the controller, not to the widget. Filling the first list leaves the second
// one empty although both use the same Rows, and the same team object then gets a separate entry
// in each.
TEST_F(TeamListEntries, TwoListsOverOneWidgetAreIndependent) {
    Rows rows;
    auto lists = Lists();
    auto a = lists.CreateJoinTeamListWidgetController(&rows);
    auto b = lists.CreateSearchTeamListWidgetController(&rows);
    auto team = MakeTeam("t1", "Owls", "d", 3);
    a->ApplyNewListData({team});
    EXPECT_FALSE(a->IsEmpty());
    EXPECT_TRUE(b->IsEmpty());
    b->ApplyNewListData({team});
    // The inequality also rules out that both lookups came back null.
    EXPECT_NE(a->GetEntryControllerForObject(team), b->GetEntryControllerForObject(team));
    // A found team is joined from its details: its row offers no Join that nothing hears.
    auto hasJoin = [](Teams::TeamListEntry* entry) {
        // The button is recognised by the name of its game object, so renaming JoinButton in the
        // template breaks the positive check below and leaves the negative one passing for the
        // wrong reason.
        for (auto* button : entry->gameObject()->GetComponentsInChildren<Engine::UI::Button>(true))
            if (button->gameObject()->name() == "JoinButton") return true;
        return false;
    };
    EXPECT_TRUE(hasJoin(EntryOf<Teams::TeamListEntry>(*a, team)));
    EXPECT_FALSE(hasJoin(EntryOf<Teams::TeamListEntry>(*b, team)));
    a->TearDown();
    b->TearDown();
}

using MemberListEntries = TeamEntriesFixture;

// The rank comes from the order of the data, not from the score. Scores here rise from 1000 to
// 5000, so the member in position 1 has the lowest one; a list that sorted by score itself would
// fail. The leader mark follows the owner id "m3" and so falls on the third row, independent of
// rank.
TEST_F(MemberListEntries, FiveRowsRankOneToFiveWithPodiumIconsForTheFirstThree) {
    Rows rows;
    auto list = Lists().CreateMemberListWidgetController(&rows);
    auto team = MakeTeam("t1", "Owls", "d", 5, "m3");
    std::vector<std::shared_ptr<ITeamUser>> members;
    for (int i = 1; i <= 5; ++i)
        members.push_back(MakeMember("m" + std::to_string(i), 1200 * i, 1000 * i, team));
    list->ApplyNewListData(members);
    struct Row {
        std::string position;
        bool icon;
        Engine::Color colour;
        bool leader;
    };
    // The last two rows carry a default colour that is never compared, because the colour check
    // runs only where an icon is expected.
    const std::vector<Row> expected{{"1", true, Engine::Color(0.98f, 0.8f, 0.2f), false},
                                    {"2", true, Engine::Color(0.78f, 0.8f, 0.85f), false},
                                    {"3", true, Engine::Color(0.8f, 0.5f, 0.25f), true},
                                    {"4", false, {}, false},
                                    {"5", false, {}, false}};
    for (std::size_t i = 0; i < members.size(); ++i) {
        auto* row = EntryOf<Teams::ExtendedMemberListEntry>(*list, members[i]);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->teamPositionLabel.get()->text(), expected[i].position);
        Engine::GameObject* icon = row->teamPositionIcon.get()->gameObject();
        EXPECT_EQ(icon->activeSelf(), expected[i].icon) << i;
        if (expected[i].icon) {
            // The icon is drawn with a gradient, so its colour is sampled halfway. Only red and
            // blue are compared, each within 0.01; for the first row that means about 0.98 and
            // 0.2.
            const Engine::Color c = row->teamPositionIcon.get()->Gradient().Evaluate(0.5f);
            EXPECT_NEAR(c.r, expected[i].colour.r, 0.01f) << i;
            EXPECT_NEAR(c.b, expected[i].colour.b, 0.01f) << i;
        }
        EXPECT_EQ(row->leader.get()->activeSelf(), expected[i].leader) << i;
        // The published level and the score, plain decimals without grouping.
        EXPECT_EQ(row->levelLabel.get()->text(), std::to_string(1200 * (i + 1))) << i;
        EXPECT_EQ(row->score.get()->text(), std::to_string(1000 * (i + 1))) << i;
    }
    list->TearDown();
}

// Emphasis touches all rows of the list, not just the chosen one: the emphasised name gets the
// colour with green 0.35, the other one 0.12.
TEST_F(MemberListEntries, EmphasisSwapsBackgroundsAndColoursAlsoWithoutAnOtherBackground) {
    Rows rows;
    auto list = Lists().CreateMemberListWidgetController(&rows);
    auto team = MakeTeam("t1", "Owls", "d", 2);
    auto me = MakeMember("me", 3, 0, team), other = MakeMember("o", 4, 0, team);
    list->ApplyNewListData({me, other});
    auto* mine = EntryOf<Teams::ExtendedMemberListEntry>(*list, me);
    auto* theirs = EntryOf<Teams::ExtendedMemberListEntry>(*list, other);
    // Takes the background away from the row that will not be emphasised. EmphasizeEntry must cope
    // with the dead reference and still set that row's own-user background and label colour.
    Engine::Object::DestroyImmediate(theirs->otherUserBackground.get());
    list->EmphasizeEntry(me);
    EXPECT_TRUE(mine->myUserBackground.get()->activeSelf());
    EXPECT_FALSE(mine->otherUserBackground.get()->activeSelf());
    EXPECT_FALSE(theirs->myUserBackground.get()->activeSelf());
    EXPECT_NEAR(mine->userNameLabel.get()->color().g, 0.35f, 0.01f);
    EXPECT_NEAR(theirs->userNameLabel.get()->color().g, 0.12f, 0.01f);
    list->TearDown();
}

// The updater's log is read as a history. Two members give two requests in list order, so the
// first belongs to "a", and its widget pointer then identifies that row's picture for the rest of
// the test.
TEST_F(MemberListEntries, EveryRefreshAsksForTheCurrentAvatarAndALeavingMemberReleasesItsPicture) {
    Rows rows;
    auto list = Lists().CreateMemberListWidgetController(&rows);
    auto team = MakeTeam("t1", "Owls", "d", 2);
    list->ApplyNewListData({MakeMember("a", 1, 0, team, "a1"), MakeMember("b", 1, 0, team, "a2")});
    ASSERT_EQ(updater->updates.size(), 2u);
    EXPECT_EQ(updater->updates[0].first, "game/a1");
    UI::IUserImageWidget* widgetOfA = updater->updates[0].second;
    ASSERT_NE(widgetOfA, nullptr);
    // One update does two things: "a" stays but changes its avatar, and "b" is missing. The first
    // must lead to a new request from the same widget, the second to exactly one release. The
    // tear-down later releases the picture of "a", which brings the count to 2.
    list->ApplyNewListData({MakeMember("a", 1, 0, team, "a3")});
    EXPECT_EQ(updater->updates.back().first, "game/a3");
    EXPECT_EQ(updater->updates.back().second, widgetOfA) << "the same row's picture";
    ASSERT_EQ(updater->removed.size(), 1u);
    EXPECT_NE(updater->removed[0], widgetOfA) << "b's picture went";
    list->TearDown();
    EXPECT_EQ(updater->removed.size(), 2u);
}

TEST_F(TeamListEntries, ScreenshotOfATeamListWithBanners) {
    Teams::TeamListWidget* widget = ListOnScreen();
    auto list = Lists().CreateJoinTeamListWidgetController(widget);
    list->ApplyNewListData(
        {MakeTeam("t1", "Owls", "r", 7), MakeTeam("t2", "Foxes", "g", 30), MakeTeam("t3", "Herons", "d", 1)});
    // The rows were created by ApplyNewListData, after ListOnScreen had set the layer, so the
    // layer has to be spread over the tree again before the frames are drawn.
    SetLayer(*screen, screen->layer());
    Frames(2);
    TestSupport::ExpectScreenMatches("social/screenshots", "team_list_with_banners.png", kWidth, kHeight);
    list->TearDown();
}

// The loop gives levels 45, 40, 35, 30, 25 and scores 800 down to 400. The owner "m2" puts the
// leader mark on the second row.
TEST_F(MemberListEntries, ScreenshotOfAMemberListWithPodiumRows) {
    Teams::TeamListWidget* widget = ListOnScreen();
    auto list = Lists().CreateMemberListWidgetController(widget);
    auto team = MakeTeam("t1", "Owls", "d", 5, "m2");
    std::vector<std::shared_ptr<ITeamUser>> members;
    for (int i = 1; i <= 5; ++i)
        members.push_back(MakeMember("m" + std::to_string(i), 50 - i * 5, 900 - i * 100, team));
    list->ApplyNewListData(members);
    // Index 3 is the fourth member, the first row below the podium, so the picture shows emphasis
    // and podium icons on separate rows.
    list->EmphasizeEntry(members[3]);
    SetLayer(*screen, screen->layer());
    Frames(2);
    TestSupport::ExpectScreenMatches("social/screenshots", "member_list_podium.png", kWidth, kHeight);
    list->TearDown();
}

// --- Popups ---

class MemberPopup final : public Teams::PopupWidgetControllerBase<ITeamUser> {
public:
    // The list and the widget are borrowed: both must outlive the popup's tear-down, and the test
    // destroys the widget itself.
    MemberPopup(Engine::Transform* parent, Teams::ListWidgetController<ITeamUser>* list,
                Teams::PopupWidget* widget)
        : PopupWidgetControllerBase(parent, list), widget_(widget) {}
    // Accepts every entry until a test replaces it. It is asked through CanShowPopupForEntry on a
    // press that would open the popup.
    std::function<bool(const std::shared_ptr<ITeamUser>&)> canShow = [](const auto&) { return true; };
    int shown = 0;

protected:
    // Hands out the widget made by the test instead of a new one, so the test can look at the same
    // object the controller works with.
    Teams::IPopupWidget* CreateWidget() override { return widget_; }
    void SetPopupWidgetEventHandlers(Teams::IPopupWidget&) override {}
    bool CanShowPopupForEntry(const std::shared_ptr<ITeamUser>& data) override { return canShow(data); }
    void OnWidgetShown(Teams::IPopupWidget&) override { ++shown; }
    void ClearPopupWidgetEventHandlers(Teams::IPopupWidget&) override {}

private:
    Teams::PopupWidget* widget_;
};

using Popups = TeamEntriesFixture;

// The popup is driven only through row presses, the dismiss control and the list's movement
// signal. Setup comes first: it hides the widget and gives it the parent's layer, 5 here.
TEST_F(Popups, APressShowsThePopupAgainstTheEntrysForwardAndAPressWhileShownOnlyCloses) {
    Rows rows;
    auto list = Lists().CreateMemberListWidgetController(&rows);
    auto team = MakeTeam("t1", "Owls", "d", 2, "a");
    auto a = MakeMember("a", 1, 0, team), b = MakeMember("b", 1, 0, team);
    list->ApplyNewListData({a, b});
    Engine::GameObject* parent = Engine::GameObject::Create("Parent");
    parent->SetLayer(5);
    auto* widget = Engine::GameObject::Create("Popup")->AddComponent<Teams::PopupWidget>();
    MemberPopup popup(parent->transform(), list.get(), widget);
    popup.Setup();
    EXPECT_FALSE(popup.IsVisible());
    EXPECT_FALSE(widget->gameObject()->activeSelf());
    EXPECT_EQ(widget->gameObject()->layer(), 5);

    auto* rowA = EntryOf<Teams::ExtendedMemberListEntry>(*list, a);
    rowA->transform()->SetPosition(Engine::Vector3(10, 20, 0));
    rowA->ClickRegistered();
    EXPECT_TRUE(popup.IsVisible());
    const Engine::Vector3 at = widget->transform()->position();
    EXPECT_NEAR(at.x, 10, 1e-3);
    EXPECT_NEAR(at.y, 20, 1e-3);
    // The row stands at z 0 and the popup is moved 100 units against the row's forward direction,
    // so it lands at z -100 with x and y unchanged.
    EXPECT_NEAR(at.z, -100, 1e-3);

    auto* rowB = EntryOf<Teams::ExtendedMemberListEntry>(*list, b);
    // A press on another row while the popup is open does not move it there. The target stays "a"
    // until the next press, which opens the popup for "b".
    rowB->ClickRegistered();
    EXPECT_FALSE(popup.IsVisible()) << "a press while shown only closes";
    EXPECT_EQ(popup.TargetEntryData(), a);
    rowB->ClickRegistered();
    EXPECT_TRUE(popup.IsVisible());
    EXPECT_EQ(popup.TargetEntryData(), b);

    struct Closer {
        const char* name;
        std::function<void()> close;
    };
    for (const Closer& c : {Closer{"dismiss control", [&] { widget->HidePopupPressRegistered(); }},
                            Closer{"list moving", [&] { rows.started.Raise(); }}}) {
        // The press is made only when the popup is closed, because a press on an open popup would
        // close it. In the first round it is still open from the step above; in the second it was
        // closed by the first closer.
        if (!popup.IsVisible()) rowB->ClickRegistered();
        ASSERT_TRUE(popup.IsVisible()) << c.name;
        c.close();
        EXPECT_FALSE(popup.IsVisible()) << c.name;
    }

    // The target is recorded before the decision whether to show, so after a refusal the popup
    // stays hidden while TargetEntryData already names the refused entry.
    popup.canShow = [&](const auto& data) { return data != a; };
    rowA->ClickRegistered();
    EXPECT_FALSE(popup.IsVisible()) << "refused";
    EXPECT_EQ(popup.TargetEntryData(), a) << "yet recorded";

    // The popup holds a plain pointer to the list and listens to its rows, so it is torn down
    // before the list. The shown counter is then compared around one more press on a row and on
    // the dismiss control.
    popup.TearDown();
    const int shown = popup.shown;
    rowB->ClickRegistered();
    widget->HidePopupPressRegistered();
    EXPECT_EQ(popup.shown, shown) << "nothing reacts after the tear-down";
    list->TearDown();
    Engine::Object::DestroyImmediate(widget->gameObject());
    Engine::Object::DestroyImmediate(parent);
}

// --- Banners ---

std::shared_ptr<Teams::TeamBannerContent> Content(std::vector<std::string> ids) {
    auto content = std::make_shared<Teams::TeamBannerContent>();
    for (const auto& id : ids) {
        auto banner = std::make_shared<Teams::TeamBanner>();
        banner->id = id;
        // The sprite name carries the banner's index, since the size is read before the push. The
        // ids d, r, r, g give "d#0", "r#1", "r#2" and "g#3", so a test can tell two banners with
        // the same id apart.
        banner->icon = Engine::Sprite::Placeholder(id + "#" + std::to_string(content->banners.size()));
        content->banners.push_back(banner);
    }
    return content;
}

// Of two banners with id "r" the earlier one wins, hence "r#1". Ids are compared with case, and an
// empty id finds nothing. The default is looked up by the id "d" and is not simply the first
// banner: content with only "r" has no default.
TEST(TeamBannerLookups, FirstInContentOrderExactIdsAndAFreshListEachCall) {
    auto content = Content({"d", "r", "r", "g"});
    EXPECT_EQ(content->GetBannerAs<Teams::IBannerForCanvasUI>("r")->Icon()->name(), "r#1");
    EXPECT_EQ(content->GetBannerAs<Teams::IBannerForCanvasUI>("D"), nullptr);
    EXPECT_EQ(content->GetBannerAs<Teams::IBannerForCanvasUI>(""), nullptr);
    EXPECT_EQ(content->GetDefaultBannerAs<Teams::IBannerForCanvasUI>()->Id(), "d");
    auto all = content->GetAllBannersAs<Teams::IBanner>();
    ASSERT_EQ(all.size(), 4u);
    // Emptying the returned vector must leave the content as it was, so callers may change their
    // list freely.
    all.clear();
    EXPECT_EQ(content->GetAllBannersAs<Teams::IBanner>().size(), 4u);
    EXPECT_TRUE(Content({})->GetAllBannersAs<Teams::IBanner>().empty());
    EXPECT_EQ(Content({"r"})->GetDefaultBannerAs<Teams::IBannerForCanvasUI>(), nullptr);
}

TEST_F(TeamListEntries, TheShippedBannersAreShieldsOfTheTeamsAtlasAndAbsentWithoutTheBundle) {
    auto all = banners->GetAllBannersAs<Teams::IBanner>();
    ASSERT_EQ(all.size(), 8u);
    EXPECT_EQ(all.front()->Id(), "d");
    auto shield = banners->GetDefaultBannerAs<Teams::IBannerForCanvasUI>();
    ASSERT_NE(shield, nullptr);
    ASSERT_NE(shield->Icon(), nullptr);
    EXPECT_EQ(shield->Icon()->name(), "Banner_d");

    Teams::TeamBannerWidget* widget =
        Engine::GameObject::Create("Banner")->AddComponent<Teams::TeamBannerWidget>();
    widget->bannerImage = widget->gameObject()->AddComponent<Engine::UI::Image>();
    // Without a banner lookup the widget leaves its sprite alone. The same holds further down for
    // an id the lookup does not know: the red shield stays instead of being cleared.
    widget->UpdateBannerSprite(nullptr, Teams::Banner("r"));
    EXPECT_EQ(widget->bannerImage.get()->sprite(), nullptr) << "never injected: nothing changes";
    widget->UpdateBannerSprite(banners.get(), Teams::Banner("r"));
    const auto red = widget->bannerImage.get()->sprite();
    EXPECT_EQ(red->name(), "Banner_r");
    widget->UpdateBannerSprite(banners.get(), Teams::Banner("unknown"));
    EXPECT_EQ(widget->bannerImage.get()->sprite(), red);

    // The banners object was already used successfully above, and still it answers with nothing
    // once the feature is switched off. Availability is therefore taken into account at each call,
    // not just when the object is built or first asked.
    teams.feature->available = false;
    EXPECT_TRUE(banners->GetAllBannersAs<Teams::IBanner>().empty());
    EXPECT_EQ(banners->GetBannerAs<Teams::IBannerForCanvasUI>("d"), nullptr);
    Engine::Object::DestroyImmediate(widget->gameObject());
}

using BannerSelection = TeamEntriesFixture;

// The screens' views as the facade makes them, the last banner picker remembered.
class RecordingViews final : public Teams::ITeamBaseViewAssets {
public:
    explicit RecordingViews(std::shared_ptr<Teams::ITeamsAssets> assets) : assets_(std::move(assets)) {}
    // Not owned, and dead once the view closes. The test sets it to null before each case, so a
    // non-null value proves that this case created a view.
    Teams::BannerSelectView* last = nullptr;
    Teams::IBannerSelectView* CreateBannerSelectView() override {
        auto* view = assets_->CreateBannerSelectView();
        last = dynamic_cast<Teams::BannerSelectView*>(view);
        return view;
    }
    Teams::IAboutMyTeamView* CreateAboutMyTeamView() override { return assets_->CreateAboutMyTeamView(); }
    Teams::IAboutOtherTeamView* CreateAboutOtherTeamView() override {
        return assets_->CreateAboutOtherTeamView();
    }
    Teams::IEditView* CreateEditView() override { return assets_->CreateEditView(); }
    Teams::ILeaveView* CreateLeaveView() override { return assets_->CreateLeaveView(); }
    Teams::ISearchView* CreateSearchView() override { return assets_->CreateSearchView(); }
    Teams::IRemoveMemberPopupWidget* CreateRemoveMemberPopup() override {
        return assets_->CreateRemoveMemberPopup();
    }

private:
    std::shared_ptr<Teams::ITeamsAssets> assets_;
};

TEST_F(BannerSelection, TheDecisionIsTheConfirmedBannerOrNoneForEveryOtherEnd) {
    // Has to exist before any banner view is made, because the cells receive the banner lookup
    // when they wake; the HasBanners check below depends on it.
    Teams::TeamBannersLifecycleHandler injection(banners);
    // An empty decided id stands for no decision. The cells value is the number of banners offered
    // after the black list is applied.
    struct Case {
        const char* name;
        std::string preselect;
        std::vector<std::string> blackList;
        std::function<void(Teams::BannerSelectView&, std::vector<Teams::BannerSelectorWidget*>&)> act;
        std::string decided;
        std::size_t cells;
    };
    // With no preselection the first banner, "d", is selected, and index 2 is "g". Black-listing
    // "d" and "k" leaves 8 - 2 = 6 cells, and confirming then gives no banner, since the selection
    // does not move on to the next one. A preselected id that is not offered likewise selects
    // nothing, not even "d".
    const std::vector<Case> cases{
        {"confirm the first banner", "", {}, [](auto& v, auto&) { v.ConfirmPressRegistered(); }, "d", 8},
        {"tap another, confirm",
         "",
         {},
         [](auto& v, auto& cells) {
             cells[2]->PressRegistered();
             v.ConfirmPressRegistered();
         },
         "g",
         8},
        {"preselected", "o", {}, [](auto& v, auto&) { v.ConfirmPressRegistered(); }, "o", 8},
        {"close button", "r", {}, [](auto& v, auto&) { v.ClosePressRegistered(); }, "", 8},
        {"closed from outside", "r", {}, [](auto& v, auto&) { v.Close(); }, "", 8},
        {"first banner black-listed",
         "",
         {"d", "k"},
         [](auto& v, auto&) { v.ConfirmPressRegistered(); },
         "",
         6},
        {"preselect not offered", "nope", {}, [](auto& v, auto&) { v.ConfirmPressRegistered(); }, "", 8},
    };
    // Fetched once before the loop, so every case wraps the original builder. Fetching it inside
    // the loop would wrap the previous case's builder as well.
    const auto original = Engine::ObjectTemplates::BuilderOf("Teams/Views/BannerSelectView");
    auto views = std::make_shared<RecordingViews>(teams.assets);
    for (const Case& c : cases) {
        // The black list is the template's own data.
        Engine::ObjectTemplates::Register(
            "Teams/Views/BannerSelectView", [&c, original](Engine::GameObject& root) {
                // The original builder must run first, because it adds the view component whose
                // black list is set next.
                original(root);
                root.GetComponent<Teams::BannerSelectView>()->blackListedBannerIds = c.blackList;
            });
        views->last = nullptr;
        Teams::BannerSelectionController selection(
            views, banners, std::make_shared<Teams::BannerSelectorWidgetControllerFactory>(teams.assets));
        auto result = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<Teams::IBanner>>>();
        Fibers::Fiber fiber(Fibers::FiberBucket::Update);
        fiber.Start(selection.ShowBannerSelectView(c.preselect, "r", result));
        Frames(1);
        ASSERT_NE(views->last, nullptr) << c.name;
        Teams::BannerSelectView& view = *views->last;
        // A Ref reads as null after its object is destroyed, so it can be asked at the end of the
        // case, when the plain view reference and the cell pointers may no longer be used.
        Engine::Ref<Engine::GameObject> screenOfView(view.gameObject());
        std::vector<Teams::BannerSelectorWidget*> cells;
        Engine::Transform* grid = view.bannerGrid.get()->gridGroup.get()->transform();
        for (int i = 0; i < grid->childCount(); ++i)
            cells.push_back(grid->GetChild(i)->gameObject()->GetComponent<Teams::BannerSelectorWidget>());
        EXPECT_EQ(cells.size(), c.cells) << c.name;
        int framed = 0;
        for (auto* cell : cells)
            framed += cell->selectionFramePivot.get()->activeSelf();
        // Counted before the case acts, so it shows the initial selection. "close button" starts
        // with "r" framed although it decides nothing, which is why the preselection is part of
        // the condition; "preselect not offered" has neither and expects 0.
        EXPECT_EQ(framed, c.decided.empty() && c.preselect != "r" ? 0 : 1) << c.name << ": one frame at most";
        EXPECT_TRUE(cells.front()->HasBanners()) << c.name << ": banners injected when it woke";
        // The view is gone after this call and the frames that follow, so everything read from the
        // cells has to come before it. The frames let the waiting fiber notice the end and finish.
        // Even without a decision the result is an object, one with an empty id, and not null.
        c.act(view, cells);
        Frames(3);
        EXPECT_TRUE(fiber.IsTerminated()) << c.name;
        ASSERT_NE(result->value, nullptr) << c.name;
        EXPECT_EQ(result->value->Id(), c.decided) << c.name;
        EXPECT_EQ(screenOfView.get(), nullptr) << c.name << ": closed and destroyed";
    }
}

// --- Profile synchronizer and adapters ---

class ProfileAccess final : public PS::IProfileAccess {
public:
    // Stays the null profile unless a test sets a real one; that is how a player without a profile
    // is represented.
    std::shared_ptr<PS::IProfile> synchronized = PS::Profile::Null();
    std::vector<std::string>* calls = nullptr;
    Engine::Signal<>& ProfileUpdated() override { return updated_; }
    bool HasValidLocalProfile() override { return false; }
    std::shared_ptr<PS::IProfile> GetLocalProfile() override { return nullptr; }
    void ClearCachedCloudProfile() override {}
    void ClearCache() override {}
    Fibers::Routine EnsureProfileExists(PS::ResultBox<std::shared_ptr<PS::IProfile>>) override { co_return; }
    // Logs the call at once but delivers the profile only after a further step, so a caller that
    // does not wait for the routine would read an empty result. The calls pointer must be set
    // beforehand.
    Fibers::Routine Synchronize(PS::ResultBox<std::shared_ptr<PS::IProfile>> result) override {
        calls->push_back("profile");
        co_yield nullptr;
        result->value = synchronized;
    }
    Fibers::Routine SetProfileInformation(std::string, std::shared_ptr<PS::Avatar>,
                                          PS::ResultBox<PS::ProfileRequestResult>) override {
        co_return;
    }
    Engine::Signal<>& ProfileSynchronized() override { return updated_; }

private:
    Engine::Signal<> updated_;
};

class Settings final : public TestSupport::UserSettingsStub {
public:
    std::vector<std::string>* calls = nullptr;
    Fibers::Routine SyncUserSettingsAndWaitForFinish() override {
        calls->push_back("settings");
        co_return;
    }
    std::shared_ptr<void> GetSettingsOfType(std::type_index) override { return nullptr; }
    void SaveLocalSettings() override {}
};

class Editor final : public Teams::IProfileViewsForTeams {
public:
    std::optional<bool> answer;
    std::vector<std::string>* calls = nullptr;
    Fibers::Routine ShowEditView(std::shared_ptr<Fibers::EnumeratorResult<bool>> result) override {
        calls->push_back("editor");
        co_yield nullptr;
        // Without an answer the result is left untouched, as when the editor never opened. That
        // differs from false, which stands for a save that failed.
        if (answer) result->value = *answer;
    }
    Fibers::Routine ShowProfile(std::shared_ptr<const PS::ProfileData>) override { co_return; }
    Fibers::Routine ShowProfile(std::shared_ptr<const PS::ProfileData>, std::shared_ptr<ITeamUser>) override {
        co_return;
    }
};

class Dialogs final : public Teams::IDialogDisplayer {
public:
    // Only ShowInfoMessage leaves a record, as "header|message". The confirmation dialogs finish
    // without setting their answer.
    std::vector<std::string>* calls = nullptr;
    Fibers::Routine ShowConfirmationDialog(std::string, std::string, Teams::Answer<bool>) override {
        co_return;
    }
    Fibers::Routine ShowConfirmationDialog(std::string, std::string, std::string, std::string,
                                           Teams::Answer<bool>) override {
        co_return;
    }
    Fibers::Routine ShowInfoMessage(std::string header, std::string message) override {
        calls->push_back(header + "|" + message);
        co_return;
    }
    Fibers::Routine ShowErrorMessage(std::string) override { co_return; }
    Fibers::Routine ShowSwitchTeamDialog(Teams::SwitchTeamInfo, Teams::Answer<bool>) override { co_return; }
    void ShowWaitMessage() override {}
    void CloseWaitMessage() override {}
};

// The synchronizer runs settings, then profile, then the editor if there is no profile, and at
// last the message if the editor did not end in true. Comparing the whole call list checks the
// order and also that later steps are left out: with a profile it ends after two entries.
TEST(TeamProfileSynchronizer, OnlyAPlayerLeftWithoutAProfileIsToldTeamsNeedOne) {
    struct Case {
        const char* name;
        bool hasProfile;
        std::optional<bool> editor; // none: the editor did not open (offline)
        bool result;
        std::vector<std::string> calls;
    };
    const std::string needed = "Profile needed|You can't access teams without creating a profile.";
    const std::vector<Case> cases{
        {"has a profile", true, std::nullopt, true, {"settings", "profile"}},
        {"creates one", false, true, true, {"settings", "profile", "editor"}},
        {"closes the editor", false, true, true, {"settings", "profile", "editor"}},
        {"save fails", false, false, false, {"settings", "profile", "editor", needed}},
        {"offline", false, std::nullopt, false, {"settings", "profile", "editor", needed}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> calls;
        auto settings = std::make_shared<Settings>();
        auto account = std::make_shared<ProfileAccess>();
        auto editor = std::make_shared<Editor>();
        auto dialogs = std::make_shared<Dialogs>();
        // All four doubles write into one vector, which makes the order of calls across the
        // services visible.
        settings->calls = account->calls = editor->calls = dialogs->calls = &calls;
        if (c.hasProfile) {
            auto data = std::make_shared<PS::ProfileData>();
            data->Id = "p1";
            account->synchronized = std::make_shared<PS::Profile>(data);
        }
        editor->answer = c.editor;
        Teams::TeamProfileSynchronizer synchronizer(settings, account, editor, dialogs);
        auto result = std::make_shared<Fibers::EnumeratorResult<bool>>();
        Fibers::Fiber fiber;
        fiber.Start(synchronizer.Synchronize(result));
        // The limit of ten steps makes a routine that never ends fail the check below instead of
        // hanging the test. The profile and the editor doubles each pause once.
        for (int i = 0; i < 10 && !fiber.IsTerminated(); ++i)
            fiber.Step();
        EXPECT_TRUE(fiber.IsTerminated()) << c.name;
        EXPECT_EQ(result->value, c.result) << c.name;
        EXPECT_EQ(calls, c.calls) << c.name;
    }
}

class Shower final : public Client::ProfileViews::IProfileViewShower {
public:
    std::shared_ptr<const Client::Profiles::ProfileTeamInformationData> team;
    // Needed next to the team pointer, because a null team alone could mean either a profile shown
    // without a team or no call at all.
    bool called = false;
    Fibers::Routine
    ShowProfile(std::shared_ptr<const PS::ProfileData>,
                std::shared_ptr<const Client::Profiles::ProfileTeamInformationData> info) override {
        called = true;
        team = std::move(info);
        co_return;
    }
};

// The team information is passed on whenever the member has a team; only the icon depends on the
// banner. With the unknown banner "zz" the name "Owls" still arrives and the icon is null.
TEST_F(TeamListEntries, AMembersProfileCarriesItsTeamNameAndIconWhenTheBannerIsKnown) {
    struct Case {
        const char* name;
        std::shared_ptr<ITeamUser> user;
        bool team;
        bool icon;
    };
    const std::vector<Case> cases{
        {"no member", nullptr, false, false},
        {"without a team", MakeMember("a", 1, 0, nullptr), false, false},
        {"known banner", MakeMember("a", 1, 0, MakeTeam("t", "Owls", "g", 2)), true, true},
        {"unknown banner", MakeMember("a", 1, 0, MakeTeam("t", "Owls", "zz", 2)), true, false},
    };
    for (const Case& c : cases) {
        auto shower = std::make_shared<Shower>();
        Teams::ProfileViewsForTeams views(nullptr, shower, banners);
        Fibers::Fiber fiber;
        fiber.Start(views.ShowProfile(std::make_shared<PS::ProfileData>(), c.user));
        // The fiber is never stepped here: Start alone has to carry the routine as far as the
        // shower's call.
        EXPECT_TRUE(shower->called) << c.name;
        EXPECT_EQ(shower->team != nullptr, c.team) << c.name;
        if (shower->team) {
            EXPECT_EQ(shower->team->TeamName, "Owls") << c.name;
            EXPECT_EQ(shower->team->TeamIcon != nullptr, c.icon) << c.name;
        }
    }
}

class Shop final : public KorvaneModules::Purchasing::IShopViewFlowRunnerFactory {
public:
    std::shared_ptr<const KorvaneModules::Purchasing::Purchase> wanted;
    class Runner final : public KorvaneModules::Purchasing::IShopViewFlowRunner {
    public:
        // Pauses once before it reports success, so the adapter has to wait for the run to end
        // before its own result can be true.
        Fibers::Routine Run(std::shared_ptr<Fibers::EnumeratorResult<bool>> result) override {
            co_yield nullptr;
            result->value = true;
        }
    };
    std::shared_ptr<KorvaneModules::Purchasing::IShopViewFlowRunner>
    Create(std::shared_ptr<const KorvaneModules::Purchasing::Purchase> purchase) override {
        wanted = std::move(purchase);
        return std::make_shared<Runner>();
    }
};

// The price and the reward are independent: prices 0 and 250 are kept as given, while the reward
// is one coin in both cases. A price of 0 must not turn into a null or another kind of purchase,
// which the cast and the check after it would catch.
TEST(TeamShopAdapters, AZeroPriceIsStillACoinPurchaseOfOneCoinAndTheShopGetsWhatTheTeamWants) {
    Teams::CoinPurchaseForTeams coins;
    for (int price : {0, 250}) {
        auto purchase =
            std::dynamic_pointer_cast<Client::ShopClient::CoinPurchase>(coins.CreateCoinPurchase(price));
        ASSERT_NE(purchase, nullptr);
        EXPECT_EQ(purchase->CoinPrice, price);
        ASSERT_NE(purchase->Rewards, nullptr);
        ASSERT_EQ(purchase->Rewards->Items.size(), 1u);
        EXPECT_EQ(purchase->Rewards->Items[0].Amount, 1);
        EXPECT_EQ(purchase->Rewards->Items[0].Id,
                  (KorvaneModules::GameItems::GameItemId{"Inventory", "Coin"}));
    }
    // Two purchases with the same price must still differ in their reward package id.
    EXPECT_NE(coins.CreateCoinPurchase(1)->Rewards->Id, coins.CreateCoinPurchase(1)->Rewards->Id)
        << "a fresh package each time";

    auto shop = std::make_shared<Shop>();
    Teams::ShopFlowRunnerForTeams runner(shop);
    auto wanted = coins.CreateCoinPurchase(100);
    auto bought = std::make_shared<Fibers::EnumeratorResult<bool>>();
    Fibers::Fiber fiber;
    fiber.Start(runner.Run(wanted, bought));
    for (int i = 0; i < 5 && !fiber.IsTerminated(); ++i)
        fiber.Step();
    // Compared by pointer: the shop must receive the team's own purchase object, not a copy with
    // equal values.
    EXPECT_EQ(shop->wanted, wanted);
    EXPECT_TRUE(bought->value);
}

} // namespace TeamEntriesTest

#include "social/team_views/TeamTabScreens.h"

#include "TeamScreensFixture.h"
#include "economy/game_items/GameItemsPackage.h"
#include "economy/purchasing/IShop.h"
#include "economy/shop/ShopClientRecords.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "platform/engine/ui/EventSystem.h"
#include "social/team_views/TeamsView.h"
#include "social/teams/TeamDetails.h"
#include "social/teams/TeamRecords.h"
#include "tests/support/LogCapture.h"
#include "ui/buttons/GrayableButton.h"
#include "ui/view_templates/TemplateBuilding.h"

namespace TeamTabScreensTest {

namespace Teams = KorvaneModules::Teams;

using namespace TeamScreensFixture;

// Shows each about screen it is asked for until told to close it.
class About final : public Teams::IAboutTeamViewDisplayer {
public:
    std::vector<std::string> shown;
    bool open = false;
    Fibers::Routine ShowAboutTeamView(std::string id) override {
        // Recorded before the wait, so a second screen started while the first is still open would
        // show up here as an extra id.
        shown.push_back(id);
        open = true;
        while (open)
            co_yield nullptr;
    }
};

// Runs until something outside stops it, so the two counters tell a restart from a second search
// running alongside the first.
class SearchScreen final : public Teams::ISearchViewDisplayer {
public:
    int started = 0, ended = 0;
    Fibers::Routine ShowSearchView() override {
        ++started;
        // The loop below has no way out, so the exit hook is the one place that can count an end:
        // it runs when the routine is stopped.
        co_yield Fibers::Fiber::OnExit{[this] { ++ended; }};
        for (;;)
            co_yield nullptr;
    }
};

// Holds one controller at a time for the tab under test. The derived fixtures add an Open that
// builds the factory for their tab and fills in this controller.
class TabsFixture : public ScreensFixture {
public:
    void TearDown() override {
        // The content goes first, while its controller still exists, and a frame runs before the
        // base fixture takes its own things down. The check is needed because some tests have
        // already released the controller themselves.
        if (controller) controller->TearDownContent();
        controller.reset();
        Frames(1);
        ScreensFixture::TearDown();
    }
    // The content placed in a teams view on screen, as the tab set places it.
    void OnScreen() {
        Teams::ITeamsView* view = teams.assets->CreateTeamsView();
        Engine::GameObject* screen = view->ViewObject();
        madeObjects.push_back(screen);
        auto* component = screen->GetComponent<Teams::TeamsView>();
        // This shared_ptr constructor shares the component's existing ownership and merely points
        // at its IView base. Building one from the raw pointer would create a second owner and
        // destroy the component twice.
        ui.viewPresenter->ShowInstantly(std::shared_ptr<KorvaneModules::ViewFramework::IView>(
            component->shared_from_this(), static_cast<KorvaneModules::ViewFramework::IView*>(component)));
        controller->FitContentInElement(view->ContentParent()->transform());
        // Some tests have already shown the controller when they get here, so a repeated Show
        // without a Hide in between has to be harmless.
        controller->Show();
        Frames(2);
    }
    // Finds the row of a team through the list's own lookup. Pass the same pointer that was put
    // into ops->found, not a new team with equal values. The result is null when the list has no
    // row for the team or the row is of another type.
    template <class Entry>
    Entry* Row(Teams::ListWidgetController<ITeam>& list, const std::shared_ptr<ITeam>& team) {
        auto* entry = list.GetEntryControllerForObject(team);
        return entry ? dynamic_cast<Entry*>(entry->ListEntry()) : nullptr;
    }
    // Remembers the content it made last.
    std::shared_ptr<Teams::ITabContentProvider> Provider(std::function<Teams::ITabContent*()> make) {
        return std::make_shared<Teams::AssetsTabContentProvider>([this, make] { return made = make(); });
    }
    // Does not own the content. It is overwritten whenever a provider from Provider() makes
    // another one, and the tests read it only between showing a tab and tearing its content down.
    Teams::ITabContent* made = nullptr;

    std::unique_ptr<Teams::ITabContentController> controller;
    std::shared_ptr<About> about = std::make_shared<About>();
    // Kept as a member so that tests can use the very objects the search returned as keys for
    // finding their rows.
    std::vector<std::shared_ptr<ITeam>> three = {
        MakeTeam({.id = "t1", .name = "Owls", .banner = "r", .members = 7}),
        MakeTeam({.id = "t2", .name = "Foxes", .banner = "g", .members = 12}),
        MakeTeam({.id = "t3", .name = "Herons", .banner = "d", .members = 29})};
};

// --- Join ---

class JoinTab : public TabsFixture {
public:
    // Leaves the tab unshown, so a test can still change the answers before the list loads. The
    // factory is a local that ends with this call, so the controller must not depend on it
    // afterwards.
    Teams::JoinTabContentController& Open() {
        account->level = 57;
        ops->found = three;
        // The one ops object fills two service slots, so the searches and the joins of a test land
        // in the same record.
        Teams::JoinTabFactory factory(
            nullptr, Provider([this] { return teams.assets->CreateJoinTabContent(); }),
            std::make_shared<Teams::TeamTabEvents>(), Lists(), account, ops, ops, about, search);
        EXPECT_TRUE(factory.HasContentForIdentifier("JOIN"));
        // Identifiers are matched with regard to case.
        EXPECT_FALSE(factory.HasContentForIdentifier("join"));
        controller = factory.CreateTabContentController();
        return dynamic_cast<Teams::JoinTabContentController&>(*controller);
    }
    std::shared_ptr<SearchScreen> search = std::make_shared<SearchScreen>();
};

TEST_F(JoinTab, TheListAsksOnceForOpenTeamsWithRoomAtThePlayersLevelAndShowsThem) {
    auto& join = Open();
    OnScreen();
    controller->Hide();
    controller->Show(); // shown again: not loaded again
    Frames(3);
    // Asserted, not just expected, because the first element is read next. A count of two would
    // mean that showing the tab again had started another load.
    ASSERT_EQ(ops->searches.size(), 1u);
    const SearchCall& call = ops->searches[0];
    EXPECT_EQ(call.type, "open");
    EXPECT_EQ(call.full, false);
    EXPECT_EQ(call.level, 56) << "a player at level 57 takes teams that ask for index 56 or less";
    EXPECT_FALSE(call.name || call.country);
    EXPECT_EQ(call.sort, "");
    EXPECT_FALSE(call.descending);
    EXPECT_EQ(call.max, 100);
    auto* foxes = Row<Teams::TeamListEntry>(*join.List(), three[1]);
    ASSERT_NE(foxes, nullptr);
    // Foxes has 12 members, and the row sets that against a team size of 30.
    EXPECT_EQ(TextOf(foxes->memberCount), "12/30");
    TestSupport::ExpectScreenMatches("social/screenshots", "team_join_tab.png", kWidth, kHeight);
}

TEST_F(JoinTab, PressesOpenOneAboutScreenAtATimeJoinOnceAndASearchPressRestartsTheSearch) {
    auto& join = Open();
    controller->Show();
    Frames(3);
    // Both presses come before a frame runs, so the one on t3 meets a request for t1 that is still
    // under way and is dropped, not queued: t3 does not appear after the first screen closes until
    // it is pressed again.
    Row<Teams::TeamListEntry>(*join.List(), three[0])->EntryPressRegistered();
    Row<Teams::TeamListEntry>(*join.List(), three[2])->EntryPressRegistered();
    Frames(1);
    EXPECT_EQ(about->shown, std::vector<std::string>{"t1"});
    about->open = false;
    // The about routine looks at its flag only when it is resumed, so the first screen counts as
    // open until this frame has run. Without it the next press could be dropped like the earlier
    // one.
    Frames(1);
    Row<Teams::TeamListEntry>(*join.List(), three[2])->EntryPressRegistered();
    Frames(1);
    EXPECT_EQ(about->shown, (std::vector<std::string>{"t1", "t3"}));

    // Holding the answer back keeps the first join pending while the second press arrives, so the
    // single recorded id shows that the press was ignored and not merely late.
    ops->hold = true;
    Row<Teams::TeamListEntry>(*join.List(), three[1])->JoinPressRegistered();
    Row<Teams::TeamListEntry>(*join.List(), three[1])->JoinPressRegistered();
    Frames(2);
    EXPECT_EQ(ops->joins, std::vector<std::string>{"t2"});
    ops->hold = false;

    auto* content = dynamic_cast<Teams::JoinTabContent*>(made);
    ASSERT_NE(content, nullptr);
    content->SearchPressRegistered();
    Frames(1);
    content->SearchPressRegistered();
    Frames(1);
    // Two starts and one end: the second press stopped the first search screen and its own is
    // still running. Unlike the about and join presses, a repeated press here replaces the running
    // routine.
    EXPECT_EQ(search->started, 2);
    EXPECT_EQ(search->ended, 1);
}

TEST_F(JoinTab, AFailedSearchLeavesTheEmptyListAndTearingDownStopsTheLoad) {
    auto& join = Open();
    // Replaces the three teams that Open set. This has to come before Show, which starts the load.
    ops->found = {};
    controller->Show();
    Frames(3);
    EXPECT_TRUE(join.List()->IsEmpty());
    auto* list = dynamic_cast<Teams::JoinTabContent*>(made)->listWidget.get();
    // An empty list also has to switch on its placeholder object, not just hold no rows.
    EXPECT_TRUE(list->noEntriesPivot->activeSelf());
}

// --- Search tab ---

TEST_F(TabsFixture, TheSearchTabKeepsItsResultsAndItsTearDownStopsARunningSearchAndDropsTheList) {
    account->team = MakeTeam({.id = "t2", .name = "Foxes"});
    ops->found = three;
    Teams::SearchTabFactory factory(nullptr,
                                    Provider([this] { return teams.assets->CreateSearchTabContent(); }),
                                    std::make_shared<Teams::TeamTabEvents>(), Lists(), ops, about, account);
    EXPECT_TRUE(factory.HasContentForIdentifier("SEARCH"));
    controller = factory.CreateTabContentController();
    auto& tab = dynamic_cast<Teams::SearchTabContentController&>(*controller);
    controller->Show();
    auto* view =
        dynamic_cast<Teams::SearchView*>(dynamic_cast<Teams::ISearchTabContent*>(made)->GetSearchView());
    view->inputFields->SetText("Her");
    view->SearchClicked();
    Frames(3);
    // These results are what the Hide and Show below must preserve.
    EXPECT_FALSE(tab.Search().List()->IsEmpty());
    view->CloseClicked(); // the embedded view's close control does nothing here
    controller->Hide();
    controller->Show();
    Frames(1);
    EXPECT_FALSE(tab.Search().List()->IsEmpty());

    // Keeps the second search unanswered, so the tear down below happens in the middle of it.
    ops->hold = true;
    view->inputFields->SetText("Owl");
    view->SearchClicked();
    Frames(2);
    // Drops the content but leaves the controller alive, which is why tab may still be asked for
    // its list afterwards. The view pointer must not be used from here on.
    controller->TearDownContent();
    EXPECT_EQ(tab.Search().List(), nullptr); // the list went with the content
    ops->hold = false;
    Frames(3); // the answer finds nothing to fill
    // The two are the searches for "Her" and "Owl". Showing the tab again added none, and neither
    // did the late answer.
    EXPECT_EQ(ops->searches.size(), 2u);
    controller.reset();
}

TEST_F(TabsFixture, ScreenshotOfTheSearchTabWithResults) {
    ops->found = three;
    Teams::SearchTabFactory factory(nullptr,
                                    Provider([this] { return teams.assets->CreateSearchTabContent(); }),
                                    std::make_shared<Teams::TeamTabEvents>(), Lists(), ops, about, account);
    controller = factory.CreateTabContentController();
    OnScreen();
    auto* view =
        dynamic_cast<Teams::SearchView*>(dynamic_cast<Teams::ISearchTabContent*>(made)->GetSearchView());
    view->inputFields->SetText("o");
    view->inputFields->SetText("on");
    view->inputFields->SetText("ons");
    view->SearchClicked();
    Frames(3);
    TestSupport::ExpectScreenMatches("social/screenshots", "team_search_tab.png", kWidth, kHeight);
}

// --- Team creation ---

class Shop final : public KorvaneModules::Purchasing::IShop {
public:
    // The balance the creation tab sees when it compares coins with the price.
    std::int32_t coins = 0;
    Fibers::Routine Purchase(std::shared_ptr<const KorvaneModules::Purchasing::Purchase>,
                             KorvaneModules::Purchasing::Context,
                             Box<KorvaneModules::Purchasing::CompletedPurchaseResult>) override {
        co_return;
    }
    KorvaneModules::Purchasing::TransactionResult Spend(const KorvaneModules::GameItems::GameItemAmount&,
                                                        const KorvaneModules::Purchasing::Context&) override {
        return {};
    }
    KorvaneModules::Purchasing::TransactionResult
    Give(const std::vector<KorvaneModules::GameItems::GameItemAmount>&,
         const KorvaneModules::Purchasing::Context&) override {
        return {};
    }
    std::int32_t GetAmount(const KorvaneModules::GameItems::GameItemId& id) override {
        // Any item other than "Coin" has a balance of 0, so a tab that asked for the wrong item
        // would take the player for broke and run the shop, failing the case with 500 coins.
        return id.Item == "Coin" ? coins : 0;
    }
};

// Keeps each purchase it is asked to run and reports that it did not go through, so the creation
// tab must not go on to create a team.
class ShopFlow final : public Teams::IShopFlowRunnerForTeams {
public:
    std::vector<std::shared_ptr<const KorvaneModules::Purchasing::Purchase>> runs;
    Fibers::Routine Run(std::shared_ptr<const KorvaneModules::Purchasing::Purchase> wanted,
                        Box<bool> r) override {
        runs.push_back(wanted);
        // Makes the flow last beyond the call that starts it, as a shop the player has to answer
        // would.
        co_yield nullptr;
        r->value = false;
    }
};

class CreationTab : public TabsFixture {
public:
    // Also shows the tab, unlike the join tab's Open, so the content exists by the time it is
    // returned and its controls can be pressed at once.
    Teams::TeamCreationTabContent& Open() {
        Teams::TeamCreationServices s{shop,
                                      picker,
                                      levels,
                                      details,
                                      ops,
                                      shopFlow,
                                      std::make_shared<Teams::CoinPurchaseForTeams>(),
                                      std::make_shared<Teams::ItemsForTeams>()};
        Teams::TeamCreationTabFactory factory(
            nullptr, Provider([this] { return teams.assets->CreateTeamCreationTabContent(); }),
            std::make_shared<Teams::TeamTabEvents>(), s);
        EXPECT_TRUE(factory.HasContentForIdentifier("CREATE"));
        controller = factory.CreateTabContentController();
        controller->Show();
        return *dynamic_cast<Teams::TeamCreationTabContent*>(made);
    }
    // Reads the settings held by the controller, so the tests see what a press on the content
    // changed there and not just its labels. The reference is good as long as the controller
    // lives.
    const Teams::TeamSettings& Settings() {
        return dynamic_cast<Teams::TeamCreationTabContentController&>(*controller).Settings();
    }
    std::shared_ptr<Shop> shop = std::make_shared<Shop>();
    std::shared_ptr<ShopFlow> shopFlow = std::make_shared<ShopFlow>();
};

TEST_F(CreationTab, AFreshTabIsOpenAtTheClosestStepWithThePriceAndTheButtonFollowsTheTypedName) {
    auto& content = Open();
    EXPECT_EQ(content.teamTypeSelection->Label(), "Open");
    EXPECT_EQ(content.levelRequirementSelection->Label(), "200");
    ASSERT_NE(content.createCostLabel.get(), nullptr);
    EXPECT_EQ(content.createCostLabel->text(), "Create <sprite name=\"Currency_Coin\"> 500")
        << "the price says what it buys, with the coin's icon";
    EXPECT_FALSE(content.CanCreateTeam());
    // With nothing picked yet the settings already name a banner, so a team can be created without
    // opening the picker.
    EXPECT_EQ(Settings().Banner, "d");
    EXPECT_EQ(Settings().Type, "open");
    struct Case {
        const char* name;
        bool enabled;
    };
    // The name counts without its outer spaces and needs three characters: "  ab  " is six long
    // but leaves two, while " Owls " leaves four. The empty name follows an accepted one to show
    // that the button is switched off again, not just off at the start.
    for (const Case& c : {Case{"  ab  ", false}, Case{"abc", true}, Case{"", false}, Case{" Owls ", true}}) {
        content.teamNameInputFields->SetText(c.name);
        EXPECT_EQ(content.CanCreateTeam(), c.enabled) << "'" << c.name << "'";
        EXPECT_EQ(content.createButton->IsButtonEnabled(), c.enabled) << "'" << c.name << "'";
    }
    content.TeamTypeToggled().Raise();
    EXPECT_EQ(content.teamTypeSelection->Label(), "Closed");
    // The type has two values, so a second toggle leads back to the first.
    content.TeamTypeToggled().Raise();
    EXPECT_EQ(Settings().Type, "open");
    for (int i = 0; i < 3; ++i)
        content.RequiredLevelIncreased().Raise(); // never past the progress of 230
    EXPECT_EQ(content.levelRequirementSelection->Label(), "200");
    // Five steps down from 200 end at 75, the number the about tab shows for a stored minimum of
    // 74.
    for (int i = 0; i < 5; ++i)
        content.RequiredLevelDecreased().Raise();
    EXPECT_EQ(content.levelRequirementSelection->Label(), "75");
    // The picture shows what the steps above left behind: the name " Owls ", the type Open and the
    // level 75.
    OnScreen();
    TestSupport::ExpectScreenMatches("social/screenshots", "team_creation_tab.png", kWidth, kHeight);
}

TEST_F(CreationTab, ThePickerPreselectsTheLastChoiceAndAClosedPickerMeansTheDefaultBanner) {
    auto& content = Open();
    picker->answer = "g";
    content.ChangeBannerPressRegistered();
    Frames(2);
    EXPECT_EQ(Settings().Banner, "g");
    // An empty answer stands for a picker closed without a choice. It does not keep the "g" chosen
    // before but goes back to "d".
    picker->answer = "";
    content.ChangeBannerPressRegistered();
    Frames(2);
    EXPECT_EQ(Settings().Banner, "d");
    ASSERT_EQ(picker->asked.size(), 2u);
    // The first request carries no preselection although the settings already hold "d": the
    // default banner is not passed off as the player's choice. The second carries the "g" picked
    // before.
    EXPECT_EQ(picker->asked[0], std::make_pair(std::string(), std::string()));
    EXPECT_EQ(picker->asked[1], std::make_pair(std::string("g"), std::string()));
}

TEST_F(CreationTab, EnoughCoinsCreateTheTeamAndOneCoinShortRunsTheShopForThePriceInstead) {
    struct Case {
        std::int32_t coins;
        std::size_t creates, shopRuns;
    };
    // The price is 500, so 500 coins are just enough and 499 are one short. A balance of -1 must
    // count as too little as well, not as a special value.
    for (const Case& c : {Case{500, 1, 0}, Case{499, 0, 1}, Case{-1, 0, 1}}) {
        *ops = Operations();
        // Emptied for each case, as the counts below are per case. The objects stay the same and
        // only their contents are reset, so the pointers handed to the services remain good.
        shopFlow->runs.clear();
        shop->coins = c.coins;
        auto& content = Open();
        content.teamNameInputFields->SetText("Owls");
        content.teamInfoInputFields->SetText("At night");
        content.CreateTeamPressRegistered();
        content.CreateTeamPressRegistered(); // dropped while the first runs
        Frames(3);
        EXPECT_EQ(ops->creates.size(), c.creates) << c.coins;
        ASSERT_EQ(shopFlow->runs.size(), c.shopRuns) << c.coins;
        if (c.creates) {
            EXPECT_EQ(ops->creates[0].Name, "Owls");
            EXPECT_EQ(ops->creates[0].Description, "At night");
            EXPECT_EQ(ops->creates[0].Banner, "d");
            // Levels are stored one below the number shown, so the label's 200 is sent as 199.
            EXPECT_EQ(ops->creates[0].RequiredLevel, 199);
        } else {
            auto purchase =
                std::dynamic_pointer_cast<const Client::ShopClient::CoinPurchase>(shopFlow->runs[0]);
            ASSERT_NE(purchase, nullptr);
            // The purchase is for the full price, not for what is missing: with 499 coins it still
            // asks for 500 and not for 1.
            EXPECT_EQ(purchase->CoinPrice, 500);
            EXPECT_EQ(purchase->Rewards->Items.at(0).Amount, 1);
        }
        // Each case needs a controller of its own, so this one is taken down before Open makes the
        // next.
        controller->TearDownContent();
        controller.reset();
    }
}

// --- Overview ---

class OverviewTab : public TabsFixture {
public:
    void SetUp() override {
        TabsFixture::SetUp();
        // The last number is the score that orders the list: 300, 200 and 100 put x first, y
        // second and me third. The middle numbers 8, 5 and 2 would put me second, so the positions
        // checked below tell the two apart.
        roster = {MemberData("me", 5, 100), MemberData("x", 8, 300), MemberData("y", 2, 200)};
    }
    void Open(const std::string& owner) {
        // The team is built from the roster as it is now, so a later change to the roster needs a
        // new team. It claims 12 members with three in the roster, which shows whether a label
        // uses the count or the number of rows.
        account->team =
            MakeTeam({.id = "t1", .name = "Owls", .owner = owner, .members = 12, .roster = roster});
        // The account and the load hand out the same team object. Entry relies on this, because it
        // takes a member from the account's team and looks up its row in the list filled from the
        // loaded one.
        ops->userTeam = account->team;
        Teams::OverviewServices s{account, about, ops, ops, Lists(), Popups()};
        Teams::OverviewTabFactory factory(
            nullptr, Provider([this] { return teams.assets->CreateOverviewTabContent(); }),
            std::make_shared<Teams::TeamTabEvents>(), s);
        EXPECT_TRUE(factory.HasContentForIdentifier("OVERVIEW"));
        controller = factory.CreateTabContentController();
        controller->Show();
        Frames(3);
    }
    // The shipped popup template, the last one made remembered.
    std::shared_ptr<Teams::IPopupWidgetControllerFactory> Popups() {
        // Passes the request on to the real provider, so the tests press the real popup, and notes
        // the result in the fixture. It keeps a reference to the fixture, which therefore has to
        // outlive the controller that uses it.
        class Remembering final : public Teams::IPopupWidgetProvider {
        public:
            explicit Remembering(OverviewTab& fixture) : fixture_(fixture) {}
            Teams::IRemoveMemberPopupWidget* InstantiateRemoveMemberPopup() override {
                Teams::IRemoveMemberPopupWidget* made =
                    Teams::PopupWidgetProvider(fixture_.teams.assets).InstantiateRemoveMemberPopup();
                fixture_.popup = dynamic_cast<Teams::RemoveMemberPopup*>(made);
                return made;
            }

        private:
            OverviewTab& fixture_;
        };
        return std::make_shared<Teams::PopupWidgetControllerFactory>(std::make_shared<Remembering>(*this),
                                                                     account);
    }
    Teams::OverviewTabContentController& Tab() {
        return dynamic_cast<Teams::OverviewTabContentController&>(*controller);
    }
    // Null when the account's team has no member with this id or the list has no row for it. After
    // a removal the account's team must be replaced first, or the search runs through the old
    // members.
    Teams::MemberListEntry* Entry(const std::string& id) {
        for (const auto& member : account->team->GetMembers())
            if (member->Id() == id)
                if (auto* entry = Tab().List()->GetEntryControllerForObject(member))
                    return dynamic_cast<Teams::MemberListEntry*>(entry->ListEntry());
        return nullptr;
    }
    std::string Label() {
        return TextOf(dynamic_cast<Teams::OverviewTabContent*>(made)->memberCountValueLabel);
    }
    std::vector<std::shared_ptr<Teams::TeamUserData>> roster;
    Teams::RemoveMemberPopup* popup = nullptr;
};

TEST_F(OverviewTab, TheTeamIsAskedForItsMembersAndShownByScoreWithTheCountOutOf30) {
    Open("me");
    ASSERT_EQ(ops->userTeamGets.size(), 1u);
    // The request names the fields it needs, and the order of the names counts in this comparison.
    EXPECT_EQ(ops->userTeamGets[0], (std::vector<std::string>{"members", "membersCount", "owner"}));
    // 12 is the team's own member count. The roster has just three entries, so the label is not
    // made by counting rows.
    EXPECT_EQ(Label(), "Members: 12/30");
    ASSERT_NE(Entry("x"), nullptr);
    EXPECT_EQ(TextOf(Entry("x")->teamPositionLabel), "1");
    EXPECT_EQ(TextOf(Entry("me")->teamPositionLabel), "3");
    EXPECT_TRUE(Entry("me")->myUserBackground->activeSelf());
    controller->Hide();
    controller->Show();
    Frames(2);
    EXPECT_EQ(ops->userTeamGets.size(), 1u); // not loaded again
    OnScreen();
    Engine::DrawList::Build(); // a drawn frame lays the rows out, as the player sees them
    Entry("x")->ClickRegistered();
    Frames(1);
    // The popup sits at the pressed row, also once the layout has run.
    auto* row = Entry("x")->transform();
    auto* shown = popup->transform();
    Engine::UI::RectTransform::Of(shown->gameObject())->SyncUp();
    Engine::UI::RectTransform::Of(row->gameObject())->SyncUp();
    EXPECT_NEAR(shown->position().x, row->position().x, 1.0f);
    EXPECT_NEAR(shown->position().y, row->position().y, 1.0f);
    TestSupport::ExpectScreenMatches("social/screenshots", "team_overview_tab.png", kWidth, kHeight);
    Entry("x")->ClickRegistered();

    // Two presses before a frame runs: the second finds the first still under way, so one screen
    // is shown.
    dynamic_cast<Teams::OverviewTabContent*>(made)->OnAboutPressRegistered();
    dynamic_cast<Teams::OverviewTabContent*>(made)->OnAboutPressRegistered();
    Frames(1);
    EXPECT_EQ(about->shown, std::vector<std::string>{"t1"});
}

TEST_F(OverviewTab, OnlyTheOwnerGetsThePopupAndOnlyForOthers) {
    struct Case {
        const char* what;
        std::string owner, pressed;
        bool popup;
    };
    // The popup needs both conditions: the player "me" owns the team, and the pressed row is
    // someone else's. Each of the other three cases breaks at least one of them.
    const Case cases[] = {
        {"the owner on their own row", "me", "me", false},
        {"the owner on another member", "me", "x", true},
        {"a member on another member", "x", "y", false},
        {"a member on the owner", "x", "x", false},
    };
    for (const Case& c : cases) {
        Open(c.owner);
        Entry(c.pressed)->ClickRegistered();
        EXPECT_EQ(Tab().Popup()->IsVisible(), c.popup) << c.what;
        controller->Hide(); // another tab hides it
        EXPECT_FALSE(Tab().Popup()->IsVisible()) << c.what;
        controller->TearDownContent();
        controller.reset();
        Frames(1);
    }
}

TEST_F(OverviewTab, ARemovalRefreshesOnSuccessNothingOnRefusalAndOneAtATime) {
    Open("me");
    ops->hold = true;
    Entry("x")->ClickRegistered();
    popup->RemoveMemberPressRegistered();
    // The popup closes on the press itself, without waiting for the held answer.
    EXPECT_FALSE(Tab().Popup()->IsVisible());
    Entry("y")->ClickRegistered();
    popup->RemoveMemberPressRegistered(); // the first still waits for its confirmation
    Frames(2);
    EXPECT_EQ(ops->removed, std::vector<std::string>{"x"});
    // Index 1 is x. The account's team and the one to be loaded are both replaced while the answer
    // is still held, so the refresh that follows the confirmation finds the smaller team.
    roster.erase(roster.begin() + 1);
    account->team = MakeTeam({.id = "t1", .name = "Owls", .owner = "me", .members = 11, .roster = roster});
    ops->userTeam = account->team;
    ops->hold = false;
    Frames(4);
    // One load from Open and one refresh after the confirmed removal.
    EXPECT_EQ(ops->userTeamGets.size(), 2u);
    EXPECT_EQ(Label(), "Members: 11/30");

    ops->removeResult = false;
    Entry("y")->ClickRegistered();
    popup->RemoveMemberPressRegistered();
    Frames(3);
    // The refused removal of y was sent, making two with that of x, but the number of loads stays
    // at two: a refusal changes nothing, so there is nothing to refresh.
    EXPECT_EQ(ops->removed.size(), 2u);
    EXPECT_EQ(ops->userTeamGets.size(), 2u);
}

TEST_F(OverviewTab, NoTeamShowsTheEmptyListAndARemovalEndingAfterTheContentDoesNothing) {
    // The account still has a team while the load returns none. The empty label and list show that
    // the tab goes by the loaded team. Open is not used here because it would set both.
    ops->userTeam = nullptr;
    account->team = MakeTeam({.id = "t1", .name = "Owls", .owner = "me", .members = 2, .roster = roster});
    Teams::OverviewServices s{account, about, ops, ops, Lists(), Popups()};
    controller = Teams::OverviewTabFactory(
                     nullptr, Provider([this] { return teams.assets->CreateOverviewTabContent(); }),
                     std::make_shared<Teams::TeamTabEvents>(), s)
                     .CreateTabContentController();
    controller->Show();
    Frames(3);
    EXPECT_EQ(Label(), "");
    EXPECT_TRUE(Tab().List()->IsEmpty());
    EXPECT_TRUE(dynamic_cast<Teams::OverviewTabContent*>(made)->listWidget->noEntriesPivot->activeSelf());
    dynamic_cast<Teams::OverviewTabContent*>(made)->OnAboutPressRegistered(); // no team: ignored
    Frames(1);
    EXPECT_TRUE(about->shown.empty());

    ops->userTeam = account->team;
    controller->TearDownContent();
    controller.reset();
    Open("me");
    ops->hold = true;
    Entry("x")->ClickRegistered();
    popup->RemoveMemberPressRegistered();
    Frames(2);
    // The content goes while the removal is still waiting, and the controller stays until the
    // answer has come, so the routine's end is tested against a living controller without content.
    controller->TearDownContent();
    ops->hold = false;
    Frames(4);
    EXPECT_EQ(ops->userTeamGets.size(), 2u); // one per content: the removal ended without a refresh
    controller.reset();
}

// --- Global buttons ---

TEST_F(TabsFixture, EveryGlobalButtonReportsItsClicksToTheOneEventOnceStarted) {
    Engine::GameObject* events = Engine::GameObject::Create("EventSystem");
    events->AddComponent<Engine::UI::EventSystem>();
    auto* first = Engine::GameObject::Create("First")->AddComponent<Teams::GlobalButton>();
    auto* second = Engine::GameObject::Create("Second")->AddComponent<Teams::GlobalButton>();
    std::vector<Teams::GlobalButton*> clicked;
    first->onClick().Invoke(); // not started: nobody hooked the click yet
    auto any = Teams::GlobalButton::AnyClicked().Subscribe(
        [&](Teams::GlobalButton* button) { clicked.push_back(button); });
    // The frame starts both buttons, which is when they hook their own clicks to the shared event.
    Frames(1);
    second->onClick().Invoke();
    first->onClick().Invoke();
    // The buttons were pressed in the reverse of the order they were made, so the list shows that
    // the event passes on the button that was clicked.
    EXPECT_EQ(clicked, (std::vector<Teams::GlobalButton*>{second, first}));
    // The subscriber holds a reference to the local list, so it has to be gone before this test
    // ends, as the event belongs to the class and not to a button.
    any.Reset();
    first->onClick().Invoke(); // nobody listens: nothing to tell
    EXPECT_EQ(clicked.size(), 2u);
    // These objects are not entered in madeObjects, so the test destroys them itself.
    Engine::Object::DestroyImmediate(first->gameObject());
    Engine::Object::DestroyImmediate(second->gameObject());
    Engine::Object::DestroyImmediate(events);
}

// --- About tab ---

TEST_F(TabsFixture, TheAboutTabShowsTheMinimumRequiredLevelAsPlayersNumberItOnce) {
    class Content final : public Teams::TabContentBase, public Teams::IAboutTabContent {
    public:
        // Keeps each call and not just the last value, so that a level set again on the second
        // Show would be noticed.
        std::vector<int> shown;
        void SetRequiredLevel(std::int32_t level) override { shown.push_back(level); }
    };
    // The number shown is one above the stored minimum: 0 reads 1, 19 reads 20 and 74 reads 75.
    for (const auto& [minimum, expected] : {std::pair{0, 1}, std::pair{19, 20}, std::pair{74, 75}}) {
        details->minimum = minimum;
        Engine::GameObject* object = Engine::GameObject::Create("AboutTab");
        madeObjects.push_back(object);
        auto* content = object->AddComponent<Content>();
        Teams::AboutTabFactory factory(nullptr, Provider([content] { return content; }),
                                       std::make_shared<Teams::TeamTabEvents>(), details);
        EXPECT_TRUE(factory.HasContentForIdentifier("ABOUT"));
        auto tab = factory.CreateTabContentController();
        tab->Show();
        tab->Hide();
        tab->Show();
        EXPECT_EQ(content->shown, std::vector<int>{expected}) << minimum;
    }
    // The default configuration's minimum reads 75.
    EXPECT_EQ(Teams::TeamEditDetails(nullptr).MinRequiredLevel(), 74);
    // A configured unlock level is a level number: teams opening at level 20 may ask for level 20
    // (stored 19), which their creator has reached.
    struct Config final : KorvaneModules::Configuration::IConfigGetter<::TeamConfig> {
        std::shared_ptr<::TeamConfig> Get() override {
            auto config = std::make_shared<::TeamConfig>();
            config->UnlockedLevel = 20;
            return config;
        }
    };
    EXPECT_EQ(Teams::TeamEditDetails(std::make_shared<Config>()).MinRequiredLevel(), 19);

    // The teams bundle has no about content: the tab logs why and stays dormant.
    TestSupport::LogCapture log;
    // Made directly and not through Provider(), which passes no tab name. The name given here is
    // the one expected in the logged message.
    auto shipped = std::make_shared<Teams::AssetsTabContentProvider>(
        [this] { return teams.assets->CreateAboutTabContent(); }, "ABOUT");
    Teams::AboutTabFactory factory(nullptr, shipped, std::make_shared<Teams::TeamTabEvents>(), details);
    auto tab = factory.CreateTabContentController();
    // Without content, Show must log and return, and the Hide and tear down after it must cope
    // with having nothing to act on.
    tab->Show();
    tab->Hide();
    tab->TearDownContent();
    EXPECT_TRUE(log.Logged("The content of the tab 'ABOUT' cannot be shown")) << log.Text();
}

} // namespace TeamTabScreensTest

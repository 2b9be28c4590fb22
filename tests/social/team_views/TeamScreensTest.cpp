/*
 * Drives the team screens as a player would and checks what comes out. A test usually builds a
 * displayer from the fixture's services, runs its Show routine on a fiber and presses controls on
 * the view that appears. The outcome is read from whether the fiber ended, what the result box
 * holds, what the services recorded and whether the view is still open. Several tests are tables
 * of cases that share one loop and print the case's name on failure. Presses that start an
 * operation need Frames before the checks, because the answers come on later frames.
 */
#include "TeamScreensFixture.h"
#include "social/team_views/TeamAboutScreens.h"
#include "social/team_views/TeamEditScreen.h"
#include "social/team_views/TeamLeaveScreen.h"
#include "social/team_views/TeamLevelSteps.h"
#include "social/team_views/TeamScreenViewComponents.h"
#include "social/team_views/TeamScreenViews.h"
#include "social/team_views/TeamSearchScreen.h"
#include "ui/buttons/GrayableButton.h"

namespace TeamScreensTest {

namespace Teams = KorvaneModules::Teams;

using namespace TeamScreensFixture;

// --- Level steps ---

TEST(LevelSelector, StepsFollowTheProgressAndTheMinimum) {
    // A step counts as reached once the progress is at least the step's stored (zero-based) level.
    struct Case {
        const char* what;
        int progress;
        // The level a step starts from; the 'c' cases do not use it and pass 0.
        int from;
        char op; // 'c' closest, '+' next, '-' previous
        // Zero-based like the stored levels: 199 is what the player sees as 200.
        int expected;
        // The defaults of EditDetails, so a row names these two only when it differs.
        int step = 50;
        int minimum = 74;
    };
    // With a step of 50 the steps are 49, 99, 149, 199, 249. At progress 98 the step 99 is not
    // reached and 49 lies under the minimum, so the answer is 74. At 248 the step after 199 is
    // 249, one too many, so 199 stays. With a step of 25 they are 24, 49 and so on, and 19 is
    // reached only as the minimum.
    const Case cases[] = {
        {"closest at 230 is 199, shown 200", 230, 0, 'c', 199},
        {"closest exactly on a step", 99, 0, 'c', 99},
        {"closest just below a step", 98, 0, 'c', 74},
        {"a player below the minimum gets the minimum", 10, 0, 'c', 74},
        {"next stays while the progress is below it", 248, 199, '+', 199},
        {"next once the progress reaches it", 249, 199, '+', 249},
        {"previous of 99 is raised to the minimum", 230, 99, '-', 74},
        {"previous at the minimum keeps it", 230, 74, '-', 74},
        {"from the minimum up to 99 with progress 99", 99, 74, '+', 99},
        {"but not with progress 98", 98, 74, '+', 74},
        // The shipped teams: steps of 25, open from level 20 (stored 19).
        {"a level-20 creator asks for level 20", 20, 0, 'c', 19, 25, 19},
        {"a level-24 creator reaches the step 24", 24, 0, 'c', 24, 25, 19},
        {"a level-23 creator does not", 23, 0, 'c', 19, 25, 19},
        {"next of level 20 stays there at level 20", 20, 19, '+', 19, 25, 19},
    };
    // Each row gets its own details, progression and selector, so no row depends on the one
    // before.
    for (const Case& c : cases) {
        auto details = std::make_shared<EditDetails>();
        details->step = c.step;
        details->minimum = c.minimum;
        auto progression = std::make_shared<Progression>();
        progression->number = c.progress;
        Teams::LevelSelector selector(details, progression);
        // Any character other than 'c' and '+' is taken as the previous step.
        const int got = c.op == 'c'   ? selector.GetClosestStepToUserLevel()
                        : c.op == '+' ? selector.GetNextStep(c.from)
                                      : selector.GetPreviousStep(c.from);
        EXPECT_EQ(got, c.expected) << c.what;
    }
    // A configuration without steps cannot divide: the level stays, at least the minimum.
    auto flat = std::make_shared<EditDetails>();
    flat->step = 0;
    Teams::LevelSelector selector(flat, std::make_shared<Progression>());
    EXPECT_EQ(selector.GetNextStep(120), 120);
    EXPECT_EQ(selector.GetPreviousStep(3), 74);
}

// --- Edit view ---

class EditScreen : public ScreensFixture {
public:
    // The starting settings, built anew on each call so that a test can compare a result with an
    // untouched copy. The level 99 is zero-based and appears as "100".
    Teams::TeamSettings Settings() {
        Teams::TeamSettings s;
        s.Name = "Owls";
        s.Description = "We fly at night";
        s.Type = "open";
        s.Banner = "r";
        s.RequiredLevel = 99;
        return s;
    }
    // Opens the screen on the shared fiber and writes into the current `result`, so a test that
    // opens twice puts a new box there first. Returns void because ASSERT_NE requires it.
    void Open(Teams::TeamSettings settings = {}) {
        // Settings without a name, the default argument among them, mean the standard ones.
        if (settings.Name.empty()) settings = Settings();
        // The displayer ends with this function while the routine runs on in the fiber, so the
        // routine must hold for itself whatever it needs after its first frame.
        Teams::EditViewDisplayer displayer(views, ops, banners, levels, events, picker, dialogs);
        fiber.Start(displayer.ShowEditView(settings, result));
        Frames(1);
        // The tests use controls and labels of the concrete EditView, which the interface kept by
        // Views does not give them.
        view = dynamic_cast<Teams::EditView*>(views->edit);
        ASSERT_NE(view, nullptr);
    }
    std::string Shown(const Engine::Ref<Teams::ArrowSelectionWidget>& widget) { return widget->Label(); }

    Box<Teams::TeamSettings> result = MakeBox<Teams::TeamSettings>();
    Fibers::Fiber fiber{Fibers::FiberBucket::Update};
    Teams::EditView* view = nullptr;
};

// A screen that ends without a change must hand back equal settings and send no edit, whichever
// way it ends.
TEST_F(EditScreen, TheViewShowsTheSettingsAndEveryWayOfClosingWithoutASaveReturnsThemUnchanged) {
    struct Case {
        const char* what;
        std::function<void(EditScreen&)> act;
    };
    // Toggling twice goes from "open" to "closed" and back, so Save compares equal settings and
    // has nothing to send. The typed description shows that closing drops a change that was not
    // saved.
    const Case cases[] = {
        {"save with nothing changed", [](EditScreen& t) { t.view->Save(); }},
        {"type toggled twice, then save",
         [](EditScreen& t) {
             t.view->ToggleTeamType();
             t.view->ToggleTeamType();
             t.view->Save();
         }},
        {"a typed description, then close",
         [](EditScreen& t) {
             t.view->teamDescriptionLabel->SetText("Changed");
             t.view->ClosePressRegistered();
         }},
        {"closed from outside", [](EditScreen& t) { t.openViews.CloseAllOpenViews(); }},
        {"a lost connection", [](EditScreen& t) { t.events->OnConnectionLost(); }},
    };
    for (const Case& c : cases) {
        // A new box for each case, so that the result of the case before cannot satisfy the check.
        result = MakeBox<Teams::TeamSettings>();
        Open();
        EXPECT_EQ(TextOf(view->teamNameLabel), "Owls");
        EXPECT_EQ(view->GetTypedDescription(), "We fly at night");
        EXPECT_EQ(Shown(view->levelRequirementSelectionWidget), "100");
        EXPECT_EQ(Shown(view->teamTypeSelectionWidget), "Open");
        c.act(*this);
        Frames(3);
        EXPECT_TRUE(fiber.IsTerminated()) << c.what;
        EXPECT_EQ(result->value, Settings()) << c.what;
        // Equal settings alone could also come from an accepted edit; the empty list shows that
        // none was requested.
        EXPECT_TRUE(ops->edits.empty()) << c.what;
        EXPECT_FALSE(IsOpen(views->editRef)) << c.what;
    }
}

// Runs the screen twice on one fiber: first with an accepted save, then with a refused one. The
// list of edits is not cleared in between, so the second save makes it two.
TEST_F(EditScreen, ASavedChangeIsTheResultAndARefusedOneKeepsTheViewOpenUntilClosed) {
    Open();
    view->ToggleTeamType();
    view->teamDescriptionLabel->SetText("Day flyers");
    view->Save();
    // Enough frames for the one-frame answer of EditTeam and for the closing that follows it.
    Frames(4);
    ASSERT_EQ(ops->edits.size(), 1u);
    EXPECT_EQ(ops->edits[0].Type, "closed");
    EXPECT_EQ(ops->edits[0].Description, "Day flyers");
    EXPECT_TRUE(fiber.IsTerminated());
    EXPECT_EQ(result->value, ops->edits[0]);

    ops->editResult = false;
    result = MakeBox<Teams::TeamSettings>();
    Open();
    // From 99 the first step leads to 149 and the second to 199, which the widget shows as "200".
    view->IncreaseRequiredLevel();
    view->IncreaseRequiredLevel();
    EXPECT_EQ(Shown(view->levelRequirementSelectionWidget), "200"); // never past the progress of 230
    view->Save();
    Frames(4);
    EXPECT_EQ(ops->edits.size(), 2u);
    // After a refusal the routine keeps running, and closing then returns the starting settings,
    // not the ones that were refused.
    EXPECT_FALSE(fiber.IsTerminated());
    EXPECT_TRUE(IsOpen(views->editRef));
    view->ClosePressRegistered();
    Frames(2);
    EXPECT_EQ(result->value, Settings());
}

TEST_F(EditScreen, TheLevelStopsAtTheMinimumAndThePickerChangesTheBannerOnlyWithAChoice) {
    Open();
    // The first step down from 99 would be 49 and is raised to the minimum 74; the other two stay
    // there. The widget shows 75.
    for (int i = 0; i < 3; ++i)
        view->DecreaseRequiredLevel();
    EXPECT_EQ(Shown(view->levelRequirementSelectionWidget), "75");
    // The picker's answer is still empty, so the screen receives a Nullbanner.
    view->ChangeBanner(); // closed without a choice
    Frames(3);
    ASSERT_EQ(picker->asked.size(), 1u);
    EXPECT_EQ(picker->asked[0], std::make_pair(std::string("r"), std::string("r")));
    picker->answer = "g";
    view->ChangeBanner();
    Frames(3);
    // The second request still starts from "r", which shows that the Nullbanner did not replace
    // the banner.
    EXPECT_EQ(picker->asked.back().first, "r");
    view->Save();
    Frames(4);
    ASSERT_EQ(ops->edits.size(), 1u);
    EXPECT_EQ(ops->edits[0].Banner, "g");
    // The saved level is the zero-based 74, not the 75 on the screen.
    EXPECT_EQ(ops->edits[0].RequiredLevel, 74);
}

TEST_F(EditScreen, ScreenshotOfTheEditView) {
    Open();
    // Gives the whole view the root's layer before the picture is taken; the two frames after it
    // let the change take effect.
    SetLayer(*ObjectOf(views->edit), ObjectOf(views->edit)->layer());
    Frames(2);
    TestSupport::ExpectScreenMatches("social/screenshots", "team_edit_view.png", kWidth, kHeight);
    // Closing lets the routine finish while the services it uses still exist.
    view->ClosePressRegistered();
    Frames(2);
}

// --- Leave view ---

TEST_F(ScreensFixture, TheLeaveQuestionWarnsTheOwnerAndEveryEndIsAnAnswerWithTheViewClosed) {
    struct Case {
        const char* what;
        // The account's profile id is "me", so this value makes the player the owner, and "boss"
        // makes them an ordinary member.
        std::string owner;
        std::function<void(ScreensFixture&, Teams::LeaveView&)> act;
        bool expected;
        const char* question;
    };
    const char* ownerText = "Are you sure you want to leave your team? You will lose your owner rights.";
    const char* memberText = "Are you sure you want to leave your team?";
    // In the third case both presses come before the next frame, so the routine wakes once and
    // must see the later answer. Closing from outside counts as no, even for the owner, whose only
    // other case here is a yes.
    const Case cases[] = {
        {"owner says yes", "me", [](ScreensFixture&, Teams::LeaveView& v) { v.YesClicked(); }, true,
         ownerText},
        {"member says no", "boss", [](ScreensFixture&, Teams::LeaveView& v) { v.NoClicked(); }, false,
         memberText},
        {"no, then yes in one frame: the last counts", "boss",
         [](ScreensFixture&, Teams::LeaveView& v) {
             v.NoClicked();
             v.YesClicked();
         },
         true, memberText},
        {"closed with all teams views", "me",
         [](ScreensFixture& t, Teams::LeaveView&) { t.openViews.CloseAllOpenViews(); }, false, ownerText},
    };
    for (const Case& c : cases) {
        account->team = MakeTeam({.id = "t1", .name = "Owls", .banner = "g", .owner = c.owner, .members = 3});
        Teams::LeaveViewDisplayer displayer(account, views);
        auto answer = MakeBox<bool>();
        // Starts with the opposite of what is expected, so a routine that ended without writing an
        // answer would fail the check.
        answer->value = !c.expected;
        Fibers::Fiber fiber(displayer.ShowLeaveView(answer));
        Frames(1);
        auto* view = dynamic_cast<Teams::LeaveView*>(views->leave);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(TextOf(view->leaveLabel), c.question) << c.what;
        EXPECT_EQ(TextOf(view->teamNameLabel), "Owls");
        c.act(*this, *view);
        Frames(2);
        EXPECT_TRUE(fiber.IsTerminated()) << c.what;
        EXPECT_EQ(answer->value, c.expected) << c.what;
        EXPECT_FALSE(IsOpen(views->leaveRef)) << c.what;
    }
}

// What a feature the team plays loses is said in the question while it applies, and only then.
TEST_F(ScreensFixture, TheLeaveQuestionAddsWhatTheTeamsFeaturesLose) {
    // Each source is a function returning a sentence or an empty string. The second one here is
    // empty throughout and must add neither text nor a stray space to the question.
    auto warnings = std::make_shared<Teams::LeaveWarnings>();
    std::string eventSays = "The team event ends for you.";
    // Captured by reference, so clearing the string after the first round changes what the source
    // says in the second.
    warnings->sources.push_back([&eventSays] { return eventSays; });
    warnings->sources.push_back([] { return std::string(); });
    account->team = MakeTeam({.id = "t1", .name = "Owls", .banner = "g", .owner = "boss", .members = 3});
    // The first round expects the sentence, the second, after the clearing at the end of the loop,
    // the plain question. Both rounds share one LeaveWarnings object, so a text kept from the
    // first would show up here.
    for (const std::string expected :
         {"Are you sure you want to leave your team? The team event ends for you.",
          "Are you sure you want to leave your team?"}) {
        Teams::LeaveViewDisplayer displayer(account, views, warnings);
        auto answer = MakeBox<bool>();
        Fibers::Fiber fiber(displayer.ShowLeaveView(answer));
        Frames(1);
        auto* view = dynamic_cast<Teams::LeaveView*>(views->leave);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(TextOf(view->leaveLabel), expected);
        view->NoClicked();
        Frames(2);
        EXPECT_TRUE(fiber.IsTerminated());
        eventSays.clear();
    }
}

// The player owns this team, so the picture holds the longer question with the warning about owner
// rights.
TEST_F(ScreensFixture, ScreenshotOfTheLeaveViewForAnOwner) {
    account->team = MakeTeam({.id = "t1", .name = "Owls", .banner = "r", .owner = "me", .members = 3});
    Teams::LeaveViewDisplayer displayer(account, views);
    auto answer = MakeBox<bool>();
    Fibers::Fiber fiber(displayer.ShowLeaveView(answer));
    Frames(1);
    SetLayer(*ObjectOf(views->leave), ObjectOf(views->leave)->layer());
    Frames(2);
    TestSupport::ExpectScreenMatches("social/screenshots", "team_leave_view.png", kWidth, kHeight);
    dynamic_cast<Teams::LeaveView*>(views->leave)->NoClicked();
    Frames(2);
    EXPECT_FALSE(answer->value);
}

// --- About-team screens ---

class AboutScreens : public ScreensFixture {
public:
    // The base SetUp comes first because it sets the resolution.
    void SetUp() override {
        ScreensFixture::SetUp();
        // The numbers keep the possible orders apart: by score c, a, b; by level alone b, c, a; by
        // level plus helps c, b, a. The roster itself is in none of these orders.
        roster = {MemberData("a", 10, 500, 1), MemberData("b", 40, 100, 5), MemberData("c", 20, 900, 30)};
        // States 12 members but lists three: the count label follows the first number, the rows
        // follow the roster.
        other = MakeTeam({.id = "t2",
                          .name = "Foxes",
                          .banner = "g",
                          .owner = "a",
                          .type = "closed",
                          .description = "Quick and quiet",
                          .members = 12,
                          .requiredLevel = 74,
                          .score = 4200,
                          .helps = 17,
                          .roster = roster});
        ops->teamToGet = other;
        // In this roster "me" comes first but has the lower score, 10 against 300, so a list
        // sorted by score turns the two around.
        account->team = MakeTeam({.id = "t1",
                                  .name = "Owls",
                                  .banner = "r",
                                  .owner = "me",
                                  .members = 3,
                                  .roster = {MemberData("me", 5, 10), MemberData("x", 8, 300)}});
    }
    // The fiber is ended first and given a frame to take its screen away; only then does the base
    // class destroy the objects the tests made.
    void TearDown() override {
        fiber.Terminate();
        Frames(1);
        ScreensFixture::TearDown();
    }
    // Hands the fixture's own services to the screens, so a test can read from them what was
    // asked. `ops` fills the roles of getting, joining and leaving.
    Teams::AboutTeamServices Services() {
        Teams::AboutTeamServices s;
        s.viewProvider = views;
        s.teamsAccessState = access;
        s.listWidgetControllerFactory = Lists();
        s.getOperations = ops;
        s.joinOperations = ops;
        s.teamEvents = events;
        s.profileViewsForTeams = profiles;
        // Filled by position, so the order has to match the fields of the struct.
        s.myTeam = {account, editor, ops, synchronizer, leaver, dialogs};
        return s;
    }
    // An id equal to that of the account's team leads to views->mine, another id to views->other.
    // The three frames cover showing the view, the one-frame answer of GetTeam and filling in the
    // team.
    void Show(const std::string& teamId) {
        auto factory = std::make_shared<Teams::AboutTeamViewControllerFactory>(Services());
        displayer = std::make_shared<Teams::AboutTeamViewDisplayer>(factory, account);
        fiber.Start(displayer->ShowAboutTeamView(teamId));
        Frames(3);
    }
    // Reads the rows in the order of the column's children and skips children that are not member
    // rows. The result is empty both for a list without rows and for a view without a list.
    static std::vector<std::string> RowNames(Teams::IAboutTeamView* view) {
        std::vector<std::string> names;
        auto* list = dynamic_cast<Teams::TeamListWidget*>(view->GetUserListWidget());
        Engine::Transform* column = list ? list->verticalGroup->transform() : nullptr;
        for (int i = 0; column && i < column->childCount(); ++i)
            if (auto* row = column->GetChild(i)->gameObject()->GetComponent<Teams::MemberListEntry>())
                names.push_back(row->userNameLabel->text());
        return names;
    }

    // Takes the place of the edit screen: it notes the settings it was opened with and returns
    // them unchanged a frame later. During that frame the edit view counts as open.
    class Editor final : public Teams::IEditViewDisplayer {
    public:
        std::vector<Teams::TeamSettings> shown;
        Fibers::Routine ShowEditView(Teams::TeamSettings s, Box<Teams::TeamSettings> r) override {
            shown.push_back(s);
            co_yield nullptr;
            r->value = s;
        }
    };
    // Answers the leave question a frame later with `confirm`, read at that moment, and counts how
    // often it was asked.
    class Leaver final : public Teams::ILeaveViewDisplayer {
    public:
        bool confirm = true;
        int asked = 0;
        Fibers::Routine ShowLeaveView(Box<bool> r) override {
            ++asked;
            co_yield nullptr;
            r->value = confirm;
        }
    };

    std::vector<std::shared_ptr<Teams::TeamUserData>> roster;
    std::shared_ptr<ITeam> other;
    std::shared_ptr<Access> access = std::make_shared<Access>();
    std::shared_ptr<Profiles> profiles = std::make_shared<Profiles>();
    std::shared_ptr<Editor> editor = std::make_shared<Editor>();
    std::shared_ptr<Leaver> leaver = std::make_shared<Leaver>();
    std::shared_ptr<Synchronizer> synchronizer = std::make_shared<Synchronizer>();
    std::shared_ptr<Teams::AboutTeamViewDisplayer> displayer;
    // Declared last and so destroyed first, before the displayer and the services its routine may
    // still use.
    Fibers::Fiber fiber{Fibers::FiberBucket::Update};
};

TEST_F(AboutScreens, AnotherTeamIsAskedForItsFieldsAndShownWithItsMembersByLevelAndHelps) {
    Show("t2");
    ASSERT_EQ(ops->gets.size(), 1u);
    EXPECT_EQ(ops->gets[0].first, "t2");
    // Compares whole vectors, so the order of the requested fields counts as well as their names.
    EXPECT_EQ(ops->gets[0].second,
              (std::vector<std::string>{"_id", "name", "description", "banner", "type", "requiredLevel",
                                        "members", "membersCount", "score", "helps", "owner"}));
    auto* view = dynamic_cast<Teams::ExtendedAboutOtherTeamView*>(views->other);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->teamInfoPivot->activeSelf());
    EXPECT_FALSE(view->loadingPivot->activeSelf());
    EXPECT_EQ(TextOf(view->teamNameLabel), "Foxes");
    // The 12 is the stated count, although the roster has three members. Below, the stored level
    // 74 appears as 75.
    EXPECT_EQ(TextOf(view->teamMemberCountLabel), "12/30");
    EXPECT_EQ(TextOf(view->teamTypeLabelValue), "Closed");
    EXPECT_EQ(TextOf(view->teamRequiredLevelLabelValue), "75");
    EXPECT_EQ(TextOf(view->scoreLines.teamScoreValue), "4200");
    EXPECT_EQ(TextOf(view->scoreLines.weeklyHelpsValue), "17");
    // Level plus helps: b 45, c 50, a 11.
    EXPECT_EQ(RowNames(view), (std::vector<std::string>{"name c", "name b", "name a"}));
    EXPECT_TRUE(view->joinButton->IsButtonEnabled());
    SetLayer(*ObjectOf(views->other), ObjectOf(views->other)->layer());
    Frames(2);
    TestSupport::ExpectScreenMatches("social/screenshots", "team_about_other.png", kWidth, kHeight);
    view->ClosePressRegistered();
    Frames(2);
    EXPECT_TRUE(fiber.IsTerminated());
    EXPECT_FALSE(IsOpen(views->otherRef));
}

// A team that has an id counts as loaded, however little else came with it.
TEST_F(AboutScreens, AnAnswerWithoutMostFieldsShowsTheDefaults) {
    auto data = std::make_shared<Teams::TeamData>();
    data->Id = "t5";
    // MakeTeam would write every seed field, defaults included, so the team is built directly from
    // data that has only an id.
    ops->teamToGet =
        Teams::TeamFactory(Users(), std::make_shared<Teams::HumanNumberConverter>()).CreateTeam(data);
    Show("t5");
    auto* view = dynamic_cast<Teams::ExtendedAboutOtherTeamView*>(views->other);
    ASSERT_TRUE(view->teamInfoPivot->activeSelf());
    EXPECT_EQ(TextOf(view->teamNameLabel), "");
    EXPECT_EQ(TextOf(view->teamTypeLabelValue), "");
    // A required level that is absent counts as the stored level 0, shown as 1.
    EXPECT_EQ(TextOf(view->teamRequiredLevelLabelValue), "1");
    EXPECT_EQ(TextOf(view->teamMemberCountLabel), "0/30");
    EXPECT_EQ(TextOf(view->scoreLines.teamScoreValue), "0");
    EXPECT_TRUE(RowNames(view).empty());
}

// The same press is tried with a refused and then an accepted join; the screen stays for the first
// and goes with the second.
TEST_F(AboutScreens, AJoinClosesTheScreenOnlyWhenItJoinedAndLockedTeamsDisableTheButton) {
    ops->joinResult = false; // a request to a closed team
    Show("t2");
    views->other->JoinPressed().Raise();
    Frames(3);
    EXPECT_EQ(ops->joins, std::vector<std::string>{"t2"});
    EXPECT_TRUE(IsOpen(views->otherRef));
    ops->joinResult = true;
    views->other->JoinPressed().Raise();
    Frames(3);
    EXPECT_TRUE(fiber.IsTerminated());
    EXPECT_FALSE(IsOpen(views->otherRef));

    // Set before the screen opens, because the check below reads the button without any further
    // event.
    access->unlocked = false;
    Show("t2");
    EXPECT_FALSE(dynamic_cast<Teams::AboutOtherTeamView*>(views->other)->joinButton->IsButtonEnabled());
    fiber.Terminate();
    Frames(1);
    EXPECT_FALSE(IsOpen(views->otherRef)); // the caller's fiber ended: the screen goes with it
}

TEST_F(AboutScreens, ATeamThatDidNotLoadShowsTheErrorAndIgnoresPresses) {
    // The empty id alone marks the team as not loaded; the four members do not make up for it.
    ops->teamToGet = MakeTeam({.id = "", .name = "", .members = 4});
    Show("t9");
    auto* view = dynamic_cast<Teams::AboutOtherTeamView*>(views->other);
    EXPECT_TRUE(view->errorPivot->activeSelf());
    EXPECT_FALSE(view->teamInfoPivot->activeSelf());
    view->JoinPressed().Raise();
    Frames(3);
    EXPECT_TRUE(ops->joins.empty());
    EXPECT_TRUE(RowNames(view).empty());

    // The null team's id is empty as well, so asking for "" leads to the player's own screen, here
    // with no team behind it. Its edit and leave presses must open nothing.
    account->team = Teams::Team::Null();
    Show("");
    views->mine->EditPressed().Raise();
    views->mine->LeavePressed().Raise();
    Frames(3);
    EXPECT_TRUE(editor->shown.empty());
    EXPECT_EQ(leaver->asked, 0);
}

TEST_F(AboutScreens, TheOwnTeamGetsOwnerOrMemberButtonsNoListAndEditThenLeaveClosesIt) {
    struct Case {
        std::string owner;
        bool ownerButtons;
    };
    // Ids compare exactly: another letter case is another player.
    for (const Case& c : {Case{"me", true}, Case{"ME", false}, Case{"x", false}}) {
        // The account's id stays "me" while the owner changes, so the owner's id alone decides
        // which button is active. The roster has two members, yet this way of opening the own team
        // shows no rows.
        account->team = MakeTeam({.id = "t1",
                                  .name = "Owls",
                                  .owner = c.owner,
                                  .members = 2,
                                  .roster = {MemberData("me", 5, 10), MemberData("x", 8, 300)}});
        Show("t1");
        auto* view = dynamic_cast<Teams::AboutMyTeamWithMemberListView*>(views->mine);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->editButtonForOwner->gameObject()->activeSelf(), c.ownerButtons) << c.owner;
        EXPECT_EQ(view->leaveButtonForAll->gameObject()->activeSelf(), !c.ownerButtons) << c.owner;
        EXPECT_TRUE(RowNames(view).empty());
        // Each round closes its screen so that the fiber has ended before the next Show starts it
        // again.
        view->ClosePressRegistered();
        Frames(2);
    }
    // One synchronization for each of the three openings above.
    EXPECT_EQ(synchronizer->calls, 3);

    account->team = MakeTeam({.id = "t1", .name = "Owls", .banner = "g", .owner = "me", .members = 2});
    Show("t1");
    // The editor needs a frame to answer, so the second press arrives while the first is still
    // being handled.
    views->mine->EditPressed().Raise();
    views->mine->EditPressed().Raise(); // dropped while the edit view is open
    Frames(3);
    ASSERT_EQ(editor->shown.size(), 1u);
    EXPECT_EQ(editor->shown[0].Name, "Owls");
    EXPECT_EQ(editor->shown[0].Banner, "g");

    // A refused question must end there: no leave request is sent and the screen stays open.
    leaver->confirm = false;
    views->mine->LeavePressed().Raise();
    Frames(3);
    EXPECT_EQ(ops->leaves, 0);
    EXPECT_TRUE(IsOpen(views->mineRef));
    leaver->confirm = true;
    views->mine->LeavePressed().Raise();
    // Longer than after the refusal: the question takes a frame, then LeaveTeam takes another, and
    // only then can the screen close.
    Frames(5);
    EXPECT_EQ(ops->leaves, 1);
    // One showing over both attempts: the refused one brought up no wait message, and the accepted
    // one closed the message it opened.
    EXPECT_EQ(dialogs->waitShown, 1);
    EXPECT_EQ(dialogs->waitClosed, 1);
    EXPECT_TRUE(fiber.IsTerminated());
    EXPECT_FALSE(IsOpen(views->mineRef));
}

TEST_F(AboutScreens, TheBannerWidgetOpensTheOwnTeamWithItsMembersByScoreAndARowOpensOneProfile) {
    auto factory = std::make_shared<Teams::AboutMyTeamWithMemberListViewControllerFactory>(Services());
    // Created before the widget's object is instantiated and kept to the end of the test, since
    // the presses on the widget below depend on it.
    Teams::AboutMyTeamBannerWidgetLifecycleHandler handler(account, banners, factory);
    // The member's tab carries the widget until the team chat has its screen.
    Engine::GameObject* chat = Engine::Object::Instantiate("Teams/TabContent/ChatTabContent");
    madeObjects.push_back(chat);
    auto* widget = chat->GetComponentInChildren<Teams::AboutMyTeamBannerWidget>(true);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(TextOf(widget->teamName), "Owls");

    widget->InvokeButtonPressed();
    widget->InvokeButtonPressed(); // one screen at a time
    Frames(3);
    ASSERT_NE(views->mine, nullptr);
    // Opened from the widget, the own team does have a list. It is sorted by score: x with 300
    // before me with 10.
    EXPECT_EQ(RowNames(views->mine), (std::vector<std::string>{"name x", "name me"}));
    auto* list = dynamic_cast<Teams::TeamListWidget*>(views->mine->GetUserListWidget());
    auto* first =
        list->verticalGroup->transform()->GetChild(0)->gameObject()->GetComponent<Teams::MemberListEntry>();
    // Profiles keeps the first profile open, as its `hold` is true, so the second click must not
    // add another entry.
    first->ClickRegistered();
    first->ClickRegistered(); // the first profile is still open
    Frames(1);
    EXPECT_EQ(profiles->shown, std::vector<std::string>{"x"});
    SetLayer(*ObjectOf(views->mine), ObjectOf(views->mine)->layer());
    Frames(2);
    TestSupport::ExpectScreenMatches("social/screenshots", "team_about_mine.png", kWidth, kHeight);
    views->mine->ClosePressed().Raise();
    Frames(2);

    // Assigning the team tells nobody; raising the signal is what makes the widget drop the old
    // name.
    account->team = Teams::Team::Null();
    account->changed.Raise();
    EXPECT_EQ(TextOf(widget->teamName), "");
    // Clears the pointer left from the earlier screen, so that a null afterwards shows that a
    // press without a team opened nothing.
    views->mine = nullptr;
    widget->InvokeButtonPressed();
    Frames(2);
    EXPECT_EQ(views->mine, nullptr);
}

// --- Search ---

class SearchScreens : public ScreensFixture {
public:
    // Takes the search view out of the tab's content and hands it to Views, which has none of its
    // own to show.
    void SetUp() override {
        ScreensFixture::SetUp();
        Engine::GameObject* content = Engine::Object::Instantiate("Teams/TabContent/SearchTabContent");
        madeObjects.push_back(content);
        view = content->GetComponentInChildren<Teams::SearchView>(true);
        ASSERT_NE(view, nullptr);
        views->searchToShow = view;
        account->team = MakeTeam({.id = "t2", .name = "Foxes"});
        // The first team is full with 30 members; the second is the same object as the player's
        // own team.
        ops->found = {MakeTeam({.id = "t3", .name = "Fox den", .members = 30}), account->team};
    }
    // The search comes back without a view: the test calls Setup with one before using it and
    // TearDown when done.
    std::unique_ptr<Teams::TeamSearch> Search() {
        return std::make_unique<Teams::TeamSearch>(Lists(), ops, about, account);
    }
    // Does not finish by itself, so once a team is opened its screen counts as open for the rest
    // of the test.
    class About final : public Teams::IAboutTeamViewDisplayer {
    public:
        std::vector<std::string> shown;
        Fibers::Routine ShowAboutTeamView(std::string id) override {
            shown.push_back(id);
            for (;;)
                co_yield nullptr;
        }
    };
    Teams::SearchView* view = nullptr;
    std::shared_ptr<About> about = std::make_shared<About>();
};

TEST_F(SearchScreens, TheButtonWorksFromThreeCharactersAndASearchAsksByNameAloneNewestFirst) {
    auto search = Search();
    search->Setup(view);
    EXPECT_TRUE(view->searchInfoPivot->activeSelf());
    EXPECT_FALSE(view->searchListPivot->activeSelf());
    // The texts run one after the other in the same field. The second "fo", right after "fox",
    // checks that the button is disabled again and not just enabled once; "😀a" reaches three with
    // two units plus one.
    struct Case {
        const char* text;
        bool enabled;
    };
    // UTF-16 units: "äb" is two, "日本語" three, one emoji two.
    for (const Case& c : {Case{"fo", false}, Case{"fox", true}, Case{"fo", false}, Case{"äb", false},
                          Case{"日本語", true}, Case{"😀", false}, Case{"😀a", true}}) {
        view->inputFields->SetText(c.text);
        EXPECT_EQ(view->searchButton->IsButtonEnabled(), c.enabled) << c.text;
    }
    view->inputFields->SetText("Fox");
    // The answer takes at least a frame, so the second click falls into the running search.
    view->searchButton->button->onClick().Invoke();
    view->searchButton->button->onClick().Invoke(); // dropped while the first runs
    Frames(3);
    ASSERT_EQ(ops->searches.size(), 1u);
    // The reference points into the vector and holds because no further search is started in this
    // test.
    const SearchCall& call = ops->searches[0];
    EXPECT_EQ(call.name, "Fox");
    // An optional counts as true when it holds a value, even `false` or 0, so this checks that the
    // filters were not set at all.
    EXPECT_FALSE(call.country || call.type || call.level || call.full);
    EXPECT_EQ(call.sort, "_id");
    EXPECT_TRUE(call.descending);
    EXPECT_EQ(call.max, 100);
    EXPECT_FALSE(view->searchInfoPivot->activeSelf());
    EXPECT_TRUE(view->searchListPivot->activeSelf());
    EXPECT_FALSE(search->List()->IsEmpty());
    // The entry is looked up by the team object itself, which works because the search returns the
    // same pointers that are in `found`.
    auto* entry = search->List()->GetEntryControllerForObject(ops->found[0]);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(TextOf(dynamic_cast<Teams::TeamListEntry*>(entry->ListEntry())->memberCount), "30/30");
    // Both presses come within one frame. The about screen opened by the first does not end, so
    // the second is dropped and "t3" is recorded once.
    dynamic_cast<Teams::TeamListEntry*>(entry->ListEntry())->EntryPressRegistered();
    dynamic_cast<Teams::TeamListEntry*>(entry->ListEntry())->EntryPressRegistered();
    Frames(1);
    EXPECT_EQ(about->shown, std::vector<std::string>{"t3"});
    // Called while the about screen is still running, so this also ends a search that has a
    // routine open.
    search->TearDown();
}

TEST_F(SearchScreens, TheStandAloneViewClosesOnCloseFromOutsideOnAJoinAndOnALostConnection) {
    struct Case {
        const char* what;
        std::function<void(SearchScreens&)> act;
    };
    // The first case comes from the view itself, the next two arrive as team events, and the last
    // closes the view through the handler of open views. All four must end the routine.
    const Case cases[] = {
        {"its close control", [](SearchScreens& t) { t.view->CloseClicked(); }},
        {"the player joined a team", [](SearchScreens& t) { t.events->OnPlayerJoinedTeam(); }},
        {"a lost connection", [](SearchScreens& t) { t.events->OnConnectionLost(); }},
        {"closed with all teams views", [](SearchScreens& t) { t.openViews.CloseAllOpenViews(); }},
    };
    for (const Case& c : cases) {
        // Every case closes its view, so each starts with a new one, in place of the view made in
        // SetUp.
        Engine::GameObject* content = Engine::Object::Instantiate("Teams/TabContent/SearchTabContent");
        madeObjects.push_back(content);
        view = content->GetComponentInChildren<Teams::SearchView>(true);
        // This view was taken from a tab's content, not shown by the provider, so the test gives
        // it the presenter itself.
        view->Initialize(ui.viewPresenter);
        views->searchToShow = view;
        // Taken while the view lives. If closing destroys the object the Ref reads as none, which
        // IsOpen also counts as closed.
        const Engine::Ref<Engine::GameObject> shown(view->gameObject());
        // Declared before the fiber and so destroyed after it, which keeps the displayer alive for
        // as long as its routine can run.
        Teams::SearchViewDisplayer displayer(views, Lists(), ops, about, account, events);
        Fibers::Fiber fiber(displayer.ShowSearchView());
        Frames(1);
        // Checked before the act, so that the ending seen afterwards is known to come from it.
        EXPECT_FALSE(fiber.IsTerminated()) << c.what;
        c.act(*this);
        Frames(2);
        EXPECT_TRUE(fiber.IsTerminated()) << c.what;
        EXPECT_FALSE(IsOpen(shown)) << c.what;
    }
}

} // namespace TeamScreensTest

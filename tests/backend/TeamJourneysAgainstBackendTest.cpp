// A player's road into teams in the composed game against the development server over loopback,
// as ./scripts/play runs it: below the unlock level nothing invites the player to join and the
// teams view's X goes home; at the unlock level a new team asks for a level its creator has, a
// search finds a team whatever the case typed, and the chat's field shows what is typed, keeps an
// unsent line and sends it with Return; a member's own profile shows the team's banner as the team
// screens draw it.
#include "platform/engine/core/Scene.h"
#include "platform/engine/loop/Input.h"
#include "platform/engine/loop/KeyCode.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "services/profile/ProfileSynchronization.h"
#include "social/profile_views/ProfileViews.h"
#include "social/team_collection/game/TeamCollectionViews.h"
#include "social/team_views/TabSets.h"
#include "social/team_views/TeamBanners.h"
#include "social/team_views/TeamChatViews.h"
#include "social/team_views/TeamLevelSteps.h"
#include "social/team_views/TeamScreenViewComponents.h"
#include "social/team_views/TeamTabScreens.h"
#include "social/team_views/TeamsView.h"
#include "social/teams/TeamCache.h"
#include "social/teams/TeamRequests.h"
#include "social/teams/operations/TeamsOperationsSystemComposer.h"
#include "tests/backend/BackendTestSupport.h"
#include "tests/backend/JourneyAgainstBackend.h"
#include "tests/support/journeys/UiTree.h"
#include "ui/buttons/GrayableButton.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using namespace KorvaneModules;
using namespace KorvaneModules::Teams;
using BackendTests::BackendProcess;
using BackendTests::FindShownComponent;

class TeamJourney : public BackendTests::JourneyAgainstBackend {
protected:
    // The tab set numbers its buttons ("0. 0. SearchTabButton(Clone)"): found by the template's name.
    TabButton* Tab(const std::string& wanted) {
        for (Engine::GameObject* root : Engine::Scene::GetRootGameObjects())
            for (auto* button : root->GetComponentsInChildren<TabButton>(false))
                if (button->gameObject()->name().find(wanted) != std::string::npos) return button;
        return nullptr;
    }
    std::vector<std::string> Drawn() { return TestSupport::Journeys::DrawnTexts(); }
    bool DrawsText(const std::string& wanted) {
        for (const std::string& text : Drawn())
            if (text.find(wanted) != std::string::npos) return true;
        return false;
    }
    // The line the chat's field shows.
    std::string FieldText() {
        auto* button = FindShownComponent<ChatMessageButton>();
        return button && button->textLabel ? button->textLabel->text() : std::string("<no field>");
    }
    std::vector<std::string> ChatLines() {
        std::vector<std::string> texts;
        for (Engine::GameObject* root : Engine::Scene::GetRootGameObjects())
            for (auto* entry : root->GetComponentsInChildren<PlainChatListEntry>(false))
                texts.push_back(entry->messageLabel->text());
        return texts;
    }
    void PressKey(Engine::KeyCode key) {
        Engine::Input::QueueKey(key, true);
        Step();
        Engine::Input::QueueKey(key, false);
        Step();
    }
    // The seeded team of that name, found through the search.
    std::shared_ptr<ITeam> SeededTeam(const std::string& name) {
        auto box = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<SearchResult>>>();
        if (!RunToEnd(
                Service<ITeamOperations>()->Search(std::make_shared<SearchFilters>(), "_id", true, 100, box)))
            return nullptr;
        for (const auto& team : box->value ? box->value->FoundTeams : std::vector<std::shared_ptr<ITeam>>{})
            if (team->Name() == name) return team;
        return nullptr;
    }
    void OpenTeamsTab() {
        ASSERT_TRUE(StepUntil([&] { return IsDrawn("TeamsTabButton"); }, 900, "the teams tab in the bar"));
        TapView("TeamsTabButton");
        ASSERT_TRUE(StepUntil([&] { return FindShownComponent<TeamsTabContent>() != nullptr; }, 1800,
                              "the teams view"));
        Settle();
    }

    // The seeded team "Harbour Otters", joined through the team operations (and kept in `team`).
    void JoinTheOtters(std::shared_ptr<ITeam>* team = nullptr) {
        std::shared_ptr<ITeam> otters = SeededTeam("Harbour Otters");
        ASSERT_NE(otters, nullptr);
        if (team != nullptr) *team = otters;
        auto joined = std::make_shared<Fibers::EnumeratorResult<bool>>();
        ASSERT_TRUE(RunToEnd(Service<ITeamOperations>()->JoinTeam(otters, joined)));
        ASSERT_TRUE(joined->value);
    }
    // A player at level 20, where teams open, with a profile of `name`, on the teams view.
    void OpenTeamsAtTheUnlockLevel(BackendProcess& server, const std::string& name) {
        ASSERT_FALSE(server.Url().empty()) << "the server did not start";
        PointTheGameAt(server.Url());
        StartAt(20);
        if (HasFatalFailure()) return;
        CloseWhatOpensByItself();
        MakeProfile(name);
        if (HasFatalFailure()) return;
        OpenTeamsTab();
    }

    TestSupport::TempFolder serverFolder{"team-journeys-backend"};
};

TEST_F(TeamJourney, BelowTheUnlockLevelNothingInvitesToJoinAndTheXGoesHome) {
    BackendProcess server(serverFolder / "data");
    ASSERT_FALSE(server.Url().empty()) << "the server did not start";
    PointTheGameAt(server.Url());

    // Level 2: the team event is not on the side buttons, nothing says "Join".
    StartAt(2);
    if (HasFatalFailure()) return;
    CloseWhatOpensByItself();
    Step(120);
    Visit("home at level 2");
    EXPECT_EQ(FindShownComponent<Client::TeamCollectionClient::TeamCollectionFeatureButton>(), nullptr)
        << "the team event's button at level 2";
    EXPECT_FALSE(DrawsText("Join"));

    // Level 16: the teams tab is there, locked; the team event has no button before teams open (a
    // grey one that did nothing took a place in the column).
    Service<MainLevelsProgression::IMainLevelsProgressor>()->SetLevelNumber(16);
    Restart();
    if (HasFatalFailure()) return;
    CloseWhatOpensByItself();
    Step(120);
    Visit("home at level 16");
    EXPECT_EQ(FindShownComponent<Client::TeamCollectionClient::TeamCollectionFeatureButton>(), nullptr)
        << "the team event's button before teams open";
    EXPECT_FALSE(DrawsText("Teams open at\nlevel 20"));
    // Opening teams asks for a profile at any level: this player has one already.
    MakeProfile("Early Wren");
    if (HasFatalFailure()) return;
    OpenTeamsTab();
    if (HasFatalFailure()) return;
    Visit("the locked teams view");
    EXPECT_TRUE(DrawsText("Reach Level 20 to join Teams"));
    EXPECT_FALSE(IsDrawn("CreateProfile"));
    EXPECT_FALSE(DrawsText("Join"));

    TapView("CloseButton");
    EXPECT_TRUE(StepUntil([&] { return OnTop("MainView"); }, 300, "home after the teams view's X"));
    Visit("home after the X");
    EXPECT_EQ(FindShownComponent<TeamsTabContent>(), nullptr);
}

TEST_F(TeamJourney, AtTheUnlockLevelATeamIsMadeFoundAndChattedIn) {
    BackendProcess server(serverFolder / "data");
    OpenTeamsAtTheUnlockLevel(server, "Loopback Finch");
    if (HasFatalFailure()) return;

    // A new team asks, at first, for the level its creator has reached.
    ASSERT_NE(Tab("TeamCreationTabButton"), nullptr);
    TapObject(*Tab("TeamCreationTabButton")->gameObject());
    ASSERT_TRUE(StepUntil([&] { return FindShownComponent<TeamCreationTabContent>() != nullptr; }, 300,
                          "the creation tab"));
    Visit("a new team's settings");
    auto* creation = FindShownComponent<TeamCreationTabContent>();
    ASSERT_TRUE(creation->levelRequirementSelection);
    EXPECT_EQ(creation->levelRequirementSelection->Label(), "20");
    // Each choice's arrows show whole beside its value, not under it.
    for (const ArrowSelectionWidget* choice :
         {creation->teamTypeSelection.get(), creation->levelRequirementSelection.get()}) {
        ASSERT_TRUE(choice && choice->label && choice->leftArrowButton && choice->rightArrowButton);
        const auto rectOf = [](const Engine::Component& part) {
            return TestSupport::Journeys::ScreenRect(*Engine::UI::RectTransform::Of(part.gameObject()));
        };
        const Engine::Rect value = TestSupport::Journeys::ScreenRect(
            *Engine::UI::RectTransform::Of(choice->label->gameObject()->transform()->parent()->gameObject()));
        EXPECT_FALSE(value.Overlaps(rectOf(*choice->leftArrowButton))) << choice->Label() << "'s left arrow";
        EXPECT_FALSE(value.Overlaps(rectOf(*choice->rightArrowButton)))
            << choice->Label() << "'s right arrow";
    }

    // The search finds the seeded "Harbour Otters" typed in lower case.
    ASSERT_NE(Tab("SearchTabButton"), nullptr);
    TapObject(*Tab("SearchTabButton")->gameObject());
    ASSERT_TRUE(
        StepUntil([&] { return FindShownComponent<SearchTabContent>() != nullptr; }, 300, "the search tab"));
    SearchView* search = FindShownComponent<SearchTabContent>()->searchView.get();
    ASSERT_TRUE(search && search->inputFields && search->searchButton);
    TapObject(*search->inputFields->gameObject());
    Engine::Input::QueueText("otter");
    Step(2);
    TapObject(*search->searchButton->gameObject());
    ASSERT_TRUE(
        StepUntil([&] { return DrawsText("Harbour Otters"); }, 900, "\"otter\" finds Harbour Otters"));
    Visit("\"otter\" searched");

    // In the team, the chat's field.
    JoinTheOtters();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(
        StepUntil([&] { return FindShownComponent<ChatMessageButton>() != nullptr && !ChatLines().empty(); },
                  1800, "the team's chat"));
    Settle();
    EXPECT_EQ(FieldText(), "Write a message...");
    const std::size_t linesBefore = ChatLines().size();

    // What is typed shows in the field as it is typed.
    TapObject(*FindShownComponent<ChatMessageButton>()->gameObject());
    Engine::Input::QueueText("Hello, ");
    Step();
    Engine::Input::QueueText("otters");
    Step(2);
    Shot("typing in the chat");
    EXPECT_EQ(FieldText(), "Hello, otters|");

    // A tap elsewhere puts the keyboard down: the line stays, unsent.
    auto* list = FindShownComponent<ChatTabContent>();
    ASSERT_NE(list, nullptr);
    TapObject(*list->listWidget->gameObject());
    Step(30);
    Visit("a line typed and not sent");
    EXPECT_EQ(FieldText(), "Hello, otters");
    EXPECT_EQ(ChatLines().size(), linesBefore) << "nothing was sent";

    // Back in the field the line goes on; Return sends it.
    TapObject(*FindShownComponent<ChatMessageButton>()->gameObject());
    Engine::Input::QueueText("!");
    Step(2);
    EXPECT_EQ(FieldText(), "Hello, otters!|");
    PressKey(Engine::KeyCode::Return);
    // The team's members chat by the server's clock too, so a line of theirs may come in right after.
    EXPECT_TRUE(StepUntil(
        [&] {
            const auto lines = ChatLines();
            return std::find(lines.begin(), lines.end(), "Hello, otters!") != lines.end();
        },
        1800, "the sent line in the chat"));
    Settle();
    Visit("the line sent");
    EXPECT_EQ(FieldText(), "Write a message...");
}

TEST_F(TeamJourney, AMembersProfileShowsTheTeamsOwnBanner) {
    BackendProcess server(serverFolder / "data");
    OpenTeamsAtTheUnlockLevel(server, "Otter Fan");
    if (HasFatalFailure()) return;
    std::shared_ptr<ITeam> otters;
    JoinTheOtters(&otters);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(
        StepUntil([&] { return FindShownComponent<ChatTabContent>() != nullptr; }, 1800, "the team's chat"));
    Settle();
    Visit("in the team");
    TapView("CloseButton");
    ASSERT_TRUE(StepUntil([&] { return OnTop("MainView"); }, 300, "home after the teams view's X"));

    ASSERT_TRUE(TapView("ProfileButton"));
    Client::ProfileViews::ProfileView* profile = nullptr;
    ASSERT_TRUE(StepUntil(
        [&] {
            profile = FindShownComponent<Client::ProfileViews::ProfileView>();
            return profile && profile->teamContainer && profile->teamContainer->activeInHierarchy();
        },
        1800, "the profile with its team"));
    Settle();
    Visit("a member's own profile");
    EXPECT_EQ(profile->teamName->text(), "Harbour Otters");
    const auto banner = Service<ITeamBanners>()->GetBannerAs<IBannerForCanvasUI>(otters->Banner());
    ASSERT_NE(banner, nullptr) << "the seeded team's banner is one of the game's";
    ASSERT_NE(banner->Icon(), nullptr);
    EXPECT_EQ(profile->teamIcon->sprite(), banner->Icon()) << "the banner the team screens draw";
}

} // namespace

/*
 * Plays the not-in-team view, the intro with its placement and the switch-team question against
 * the shipped assets, with the player's state faked. A flow runs as a fiber: a test starts it,
 * steps frames until the view is up, presses a button and steps again until the fiber ends.
 * Recording providers sit between a controller and the real provider, so the test can reach the
 * view the controller made. Answers come back through a shared box or a signal and are read after
 * the fiber has finished. Views are destroyed along the way, so their end is followed through
 * engine references and not through plain pointers.
 */
#include "social/team_views/SecondaryTeamViews.h"

#include "TeamViewFakes.h"
#include "TeamsAssetsFixture.h"
#include "boot/canvas_view_presentation/ClientUISystemComposer.h"
#include "core/fibers/FiberCtrl.h"
#include "core/signed_prefs/ILocalStorageString.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "social/team_views/TeamBanners.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScreenshotCompare.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace SecondaryTeamViewsTest {

namespace Teams = KorvaneModules::Teams;

using namespace TeamViewFakes;
using Strings = std::vector<std::string>;

// The screen is set to this size and both pictures are compared at it, so a change here needs new
// reference images.
constexpr int kWidth = 180;
constexpr int kHeight = 390;

// The real provider, keeping the not-in-team view it made (the presenter takes it under its canvas).
class Recording final : public Teams::ITeamEntryViewProvider {
public:
    // Hands each call on to the real provider, so the controller under test works with a real
    // view.
    explicit Recording(std::shared_ptr<Teams::ITeamEntryViewProvider> real) : real_(std::move(real)) {}
    Teams::IIntroView* ShowIntroView() override { return real_->ShowIntroView(); }
    Teams::INotInTeamView* CreateNotInTeamView() override {
        // Kept before it is returned, as the controller closes the view by itself later. The
        // pointer does not own the view and is stale once the view is destroyed.
        made = real_->CreateNotInTeamView();
        return made;
    }
    Teams::INotInTeamView* made = nullptr;

private:
    std::shared_ptr<Teams::ITeamEntryViewProvider> real_;
};

// Builds the provider and the controller over one set of assets and one presenter. The controller
// takes the recording and the availability when it is built, so both have to be declared before
// it.
class Views : public ::testing::Test {
protected:
    void SetUp() override {
        // A driver already chosen in the environment is kept, because the last argument is 0.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Engine::Screen::SetResolution(kWidth, kHeight);
    }
    // Gives closed views one more frame to be destroyed while the presenter and the assets still
    // exist.
    void TearDown() override { Frames(1); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            // Engine first, fibers second: a press made between two frames is seen by the waiting
            // fiber within the next call.
            player.Step(1.0 / 60);
            Fibers::FiberCtrl::ForceUpdate();
        }
    }

    Engine::Player player;
    ScreenManagement::ClientUISystemComposer ui{nullptr};
    TeamsAssetsFixture::ShippedTeams teams;
    std::shared_ptr<Teams::TeamEntryViewProvider> provider =
        std::make_shared<Teams::TeamEntryViewProvider>(teams.assets, ui.viewPresenter);
    std::shared_ptr<Availability> availability = std::make_shared<Availability>();
    std::shared_ptr<Recording> recording = std::make_shared<Recording>(provider);
    Teams::NotInTeamViewController notInTeam{recording, availability};

    // Runs the controller and hands back the view it made, not pressed yet.
    Teams::NotInTeamView* StartRun(Fibers::Fiber& fiber) {
        // Cleared first, so a run that makes no view gives null and not the view of the run
        // before.
        recording->made = nullptr;
        fiber.Start(notInTeam.Run());
        // One frame is enough for the controller to make its view and show it, after which it
        // waits for a press.
        Frames(1);
        // A null pointer passes through the cast as null, which the test without assets relies on.
        return dynamic_cast<Teams::NotInTeamView*>(recording->made);
    }
};

TEST_F(Views, NotInTeamOpenTeamsClosesTheViewThenAsksForTeamsOnceAndCloseOnlyCloses) {
    struct Case {
        const char* name;
        bool openTeams;
        Strings events;
    };
    for (const Case& c :
         {Case{"open teams", true, {"closed", "requested"}}, Case{"close", false, {"closed"}}}) {
        // Both signals write into this one list, so comparing it checks their order as well as
        // their number. Declared before the subscriptions that refer to it, it also outlives them.
        Strings events;
        auto requested = notInTeam.OpenTeamsRequested().Subscribe([&] { events.push_back("requested"); });
        Fibers::Fiber fiber{Fibers::FiberBucket::Update};
        Teams::NotInTeamView* view = StartRun(fiber);
        ASSERT_NE(view, nullptr) << c.name;
        EXPECT_TRUE(view->gameObject()->activeSelf()) << c.name << ": shown";
        // Taken while the view is alive. After the press the view pointer is stale, and this
        // reference is what tells that the object is gone.
        Engine::Ref<Engine::GameObject> object(view->gameObject());
        auto closed = view->Closed().Subscribe([&] { events.push_back("closed"); });
        // Three idle frames show that the view stays open by itself and raises nothing before a
        // press.
        Frames(3);
        EXPECT_TRUE(events.empty()) << c.name << ": waits for a press";
        // The template's own buttons, as a tap reaches them.
        (c.openTeams ? view->openTeamsButton : view->closeButton)->onClick().Invoke();
        Frames(2);
        EXPECT_TRUE(fiber.IsTerminated()) << c.name;
        // The view has to be closed before teams are asked for, so opening them gives closed and
        // then requested. Closing gives the first alone.
        EXPECT_EQ(events, c.events) << c.name;
        EXPECT_EQ(object.get(), nullptr) << c.name << ": destroyed";
    }
}

TEST_F(Views, NotInTeamShowsNothingWithoutTheAssetsAndEachRunMakesItsOwnView) {
    // Availability is read by the run: with the assets missing the fiber ends within its first
    // frame and the provider is not asked for a view.
    availability->available = false;
    Fibers::Fiber idle{Fibers::FiberBucket::Update};
    EXPECT_EQ(StartRun(idle), nullptr);
    EXPECT_TRUE(idle.IsTerminated());

    availability->available = true;
    std::vector<Engine::GameObject*> made;
    std::vector<Engine::Ref<Engine::GameObject>> refs;
    for (int run = 0; run < 2; ++run) {
        Fibers::Fiber fiber{Fibers::FiberBucket::Update};
        Teams::NotInTeamView* view = StartRun(fiber);
        ASSERT_NE(view, nullptr);
        made.push_back(view->gameObject());
        // The reference is kept beside the address, because the address alone cannot tell whether
        // the object still lives.
        refs.emplace_back(view->gameObject());
        view->CloseButtonClicked();
        Frames(2);
        EXPECT_TRUE(fiber.IsTerminated());
        EXPECT_FALSE(refs.back()) << "destroyed";
    }
    ASSERT_EQ(made.size(), 2u);
    EXPECT_NE(made[0], made[1]) << "a view of its own per run";
}

TEST_F(Views, ScreenshotOfTheNotInTeamView) {
    Fibers::Fiber fiber{Fibers::FiberBucket::Update};
    Teams::NotInTeamView* view = StartRun(fiber);
    ASSERT_NE(view, nullptr);
    Frames(1);
    TestSupport::ExpectScreenMatches("social/screenshots", "not_in_team_view.png", kWidth, kHeight);
    // The picture is taken with the fiber still waiting. The press lets the run finish, so the
    // test does not end with an open view.
    view->CloseButtonClicked();
    Frames(2);
}

TEST_F(Views, TheShownIntroEndsAtOnceLeavesTheBoxAndMakesNoView) {
    auto log = NewLog();
    Teams::IntroViewControllerFactory factory(provider, std::make_shared<Flow>(log));
    auto controller = factory.CreateIntroViewController();
    // The first controller is still held while the second is made, so different pointers do mean
    // two objects.
    EXPECT_NE(controller, factory.CreateIntroViewController()) << "one per run";
    // Both starting values are tried. With one alone, a controller that wrote that same value
    // would go unnoticed.
    for (bool preset : {false, true}) {
        auto box = std::make_shared<Fibers::EnumeratorResult<bool>>();
        box->value = preset;
        Fibers::Fiber fiber(controller->ShowView(box));
        // The fiber may be done as soon as it is built or after one step. The comma steps it once
        // and then asks again, and needing a second step fails.
        EXPECT_TRUE(fiber.IsTerminated() || (fiber.Step(), fiber.IsTerminated())) << "one step";
        EXPECT_EQ(box->value, preset);
    }
    EXPECT_TRUE(LiveRootsWith<Teams::IntroView>().empty());
    // The flow has not been started by showing the intro. The press below is what starts it.
    EXPECT_TRUE(log->empty());

    // What a shown intro would do with a press.
    auto* intro = dynamic_cast<Teams::IntroViewController*>(controller.get());
    // Called directly, since no view was made that could pass the press on. Continue sets a true
    // result and runs the flow once.
    intro->IntroViewOnContinuePressed();
    EXPECT_TRUE(intro->HasCloseResult());
    EXPECT_TRUE(intro->CloseResult());
    EXPECT_EQ(*log, (Strings{"flow run"}));
    // A later close replaces the earlier answer, so the result goes from true to false.
    intro->IntroViewOnClosePressed();
    EXPECT_FALSE(intro->CloseResult());
}

TEST_F(Views, TheViewProviderShowsTheIntroAndOnlyMakesTheNotInTeamView) {
    Teams::IIntroView* intro = provider->ShowIntroView();
    ASSERT_NE(intro, nullptr);
    auto* introObject = dynamic_cast<Teams::IntroView*>(intro);
    EXPECT_TRUE(introObject->gameObject()->activeSelf());
    // Made but not yet shown: unlike the intro above, showing this one is left to whoever asked
    // for it.
    Teams::INotInTeamView* notInTeamView = provider->CreateNotInTeamView();
    ASSERT_NE(notInTeamView, nullptr);
    int closed = 0;
    auto subscription = intro->Closed().Subscribe([&] { ++closed; });
    // Closed has to be raised once for this call, and closing the other view must not add to the
    // count.
    intro->Close();
    notInTeamView->Close();
    EXPECT_EQ(closed, 1);
}

// Keeps the present text apart from the list of writes, so a text put there by a test is not
// mistaken for one saved by the code.
class Storage final : public KorvaneModules::KorvanePrefs::ILocalStorageString {
public:
    std::string text;
    std::vector<std::string> saved;
    void Save(const std::string& data) override {
        text = data;
        saved.push_back(data);
    }
    std::string Load() override { return text; }
    // Empty text counts as nothing stored, so a case with an empty text starts as a player who has
    // not seen the intro.
    bool Exists() override { return !text.empty(); }
    void Delete() override { text.clear(); }
};

// Counts the requests for the tab, so the tests can expect exactly none or one.
class Selector final : public Teams::ITeamsTabSelector {
public:
    int selected = 0;
    void SelectTeamsTab() override { ++selected; }
};

// An intro the player answers.
class AnsweredIntro final : public Teams::IIntroViewControllerFactory, public Teams::IIntroViewController {
public:
    bool continues = false;
    int shown = 0;
    std::shared_ptr<Teams::IIntroViewController> CreateIntroViewController() override {
        // Shares no ownership: the pointer is to this object but the owner is empty, so dropping
        // it deletes nothing. The test's own pointer has to outlive the run.
        return std::shared_ptr<Teams::IIntroViewController>(std::shared_ptr<void>(), this);
    }
    Fibers::Routine ShowView(std::shared_ptr<Fibers::EnumeratorResult<bool>> breakFlow) override {
        // Counted when the routine begins to run, not when it is made. It then gives up one frame,
        // as an open view would, before writing the answer.
        ++shown;
        co_yield nullptr;
        breakFlow->value = continues;
    }
};

TEST_F(Views, TheIntroPlacementShowsOnceWhenAvailableAndSelectsTheTabOnlyOnContinue) {
    struct Case {
        const char* name;
        bool available;
        std::string stored;
        bool continues;
        int shown;
        Strings saved;
        bool broken;
        int selected;
        // Last and with a default, so a row that leaves it out has teams unlocked.
        bool unlocked = true;
    };
    const std::vector<Case> cases{
        {"not available", false, "", true, 0, {}, false, 0},
        // Shown as soon as teams are offered, before they unlock.
        {"available but locked", true, "", true, 1, {"1"}, true, 1, false},
        {"seen", true, "1", true, 0, {}, false, 0},
        {"any stored text is seen", true, "yes", true, 0, {}, false, 0},
        {"closed", true, "", false, 1, {"1"}, false, 1 - 1},
        {"continued", true, "", true, 1, {"1"}, true, 1},
    };
    for (const Case& c : cases) {
        // Each case gets its own fakes, so the saved texts and the counts start empty.
        auto access = std::make_shared<Access>();
        access->available = c.available;
        // Teams that are not available cannot be unlocked, so the first row is locked whatever its
        // last field says.
        access->unlocked = c.available && c.unlocked;
        auto storage = std::make_shared<Storage>();
        storage->text = c.stored;
        auto intro = std::make_shared<AnsweredIntro>();
        intro->continues = c.continues;
        auto selector = std::make_shared<Selector>();
        Teams::TeamIntroPlacementRunnable runnable(access, storage, intro, selector);
        EXPECT_EQ(runnable.ID(), "TeamIntroPlacement");
        // True in each case, even where nothing will be shown. Whether the intro appears is
        // decided inside Run.
        EXPECT_TRUE(runnable.WillRun()) << c.name;
        auto broken = std::make_shared<Fibers::EnumeratorResult<bool>>();
        Fibers::Fiber fiber(runnable.Run(broken));
        // The answered intro waits one frame, so three leave room for the start, the answer and
        // the end.
        Frames(3);
        EXPECT_TRUE(fiber.IsTerminated()) << c.name;
        EXPECT_EQ(intro->shown, c.shown) << c.name;
        // The mark is written once when the intro is shown, whether the player closes or
        // continues. Where it was not shown, nothing is written over the stored text.
        EXPECT_EQ(storage->saved, c.saved) << c.name;
        EXPECT_EQ(broken->value, c.broken) << c.name;
        // The flow is broken and the tab selected together, and in this table only after a
        // continue.
        EXPECT_EQ(selector->selected, c.selected) << c.name;
    }
}

// Uses the real intro factory, whose controller ends at once and leaves the box as it was. The
// mark is still saved, while the box stays false and no tab is selected.
TEST_F(Views, TheShippedIntroPlacementMarksTheIntroSeenAtOnceAndStaysHome) {
    auto storage = std::make_shared<Storage>();
    auto selector = std::make_shared<Selector>();
    Teams::TeamIntroPlacementRunnable runnable(
        std::make_shared<Access>(), storage,
        std::make_shared<Teams::IntroViewControllerFactory>(provider, std::make_shared<Flow>(NewLog())),
        selector);
    auto broken = std::make_shared<Fibers::EnumeratorResult<bool>>();
    Fibers::Fiber fiber(runnable.Run(broken));
    Frames(2);
    EXPECT_EQ(storage->saved, (Strings{"1"}));
    EXPECT_FALSE(broken->value);
    EXPECT_EQ(selector->selected, 0);
}

class RecordingSwitch final : public Teams::ISwitchTeamViewProvider {
public:
    explicit RecordingSwitch(std::shared_ptr<Teams::ITeamsAssets> assets) : real_(std::move(assets)) {}
    std::shared_ptr<Teams::ISwitchTeamView> CreateSwitchTeamView() override {
        // Shared with the controller, so the wrapper can still be asked for its view after the
        // run. It does not keep the game object alive, as closing the view destroys that.
        made = real_.CreateSwitchTeamView();
        return made;
    }
    std::shared_ptr<Teams::ISwitchTeamView> made;

private:
    Teams::SwitchTeamViewProvider real_;
};

// Adds the handlers that fill in a switch view as it wakes. They have to exist before a view is
// created, so they are members and not built inside a test.
class SwitchView : public Views {
protected:
    void SetUp() override {
        Views::SetUp();
        teams.assets->GetTeamBannerContent(); // the atlas and the banners load with the bundle
    }
    std::shared_ptr<Teams::TeamBanners> banners = std::make_shared<Teams::TeamBanners>(teams.assets);
    // As the game makes the view: banners handed in, the presenter given, when it wakes.
    Teams::TeamBannersLifecycleHandler bannersHandler{banners};
    Teams::TeamsGenericViewLifecycleHandler viewsHandler{ui.viewPresenter};
    Teams::SwitchTeamViewProvider switchProvider{teams.assets};
    // Gives null for an id without a banner. The tests compare the pointers, so equal means the
    // very same sprite and not one that looks alike.
    std::shared_ptr<Engine::Sprite> IconOf(const std::string& id) {
        auto entry = banners->GetBannerAs<Teams::IBannerForCanvasUI>(id);
        return entry ? entry->Icon() : nullptr;
    }
};

TEST_F(SwitchView, BannersFallBackToTheDefaultAndPressesOnlyRaiseTheirOwnSignal) {
    auto made = switchProvider.CreateSwitchTeamView();
    ASSERT_NE(made, nullptr);
    auto* view = dynamic_cast<Teams::SwitchTeamView*>(made.get());
    ASSERT_NE(view, nullptr);
    const auto all = banners->GetAllBannersAs<Teams::IBannerForCanvasUI>();
    ASSERT_GE(all.size(), 3u);
    const std::string known = all[2]->Id();
    // With the default as the known banner, the fallback and the found icon would be the same and
    // the checks below would prove nothing.
    ASSERT_NE(known, Teams::IBannerRepository::DefaultId);

    // An unknown id takes the default's icon and does not leave the image empty.
    view->SetCurrentTeamBanner(Teams::Banner("no-such-banner"));
    view->SetNewTeamBanner(Teams::Banner(known));
    EXPECT_EQ(view->currentTeamBannerIcon->sprite(), IconOf(Teams::IBannerRepository::DefaultId));
    EXPECT_EQ(view->newTeamBannerIcon->sprite(), IconOf(known)) << "the other image keeps its own";
    view->SetCurrentTeamBanner(Teams::Banner(known));
    EXPECT_EQ(view->currentTeamBannerIcon->sprite(), view->newTeamBannerIcon->sprite()) << "a shared banner";

    int yes = 0, no = 0;
    auto y = made->YesPressed().Subscribe([&] { ++yes; });
    auto n = made->NoPressed().Subscribe([&] { ++no; });
    view->SwitchTeam();
    EXPECT_EQ(yes, 1);
    EXPECT_EQ(no, 0);
    view->DoNotSwitchTeam();
    EXPECT_EQ(no, 1);
    EXPECT_TRUE(made->IsAlive()) << "a press does not close the view";
    // Closing is left to the caller. Neither press did it, and IsAlive turns false within this
    // call, without a frame.
    made->Close();
    EXPECT_FALSE(made->IsAlive());
}

TEST_F(SwitchView, TheQuestionWithTheSwitchViewAndWithoutOne) {
    struct Case {
        const char* name;
        bool bundle;
        bool pressYes;
        bool answer;
    };
    // In the last row yes is asked for but there is no view to press, so the answer must still be
    // No.
    for (const Case& c : {Case{"yes", true, true, true}, Case{"no", true, false, false},
                          Case{"no view counts as No", false, true, false}}) {
        teams.feature->available = c.bundle;
        TestSupport::LogCapture log;
        auto recording = std::make_shared<RecordingSwitch>(teams.assets);
        Teams::SwitchTeamViewController question(recording, Teams::SwitchTeamInfo{"Owls", "d", "Larks", "x"});
        auto answer = std::make_shared<Fibers::EnumeratorResult<bool>>();
        // Starts as the opposite of the expected answer, so the check passes only if the
        // controller wrote to the box.
        answer->value = !c.answer;
        Fibers::Fiber fiber(question.ShowAndWaitForSwitchResult(answer));
        Frames(2);
        auto* view = dynamic_cast<Teams::SwitchTeamView*>(recording->made.get());
        // Without a view the reference is empty from the start, so the closing check below holds
        // for that case as well.
        Engine::Ref<Engine::GameObject> object(view ? view->gameObject() : nullptr);
        if (c.bundle) {
            ASSERT_NE(view, nullptr) << c.name;
            EXPECT_TRUE(view->gameObject()->activeSelf()) << c.name << ": shown";
            EXPECT_EQ(view->currentTeamLabel->text(), "Owls");
            EXPECT_EQ(view->newTeamLabel->text(), "Larks");
            c.pressYes ? view->SwitchTeam() : view->DoNotSwitchTeam();
        } else {
            EXPECT_EQ(recording->made, nullptr) << c.name;
        }
        // The press only raises a signal. These frames let the controller wake, write the answer,
        // close the view and end.
        Frames(3);
        EXPECT_TRUE(fiber.IsTerminated()) << c.name;
        EXPECT_EQ(answer->value, c.answer) << c.name;
        EXPECT_FALSE(object) << c.name << ": closed";
    }
}

TEST_F(SwitchView, ScreenshotOfTheSwitchTeamView) {
    auto made = switchProvider.CreateSwitchTeamView();
    ASSERT_NE(made, nullptr);
    // No controller runs here, so the test itself has to show the view, fill it in and close it.
    made->Show();
    const auto all = banners->GetAllBannersAs<Teams::IBannerForCanvasUI>();
    made->SetCurrentTeamName("Night Owls");
    made->SetCurrentTeamBanner(Teams::Banner(all[1]->Id()));
    made->SetNewTeamName("Early Larks");
    // Needs at least five banners. The picture depends on their order, so reordering the shipped
    // banners changes it.
    made->SetNewTeamBanner(Teams::Banner(all[4]->Id()));
    Frames(2);
    TestSupport::ExpectScreenMatches("social/screenshots", "switch_team_view.png", kWidth, kHeight);
    made->Close();
}

} // namespace SecondaryTeamViewsTest

// The profile screens composed by hand: the team-information holder, the statistics, the view
// data of outside profiles, and the view controller's flow on the real presenter.

#include "social/profile_views/ProfileViews.h"

#include "boot/canvas_view_presentation/ClientUISystemComposer.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/FiberCtrl.h"
#include "foundation/runtime_tools/DateHelper.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/Exceptions.h"
#include "services/profile/ProfileData.h"
#include "services/profile/ProfileSynchronization.h"
#include "social/profile_views/ProfileButtons.h"
#include "social/profile_views/ProfileEditViews.h"
#include "tests/support/ScreenshotCompare.h"
#include "tests/support/TempFolder.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace ProfileViewsTest {

using namespace Client::ProfileViews;
using Client::Profiles::ProfileTeamInformationData;
namespace PS = KorvaneModules::ProfileSynchronization;
namespace JSON = KorvaneModules::JSON;

// The record starts from MakeNullRecord, so fields not set here keep their null defaults. The
// avatar is the same for each player made here, and the flow test compares the recorded picture
// with this "game" and "avatar_3" pair, so change both together.
std::shared_ptr<PS::ProfileData> Player(const std::string& id, const std::string& name,
                                        JSON::Hashtable publicData) {
    auto data = PS::ProfileData::MakeNullRecord();
    data->Id = id;
    data->Name = name;
    data->PublicData = std::move(publicData);
    auto avatar = std::make_shared<PS::Avatar>();
    avatar->Id = "avatar_3";
    avatar->Type = "game";
    data->Avatar = avatar;
    return data;
}

// Wraps the statistics in the nested layout the gatherers read: values under "userStats", and
// progress one table deeper under "userProgression". The default of 42 is the main progress that
// the install date test expects.
JSON::Hashtable Stats(JSON::Hashtable stats, int progress = 42) {
    return JSON::Hashtable{
        {"userStats", JSON::Value(std::move(stats))},
        {"userProgression", JSON::Value(JSON::Hashtable{{"progress", JSON::Value(progress)}})}};
}

class FixedClock final : public KorvaneModules::RuntimeTools::IKorvaneDateTime {
public:
    // The time stands still, so install dates worked out from it give the same month on each run,
    // in the text checks as well as in the screenshot.
    System::DateTime UtcNow() const override {
        return System::DateTime(2026, 3, 14, 0, 0, 0, System::DateTimeKind::Utc);
    }
};

class LocalProfileAccess final : public PS::IProfileAccess {
public:
    // Public so that a test can swap the profile during a run. Null stands for a player without a
    // valid local profile, and HasValidLocalProfile answers from this pointer alone.
    std::shared_ptr<PS::IProfile> local;
    int synchronizations = 0;
    Engine::Signal<>& ProfileUpdated() override { return updated_; }
    bool HasValidLocalProfile() override { return local != nullptr; }
    std::shared_ptr<PS::IProfile> GetLocalProfile() override { return local; }
    void ClearCachedCloudProfile() override {}
    void ClearCache() override {}
    // Ends without yielding. With a null local profile the result stays null too, which the
    // creator test expects to be reported as false.
    Fibers::Routine EnsureProfileExists(PS::ResultBox<std::shared_ptr<PS::IProfile>> result) override {
        result->value = local;
        co_return;
    }
    // The single yield makes the caller wait at least one step for the result. The profile is read
    // after that yield, so a swap made while the routine is suspended still reaches the caller.
    Fibers::Routine Synchronize(PS::ResultBox<std::shared_ptr<PS::IProfile>> result) override {
        ++synchronizations;
        co_yield nullptr;
        result->value = local;
    }
    Fibers::Routine SetProfileInformation(std::string, std::shared_ptr<PS::Avatar>,
                                          PS::ResultBox<PS::ProfileRequestResult>) override {
        co_return;
    }
    Engine::Signal<>& ProfileSynchronized() override { return synchronized_; }

private:
    Engine::Signal<> updated_, synchronized_;
};

class CountingTeamProvider final : public Client::Profiles::IProviderForTeamInformationInProfile {
public:
    int loads = 0;
    bool finished = false;
    // The empty optional says that nothing is known locally, which is different from knowing that
    // the player has no team. It leaves GetTeamInfo as the only source of the team.
    std::optional<std::shared_ptr<const ProfileTeamInformationData>>
    TryGetTeamInfoLocally(const std::string&) override {
        return std::nullopt;
    }
    Fibers::Routine GetTeamInfo(std::string, Client::Profiles::TeamInfoResult result) override {
        ++loads;
        // Eight yields keep the load pending long enough to look at the view without its team: the
        // flow test checks after 3 frames that the team row is hidden, and after 12 more that it
        // is shown. Fewer than three yields could let the team arrive before the first check.
        for (int i = 0; i < 8; ++i)
            co_yield nullptr;
        auto info = std::make_shared<ProfileTeamInformationData>();
        info->IsInTeam = true;
        info->TeamName = "Otters";
        result->value = info;
        finished = true;
    }
};

// Records what the views ask to show; the widget shows the default picture like an unknown image.
class RecordingImagesUpdater final : public KorvaneModules::UserImages::IUserImagesUpdater {
public:
    // Both vectors grow together, so shown[i] belongs to widgets[i]. An absent type or id is
    // recorded as an empty string and cannot be told apart from one that was given as empty.
    void UpdateUserImageWidget(KorvaneModules::UserImages::UserImageUpdateParameters parameters,
                               KorvaneModules::UserImages::IUserImageWidget* widget) override {
        shown.push_back({parameters.ImageType.value_or(""), parameters.ImageId.value_or("")});
        widgets.push_back(widget);
    }
    // Removal leaves the recorded pointers in place. They are not owned, so a test may compare
    // them with a widget only while the view that holds it is alive.
    void NotifyUserImageWidgetRemoved(KorvaneModules::UserImages::IUserImageWidget*) override {}

    std::vector<std::pair<std::string, std::string>> shown;
    std::vector<KorvaneModules::UserImages::IUserImageWidget*> widgets;
};

// Passes most requests on to a real asset model, so the views under test are the real ones. It
// replaces the statistics database and the edit strings of the direct getters, and remembers the
// last view made by CreateProfileView.
class StaticAssets final : public IProfileViewsAssetModel {
public:
    // Each test sets this before gathering. It is handed out as it is, so replacing the pointer
    // changes what the next GetProfileStatDatabase call returns.
    std::shared_ptr<ProfileStatDatabase> database;
    ProfileViewsAssetModel real;
    // A reference that does not own the view and reads as null once the view object is destroyed.
    // The flow tests rely on this to see that a closed view is really gone.
    Engine::Ref<ProfileView> lastView;
    std::shared_ptr<ProfileView> CreateProfileView() override {
        auto view = real.CreateProfileView();
        lastView = view.get();
        return view;
    }
    std::shared_ptr<ProfileEditView> CreateProfileEditView() override { return real.CreateProfileEditView(); }
    std::shared_ptr<const ProfileStatDatabase> GetProfileStatDatabase() override { return database; }
    std::shared_ptr<const ProfileEditViewStrings> GetProfileEditViewStrings() override {
        return std::make_shared<ProfileEditViewStrings>();
    }
    // Goes straight to the real model, so a view made this way does not appear in lastView. Only
    // the direct CreateProfileView records one.
    Fibers::Routine CreateProfileViewAsync(ProfileAssetResult<std::shared_ptr<ProfileView>> result) override {
        return real.CreateProfileViewAsync(std::move(result));
    }
    Fibers::Routine
    CreateProfileEditViewAsync(ProfileAssetResult<std::shared_ptr<ProfileEditView>> result) override {
        return real.CreateProfileEditViewAsync(std::move(result));
    }
    AvatarSelectorWidget* CreateProfileAvatarSelectorWidget() override {
        return real.CreateProfileAvatarSelectorWidget();
    }
    Fibers::Routine
    CreateProfileAvatarSelectorWidgetAsync(ProfileAssetResult<AvatarSelectorWidget*> result) override {
        return real.CreateProfileAvatarSelectorWidgetAsync(std::move(result));
    }
    Fibers::Routine GetProfileEditViewStringsAsync(
        ProfileAssetResult<std::shared_ptr<const ProfileEditViewStrings>> result) override {
        return real.GetProfileEditViewStringsAsync(std::move(result));
    }
    Fibers::Routine GetProfileStatDatabaseAsync(
        ProfileAssetResult<std::shared_ptr<const ProfileStatDatabase>> result) override {
        return real.GetProfileStatDatabaseAsync(std::move(result));
    }
};

// Follows one holder through three bindings: none, a counting provider, then null. Callers keep
// the same holder throughout, so a provider bound late has to take effect on the next call without
// the holder being passed around again.
TEST(ProfileTeamInformationHolderTest, AnswersNoTeamUntilBoundThenForwardsThroughTheSameObject) {
    auto holder = std::make_shared<Client::Profiles::ProviderForTeamInformationInProfileHolder>();
    EXPECT_FALSE(holder->TryGetTeamInfoLocally("p1").has_value());
    auto result =
        std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<const ProfileTeamInformationData>>>();
    Fibers::Fiber fiber;
    fiber.Start(holder->GetTeamInfo("p1", result));
    // Exactly one step is given, so a null provider that yielded even once would leave the fiber
    // running and fail the next check.
    fiber.Step();
    EXPECT_TRUE(fiber.IsTerminated()) << "the null provider ends within the step that starts it";
    ASSERT_TRUE(result->value);
    EXPECT_FALSE(result->value->IsInTeam);

    auto bound = std::make_shared<CountingTeamProvider>();
    holder->SetProvider(bound);
    fiber.Start(holder->GetTeamInfo("p1", result));
    // The counting provider yields eight times, so unlike the unbound case a single step would not
    // be enough here.
    fiber.StepUntilTerminated();
    EXPECT_EQ(bound->loads, 1);
    EXPECT_EQ(result->value->TeamName, "Otters");
    holder->SetProvider(nullptr);
    EXPECT_FALSE(holder->TryGetTeamInfoLocally("p1").has_value()) << "a null binding is no team";
}

// Five entries go in and two come out. Type 10 and type 252 are read; the type "x" is not a
// number, one entry has no type, and 1e12 does not fit a 32-bit value. A bad entry is dropped
// alone, without losing those after it.
TEST(ProfileStatDatabaseTest, ReadsItsListAndLeavesOutWhatDoesNotRead) {
    auto database = ProfileStatDatabase::FromJson(
        R"({"stats":[{"statType":10,"statName":"Wins"},{"statType":"x"},{"statName":"no type"},)"
        R"({"statType":1e12},{"statType":252,"statName":"Lives sent"}]})");
    // The size is asserted, not just expected, because the lines below index the list.
    ASSERT_EQ(database->Get().size(), 2u);
    EXPECT_EQ(database->Get()[0].statType, Client::UserStats::UserStat::Wins);
    EXPECT_EQ(database->Get()[1].statName, "Lives sent");
    for (const char* broken : {"", "[]", "{\"stats\":3}", "{"})
        EXPECT_TRUE(ProfileStatDatabase::FromJson(broken)->Get().empty()) << broken;
    // The strings fall back to their built-in texts when the input does not parse, whereas the
    // database falls back to an empty list.
    EXPECT_EQ(ProfileEditViewStrings::FromJson("nonsense")->EditProfileHeaderText, "Edit Profile");
}

// The team row shows the team's own banner in its colours: the placeholder's tint is only for a
// team whose banner is not known.
TEST(ProfileViewTeamRowTest, TheTeamsBannerShowsUntintedAndAnUnknownOneKeepsThePlaceholder) {
    Engine::Player player;
    ProfileViewsAssetModel model;
    auto view = model.CreateProfileView();
    ASSERT_TRUE(view && view->teamIcon);
    // Read before any team is shown, so the test compares with the template's own tint instead of
    // repeating its colour values here.
    const Engine::Color placeholder = view->teamIcon->color();
    ProfileTeamInformationData unknown;
    unknown.IsInTeam = true;
    unknown.TeamName = "Larks";
    view->ShowTeamInformation(unknown);
    EXPECT_EQ(view->teamIcon->color(), placeholder);

    ProfileTeamInformationData known = unknown;
    known.TeamName = "Owls";
    known.TeamIcon = Engine::Sprite::Create(std::make_shared<Engine::Texture2D>(4, 4),
                                            Engine::Rect(0, 0, 4, 4), Engine::Vector2(0.5f, 0.5f));
    // White multiplies a sprite's colours by one, so the banner keeps its own colours. Any other
    // tint would mix into them.
    view->ShowTeamInformation(known);
    EXPECT_EQ(view->teamIcon->sprite(), known.TeamIcon);
    EXPECT_EQ(view->teamIcon->color(), (Engine::Color{1, 1, 1, 1})) << "the banner is drawn tinted";
    // The same view shown for another player's team whose banner is unknown.
    view->ShowTeamInformation(unknown);
    // Showing an unknown team must undo both changes made for the known one. If only the sprite
    // were cleared, the white tint would remain on the placeholder.
    EXPECT_EQ(view->teamIcon->sprite(), nullptr);
    EXPECT_EQ(view->teamIcon->color(), placeholder);
    Engine::Object::Destroy(view->gameObject());
}

TEST(ProfileViewsAssetModelTest, ViewsAreNewEachTimeTheDataAssetsSharedAndTheTwinsGiveTheSame) {
    TestSupport::ResourceRoot root("profile-assets", {"ProfileViews/ProfileStatDatabase.json",
                                                      "ProfileViews/ProfileEditViewStrings.json"});
    Engine::Player player;
    ProfileViewsAssetModel model;
    // Collects the five objects this test creates, two views, an edit view and two avatar widgets,
    // so that they can be destroyed together at the end.
    std::vector<Engine::GameObject*> made;
    auto first = model.CreateProfileView();
    auto second = model.CreateProfileView();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first.get(), second.get());
    AvatarSelectorWidget* widget = model.CreateProfileAvatarSelectorWidget();
    ASSERT_NE(widget, nullptr);
    made = {first->gameObject(), second->gameObject(), widget->gameObject()};
    const auto database = model.GetProfileStatDatabase();
    const auto strings = model.GetProfileEditViewStrings();
    ASSERT_NE(database, nullptr);
    EXPECT_FALSE(database->Get().empty()) << "the shipped database";
    // Compares pointers, not contents: a second request has to give the very same database object.
    EXPECT_EQ(model.GetProfileStatDatabase(), database) << "never copied";

    // Each twin ends at its first step: nothing here waits on a load.
    auto view = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<ProfileEditView>>>();
    auto avatar = std::make_shared<Fibers::EnumeratorResult<AvatarSelectorWidget*>>();
    auto databaseLater =
        std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<const ProfileStatDatabase>>>();
    auto stringsLater =
        std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<const ProfileEditViewStrings>>>();
    // Starts a routine on its own fiber and allows it one step. A routine that yields even once
    // gives false, so the lambda separates work done at once from work spread over frames.
    auto endsAtOnce = [](Fibers::Routine routine) {
        Fibers::Fiber fiber;
        fiber.Start(std::move(routine));
        fiber.Step();
        return fiber.IsTerminated();
    };
    EXPECT_TRUE(endsAtOnce(model.CreateProfileEditViewAsync(view)));
    EXPECT_TRUE(endsAtOnce(model.CreateProfileAvatarSelectorWidgetAsync(avatar)));
    EXPECT_TRUE(endsAtOnce(model.GetProfileStatDatabaseAsync(databaseLater)));
    EXPECT_TRUE(endsAtOnce(model.GetProfileEditViewStringsAsync(stringsLater)));
    ASSERT_NE(view->value, nullptr);
    ASSERT_NE(avatar->value, nullptr);
    made.push_back(view->value->gameObject());
    made.push_back(avatar->value->gameObject());
    EXPECT_NE(avatar->value, widget);
    // The later result is the same object the direct getter gave, so both ways share one cached
    // asset, while the widget checked above differs on each request.
    EXPECT_EQ(databaseLater->value, database);
    EXPECT_EQ(stringsLater->value, strings);
    for (Engine::GameObject* object : made)
        Engine::Object::DestroyImmediate(object);
}

TEST(ProfileViewsAssetModelTest, ATemplateWithoutItsViewRaisesTheLookupsError) {
    Engine::Player player;
    ProfileViewsAssetModel model;
    // Both paths now build bare objects without the expected component, so creating a copy
    // succeeds and the lookup on it is what fails.
    Engine::ObjectTemplates::Register(ProfileViewPath, [](Engine::GameObject&) {});
    Engine::ObjectTemplates::Register(ProfileAvatarSelectorWidgetPath, [](Engine::GameObject&) {});
    const std::size_t before = Engine::Scene::GetRootGameObjects().size();
    EXPECT_THROW(model.CreateProfileView(), System::InvalidOperationException);
    EXPECT_THROW(model.CreateProfileAvatarSelectorWidget(), System::InvalidOperationException);
    // The frame step gives delayed destruction time to finish before the root objects are counted
    // again. Counting straight after the throw could still include copies already marked for
    // destruction.
    player.Step(1.0 / 60);
    EXPECT_EQ(Engine::Scene::GetRootGameObjects().size(), before) << "the copies go with the error";
}

// Each database entry gives one output row, in database order, even when the player has no usable
// value. Wins is listed twice and appears twice, both times with 12, and type 999 still gives a
// row with 0.
TEST(ProfileStatsTest, OutsideStatsConvertWithRangeChecksInDatabaseOrder) {
    auto assets = std::make_shared<StaticAssets>();
    assets->database = std::make_shared<ProfileStatDatabase>(
        std::vector<StatData>{{Client::UserStats::UserStat::Wins, "Wins", {}},
                              {Client::UserStats::UserStat::Losses, "Losses", {}},
                              {Client::UserStats::UserStat::WinStreakTopLength, "Streak", {}},
                              {Client::UserStats::UserStat::EocTotalScore, "Score", {}},
                              {static_cast<Client::UserStats::UserStat>(999), "Unknown", {}},
                              {Client::UserStats::UserStat::Wins, "Wins again", {}}});
    // The keys come from the same map the statistics use, so the test does not depend on how a key
    // is spelled.
    const auto wins = Client::UserStats::UserStatMap::GetKey(Client::UserStats::UserStat::Wins).value();
    const auto losses = Client::UserStats::UserStatMap::GetKey(Client::UserStats::UserStat::Losses).value();
    const auto streak =
        Client::UserStats::UserStatMap::GetKey(Client::UserStats::UserStat::WinStreakTopLength).value();
    const auto score =
        Client::UserStats::UserStatMap::GetKey(Client::UserStats::UserStat::EocTotalScore).value();
    // Values out of range end in two ways. 5,000,000,000 is above the 32-bit maximum of
    // 2,147,483,647 and is held at that maximum, while 1e300 is treated as unreadable and becomes
    // 0, like the text "7".
    auto player = Player("p2", "Other",
                         Stats({{wins, JSON::Value(12)},
                                {losses, JSON::Value("7")}, // text is no number
                                {streak, JSON::Value(1e300)},
                                {score, JSON::Value(5'000'000'000.0)}}));
    ProfileViewStatDataGatherer gatherer(assets);
    const auto list = gatherer.Get(*player);
    ASSERT_EQ(list.size(), 6u);
    const std::vector<std::pair<std::string, std::int32_t>> expected = {
        {"Wins", 12}, {"Losses", 0}, {"Streak", 0}, {"Score", INT32_MAX}, {"Unknown", 0}, {"Wins again", 12}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(list[i].StatName, expected[i].first);
        EXPECT_EQ(list[i].StatValue, expected[i].second) << expected[i].first;
    }
    // The database is replaced after the gatherer was built, so the gatherer has to ask the asset
    // model on each Get and must not keep an earlier copy.
    assets->database = std::make_shared<ProfileStatDatabase>(std::vector<StatData>{});
    EXPECT_TRUE(gatherer.Get(*player).empty());
}

// Install time is the clock minus the age. Twenty days are 1,728,000 seconds and lead from 14
// March back to 22 February 2026; 400 days are 34,560,000 seconds and lead to 7 February 2025.
// Years 1 to 9999 span only about 3.2e11 seconds, so an age of 9.2e18 in either direction must
// stop at the calendar's first or last month.
TEST(ProfileViewDataTest, InstallDateIsNowLessTheInstallAgeClampedToTheCalendarAndMissingIsToday) {
    const auto key =
        Client::UserStats::UserStatMap::GetKey(Client::UserStats::UserStat::InstallDateInSeconds).value();
    struct Case {
        // An empty optional leaves the key out of the table altogether, which tests a different
        // path from a key that holds a value of the wrong type.
        std::optional<JSON::Value> seconds;
        std::string shown;
    };
    // The statistic is the install's age in seconds; the clock says 14 March 2026.
    const std::vector<Case> cases = {
        {JSON::Value(0), "03/2026"},            // installed today
        {JSON::Value(20 * 86'400), "02/2026"},  // twenty days ago
        {JSON::Value(400 * 86'400), "02/2025"}, // over a year ago
        {std::nullopt, "03/2026"},              // missing: the clock's month
        {JSON::Value("soon"), "03/2026"},       // not a number
        {JSON::Value(9.2e18), "01/0001"},       // older than the calendar
        {JSON::Value(-9.2e18), "12/9999"},      // a negative age past its end
    };
    auto assets = std::make_shared<StaticAssets>();
    assets->database = std::make_shared<ProfileStatDatabase>(std::vector<StatData>{});
    // The null argument takes the place of the local profile access that the flow fixture passes.
    // With no local player to match, each gathered profile is expected not to be editable.
    ProfileViewDataGatherer gatherer(std::make_shared<FixedClock>(),
                                     std::make_shared<ProfileViewStatDataGatherer>(assets), nullptr);
    for (const Case& c : cases) {
        JSON::Hashtable stats;
        if (c.seconds) stats.Set(key, *c.seconds);
        const ProfileViewData data = gatherer.Get(*Player("p2", "Other", Stats(std::move(stats))));
        EXPECT_EQ(FormatInstallDate(data.InstallTime), c.shown);
        EXPECT_EQ(data.MainProgress, 42);
        EXPECT_FALSE(data.IsEditable);
    }
    // Text stands where a table is expected, and "userStats" is missing as well. Gathering must
    // fall back to 0 instead of throwing.
    auto broken = Player("p3", "Broken", {{"userProgression", JSON::Value("x")}});
    EXPECT_EQ(gatherer.Get(*broken).MainProgress, 0);
}

// Used both for the screen resolution and for the screenshot comparison, so changing either
// constant also calls for a new reference image.
constexpr int kWidth = 180;
constexpr int kHeight = 390;

class ProfileViewFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The final 0 keeps a video driver that is already set in the environment and chooses the
        // offscreen one only when none is set.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Engine::Screen::SetResolution(kWidth, kHeight);
        RegisterProfileViewTemplates();
        // Three statistics, which is where the widget count of 3 in the flow tests comes from.
        assets->database = ProfileStatDatabase::FromJson(
            R"({"stats":[{"statType":10,"statName":"Levels won"},{"statType":18,"statName":"Longest win streak"},)"
            R"({"statType":252,"statName":"Lives sent to the team"}]})");
        // The id "me" marks the local player. Profiles with this id are treated as the player's
        // own, while "p2" in the other tests is somebody else.
        local->local = std::make_shared<PS::Profile>(Player("me", "Brisa", Stats({})));
    }

    // Each call builds new gatherers but hands out the fixture's shared objects, so whatever a
    // controller does can be seen through assets, local, events, images and team. The values are
    // matched by position, so their order has to follow the Services structure.
    ProfileViewController::Services Services() {
        return {
            nullptr,
            std::make_shared<ProfileViewDataGatherer>(
                std::make_shared<FixedClock>(), std::make_shared<ProfileViewStatDataGatherer>(assets), local),
            local,
            ui.viewPresenter,
            assets,
            images,
            events,
            team,
            nullptr};
    }
    // The fiber goes first and the engine second, so changes made by the routine are processed
    // within the same frame. Only the given fiber is stepped here; routines started through
    // FiberCtrl need ForceUpdate instead.
    void Frames(Fibers::Fiber& fiber, int n) {
        for (int i = 0; i < n; ++i) {
            fiber.Step();
            player.Step(1.0 / 60);
        }
    }
    ProfileView* Shown() { return assets->lastView.get(); }

    // Declared before the composer, so it is built first and destroyed last. The interface objects
    // therefore have a running engine for their whole life.
    Engine::Player player;
    ScreenManagement::ClientUISystemComposer ui{nullptr};
    std::shared_ptr<StaticAssets> assets = std::make_shared<StaticAssets>();
    std::shared_ptr<LocalProfileAccess> local = std::make_shared<LocalProfileAccess>();
    std::shared_ptr<ProfileViewsEvents> events = std::make_shared<ProfileViewsEvents>();
    std::shared_ptr<CountingTeamProvider> team = std::make_shared<CountingTeamProvider>();
    std::shared_ptr<RecordingImagesUpdater> images = std::make_shared<RecordingImagesUpdater>();
};

TEST_F(ProfileViewFlowTest, AnotherPlayersProfileHasNoEditButtonAndLoadsItsTeamAfterShowing) {
    const auto key = Client::UserStats::UserStatMap::GetKey(Client::UserStats::UserStat::Wins).value();
    // The name holds a markup tag and a format placeholder. Both have to appear literally, so the
    // name must not be parsed as rich text or used as a format string.
    auto other = Player("p2", "<b>{0}</b> Rook", Stats({{key, JSON::Value(31)}}));
    auto controller = std::make_shared<ProfileViewController>(Services(), other, nullptr);
    Fibers::Fiber fiber;
    fiber.Start(controller->ShowView());
    // Three frames are enough to show the view but fewer than the eight yields of the team load,
    // so the checks below see the view while its team is still pending.
    Frames(fiber, 3);
    ProfileView* view = Shown();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->editButton->gameObject()->activeSelf());
    EXPECT_EQ(view->playerName->text(), "<b>{0}</b> Rook") << "player text stays text";
    EXPECT_EQ(view->StatWidgetCount(), 3u);
    // The header's picture is the player's avatar, on the view's own image widget.
    ASSERT_EQ(images->shown.size(), 1u);
    EXPECT_EQ(images->shown[0], std::make_pair(std::string("game"), std::string("avatar_3")));
    ASSERT_NE(view->userImageWidget.get(), nullptr);
    EXPECT_EQ(images->widgets[0], view->userImageWidget.get());
    EXPECT_FALSE(view->teamContainer->activeSelf());
    // Brings the total to 15 frames, past the end of the team load.
    Frames(fiber, 12);
    EXPECT_EQ(team->loads, 1);
    EXPECT_TRUE(view->teamContainer->activeSelf());
    EXPECT_EQ(view->teamName->text(), "Otters");
    view->ClosePressed().Raise();
    // Closing is not immediate: the routine needs some frames to notice the press, take the view
    // down and finish.
    Frames(fiber, 4);
    EXPECT_TRUE(fiber.IsTerminated());
    EXPECT_EQ(controller->Outcome(), ProfileViewOutcome::Closed);
    EXPECT_EQ(Shown(), nullptr) << "the closed view is destroyed";
    EXPECT_EQ(local->synchronizations, 0) << "an injected profile is not synchronized";
}

// Covers two separate things: team data handed to the controller replaces the load, and a view
// destroyed from outside ends the routine instead of leaving it waiting for a press that cannot
// come.
TEST_F(ProfileViewFlowTest, PreFetchedTeamShowsAtOnceAndADestroyedViewEndsAsDismiss) {
    auto info = std::make_shared<ProfileTeamInformationData>();
    info->IsInTeam = true;
    info->TeamName = "Larks";
    auto controller =
        std::make_shared<ProfileViewController>(Services(), Player("p2", "Rook", Stats({})), info);
    Fibers::Fiber fiber;
    fiber.Start(controller->ShowView());
    Frames(fiber, 2);
    ProfileView* view = Shown();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->teamName->text(), "Larks");
    // The object is destroyed without the close button, so the outcome must be Dismiss, which
    // callers can tell apart from Closed.
    Engine::Object::Destroy(view->gameObject());
    Frames(fiber, 3);
    EXPECT_TRUE(fiber.IsTerminated());
    EXPECT_EQ(controller->Outcome(), ProfileViewOutcome::Dismiss);
    EXPECT_EQ(team->loads, 0) << "no load when the team was given";
}

TEST_F(ProfileViewFlowTest, TheShowerOpensTheLocalProfileFreshlySynchronizedAndIgnoresNoData) {
    auto factory = std::make_shared<ProfileViewControllersFactory>(Services());
    ProfileViewShower shower(factory, local);
    Fibers::Fiber fiber;
    // With no profile there is nothing to open: the routine ends within one frame and no view is
    // made.
    fiber.Start(shower.ShowProfile(nullptr, nullptr));
    Frames(fiber, 1);
    EXPECT_TRUE(fiber.IsTerminated());
    EXPECT_EQ(Shown(), nullptr);

    // A leaderboard's stale copy of the player's own profile.
    fiber.Start(shower.ShowProfile(Player("me", "Old name", Stats({})), nullptr));
    // These frames also cover the yield inside Synchronize, which has to finish before the view
    // opens.
    Frames(fiber, 4);
    ProfileView* view = Shown();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(local->synchronizations, 1);
    // The profile passed in says "Old name", so seeing "Brisa" shows that its id was matched to
    // the local player and the synchronized profile was shown in its place.
    EXPECT_EQ(view->playerName->text(), "Brisa");
    EXPECT_TRUE(view->editButton->gameObject()->activeSelf());

    // The profile is swapped before the event is raised, because the open view reads the local
    // profile again when the event arrives. No frame runs before the next check, so the refresh
    // must happen within the call.
    local->local = std::make_shared<PS::Profile>(Player("me", "Brisa Vale", Stats({})));
    events->InvokeProfileUpdated();
    EXPECT_EQ(view->playerName->text(), "Brisa Vale") << "an edit refreshes the open view";
    EXPECT_EQ(view->StatWidgetCount(), 3u) << "the statistics are not rebuilt";
    // Goes through the button's own click, so it also covers the wiring from the button to the
    // close signal that other tests raise directly.
    view->closeButton->onClick().Invoke();
    Frames(fiber, 4);
    EXPECT_TRUE(fiber.IsTerminated());
}

TEST_F(ProfileViewFlowTest, ScreenshotOfAnotherPlayersProfile) {
    const auto wins = Client::UserStats::UserStatMap::GetKey(Client::UserStats::UserStat::Wins).value();
    const auto streak =
        Client::UserStats::UserStatMap::GetKey(Client::UserStats::UserStat::WinStreakTopLength).value();
    const auto install =
        Client::UserStats::UserStatMap::GetKey(Client::UserStats::UserStat::InstallDateInSeconds).value();
    auto other = Player(
        "p2", "Rook",
        Stats({{wins, JSON::Value(31)}, {streak, JSON::Value(9)}, {install, JSON::Value(86'400 * 400)}}));
    // The team is given up front, so the picture does not depend on how many frames a load takes.
    auto info = std::make_shared<ProfileTeamInformationData>();
    info->IsInTeam = true;
    info->TeamName = "Loopback Larks";
    auto controller = std::make_shared<ProfileViewController>(Services(), other, info);
    Fibers::Fiber fiber;
    fiber.Start(controller->ShowView());
    Frames(fiber, 4);
    ASSERT_NE(Shown(), nullptr);
    TestSupport::ExpectScreenMatches("social/screenshots", "profile_view_other_player.png", kWidth, kHeight);
    // The view is still open here, so the routine is ended by force, and the frame after it lets
    // the resulting cleanup run before the fixture is torn down.
    fiber.Terminate();
    player.Step(1.0 / 60);
}

TEST_F(ProfileViewFlowTest, AProfileButtonOpensOneOwnProfileAndADestroyedButtonIsUnbound) {
    auto factory = std::make_shared<ProfileViewControllersFactory>(Services());
    // The handler exists before the button is added and must already have a controller for it
    // right after AddComponent, with no frame in between.
    ProfileButtonLifecycleHandler handler(factory, events, local, nullptr,
                                          std::make_shared<ProfileCreator>(local));
    Engine::GameObject* object = Engine::GameObject::Create("ProfileButton");
    auto* button = object->AddComponent<Client::Profiles::ProfileButton>();
    ProfileButtonController* controller = handler.ControllerOf(button);
    ASSERT_NE(controller, nullptr);
    button->Click();
    // Follows the first tap with no frame between them, so the controller must count itself as
    // busy from the click onward and not only once the view is visible.
    button->Click(); // a double tap
    // The button's routine runs on the shared fiber control, not on a fiber of this test, so
    // ForceUpdate takes the place of Frames.
    for (int i = 0; i < 6; ++i) {
        Fibers::FiberCtrl::ForceUpdate();
        player.Step(1.0 / 60);
    }
    EXPECT_TRUE(controller->IsShowing());
    EXPECT_EQ(local->synchronizations, 1) << "one profile view for two taps";
    ProfileView* view = Shown();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->playerName->text(), "Brisa");
    view->ClosePressed().Raise();
    for (int i = 0; i < 6; ++i) {
        Fibers::FiberCtrl::ForceUpdate();
        player.Step(1.0 / 60);
    }
    EXPECT_FALSE(controller->IsShowing());
    Engine::Object::DestroyImmediate(object);
    // The pointer is only a lookup key now. Its object is gone, so it must not be dereferenced.
    EXPECT_EQ(handler.ControllerOf(button), nullptr);
    events->InvokeProfileUpdated(); // reaches no destroyed button
    // Shared fibers could outlive this test, so they are ended before the services they use are
    // destroyed.
    Fibers::FiberCtrl::TerminateAll();
}

TEST(ProfileCreatorTest, APlayerWithoutAProfileGetsTheBackEndsDefaultOrNone) {
    auto access = std::make_shared<LocalProfileAccess>();
    ProfileCreator creator(access);
    auto has = std::make_shared<Fibers::EnumeratorResult<bool>>();
    Fibers::Fiber fiber;
    fiber.Start(creator.TryCreateProfile(has));
    fiber.StepUntilTerminated();
    EXPECT_FALSE(has->value) << "no profile could be ensured";
    access->local = std::make_shared<PS::Profile>(Player("me", "Brisa", Stats({})));
    // The same fiber and result box are used again, so the earlier false must be overwritten for
    // the check below to pass.
    fiber.Start(creator.TryCreateProfile(has));
    fiber.StepUntilTerminated();
    EXPECT_TRUE(has->value);
    EXPECT_TRUE(creator.HasValidAccount());
}

} // namespace ProfileViewsTest

/*
 * Builds the surroundings in which the team screen tests run. MakeTeam and MemberData turn plain
 * seed values into teams, while the in-memory services implement the interfaces the screens take
 * and keep public fields that a test sets before an action and reads after it. ScreensFixture
 * joins these services to the game's own banners, view provider and level selector. A test starts
 * a screen's routine on a fiber, calls Frames, acts on the view that Views remembers, calls Frames
 * again and checks what was recorded. Answers travel back through a shared Box that the routine
 * fills.
 */
#pragma once

// The team screens over the shipped teams bundle with in-memory team services: a player, their
// team, the operations the screens call (each recording what it was asked), and frames.

#include "TeamsAssetsFixture.h"
#include "boot/canvas_view_presentation/ClientUISystemComposer.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/FiberCtrl.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "levels/main_progression/MainLevelsProgression.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "social/team_views/TeamBanners.h"
#include "social/team_views/TeamGameAdapters.h"
#include "social/team_views/TeamLevelSteps.h"
#include "social/team_views/TeamListEntries.h"
#include "social/team_views/TeamScreenViews.h"
#include "social/team_views/TeamsAccess.h"
#include "social/teams/TeamCache.h"
#include "social/teams/TeamDetails.h"
#include "social/teams/TeamEvents.h"
#include "social/teams/TeamRequests.h"
#include "social/teams/operations/TeamActionOperations.h"
#include "tests/support/ScreenshotCompare.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>

namespace TeamScreensFixture {

using namespace TeamsAssetsFixture;
using KorvaneModules::Teams::ITeam;
using KorvaneModules::Teams::ITeamUser;
// The slot through which a routine answers. The caller keeps one pointer and passes another to the
// routine, so the slot outlives whichever side ends first, and the value is meaningful only after
// the routine has written it.
template <class T> using Box = std::shared_ptr<Fibers::EnumeratorResult<T>>;
template <class T> Box<T> MakeBox() {
    return std::make_shared<Fibers::EnumeratorResult<T>>();
}

// Builds a new factory with its own helpers on each call, so no state is carried from one team or
// user to the next.
inline std::shared_ptr<KorvaneModules::Teams::ITeamUserFactory> Users() {
    return std::make_shared<KorvaneModules::Teams::TeamUserFactory>(
        std::make_shared<KorvaneModules::Teams::ProfileProgressProvider>(),
        std::make_shared<KorvaneModules::Teams::HumanNumberConverter>());
}

// The level has no field of its own: it goes into the public data as userProgression.progress.
// MemberData("b", 40, 100, 5) is thus a member shown as "name b" with level 40, score 100 and five
// helps.
inline std::shared_ptr<KorvaneModules::Teams::TeamUserData> MemberData(const std::string& id, int level,
                                                                       int score, int helps = 0) {
    auto data = std::make_shared<KorvaneModules::Teams::TeamUserData>();
    data->Id = id;
    data->Name = "name " + id;
    data->Score = score;
    data->Helps = helps;
    // PublicData is an optional, so it has to be filled before the arrow on the next line may
    // reach into it.
    data->PublicData.emplace();
    data->PublicData->Set("userProgression", KorvaneModules::JSON::Value(KorvaneModules::JSON::Hashtable{
                                                 {"progress", KorvaneModules::JSON::Value(level)}}));
    return data;
}

// Seeds are written with designated initializers, which must follow the declaration order of the
// fields. A field left out keeps its default, such as type "open".
struct TeamSeed {
    std::string id, name, banner = "d", owner, type = "open", description;
    // The member count is stated, not taken from the roster: a seed may say 12 members and list
    // three. The required level is zero-based, so 74 is shown as 75.
    int members = 0, requiredLevel = 0, score = 0, helps = 0;
    std::vector<std::shared_ptr<KorvaneModules::Teams::TeamUserData>> roster;
};

// Goes through TeamFactory rather than a test class of its own, so the screens get teams that
// behave as the factory's teams do.
inline std::shared_ptr<ITeam> MakeTeam(const TeamSeed& seed) {
    auto data = std::make_shared<KorvaneModules::Teams::TeamData>();
    data->Id = seed.id;
    data->Name = seed.name;
    data->Banner = seed.banner;
    data->OwnerId = seed.owner;
    data->Type = seed.type;
    data->Description = seed.description;
    data->MemberCount = seed.members;
    data->RequiredLevel = seed.requiredLevel;
    data->Score = seed.score;
    data->WeeklyHelps = seed.helps;
    // An empty roster leaves Members unset instead of setting an empty list, like an answer that
    // carried no member field.
    if (!seed.roster.empty()) {
        data->Members.emplace();
        for (const auto& member : seed.roster)
            data->Members->push_back(*member);
    }
    return KorvaneModules::Teams::TeamFactory(Users(),
                                              std::make_shared<KorvaneModules::Teams::HumanNumberConverter>())
        .CreateTeam(data);
}

// Membership and ownership are worked out from the current team at each call: a member has a team
// with a non-empty id, an owner has a profile id equal to the team's OwnerId, letter case
// included. Assigning a new team does not raise the signal, so a test that wants listeners to
// follow raises `changed` itself.
class Account final : public KorvaneModules::Teams::ITeamUserAccount {
public:
    std::string profileId = "me";
    // Starts as the null team object and must not be a null pointer, because IsTeamMember and
    // IsTeamOwner dereference it without a check.
    std::shared_ptr<ITeam> team = KorvaneModules::Teams::Team::Null();
    int level = 0;
    Engine::Signal<>& TeamChanged() override { return changed; }
    std::string MyProfileId() const override { return profileId; }
    std::string MyCountry() const override { return "DE"; }
    // Makes a new user at each call from the current id, level and team, so two calls give
    // different objects and a changed level shows up in the next one. The score is 0.
    std::shared_ptr<ITeamUser> MyTeamUser() const override {
        return Users()->CreateTeamUserWithTeam(MemberData(profileId, level, 0), team);
    }
    std::shared_ptr<ITeam> MyTeam() const override { return team; }
    bool IsTeamMember() const override { return !team->Id().empty(); }
    bool IsTeamOwner() const override { return team->OwnerId() == profileId; }
    // Leaves the team as it is, so after an accepted edit the account still holds the old
    // settings.
    void UpdateMyTeamSettingsLocally(const KorvaneModules::Teams::TeamSettings&) override {}
    Engine::Signal<> changed;
};

// The optionals tell a filter that was not set from one set to an empty or false value. Search
// fills this struct by position, so the order of the fields has to match the order there.
struct SearchCall {
    std::optional<std::string> name, country, type;
    std::optional<std::int32_t> level;
    std::optional<bool> full;
    std::string sort;
    bool descending = false;
    std::int32_t max = 0;
};

// Every answer comes one frame after the call; a held call waits until it is let go.
class Operations final : public KorvaneModules::Teams::ITeamEditOperations,
                         public KorvaneModules::Teams::ITeamGetOperations,
                         public KorvaneModules::Teams::ITeamJoinOperations,
                         public KorvaneModules::Teams::ITeamLeaveOperations,
                         public KorvaneModules::Teams::ITeamSearchOperations,
                         public KorvaneModules::Teams::ITeamCreationOperations {
public:
    // Read by Wait on each frame. While it is true a call is already recorded but its box is not
    // yet written; clearing it lets the waiting calls finish on a later frame.
    bool hold = false;
    // The lists record requests before the wait, while the result fields are read after it. A test
    // can therefore still change the answer of a call that is being held.
    std::vector<KorvaneModules::Teams::TeamSettings> edits;
    bool editResult = true;
    std::vector<std::string> removed;
    bool removeResult = true;
    std::vector<std::pair<std::string, std::vector<std::string>>> gets;
    // Given out for whatever id was asked, so a test sets it to match the id it shows. It is null
    // until then, and so is userTeam.
    std::shared_ptr<ITeam> teamToGet;
    std::vector<std::vector<std::string>> userTeamGets;
    std::shared_ptr<ITeam> userTeam;
    std::vector<std::string> joins;
    bool joinResult = true;
    int leaves = 0;
    bool leaveResult = true;
    std::vector<SearchCall> searches;
    // Returned whole by Search: the filters are recorded but do not narrow it.
    std::vector<std::shared_ptr<ITeam>> found;
    std::vector<KorvaneModules::Teams::TeamSettings> creates;

    // The validation argument is ignored, so a refusal comes from editResult alone.
    Fibers::Routine EditTeam(KorvaneModules::Teams::TeamSettings s,
                             std::shared_ptr<KorvaneModules::Teams::IValidation>,
                             KorvaneModules::Teams::Answer<bool> r) override {
        edits.push_back(s);
        co_yield Wait();
        r->value = editResult;
    }
    Fibers::Routine RemoveMemberFromTeam(std::shared_ptr<ITeamUser> m,
                                         KorvaneModules::Teams::Answer<bool> r) override {
        removed.push_back(m->Id());
        co_yield Wait();
        r->value = removeResult;
    }
    Fibers::Routine GetTeam(std::string id, std::vector<std::string> fields,
                            KorvaneModules::Teams::ResultBox<ITeam> r) override {
        gets.emplace_back(id, fields);
        co_yield Wait();
        r->value = teamToGet;
    }
    Fibers::Routine GetUserTeam(std::vector<std::string> fields,
                                KorvaneModules::Teams::ResultBox<ITeam> r) override {
        userTeamGets.push_back(fields);
        co_yield Wait();
        r->value = userTeam;
    }
    // Ends without touching the box. The co_return is what makes the body a coroutine; with an
    // empty body the function would return no Routine. The two join-request calls below work the
    // same way.
    Fibers::Routine
    GetTeamSettings(KorvaneModules::Teams::ResultBox<KorvaneModules::Teams::Hashtable>) override {
        co_return;
    }
    Fibers::Routine JoinTeam(std::shared_ptr<ITeam> team, KorvaneModules::Teams::Answer<bool> r) override {
        joins.push_back(team->Id());
        co_yield Wait();
        r->value = joinResult;
    }
    Fibers::Routine AcceptJoinRequest(std::string, std::string,
                                      KorvaneModules::Teams::Answer<bool>) override {
        co_return;
    }
    Fibers::Routine RejectJoinRequest(std::string, KorvaneModules::Teams::Answer<bool>) override {
        co_return;
    }
    Fibers::Routine LeaveTeam(KorvaneModules::Teams::Answer<bool> r) override {
        ++leaves;
        co_yield Wait();
        r->value = leaveResult;
    }
    // Copies the filter values out at the time of the call, so later changes to the filter object
    // do not alter the record.
    Fibers::Routine Search(std::shared_ptr<KorvaneModules::Teams::ISearchFilters> f, std::string sort,
                           bool descending, std::int32_t max,
                           KorvaneModules::Teams::ResultBox<KorvaneModules::Teams::SearchResult> r) override {
        searches.push_back({f->GetNameFilter(), f->GetCountryFilter(), f->GetTypeFilter(),
                            f->GetRequiredLevelFilter(), f->GetFullTeamsFilter(), sort, descending, max});
        co_yield Wait();
        r->value = std::make_shared<KorvaneModules::Teams::SearchResult>(found, nullptr);
    }
    // Trims spaces at both ends, then asks for at least three bytes and a banner. "  Owl " becomes
    // "Owl" and passes, " Ow " becomes "Ow" and fails.
    bool CanCreateTeam(const KorvaneModules::Teams::TeamSettings& s) override {
        std::string name = s.Name;
        name.erase(0, name.find_first_not_of(' '));
        // For a name made of spaces the line above has already emptied the string. The search then
        // gives npos, npos + 1 wraps to 0, and erasing from 0 in an empty string is allowed.
        name.erase(name.find_last_not_of(' ') + 1);
        return name.size() >= 3 && !s.Banner.empty();
    }
    // Answers true without asking CanCreateTeam, so a caller that skips that check still gets its
    // team and an entry in `creates`.
    Fibers::Routine CreateTeam(KorvaneModules::Teams::TeamSettings s,
                               KorvaneModules::Teams::Answer<bool> r) override {
        creates.push_back(s);
        co_yield Wait();
        r->value = true;
    }

private:
    // Yields once before it looks at `hold`, so even a call that is not held answers a frame late
    // and the screens go through their waiting state.
    Fibers::Routine Wait() {
        co_yield nullptr;
        while (hold)
            co_yield nullptr;
    }
};

// The confirmation routines end at once and leave their boxes as the caller made them. Only the
// wait message is counted, as shown and closed separately, so a test can see that the two balance.
class Dialogs final : public KorvaneModules::Teams::IDialogDisplayer {
public:
    int waitShown = 0, waitClosed = 0;
    Fibers::Routine ShowConfirmationDialog(std::string, std::string,
                                           KorvaneModules::Teams::Answer<bool>) override {
        co_return;
    }
    Fibers::Routine ShowConfirmationDialog(std::string, std::string, std::string, std::string,
                                           KorvaneModules::Teams::Answer<bool>) override {
        co_return;
    }
    Fibers::Routine ShowInfoMessage(std::string, std::string) override { co_return; }
    Fibers::Routine ShowErrorMessage(std::string) override { co_return; }
    Fibers::Routine ShowSwitchTeamDialog(KorvaneModules::Teams::SwitchTeamInfo,
                                         KorvaneModules::Teams::Answer<bool>) override {
        co_return;
    }
    void ShowWaitMessage() override { ++waitShown; }
    void CloseWaitMessage() override { ++waitClosed; }
};

// Answers the picker with a banner after one frame, or with none.
class Picker final : public KorvaneModules::Teams::IBannerSelectionController {
public:
    std::string answer;
    std::vector<std::pair<std::string, std::string>> asked;
    Fibers::Routine
    ShowBannerSelectView(std::string preselected, std::string current,
                         Box<std::shared_ptr<KorvaneModules::Teams::IBanner>> result) override {
        asked.emplace_back(preselected, current);
        co_yield nullptr;
        // Both cases give an object, never a null pointer: no choice is a Nullbanner. The first
        // branch is spelled as a pointer to IBanner because the conditional needs a type to which
        // the other branch can convert.
        result->value = answer.empty() ? std::shared_ptr<KorvaneModules::Teams::IBanner>(
                                             std::make_shared<KorvaneModules::Teams::Nullbanner>())
                                       : std::make_shared<KorvaneModules::Teams::Banner>(answer);
    }
};

// Levels here are zero-based. With a step of 50 and an offset of -1 the steps lie at 49, 99, 149,
// 199 and so on, shown to the player as 50, 100, 150, 200. The minimum of 74 is not itself on that
// grid.
class EditDetails final : public KorvaneModules::Teams::ITeamEditDetails {
public:
    std::int32_t step = 50, minimum = 74, cost = 500;
    std::int32_t MinTeamNameLength() const override { return 3; }
    std::int32_t CostToCreate() const override { return cost; }
    std::int32_t MinRequiredLevel() const override { return minimum; }
    std::int32_t RequiredLevelStepSize() const override { return step; }
    std::int32_t RequiredLevelIncrementsOffset() const override { return -1; }
};

// Holds the one-based level number; the index is one lower, so 230 has the index 229.
class Progression final : public KorvaneModules::MainLevelsProgression::IMainLevelsProgression {
public:
    std::int32_t number = 230;
    std::function<void()>& ProgressionChanged() override { return changed_; }
    std::int32_t CurrentLevelIndex() override { return number - 1; }
    std::int32_t CurrentLevelNumber() override { return number; }
    bool CompletedAllAvailableLevels() override { return false; }
    std::int32_t NumAvailableLevels() override { return 1000; }

private:
    std::function<void()> changed_;
};

class Access final : public KorvaneModules::Teams::ITeamsAccessState {
public:
    bool unlocked = true;
    bool IsAvailable() override { return true; }
    bool IsUnlocked() override { return unlocked; }
    std::int32_t UnlockLevel() override { return 12; }
    std::int32_t LevelThatOpensTeams() override { return 0; }
};

// Counts the call before yielding and reports success a frame later. It does not raise
// TeamSynchronized, so whoever listens to that signal hears nothing from it.
class Synchronizer final : public KorvaneModules::Teams::ITeamSynchronizer {
public:
    int calls = 0;
    Engine::Signal<>& TeamSynchronized() override { return synchronized_; }
    Fibers::Routine Synchronize(
        KorvaneModules::Teams::ResultBox<KorvaneModules::Teams::TeamSynchronizationResult> result) override {
        ++calls;
        co_yield nullptr;
        result->value = std::make_shared<KorvaneModules::Teams::TeamSynchronizationResult>();
        result->value->WasSuccessful = true;
    }

private:
    Engine::Signal<> synchronized_;
};

// A profile stays open for as long as `hold` is true, which is the default; that is how a test can
// press again while the first profile is showing. The one-argument ShowProfile ends at once and
// records nothing.
class Profiles final : public KorvaneModules::Teams::IProfileViewsForTeams {
public:
    std::vector<std::string> shown;
    bool hold = true;
    Fibers::Routine ShowEditView(Box<bool>) override { co_return; }
    Fibers::Routine
    ShowProfile(std::shared_ptr<const KorvaneModules::ProfileSynchronization::ProfileData>) override {
        co_return;
    }
    Fibers::Routine
    ShowProfile(std::shared_ptr<const KorvaneModules::ProfileSynchronization::ProfileData> data,
                std::shared_ptr<ITeamUser>) override {
        shown.push_back(data->Id.value_or(""));
        while (hold)
            co_yield nullptr;
    }
};

// The view provider of the game, remembering the last view of each kind.
class Views final : public KorvaneModules::Teams::IScreenViewProvider {
public:
    // Each call but ShowSearchView is passed on to this provider, and the view it returns goes
    // back to the screen unchanged after being noted here.
    explicit Views(std::shared_ptr<KorvaneModules::Teams::IScreenViewProvider> real)
        : real_(std::move(real)) {}
    // These pointers are not reset when a view closes, so they may be used only while the view
    // lives. To ask whether a view is still there, use the Refs below.
    KorvaneModules::Teams::IAboutOtherTeamView* other = nullptr;
    KorvaneModules::Teams::IAboutMyTeamView* mine = nullptr;
    KorvaneModules::Teams::ILeaveView* leave = nullptr;
    KorvaneModules::Teams::IEditView* edit = nullptr;
    KorvaneModules::Teams::ISearchView* search = nullptr;
    // The views' objects, which read as none once destroyed.
    Engine::Ref<Engine::GameObject> otherRef, mineRef, leaveRef, editRef;
    KorvaneModules::Teams::IAboutOtherTeamView* ShowAboutOtherTeamView() override {
        other = real_->ShowAboutOtherTeamView();
        otherRef = Object(other);
        return other;
    }
    KorvaneModules::Teams::IAboutMyTeamView* ShowAboutMyTeamView() override {
        mine = real_->ShowAboutMyTeamView();
        mineRef = Object(mine);
        return mine;
    }
    KorvaneModules::Teams::ILeaveView* ShowLeaveView() override {
        leave = real_->ShowLeaveView();
        leaveRef = Object(leave);
        return leave;
    }
    KorvaneModules::Teams::IEditView* ShowEditView() override {
        edit = real_->ShowEditView();
        editRef = Object(edit);
        return edit;
    }
    // A view interface need not derive from Component, so the cast goes across to the concrete
    // object's other base. A null view, or one that is no component, gives null.
    template <class T> static Engine::GameObject* Object(T* view) {
        auto* component = dynamic_cast<Engine::Component*>(view);
        return component ? component->gameObject() : nullptr;
    }
    // The stand-alone search has no template: the tests hand one in.
    KorvaneModules::Teams::ISearchView* ShowSearchView() override {
        // Does not go through the wrapped provider, so Show is called here. With no view handed
        // in, both the return value and `search` are null.
        if (searchToShow) searchToShow->Show();
        return search = searchToShow;
    }
    KorvaneModules::Teams::ISearchView* searchToShow = nullptr;

private:
    std::shared_ptr<KorvaneModules::Teams::IScreenViewProvider> real_;
};

inline std::string TextOf(const Engine::Ref<Engine::UI::Text>& label) {
    return label.get() ? label->text() : std::string("<none>");
}

// The resolution set in SetUp and the size passed to the screenshot comparison; the stored
// pictures depend on both numbers.
constexpr int kWidth = 180;
constexpr int kHeight = 390;

// The order of the members matters: they are built from top to bottom and later ones use earlier
// ones, such as the banners the teams' assets and the views the presenter of `ui`. They are
// destroyed in reverse.
class ScreensFixture : public ::testing::Test {
public:
    // The final 0 keeps a video driver that the environment already names.
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Engine::Screen::SetResolution(kWidth, kHeight);
    }
    // Runs before the members are destroyed, so the player and the assets still exist. Objects
    // that a screen has already destroyed are skipped.
    void TearDown() override {
        for (Engine::GameObject* made : madeObjects)
            if (made->IsAlive()) Engine::Object::DestroyImmediate(made);
    }
    // Steps the player by a sixtieth of a second and then the fibers, so a routine sees what the
    // player's step changed in the same frame. The tests count on this order in their numbers of
    // frames.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            player.Step(1.0 / 60);
            Fibers::FiberCtrl::ForceUpdate();
        }
    }
    std::shared_ptr<KorvaneModules::Teams::ListWidgetControllerFactory> Lists() {
        return std::make_shared<KorvaneModules::Teams::ListWidgetControllerFactory>(
            std::make_shared<KorvaneModules::Teams::JoinTeamListEntryProvider>(teams.assets),
            std::make_shared<KorvaneModules::Teams::SearchTeamListEntryProvider>(teams.assets),
            std::make_shared<KorvaneModules::Teams::UserListEntryProvider>(teams.assets), banners, nullptr,
            nullptr, nullptr);
    }
    // Sets the object and its whole subtree. Screenshot tests pass the root's own layer, which
    // brings the children onto it.
    static void SetLayer(Engine::GameObject& object, int layer) {
        object.SetLayer(layer);
        for (int i = 0; i < object.transform()->childCount(); ++i)
            SetLayer(*object.transform()->GetChild(i)->gameObject(), layer);
    }
    template <class T> static Engine::GameObject* ObjectOf(T* view) { return Views::Object(view); }
    // False for a destroyed object, for one without a TeamsGenericView and for a closed view. A
    // Ref that was never set also reads as not open, so check first that the view was shown.
    static bool IsOpen(const Engine::Ref<Engine::GameObject>& view) {
        Engine::GameObject* object = view.get();
        auto* generic = object ? object->GetComponent<KorvaneModules::Teams::TeamsGenericView>() : nullptr;
        return generic && !generic->IsClosed();
    }

    Engine::Player player;
    ScreenManagement::ClientUISystemComposer ui{nullptr};
    ShippedTeams teams;
    std::shared_ptr<KorvaneModules::Teams::TeamBanners> banners =
        std::make_shared<KorvaneModules::Teams::TeamBanners>(teams.assets);
    KorvaneModules::Teams::TeamBannersLifecycleHandler bannerInjection{banners};
    KorvaneModules::Teams::TeamsGenericViewLifecycleHandler openViews{ui.viewPresenter};
    std::shared_ptr<Views> views = std::make_shared<Views>(
        std::make_shared<KorvaneModules::Teams::ScreenViewProvider>(teams.assets, ui.viewPresenter));
    std::shared_ptr<Account> account = std::make_shared<Account>();
    // One object serves all the operation interfaces, so every request ends up in the same place.
    std::shared_ptr<Operations> ops = std::make_shared<Operations>();
    std::shared_ptr<KorvaneModules::Teams::TeamEvents> events =
        std::make_shared<KorvaneModules::Teams::TeamEvents>();
    std::shared_ptr<Dialogs> dialogs = std::make_shared<Dialogs>();
    std::shared_ptr<Picker> picker = std::make_shared<Picker>();
    std::shared_ptr<EditDetails> details = std::make_shared<EditDetails>();
    std::shared_ptr<Progression> progression = std::make_shared<Progression>();
    std::shared_ptr<KorvaneModules::Teams::LevelSelector> levels =
        std::make_shared<KorvaneModules::Teams::LevelSelector>(details, progression);
    // Objects that a test instantiates itself go in here; TearDown destroys those that are left.
    std::vector<Engine::GameObject*> madeObjects;
};

} // namespace TeamScreensFixture

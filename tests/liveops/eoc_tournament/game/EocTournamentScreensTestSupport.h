#pragma once

// Scripted stand-ins for the league's screens: a tournament model, a cloud that answers as told,
// rewards by rank, the shipped templates as the bundle, and a player that steps the fibers.

#include "core/fibers/Fiber.h"
#include "core/fibers/FiberCtrl.h"
#include "economy/rewards/giver/RewardGiver.h"
#include "foundation/runtime_tools/EngineWrappers.h"
#include "levels/main_progression/MainLevelsProgression.h"
#include "liveops/eoc_tournament/EocTournamentPackage.h"
#include "liveops/eoc_tournament/game/EocTournamentActivation.h"
#include "liveops/eoc_tournament/game/EocTournamentScreens.h"
#include "liveops/eoc_tournament/game/EocTournamentTemplates.h"
#include "liveops/level_climb/game/LevelClimbClientContracts.h"
#include "liveops/tournaments/cloud/TournamentRequests.h"
#include "liveops/tournaments/common/TournamentFeatureActivation.h"
#include "liveops/tournaments/common/TournamentLeaderboard.h"
#include "liveops/tournaments/tiered/TieredTournamentLeaderboard.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "tests/support/views/RecordingViewPresenter.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace EocScreensTests {

using namespace Client::EocTournament;

// The path must be registered before this is called, which the League constructor does for the
// league's templates. A failed instantiation comes back as null rather than being dereferenced.
template <class T> T* FromTemplate(const char* path) {
    Engine::GameObject* object = Engine::Object::Instantiate(std::string(path));
    return object != nullptr ? object->GetComponent<T>() : nullptr;
}

// Invokes the button's event directly, with no pointer input or hit test, so it says nothing about
// whether a user could reach the button. The reference is dereferenced unchecked and must be set.
inline void Click(const Engine::Ref<Engine::UI::Button>& button) {
    button->onClick().Invoke();
}
// An unset reference counts as not shown. Only the object's own flag is asked for here, not those
// of its parents. For a Ref to a GameObject this overload wins over the template below, because a
// non-template is preferred when both fit equally.
inline bool Shown(const Engine::Ref<Engine::GameObject>& object) {
    return object && object->activeSelf();
}
template <class T> bool Shown(const Engine::Ref<T>& component) {
    return component && component->gameObject()->activeSelf();
}

// The shipped templates, as the bundle gives them; `available` stands for a downloaded bundle.
struct TemplateAssets final : IEocTournamentAssets {
    // Changes only the answer of AreAssetsAvailable; the Create methods go on making views when it
    // is false.
    bool available = true;
    int entriesMade = 0;
    bool AreAssetsAvailable() override { return available; }
    EocTournamentMainView* CreateMainView() override {
        return FromTemplate<EocTournamentMainView>(MainViewTemplate);
    }
    EocTournamentEndView* CreateEndView() override {
        return FromTemplate<EocTournamentEndView>(EndViewTemplate);
    }
    EocTournamentLeaderboardEntry* CreateEocTournamentLeaderboardEntry() override {
        // Counted before the template is instantiated, so the number is of requests for a row. A
        // test can compare it before and after a refresh to see whether new rows were asked for.
        ++entriesMade;
        return FromTemplate<EocTournamentLeaderboardEntry>(LeaderboardEntryTemplate);
    }
    EocTournamentEntranceView* CreateEntranceView() override {
        return FromTemplate<EocTournamentEntranceView>(EntranceViewTemplate);
    }
    EocTournamentMainViewButtons* CreateMainViewButtons() override {
        return FromTemplate<EocTournamentMainViewButtons>(MainViewButtonsTemplate);
    }
    EocTournamentSideButton* CreateSideButton() override {
        return FromTemplate<EocTournamentSideButton>(SideButtonTemplate);
    }
    EocTournamentInfoView* CreateInfoView() override {
        return FromTemplate<EocTournamentInfoView>(InfoViewTemplate);
    }
    Engine::GameObject* CreateEocTournamentConsequence() override {
        return Engine::Object::Instantiate(std::string(ConsequenceTemplate));
    }
    std::shared_ptr<Engine::Sprite> GetMapEndSprite() override { return nullptr; }
};

// Holds the league's state in plain fields that a test may set directly, skipping the flow that
// would normally lead there. The last score and last rank are fixed at 0 and their setters drop
// the value, and ResetTournament leaves every field as it was.
struct ScriptedModel final : KorvaneModules::EocTournament::IEocTournamentModel {
    bool joined = false, finished = false, finalRankPresented = false;
    std::int32_t rank = 0, score = 0;
    std::optional<std::string> FeatureId() override { return "eoc-1"; }
    bool JoinedTournament() override { return joined; }
    bool TournamentFinished() override { return finished; }
    // Derived from the two flags, so it can't contradict them: joined and not finished is in
    // progress, while joined and finished, or not joined at all, is not.
    bool TournamentInProgress() override { return joined && !finished; }
    std::optional<std::string> TournamentBucketId() override { return "bucket"; }
    std::int64_t JoinTimestamp() override { return 0; }
    std::int32_t Score() override { return score; }
    void SetScore(std::int32_t value) override { score = value; }
    std::int32_t LastScore() override { return 0; }
    void SetLastScore(std::int32_t) override {}
    std::int32_t Rank() override { return rank; }
    void SetRank(std::int32_t value) override { rank = value; }
    std::int32_t LastRank() override { return 0; }
    void SetLastRank(std::int32_t) override {}
    bool FinalRankPresented() override { return finalRankPresented; }
    void SetFinalRankPresented(bool value) override { finalRankPresented = value; }
    // Both ids are ignored: after a join FeatureId still answers "eoc-1" and TournamentBucketId
    // still answers "bucket".
    void SetJoinedTournament(const std::optional<std::string>&, const std::optional<std::string>&) override {
        joined = true;
    }
    void ResetTournament() override {}
};

// Answers as scripted, after `frames` frames; a join or end that succeeds changes the model the
// way the real cloud does.
struct ScriptedCloud final : KorvaneModules::EocTournament::IEocTournamentCloud {
    // May stay null, in which case a successful join or end still answers but changes no state.
    std::shared_ptr<ScriptedModel> model;
    bool fail = false;
    int frames = 0;
    // Handed out as it is by GetLeaderboard. Until a test sets it, a successful request also
    // yields null.
    std::shared_ptr<KorvaneModules::TournamentCommon::ITournamentLeaderboard> board;
    // Raised at the start of each request, before the wait, so they include requests that fail or
    // are still waiting.
    int joins = 0, boards = 0, ends = 0;

    // Reads `fail` when the answer is made, not when the request starts, so a test can flip it
    // while a join or an end is still waiting.
    std::shared_ptr<KorvaneModules::TournamentCloud::ITournamentStateRequest> Answer() const {
        if (fail)
            return std::make_shared<KorvaneModules::TournamentCloud::Requests::TournamentErrorRequest>(
                KorvaneModules::TournamentCloud::Requests::TournamentRequestError::UnknownError);
        return std::make_shared<KorvaneModules::TieredTournament::TieredTournamentOfflineRequest>();
    }
    // Yields once per frame to wait; with `frames` at 0 the loop yields nothing. The field is read
    // again on each pass, so changing it also affects a wait under way, and the cloud must outlive
    // the routine.
    Fibers::Routine Wait() const {
        for (int i = 0; i < frames; ++i)
            co_yield nullptr;
    }
    Fibers::Routine JoinTournament(KorvaneModules::TieredTournament::StateRequestResult result) override {
        ++joins;
        co_yield Wait();
        result->value = Answer();
        // The answer is stored before the model changes, and no yield lies between them, so other
        // fibers see either both or neither. A failed join leaves the model as it was.
        if (!fail && model) model->joined = true;
    }
    // Answers without waiting, whatever `frames` says. The score is ignored: it reaches neither
    // the model nor the board.
    Fibers::Routine SubmitScore(std::int32_t,
                                KorvaneModules::TieredTournament::StateRequestResult result) override {
        result->value = Answer();
        co_return;
    }
    Fibers::Routine GetLeaderboard(KorvaneModules::TieredTournament::LeaderboardResult result) override {
        ++boards;
        co_yield Wait();
        // On failure the result is left untouched instead of being given an error, so the caller
        // sees whatever value it held before.
        if (!fail) result->value = board;
    }
    Fibers::Routine EndTournament(KorvaneModules::TieredTournament::StateRequestResult result) override {
        ++ends;
        co_yield Wait();
        result->value = Answer();
        if (!fail && model) model->finalRankPresented = true;
    }
};

struct ScriptedRewards final : KorvaneModules::EocTournament::IEocTournamentRewardModel {
    // Shared by pointer so that the giver can append to the same list. The entries "claimed" and
    // "give" then show which of the two came first.
    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
    bool claimed = false;
    std::map<std::int32_t, KorvaneModules::GameItems::GameItemsPackage> byRank;
    int lateEntryDecisions = 0;
    bool RankRewardClaimed() override { return claimed; }
    void SetRankRewardClaimed(bool value) override {
        claimed = value;
        // Every call is logged, whatever the value, while setting `claimed` directly leaves no
        // entry. Tests can therefore start from a claimed reward with an empty log.
        log->push_back("claimed");
    }
    bool IsLateEntry() override { return false; }
    KorvaneModules::GameItems::GameItemsPackage GetRankReward(std::int32_t rank) override {
        const auto it = byRank.find(rank);
        // A rank without an entry gets an empty package. Using find keeps the lookup from adding
        // that rank to the map.
        return it == byRank.end() ? KorvaneModules::GameItems::GameItemsPackage{} : it->second;
    }
    void InitializeLateEntry() override { ++lateEntryDecisions; }
};

inline KorvaneModules::GameItems::GameItemsPackage Coins(std::int32_t amount) {
    KorvaneModules::GameItems::GameItemsPackage package;
    package.Items.emplace_back(KorvaneModules::GameItems::GameItemId("Inventory", "Coin"), amount);
    return package;
}

// Records what would be given and changes no balance. `flows` and `contexts` grow together, so the
// same index in both belongs to one call. GiveFloatAway is accepted but leaves no record.
struct RecordingGiver final : KorvaneModules::RewardGiver::IRewardGiver {
    std::shared_ptr<std::vector<std::string>> log;
    std::vector<std::shared_ptr<const KorvaneModules::RewardGiver::RewardFlowData>> flows;
    std::vector<KorvaneModules::Items::ItemContext> contexts;
    Fibers::Routine Give(std::shared_ptr<const KorvaneModules::RewardGiver::RewardFlowData> data,
                         KorvaneModules::Items::ItemContext context) override {
        // The log is null unless someone connects it, as League does, so a giver used alone still
        // works.
        if (log) log->push_back("give");
        flows.push_back(std::move(data));
        contexts.push_back(std::move(context));
        co_return;
    }
    Fibers::Routine GiveFloatAway(std::vector<KorvaneModules::GameItems::GameItemAmount>,
                                  KorvaneModules::Items::ItemContext, Engine::Transform*) override {
        co_return;
    }
};

struct Query final : KorvaneModules::EocTournament::IEocTournamentActiveQuery {
    bool active = true, canActivate = false;
    bool IsActive() override { return active; }
    bool CanActivateFeature() override { return canActivate; }
    bool ShouldDeactivate() override { return false; }
};

struct Progress final : KorvaneModules::EocTournament::IEocTournamentLevelProgress {
    std::int32_t progress = 0;
    Engine::Signal<std::int32_t> progressed;
    Engine::Signal<std::int32_t>& Progressed() override { return progressed; }
    std::int32_t GetCurrentProgress() override { return progress; }
    void IncreaseProgress() override {
        // The total is raised first, so a listener that asks for the current progress sees the new
        // value. The signal carries the step, not the total: going from 4 to 5 raises 1.
        ++progress;
        progressed.Raise(1);
    }
};

struct InfoModel final : KorvaneModules::TournamentCommon::ITournamentInfoViewModel {
    int seen = 0, timesToShow = 1;
    // With `timesToShow` at 1 the view is due while `seen` is 0 and no longer once it has been
    // marked. Setting it to 0 suppresses the view from the start.
    bool ShouldShowInfoView() override { return seen < timesToShow; }
    void MarkInfoViewAsSeen() override { ++seen; }
};

struct Connection final : KorvaneModules::RuntimeTools::IInternetConnectionStatus {
    bool connected = true;
    bool IsConnected() const override { return connected; }
};

struct Profiles final : Client::LevelClimbClient::IProfileCreator {
    bool hasProfile = true;
    int asked = 0;
    Fibers::Routine TryCreateProfile(std::shared_ptr<Fibers::EnumeratorResult<bool>> result) override {
        ++asked;
        // Answers at once without yielding; `asked` counts the attempts, including those that end
        // without a profile.
        result->value = hasProfile;
        co_return;
    }
};

struct Deactivator final : IEocTournamentDeactivator {
    int deactivations = 0;
    void Deactivate() override { ++deactivations; }
};

struct Levels final : KorvaneModules::MainLevelsProgression::IMainLevelsProgression {
    std::int32_t current = 1, available = 100;
    // Nothing here calls it when `current` changes. A test that wants listeners told must call it
    // itself, after checking that it is set, since calling an empty function throws.
    std::function<void()> changed;
    std::function<void()>& ProgressionChanged() override { return changed; }
    // The index counts from 0 and the number from 1, so level number 1 has index 0.
    std::int32_t CurrentLevelIndex() override { return current - 1; }
    std::int32_t CurrentLevelNumber() override { return current; }
    // Being on the last level is not enough: with 100 available, 100 is still unfinished and 101
    // means all are completed.
    bool CompletedAllAvailableLevels() override { return current > available; }
    std::int32_t NumAvailableLevels() override { return available; }
};

// The rows' ranks are the resolver's: the league's own rule gives a row without points rank 0.
inline std::shared_ptr<KorvaneModules::TournamentCommon::ITournamentLeaderboard>
Board(const std::vector<std::tuple<std::string, std::int32_t, std::int32_t, bool>>& rows,
      std::shared_ptr<KorvaneModules::TournamentCommon::IRankResolver> resolver =
          std::make_shared<KorvaneModules::TournamentCommon::DefaultRankResolver>()) {
    // Each tuple is name, rank, score and whether the row is the player's. For example {"You", 18,
    // 24, true} becomes a locally submitted entry with rank 18 and score 24 before the resolver is
    // involved.
    KorvaneModules::TournamentCommon::LeaderboardEntries entries;
    for (const auto& [name, rank, score, player] : rows) {
        auto user = std::make_shared<KorvaneModules::TournamentCommon::LeaderboardUser>(nullptr, name);
        auto entry = std::make_shared<KorvaneModules::TournamentCommon::TournamentLeaderboardEntry>(
            name, score,
            player ? KorvaneModules::TournamentCommon::EntryType::LocalUserSubmitted
                   : KorvaneModules::TournamentCommon::EntryType::OtherUser,
            user);
        // Rank is not among the constructor's arguments, so it is set separately, before the entry
        // is handed to the board.
        entry->Rank = rank;
        entries.push_back(entry);
    }
    return std::make_shared<KorvaneModules::TournamentCommon::TournamentLeaderboard>(entries,
                                                                                     std::move(resolver));
}

// Every collaborator of the flows and screens, wired as the view composer wires them.
struct League {
    // Declared first and so destroyed last, which keeps it alive while everything that runs on its
    // frames is torn down.
    Engine::Player player;
    std::shared_ptr<TestSupport::RecordingViewPresenter> presenter =
        std::make_shared<TestSupport::RecordingViewPresenter>();
    std::shared_ptr<TemplateAssets> assets = std::make_shared<TemplateAssets>();
    std::shared_ptr<ScriptedModel> model = std::make_shared<ScriptedModel>();
    std::shared_ptr<ScriptedCloud> cloud = std::make_shared<ScriptedCloud>();
    std::shared_ptr<ScriptedRewards> rewards = std::make_shared<ScriptedRewards>();
    std::shared_ptr<RecordingGiver> giver = std::make_shared<RecordingGiver>();
    std::shared_ptr<Query> query = std::make_shared<Query>();
    std::shared_ptr<Progress> progress = std::make_shared<Progress>();
    std::shared_ptr<InfoModel> info = std::make_shared<InfoModel>();
    std::shared_ptr<Connection> connection = std::make_shared<Connection>();
    std::shared_ptr<Profiles> profiles = std::make_shared<Profiles>();
    std::shared_ptr<Deactivator> deactivator = std::make_shared<Deactivator>();
    std::shared_ptr<EocTournamentLeaderboardController> leaderboard;
    std::shared_ptr<EocTournamentInfoViewDisplayer> infoDisplayer;
    std::shared_ptr<EocTournamentEndViewControllerFactory> endViews;
    std::shared_ptr<EocTournamentEntranceViewControllerFactory> entrances;
    std::shared_ptr<EocTournamentRewardFlow> rewardFlow;
    std::shared_ptr<EocTournamentEndFlow> endFlow;
    std::shared_ptr<EocTournamentMainFlow> mainFlow;
    std::shared_ptr<EocTournamentJoinFlow> joinFlow;
    // Runs the one routine under test. Being the last member, it is destroyed before the
    // collaborators its routine may use.
    Fibers::Fiber fiber{Fibers::FiberBucket::Update};

    // The order matters: each object is built from pointers created above it, so moving one up
    // would pass a null pointer. For example, the entrances need the join flow, and the main flow
    // needs the end flow and the entrances.
    League() {
        // The attachment is static state that Detach clears without naming a player, so the
        // lifetimes of two Leagues must not overlap.
        Fibers::FiberCtrl::AttachTo(player);
        RegisterEocTournamentTemplates();
        // The cloud gets a copy of the pointer. Tests should change the model's fields, because
        // assigning another model to the League later would leave the cloud updating this one.
        cloud->model = model;
        giver->log = rewards->log;
        leaderboard = std::make_shared<EocTournamentLeaderboardController>(assets, cloud, rewards, nullptr);
        infoDisplayer = std::make_shared<EocTournamentInfoViewDisplayer>(assets, presenter, info);
        joinFlow = std::make_shared<EocTournamentJoinFlow>(
            EocTournamentJoinFlow::Services{connection, profiles, cloud, nullptr, rewards});
        entrances = std::make_shared<EocTournamentEntranceViewControllerFactory>(assets, presenter, joinFlow);
        endViews = std::make_shared<EocTournamentEndViewControllerFactory>(
            EocTournamentEndViewServices{assets, rewards, leaderboard, model, cloud, presenter, connection});
        rewardFlow = std::make_shared<EocTournamentRewardFlow>(rewards, model, giver);
        endFlow = std::make_shared<EocTournamentEndFlow>(model, rewards, endViews, rewardFlow, deactivator);
        mainFlow =
            std::make_shared<EocTournamentMainFlow>(model, endFlow, info, infoDisplayer,
                                                    std::make_shared<EocTournamentMainViewControllerFactory>(
                                                        assets, presenter, leaderboard, infoDisplayer),
                                                    entrances);
    }
    ~League() {
        // The routine is ended while the fiber controller is still attached and all members are
        // alive; only then is the controller detached from the player.
        fiber.Terminate();
        Fibers::FiberCtrl::Detach();
    }
    void Frames(int count) {
        // Each step is a sixtieth of a second, so 60 frames make one second of engine time.
        for (int i = 0; i < count; ++i)
            player.Step(1.0 / 60);
    }
    void Start(Fibers::Routine routine) {
        fiber.Start(std::move(routine));
        // Two frames are stepped right away, so the routine has had a chance to run before the
        // test looks at the result. Longer waits, such as a cloud with more `frames`, need further
        // calls to Frames.
        Frames(2);
    }
    bool Running() const { return !fiber.IsTerminated(); }
    // Searches from the latest view back to the oldest and returns the first of type T, skipping
    // other types above it. The result is therefore not necessarily the topmost view, and is null
    // if none matches. Only the recording presenter is searched, so views shown through another
    // presenter are not found.
    template <class T> T* Top() const {
        for (auto it = presenter->showing.rbegin(); it != presenter->showing.rend(); ++it)
            if (auto* view = dynamic_cast<T*>(it->get())) return view;
        return nullptr;
    }
};

} // namespace EocScreensTests

/*
 * Wires the event's client services to hand-driven doubles so that a test can play the event frame
 * by frame. StartEvent publishes an instance, has Build construct the object graph once, activates
 * the handler in the manager and raises the activation signal by hand; Frames then steps the
 * coroutines. The fixture and the services hold the same doubles through shared pointers, so a
 * test steers a run by changing a public field (a team, a queued answer, a click) and reads the
 * outcome from counters and logs. The built services are null until Build has run. Joiner writes
 * its result into the same tournament persistence that the leave handler, team checker, score
 * storage and requirements are given.
 */
#pragma once

// The team-collection event over the real feature manager (with in-memory doubles) and a scripted
// tournament: one tier of three milestones (100, 300, 600), a leaderboard of four members, a team
// whose size the test sets, and recorders for grants, presentations, saves and tier writes.

#include "core/json/JsonSerializer.h"
#include "economy/rewards/giver/RewardGiver.h"
#include "foundation/shared_view_controllers/SharedViewControllers.h"
#include "liveops/feature_side_buttons/FeatureSideButtons.h"
#include "liveops/tournaments/common/TournamentLeaderboard.h"
#include "social/team_collection/TeamCollectionFlows.h"
#include "social/team_collection/TeamCollectionMilestones.h"
#include "social/team_collection/TeamCollectionState.h"
#include "social/team_views/SecondaryTeamViews.h"
#include "social/teams/TeamEvents.h"
#include "tests/liveops/feature_manager/FeatureManagerFixture.h"
#include "tests/services/cloud/CloudTestSupport.h"
#include "tests/support/UserSettingsStub.h"

#include <deque>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace TeamCollectionTesting {

using namespace Client::TeamCollectionClient;
namespace KTC = KorvaneModules::TeamCollection;
namespace TC = KorvaneModules::TournamentCommon;
namespace Teams = KorvaneModules::Teams;
namespace GI = KorvaneModules::GameItems;
using GI::GameItemAmount;
using GI::GameItemId;

inline GameItemAmount Coin(std::int32_t n) {
    return {GameItemId("Inventory", "Coin"), n};
}
inline GameItemAmount Booster(std::int32_t n) {
    return {GameItemId("Boosters", "Rocket"), n};
}

// Each call allocates a new package with its own item list, so changing one milestone's rewards
// leaves the others alone.
inline std::shared_ptr<Client::Rewards::PresentsRewardPackage> Package(std::vector<GameItemAmount> items) {
    auto package = std::make_shared<Client::Rewards::PresentsRewardPackage>();
    package->GameItemsPackage = std::make_shared<GI::GameItemsPackage>();
    package->GameItemsPackage->Items = std::move(items);
    return package;
}

inline TeamCollectionMilestone Milestone(std::int32_t points, std::vector<GameItemAmount> items) {
    return {points, Package(std::move(items))};
}

class Settings final : public TestSupport::UserSettingsStub {
public:
    // Answers null for every type asked for; only the number of saves is tracked here.
    std::shared_ptr<void> GetSettingsOfType(std::type_index) override { return nullptr; }
    void SaveLocalSettings() override { ++saves; }
    int saves = 0;
};

// A team whose id and member count come from the test, with fixed answers for the rest. The count
// is a bare number: a team made with 5 members reports MemberCount() 5 while GetMembers() stays
// empty, so code under test that walks the member list finds nobody.
class FakeTeam final : public Teams::ITeam {
public:
    FakeTeam(std::string id, std::int32_t members) : id_(std::move(id)), members_(members) {}
    std::string Id() const override { return id_; }
    std::string Name() const override { return "Otters"; }
    std::string Description() const override { return ""; }
    std::string Type() const override { return "open"; }
    std::string Banner() const override { return "banner_3"; }
    std::int32_t RequiredLevel() const override { return 0; }
    std::int32_t RequiredLevelHumanNumber() const override { return 1; }
    std::string OwnerId() const override { return "me"; }
    std::int32_t MemberCount() const override { return members_; }
    std::string Country() const override { return "DE"; }
    std::int32_t Score() const override { return 0; }
    std::int32_t WeeklyHelps() const override { return 0; }
    bool IsClosed() const override { return false; }
    std::vector<std::shared_ptr<Teams::ITeamUser>> GetMembers() const override { return {}; }
    const std::optional<KorvaneModules::JSON::Hashtable>& Settings() const override { return settings_; }
    void ApplyTeamSettings(const Teams::TeamSettings*) override {}
    std::shared_ptr<Teams::TeamData> GetData() const override { return nullptr; }
    // Identity is the id alone: two teams named team-1 with 2 and 5 members are equal, and a null
    // team equals none.
    bool Equals(const Teams::ITeam* other) const override { return other && other->Id() == id_; }

private:
    std::string id_;
    std::int32_t members_;
    // Stays empty, but has to be a member because Settings() returns a reference to it.
    std::optional<KorvaneModules::JSON::Hashtable> settings_;
};

// The local player's account. A null team means the player is in no team. Assigning the team
// raises nothing, so a test that wants listeners to hear of the change raises the changed signal
// itself.
class Account final : public Teams::ITeamUserAccount {
public:
    Engine::Signal<>& TeamChanged() override { return changed; }
    // The same id that Board looks for when it marks the player's own row.
    std::string MyProfileId() const override { return "me"; }
    std::string MyCountry() const override { return "DE"; }
    std::shared_ptr<Teams::ITeamUser> MyTeamUser() const override { return nullptr; }
    std::shared_ptr<Teams::ITeam> MyTeam() const override { return team; }
    // A team with an empty id counts as no membership, just like a null team.
    bool IsTeamMember() const override { return team && !team->Id().empty(); }
    bool IsTeamOwner() const override { return false; }
    void UpdateMyTeamSettingsLocally(const Teams::TeamSettings&) override {}
    Engine::Signal<> changed;
    std::shared_ptr<Teams::ITeam> team;
};

// Ranks by position and ignores scores: three entries get 1, 2 and 3 even when their scores tie or
// run backwards, so the order of the rows decides the ranks.
class InOrder final : public TC::IRankResolver {
public:
    void CalculateRanks(TC::LeaderboardEntries& entries) override {
        for (std::size_t i = 0; i < entries.size(); ++i)
            entries[i]->Rank = static_cast<std::int32_t>(i) + 1;
    }
};

// Members in rank order; the player's own entry is the one named "me".
inline std::shared_ptr<TC::ITournamentLeaderboard>
Board(std::vector<std::pair<std::string, std::int32_t>> rows) {
    TC::LeaderboardEntries entries;
    for (auto& [id, score] : rows)
        entries.push_back(std::make_shared<TC::TournamentLeaderboardEntry>(
            id, score, id == "me" ? TC::EntryType::LocalUserSubmitted : TC::EntryType::OtherUser, nullptr));
    auto board = std::make_shared<TC::TournamentLeaderboard>(std::move(entries), std::make_shared<InOrder>());
    // The entries are created without a rank, so the board has to be ranked before it is handed
    // out; the scripted refresh passes it on unchanged.
    board->CalculateRanks();
    return board;
}

// Each refresh takes one frame and then holds the next scripted answer (null: the refresh failed,
// as a malformed answer does).
class ScriptedLeaderboard final : public KTC::ITeamCollectionLocalLeaderboard {
public:
    // Plays the queued answers one per refresh. With answers {A, null} and keep left true, the
    // first refresh leaves A, the second leaves null, and a third finds the queue empty and keeps
    // that null. With keep false, a refresh on an empty queue clears the board.
    Fibers::Routine UpdateLocalLeaderboard() override {
        // Counted before the yield, so a refresh still in flight already shows in the count while
        // GetLeaderboard() returns the previous board.
        ++refreshes;
        co_yield nullptr;
        if (!answers.empty()) {
            current = answers.front();
            answers.pop_front();
        } else if (!keep) {
            current = nullptr;
        }
    }
    std::shared_ptr<TC::ITournamentLeaderboard> GetLeaderboard() override { return current; }
    const KTC::TeamCollectionLeaderboardError& LeaderboardError() const override { return error; }
    // A queued null is an answer in its own right and is not the same as an empty queue, where
    // keep decides.
    std::deque<std::shared_ptr<TC::ITournamentLeaderboard>> answers;
    std::shared_ptr<TC::ITournamentLeaderboard> current;
    // Without answers left, a refresh keeps what it holds.
    bool keep = true;
    int refreshes = 0;
    // Refreshes do not touch this, not even one that answers null; a test that needs a particular
    // error sets it here.
    KTC::TeamCollectionLeaderboardError error;
};

// Joins after one frame and records the current team in the tournament persistence. It holds the
// concrete Account so that it can read the team field directly.
class Joiner final : public KTC::ITeamCollectionTournamentJoiner {
public:
    Joiner(std::shared_ptr<Account> account,
           std::shared_ptr<KTC::ITeamCollectionTournamentPersistence> persistence)
        : account_(std::move(account)), persistence_(std::move(persistence)) {}
    Engine::Signal<>& TournamentJoined() override { return joined; }
    Fibers::Routine JoinTournament(Box<bool> hasError) override {
        // Counts attempts, including those that go on to fail.
        ++joins;
        co_yield nullptr;
        // Checked after the yield, so what matters is the team held when the coroutine resumes,
        // not when the join began. A failed join sets the error flag and leaves both the
        // persistence and the signal untouched.
        if (fail || !account_->team) {
            hasError->value = true;
            co_return;
        }
        // Stored before the signal is raised, so that a listener reading the persistence already
        // finds the joined team. The check above guarantees that the team is not null here.
        persistence_->SetJoinedTournamentDetails(account_->team->Id(), account_->team->Name(), "tour-1");
        joined.Raise();
    }
    Engine::Signal<> joined;
    bool fail = false;
    int joins = 0;

private:
    std::shared_ptr<Account> account_;
    std::shared_ptr<KTC::ITeamCollectionTournamentPersistence> persistence_;
};

// Keeps the tier in memory and answers without yielding. After UpdateTeamTier(2), GetTeamTier
// gives 2 and updates holds {2}; assigning tier directly sets the starting value without adding a
// write to the log.
class Tier final : public KTC::ITeamCollectionTier {
public:
    Fibers::Routine GetTeamTier(Box<std::int32_t> result) override {
        result->value = tier;
        co_return;
    }
    Fibers::Routine UpdateTeamTier(std::int32_t newTier) override {
        updates.push_back(newTier);
        tier = newTier;
        co_return;
    }
    std::int32_t tier = 0;
    std::vector<std::int32_t> updates;
};

class Items final : public KorvaneModules::Items::IItems {
public:
    void Give(const std::vector<GameItemAmount>& items,
              const KorvaneModules::Items::ItemContext& context) override {
        // The items are copied into the record together with the source category, so the entry
        // stays valid after the caller's list is gone. No balance is kept: GetAmount still answers
        // 0 after a grant.
        given.push_back({items, context.SourceCategory});
    }
    void Spend(const GameItemAmount&, const KorvaneModules::Items::ItemContext&) override {}
    std::int32_t GetAmount(const GameItemId&) override { return 0; }
    // Completes at once and leaves the result box as the caller set it.
    Fibers::Routine Purchase(std::shared_ptr<const KorvaneModules::Items::ItemPurchase>, Box<bool>) override {
        co_return;
    }
    struct Grant {
        std::vector<GameItemAmount> items;
        std::string source;
    };
    std::vector<Grant> given;
};

// A presentation waits for the test's click.
class Presentations final : public KorvaneModules::RewardGiver::IRewardFlowFactory {
public:
    // Refers back to its factory for the click flags, so the Presentations object must outlive
    // every flow it creates.
    class Flow final : public KorvaneModules::RewardGiver::IRewardFlow {
    public:
        explicit Flow(Presentations& owner) : owner_(owner) {}
        Fibers::Routine Run() override {
            // Both flags are read again on each frame. Without holdUntilClicked the loop is not
            // entered and the flow ends without yielding; a click set before the flow runs lets it
            // through at once.
            while (owner_.holdUntilClicked && !owner_.clicked)
                co_yield nullptr;
            // Uses up the click, so that a second held presentation waits for a click of its own.
            owner_.clicked = false;
        }

    private:
        Presentations& owner_;
    };
    std::shared_ptr<KorvaneModules::RewardGiver::IRewardFlow>
    CreateFlow(std::shared_ptr<const KorvaneModules::RewardGiver::RewardFlowData> data) override {
        // Recorded on creation, so an entry here shows that a presentation was requested, not that
        // it has run or finished.
        shown.push_back(data);
        return std::make_shared<Flow>(*this);
    }
    std::shared_ptr<KorvaneModules::RewardGiver::IFloatAwayRewardFlow>
    CreateFloatAwayFlow(std::vector<GameItemAmount>, Engine::Transform*, float, std::optional<float>,
                        std::optional<float>) override {
        // Float-away rewards get no flow and leave no entry in shown.
        return nullptr;
    }
    std::vector<std::shared_ptr<const KorvaneModules::RewardGiver::RewardFlowData>> shown;
    bool holdUntilClicked = false;
    bool clicked = false;
};

// Stands for the framework's activator over the real manager.
class Activator final : public PF::IProgressionFeatureActivator {
public:
    // The manager is held by reference and must outlive this object.
    Activator(FM::IFeatureManager& manager, FM::FeatureHandler handler)
        : manager_(manager), handler_(std::move(handler)) {}
    std::string Name() const override { return "Activator"; }
    void Run() override {}
    Engine::Signal<>& FeatureWillActivate() override { return willActivate; }
    PF::InstanceEvent& FeatureActivated() override { return activated; }
    PF::InstanceEvent& FeatureDeactivated() override { return deactivatedEvent; }
    std::string FeatureInstanceId() override { return ""; }
    bool IsActiveAndValid() override { return IsActive(); }
    // Asks the manager every time instead of keeping a flag, so the answer follows activations
    // made directly on the manager, as StartEvent does.
    bool IsActive() override { return manager_.HasActiveFeature(handler_); }
    // Stays false whatever end time the instance has; a test ends the event through Deactivate or
    // by raising the events itself.
    bool HasExpired() override { return false; }
    std::int32_t UnlockLevel() override { return 0; }
    std::int32_t PreviewLevel() override { return 0; }
    bool IsUnlocked() override { return true; }
    bool ShouldPreview() override { return false; }
    void Deactivate() override {
        // The counter tells a deactivation requested through this object from one made directly on
        // the manager. The deactivated event is not raised here, so its listeners need the test to
        // raise it.
        ++deactivations;
        manager_.DeactivateFeature(handler_);
    }
    bool ShouldDeactivate() override { return false; }
    Engine::Signal<> willActivate;
    PF::InstanceEvent activated, deactivatedEvent;
    int deactivations = 0;

private:
    FM::IFeatureManager& manager_;
    FM::FeatureHandler handler_;
};

class Refresher final : public KorvaneModules::FeatureSideButtons::IFeatureSideButtonsRefresher {
public:
    void RefreshActiveContainers() override { ++refreshes; }
    int refreshes = 0;
};

class ViewsHelper final : public Teams::ITeamsViewsHelper {
public:
    Fibers::Routine ShowNotInTeamView() override {
        ++shown;
        co_return;
    }
    int shown = 0;
};

class Connection final : public KorvaneModules::RuntimeTools::IInternetConnectionStatus {
public:
    bool IsConnected() const override { return connected; }
    bool connected = true;
};

// All spinners report to this one object, so a test can check the balance without holding a
// spinner.
class Spinners final : public KorvaneModules::SharedViewControllers::ISharedViewControllersFactory {
public:
    class Spinner final : public KorvaneModules::SharedViewControllers::ISpinnerViewController {
    public:
        explicit Spinner(Spinners& owner) : owner_(owner) {}
        void ShowView(const std::string& message) override {
            // Each show adds one and each close takes one away: 0 after a flow means as many
            // closes as shows, 1 means one spinner is still up. The messages stay in the list
            // after closing.
            owner_.open++;
            owner_.messages.push_back(message);
        }
        void UpdateMessage(const std::string&) override {}
        void CloseView() override { owner_.open--; }

    private:
        Spinners& owner_;
    };
    std::shared_ptr<KorvaneModules::SharedViewControllers::IBasicDialogViewController>
    CreateBasicDialogViewController() override {
        return nullptr;
    }
    std::shared_ptr<KorvaneModules::SharedViewControllers::ISpinnerViewController>
    CreateSpinnerViewController() override {
        return std::make_shared<Spinner>(*this);
    }
    int open = 0;
    std::vector<std::string> messages;
};

class ConfigGetter final : public KorvaneModules::Configuration::IConfigGetter<TeamCollectionClientConfig> {
public:
    // Returns the shared object itself, so a field changed in place is seen even by code that kept
    // an earlier pointer, while replacing config reaches only later calls.
    std::shared_ptr<TeamCollectionClientConfig> Get() override { return config; }
    std::shared_ptr<TeamCollectionClientConfig> config = std::make_shared<TeamCollectionClientConfig>();
};

// Score submissions of the scripted tournament: each takes `frames` frames and succeeds unless
// the next entry of `fail` says otherwise; the points it carried are recorded.
class ScriptedCloud final : public KTC::ITeamCollectionCloud {
public:
    // A finished request whose outcome is fixed when it is made. Its Run does nothing, because the
    // waiting has already happened in SubmitScore.
    class Submitted final : public KorvaneModules::TournamentCloud::ITournamentRequest {
    public:
        explicit Submitted(bool failed) : failed_(failed) {}
        std::string AnalyticsId() const override { return "submit"; }
        bool HasError() const override { return failed_; }
        KorvaneModules::TournamentCloud::TournamentRequestError Error() const override {
            return failed_ ? KorvaneModules::TournamentCloud::TournamentRequestError::UnknownError
                           : KorvaneModules::TournamentCloud::TournamentRequestError::NoError;
        }
        std::shared_ptr<KorvaneModules::TournamentCloud::ITournamentResponse>
        GetRawResponse() const override {
            return nullptr;
        }
        Fibers::Routine Run() override { co_return; }
        void OnExit() override {}

    private:
        bool failed_;
    };
    // Like GetStatus and Present below, ends at once without filling the result box; only score
    // submission is scripted.
    Fibers::Routine
    JoinTournament(Box<std::shared_ptr<KorvaneModules::TournamentCloud::ITournamentStateRequest>>) override {
        co_return;
    }
    Fibers::Routine
    GetStatus(Box<std::shared_ptr<KorvaneModules::TournamentCloud::ITournamentStateRequest>>) override {
        co_return;
    }
    Fibers::Routine
    SubmitScore(KTC::TeamCollectionScore score,
                Box<std::shared_ptr<KorvaneModules::TournamentCloud::ITournamentRequest>> result) override {
        // With the default of 2 the coroutine yields twice before it answers; with 0 it answers
        // without yielding.
        for (int i = 0; i < frames; ++i)
            co_yield nullptr;
        bool failed = false;
        // The outcome is taken after the wait, so a test can still queue a failure while a
        // submission is in flight. An empty queue means success.
        if (!fail.empty()) {
            failed = fail.front();
            fail.pop_front();
        }
        // Only successful submissions are logged. With fail holding {true}, submitting 10 and then
        // 25 leaves {25}.
        if (!failed) submitted.push_back(score.Points);
        // A failed submission still delivers a request object; the failure shows in its HasError,
        // not as a null result.
        result->value = std::make_shared<Submitted>(failed);
    }
    Fibers::Routine
    Present(Box<std::shared_ptr<KorvaneModules::TournamentCloud::ITournamentPresentRequest>>) override {
        co_return;
    }
    // One entry per submission, oldest first; true makes that submission fail.
    std::deque<bool> fail;
    std::vector<std::int32_t> submitted;
    int frames = 2;
};

// The event's services wired as the client composition wires them, over the doubles above.
class TeamCollectionFixture : public FeatureManagerTesting::FeatureManagerFixture {
protected:
    // Fills the config and the metadata only. StartEvent serializes the metadata, so a test that
    // wants other milestones or rewards changes meta before calling it.
    TeamCollectionFixture() {
        // JoinTeam(2) therefore makes a team below the minimum, and JoinTeam(3) one exactly at it.
        config->config->MinTeamSize = 3;
        config->config->LevelDifficultyPoints =
            std::vector<TeamCollectionLevelDifficultyPoints>{{"Normal", 10}, {"Hard", 25}, {"SuperHard", 60}};
        // The outer list holds the tiers and the inner one the milestones of a tier. The second
        // milestone carries two different items, which makes it the case for a claim with more
        // than one grant item.
        meta.TieredMilestoneRewards =
            std::vector<TeamCollectionTieredMilestone>{{std::vector<TeamCollectionMilestone>{
                Milestone(100, {Coin(100)}), Milestone(300, {Booster(1), Coin(50)}),
                Milestone(600, {Coin(300)})}}};
        // These packages are stored by value, hence the dereference. There are three of them, so a
        // board of four rows has one row more than there are rewards.
        meta.LeaderboardRewards = std::vector<Client::Rewards::PresentsRewardPackage>{
            *Package({Coin(200)}), *Package({Coin(120)}), *Package({Coin(80)})};
    }
    ~TeamCollectionFixture() override {
        // Releases the fixture's references while all other members still exist. Left to member
        // destruction, claimLog and endLog would go first, since they are declared last, although
        // callbacks held by the services write to them.
        autoJoin.reset();
        client.reset();
    }

    // Lists, registers and activates the event's instance, ending at `end` (server seconds).
    void StartEvent(std::int64_t end = 1'900'000'000) {
        auto feature = std::make_shared<FM::FeatureData>();
        feature->Id = "tc-1";
        feature->Type = "team-collection";
        // Ten seconds before the fixture clock, so the instance has already started when it is
        // activated.
        feature->StartUnixTime = clock->now - 10;
        feature->EndUnixTime = end;
        // The metadata travels as a JSON table, the form the feature data holds. It is a snapshot:
        // changing meta after this point does not alter the instance.
        feature->MetaData =
            std::make_shared<KorvaneModules::JSON::Hashtable>(*JsonSerializer::ObjectToHashtable(meta));
        feature->MetaVersion = 1;
        // The instance goes into both the provider's list and the cache before the handler is
        // registered and activated below.
        provider->available.push_back(feature);
        cache->Set(*feature);
        // Has to come before activation, because it registers the handler and creates the
        // activator used two lines on. It does nothing if the test has already called it.
        Build();
        Manager().ActivateFeature(handler_);
        // The activation above went straight to the manager, which does not know this double, so
        // the event is raised by hand for the services initialized with the activator. Raising it
        // second means that listeners find the feature already active.
        activator->activated.Raise(nullptr);
    }

    // Creates the services in dependency order. Each constructor receives the pointers as they are
    // at that moment, so moving a line above something it uses, such as joiner above tournament,
    // would pass a null pointer without any compile error.
    void Build() {
        // Makes a repeated call harmless: a test may build early to reach the services before
        // activation, and StartEvent then keeps those same objects.
        if (built) return;
        built = true;
        Manager().RegisterFeatureHandler(handler_);
        // Shares the manager without owning it: the pointer is built on an empty owner, so
        // releasing the last copy deletes nothing. The fixture's manager must therefore outlive
        // all services that hold this pointer.
        managerPtr = std::shared_ptr<FM::IFeatureManager>(std::shared_ptr<void>(), &Manager());
        querier = std::make_shared<TeamCollectionFeatureQuerier>(managerPtr, handler_);
        retriever = std::make_shared<TeamCollectionActiveFeatureRetriever>(managerPtr, handler_);
        tournament = std::make_shared<TeamCollectionTournamentPersistence>(settings, retriever);
        persistence = std::make_shared<TeamCollectionPersistenceClient>(settings, retriever);
        milestones = std::make_shared<TeamCollectionMilestoneRewardsRetriever>(persistence, retriever);
        points = std::make_shared<TeamCollectionTotalPointsRetriever>(leaderboard, milestones);
        overviewData = std::make_shared<TeamCollectionOverviewDataRetriever>(account, points);
        milestoneData = std::make_shared<TeamCollectionMilestoneDataRetriever>(retriever, points, leaderboard,
                                                                               milestones);
        leaderboardData = std::make_shared<TeamCollectionLeaderboardDataRetriever>(leaderboard, retriever);
        mainViewData = std::make_shared<TeamCollectionMainViewDataRetriever>(leaderboardData, overviewData,
                                                                             milestoneData);
        // The callback appends one row per call to claimLog, in the order total, index, required
        // points, tier.
        claimer = std::make_shared<TeamCollectionMilestoneClaimer>(
            settings, items, leaderboard, retriever, milestones,
            [this](std::int32_t total, std::int32_t index, std::int32_t required, std::int32_t atTier) {
                claimLog.push_back({total, index, required, atTier});
            },
            persistence);
        joiner = std::make_shared<Joiner>(account, tournament);
        initializer = std::make_shared<TeamCollectionInitializer>(nullptr, joiner, persistence, tier);
        leave = std::make_shared<TeamCollectionLeaveTeamHandler>(teamEvents, account, refresher, tournament,
                                                                 viewsHelper, persistence);
        unclaimed = std::make_shared<TeamCollectionUnclaimedRewards>(milestones, retriever, leaderboard,
                                                                     querier, settings);
        pending = std::make_shared<TeamCollectionPendingRewardClaimer>(unclaimed, persistence, claimer, items,
                                                                       presentations, settings);
        // The last collaborator is the device clock. It reads deviceNow on every call, so a test
        // moves time by assigning that field, even after Build.
        requirements = std::make_shared<TeamCollectionRequirements>(TeamCollectionRequirements::Collaborators{
            account, querier, persistence, connection, nullptr,
            std::make_shared<TeamCollectionTeamsAvailability>(), leaderboard, leave, initializer, tournament,
            spinners, pending, [this] { return deviceNow; }});
        progressSetter = std::make_shared<TeamCollectionProgressSetter>(persistence, querier);
        mainView = std::make_shared<TeamCollectionMainViewController>(nullptr, nullptr, mainViewData,
                                                                      progressSetter, claimer);
        checker = std::make_shared<KTC::TeamCollectionTournamentTeamChecker>(account, tournament);
        scoreStorage = std::make_shared<KTC::TeamCollectionScoreStorage>(cloud, account, querier, tournament);
        // The callback stores its two numbers in endLog in the order received. Built after
        // requirements, pending and mainView, all of which it is given.
        endFlow = std::make_shared<TeamCollectionEndFlow>(
            TeamCollectionEndFlow::Collaborators{checker, pending, mainView, persistence, requirements,
                                                 [this](std::int32_t p, std::int32_t r) {
                                                     endLog.push_back({p, r});
                                                 },
                                                 leaderboardData, milestoneData, tier, refresher});
        // Created before the three Initialize calls that take it, and those come before StartEvent
        // raises the activation event.
        activator = std::make_shared<Activator>(Manager(), handler_);
        leave->Initialize(activator);
        endFlow->Initialize(activator);
        autoJoin = std::make_shared<TeamCollectionAutoJoinHandler>(teamEvents, account, config, requirements,
                                                                   nullptr);
        autoJoin->Initialize(activator);
        resolver = std::make_shared<TeamCollectionPointsResolver>(config);
        // This flow and the two after it are local: the fixture keeps no pointer to them, so tests
        // reach them through client.
        auto placement = std::make_shared<TeamCollectionPlacementFlow>(requirements, endFlow);
        auto mainFlow = std::make_shared<TeamCollectionMainFlow>(endFlow, mainView, requirements);
        auto intro = std::make_shared<TeamCollectionIntroFlow>(requirements, mainView, account, nullptr,
                                                               nullptr, nullptr);
        // Built last, since it gathers the flows and most of the shared services made above.
        client = std::make_shared<TeamCollectionProgressionFeatureClient>(
            TeamCollectionProgressionFeatureClient::Collaborators{
                resolver, placement, mainFlow, intro, tournament, persistence, leaderboard, requirements,
                scoreStorage, points, checker, nullptr});
    }

    // Lets fibers run `n` frames.
    void Frames(int n = 10) {
        for (int i = 0; i < n; ++i)
            frames.Frame();
    }
    // Replaces the team object and raises no signal, neither the account's nor a team event. Call
    // it before a join runs, because Joiner fails without a team; calling it again with the same
    // id changes only the size.
    void JoinTeam(std::int32_t members, std::string id = "team-1") {
        account->team = std::make_shared<FakeTeam>(std::move(id), members);
    }
    // Goes through the retriever, so this and TypeData may be called only after Build or
    // StartEvent.
    std::shared_ptr<TeamCollectionFeatureInstanceCustomData> Instance() {
        return retriever->GetInstanceData();
    }
    std::shared_ptr<TeamCollectionFeatureTypeCustomData> TypeData() { return retriever->GetTypeData(); }

    // Drives the coroutines; not to be confused with the cloud's field of the same name, which is
    // a number of frames to wait.
    CloudTests::FiberFrames frames;
    std::shared_ptr<TeamCollectionFeatureHandler> handler_ = std::make_shared<TeamCollectionFeatureHandler>();
    TeamCollectionFeatureMetaData meta;
    std::shared_ptr<Settings> settings = std::make_shared<Settings>();
    std::shared_ptr<Account> account = std::make_shared<Account>();
    std::shared_ptr<ScriptedLeaderboard> leaderboard = std::make_shared<ScriptedLeaderboard>();
    std::shared_ptr<Tier> tier = std::make_shared<Tier>();
    std::shared_ptr<Items> items = std::make_shared<Items>();
    std::shared_ptr<Presentations> presentations = std::make_shared<Presentations>();
    std::shared_ptr<Refresher> refresher = std::make_shared<Refresher>();
    std::shared_ptr<ViewsHelper> viewsHelper = std::make_shared<ViewsHelper>();
    std::shared_ptr<Connection> connection = std::make_shared<Connection>();
    std::shared_ptr<Spinners> spinners = std::make_shared<Spinners>();
    std::shared_ptr<ConfigGetter> config = std::make_shared<ConfigGetter>();
    std::shared_ptr<Teams::TeamEvents> teamEvents = std::make_shared<Teams::TeamEvents>();
    // Device time, kept apart from the fixture clock that sets the start of the event. The default
    // end passed to StartEvent is 100'000'000 larger.
    std::int64_t deviceNow = 1'800'000'000;

    bool built = false;
    // From here on the pointers are filled by Build, except cloud, which exists from the start so
    // that failures and delays can be scripted early.
    std::shared_ptr<FM::IFeatureManager> managerPtr;
    std::shared_ptr<TeamCollectionFeatureQuerier> querier;
    std::shared_ptr<TeamCollectionActiveFeatureRetriever> retriever;
    std::shared_ptr<TeamCollectionTournamentPersistence> tournament;
    std::shared_ptr<TeamCollectionPersistenceClient> persistence;
    std::shared_ptr<TeamCollectionMilestoneRewardsRetriever> milestones;
    std::shared_ptr<TeamCollectionTotalPointsRetriever> points;
    std::shared_ptr<TeamCollectionOverviewDataRetriever> overviewData;
    std::shared_ptr<TeamCollectionMilestoneDataRetriever> milestoneData;
    std::shared_ptr<TeamCollectionLeaderboardDataRetriever> leaderboardData;
    std::shared_ptr<TeamCollectionMainViewDataRetriever> mainViewData;
    std::shared_ptr<TeamCollectionMilestoneClaimer> claimer;
    std::shared_ptr<Joiner> joiner;
    std::shared_ptr<TeamCollectionInitializer> initializer;
    std::shared_ptr<TeamCollectionLeaveTeamHandler> leave;
    std::shared_ptr<TeamCollectionUnclaimedRewards> unclaimed;
    std::shared_ptr<TeamCollectionPendingRewardClaimer> pending;
    std::shared_ptr<TeamCollectionRequirements> requirements;
    std::shared_ptr<TeamCollectionProgressSetter> progressSetter;
    std::shared_ptr<TeamCollectionMainViewController> mainView;
    std::shared_ptr<KTC::TeamCollectionTournamentTeamChecker> checker;
    std::shared_ptr<TeamCollectionEndFlow> endFlow;
    std::shared_ptr<ScriptedCloud> cloud = std::make_shared<ScriptedCloud>();
    std::shared_ptr<KTC::TeamCollectionScoreStorage> scoreStorage;
    std::shared_ptr<Activator> activator;
    std::shared_ptr<TeamCollectionAutoJoinHandler> autoJoin;
    std::shared_ptr<TeamCollectionPointsResolver> resolver;
    std::shared_ptr<TeamCollectionProgressionFeatureClient> client;
    // One row of four numbers per claim callback, oldest first.
    std::vector<std::vector<std::int32_t>> claimLog;
    std::vector<std::pair<std::int32_t, std::int32_t>> endLog;
};

} // namespace TeamCollectionTesting

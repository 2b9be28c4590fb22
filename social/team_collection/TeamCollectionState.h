/*
 * Declares how the team-collection event keeps its state between the feature manager, the user
 * settings and the cloud. The handler gives the event its type and merge rules, and the querier
 * and the retriever use it as the key to find the active instance. The two persistence classes sit
 * on top of the retriever and share one instance record, each covering different members of it.
 * The progress setter checks the querier before it writes through persistence. Separate adapters
 * tie the event's leaderboard to cloud passes and its points to support attachments.
 */
#pragma once

#include "base/logging/ILogCategory.h"
#include "liveops/feature_manager/IFeatureManager.h"
#include "liveops/feature_manager/IFeatureTypeHandler.h"
#include "platform/engine/core/Signal.h"
#include "services/cloud/sync/ICloudSynchronizer.h"
#include "social/team_collection/TeamCollection.h"
#include "social/team_collection/TeamCollectionRecords.h"
#include "social/user_support/gifts/AttachmentClaiming.h"
#include "social/user_support/gifts/AttachmentKinds.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Korvane {
// A forward declaration is enough here, since the classes below only hold shared pointers to it;
// the source file includes the full type.
class IUserSettings;
}

// The team-collection event's own state: its feature type, the instance it runs, and the player's
// record of that instance.
namespace Client::TeamCollectionClient {

// Only passed by reference in this header, so its definition is needed just where the segments are
// read.
struct TeamCollectionMilestoneComponentData;

struct TeamCollectionNames {
    // The handler returns FeatureId and FeatureType as two different strings. The type is what the
    // querier compares when a feature is deactivated, so one cannot stand in for the other.
    static constexpr const char* FeatureId = "TeamCollection";
    static constexpr const char* FeatureType = "team-collection";
    static constexpr const char* ThemeName = "TeamCollectionDefault";
    static constexpr const char* ClaimSource = "TeamCollectionRewardClaimer";
    static constexpr const char* PayoutSource = "team-collection";
};

class TeamCollectionLogCategory : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    TeamCollectionLogCategory() : NamedLogCategory("TeamCollection") {}
    // A function-local static is built on first use, once, even when several threads call at the
    // same time. This avoids any dependence on the order in which global objects are built.
    static const TeamCollectionLogCategory& Instance() {
        static const TeamCollectionLogCategory instance;
        return instance;
    }
};

// Appends one record per milestone (progress 0), then takes `lastSeenProgress` in place of the
// whole list when given.
void InitializeInstance(
    TeamCollectionFeatureInstanceCustomData& data, const std::vector<TeamCollectionMilestone>& milestones,
    const std::optional<std::vector<TeamCollectionMilestoneProgressData>>& lastSeenProgress);

// Binds the event's three record types to the general handler. The virtual base keeps a single
// handler subobject if a class reaches it by more than one path.
class ITeamCollectionFeatureHandler
    : public virtual KorvaneModules::FeatureManager::IFeatureTypeHandlerOf<
          TeamCollectionFeatureInstanceCustomData, TeamCollectionFeatureMetaData,
          TeamCollectionFeatureTypeCustomData> {
public:
    virtual std::string FeatureId() const = 0;
};

// Has no data members: its answers are constants, and the merges work only on their arguments.
class TeamCollectionFeatureHandler final : public ITeamCollectionFeatureHandler {
public:
    static constexpr const char* DisplayName = "Team Collection";
    static constexpr const char* VersionDescription = "Initial Version";

    std::string FeatureId() const override { return TeamCollectionNames::FeatureId; }
    std::string FeatureType() const override { return TeamCollectionNames::FeatureType; }
    // The querier and the retriever ask for the activated feature without naming an instance,
    // which fits an event that runs one at a time.
    bool AllowMultipleFeatureInstances() const override { return false; }
    std::int32_t MetaDataVersion() const override { return 1; }
    // Gives back an unchanged copy whatever the two versions are. A new metadata layout would need
    // its conversion here along with a higher MetaDataVersion.
    std::shared_ptr<KorvaneModules::JSON::Hashtable>
    UpgradeMetaData(const KorvaneModules::JSON::Hashtable& metaData, std::int32_t, std::int32_t) override {
        return std::make_shared<KorvaneModules::JSON::Hashtable>(metaData);
    }
    // Leaves the stored record alone; no clean-up is done here.
    void FeatureRemovedFromDashboard(
        const KorvaneModules::FeatureManager::ActivatedFeatureInstanceData&) override {}
    // The result goes into toMerge, which is created when null and may be the same object as one
    // of the inputs. Either input may be null.
    void MergeFeatureInstanceStates(
        std::shared_ptr<TeamCollectionFeatureInstanceCustomData>& toMerge,
        const std::shared_ptr<TeamCollectionFeatureInstanceCustomData>& current,
        const std::shared_ptr<TeamCollectionFeatureInstanceCustomData>& cloud) override;
    // Follows the same null rules as the instance merge, but picks one copy's rewards instead of
    // combining them.
    void MergeFeatureTypeState(std::shared_ptr<TeamCollectionFeatureTypeCustomData>& toMerge,
                               const std::shared_ptr<TeamCollectionFeatureTypeCustomData>& current,
                               const std::shared_ptr<TeamCollectionFeatureTypeCustomData>& cloud) override;
};

// Answers questions about the event without exposing its records. Once the manager is gone, the
// state queries answer false or absent instead of failing.
class TeamCollectionFeatureQuerier final
    : public KorvaneModules::TeamCollection::ITeamCollectionFeatureQuerier {
public:
    TeamCollectionFeatureQuerier(
        std::shared_ptr<KorvaneModules::FeatureManager::IFeatureManager> featureManager,
        std::shared_ptr<ITeamCollectionFeatureHandler> handler);
    // Raised only for this event's type, not for each deactivation the manager reports. The
    // reference is valid only as long as this querier lives.
    Engine::Signal<>& FeatureDeactivated() override { return deactivated_; }
    std::string FeatureType() const override { return handler_->FeatureType(); }
    bool HasActiveFeature() const override;
    std::optional<std::string> GetFeatureId() const override;
    bool ShouldFeatureEnd() const override;
    bool FeatureEnabled() const override;

private:
    // Converts the event's handler to the general handler type that the manager's calls take.
    KorvaneModules::FeatureManager::FeatureHandler Handler() const { return handler_; }
    // Weak: the manager outlives the event's services and, through the registries it reaches,
    // holds them; a strong link would keep a finished run's manager alive.
    std::weak_ptr<KorvaneModules::FeatureManager::IFeatureManager> featureManager_;
    // Used without a null check, also inside the deactivation callback, so a querier must be built
    // with a handler.
    std::shared_ptr<ITeamCollectionFeatureHandler> handler_;
    Engine::Signal<> deactivated_;
    // Declared last, so it is destroyed first, while the signal and the handler that its callback
    // uses still exist.
    Engine::Subscription managerDeactivated_;
};

// The one way to the active instance and its records for the persistence classes. Callers must be
// ready for null from each pointer method, since the event can end between two calls.
class ITeamCollectionActiveFeatureRetriever {
public:
    virtual ~ITeamCollectionActiveFeatureRetriever() = default;
    virtual KorvaneModules::FeatureManager::ActivatedFeature ActiveFeature() const = 0;
    // The event's configured rewards and theme, as opposed to the player's own data in the two
    // methods below.
    virtual std::shared_ptr<TeamCollectionFeatureMetaData> GetSetupData() const = 0;
    // The player's record of the running instance. Changes made through the pointer are not saved
    // by this call; the writer has to save the settings.
    virtual std::shared_ptr<TeamCollectionFeatureInstanceCustomData> GetInstanceData() const = 0;
    // The record shared by the event's instances, which holds the unclaimed rewards.
    virtual std::shared_ptr<TeamCollectionFeatureTypeCustomData> GetTypeData() const = 0;
    // Unix seconds; 0 without an active instance.
    virtual std::int64_t GetFeatureEndTimestamp() const = 0;
};

// A stored record of another class is left as stored and reads as none, with an Error.
class TeamCollectionActiveFeatureRetriever final : public ITeamCollectionActiveFeatureRetriever {
public:
    // Takes the manager as a shared pointer but stores it weakly, so the caller must keep the
    // manager alive elsewhere.
    TeamCollectionActiveFeatureRetriever(
        std::shared_ptr<KorvaneModules::FeatureManager::IFeatureManager> featureManager,
        std::shared_ptr<ITeamCollectionFeatureHandler> handler)
        : featureManager_(std::move(featureManager)), handler_(std::move(handler)) {}
    KorvaneModules::FeatureManager::ActivatedFeature ActiveFeature() const override;
    std::shared_ptr<TeamCollectionFeatureMetaData> GetSetupData() const override;
    std::shared_ptr<TeamCollectionFeatureInstanceCustomData> GetInstanceData() const override;
    std::shared_ptr<TeamCollectionFeatureTypeCustomData> GetTypeData() const override;
    // Both a missing instance and missing feature data give 0, so a caller must not take 0 for a
    // real end time.
    std::int64_t GetFeatureEndTimestamp() const override;

private:
    // Weak, as the querier's.
    std::weak_ptr<KorvaneModules::FeatureManager::IFeatureManager> featureManager_;
    std::shared_ptr<ITeamCollectionFeatureHandler> handler_;
};

// Every write is saved at once: a restart never loses a change.
class TeamCollectionTournamentPersistence final
    : public KorvaneModules::TeamCollection::ITeamCollectionTournamentPersistence {
public:
    // The retriever must not be null, as it is used without a check. The active instance may be
    // missing, and the methods allow for that.
    TeamCollectionTournamentPersistence(std::shared_ptr<Korvane::IUserSettings> userSettings,
                                        std::shared_ptr<ITeamCollectionActiveFeatureRetriever> retriever)
        : userSettings_(std::move(userSettings)), retriever_(std::move(retriever)) {}
    // Derived from the team id instead of a flag of its own, so the two cannot disagree. Without
    // an active instance the id is empty and this is false.
    bool HasAlreadyJoinedTournament() const override { return !GetJoinedTeamId().empty(); }
    std::string GetJoinedTeamId() const override;
    std::string GetJoinedTeamName() const override;
    std::string GetJoinedTournamentId() const override;
    void SetJoinedTournamentDetails(const std::string& teamId, const std::string& teamName,
                                    const std::string& tournamentId) override;
    // Reads 0 without an active instance, the same as when no points are waiting.
    std::int32_t UnsubmittedPoints() const override;
    void SetUnsubmittedPoints(std::int32_t points) override;

private:
    std::shared_ptr<Korvane::IUserSettings> userSettings_;
    std::shared_ptr<ITeamCollectionActiveFeatureRetriever> retriever_;
};

// Covers the members the game's own side needs, such as the tier and the reward flags, while the
// joined team and the unsubmitted points go through the other persistence interface.
class ITeamCollectionTournamentPersistenceClient {
public:
    virtual ~ITeamCollectionTournamentPersistenceClient() = default;
    virtual std::int32_t CurrentTier() const = 0;
    virtual void SetCurrentTier(std::int32_t tier) = 0;
    virtual bool PlayerLeftTeam() const = 0;
    virtual void SetPlayerLeftTeam(bool value) = 0;
    virtual bool FinalRankPresented() const = 0;
    virtual void SetFinalRankPresented(bool value) = 0;
    virtual bool RankRewardClaimed() const = 0;
    virtual void SetRankRewardClaimed(bool value) = 0;
    // Passed on from the retriever: Unix seconds, or 0 without an active instance.
    virtual std::int64_t FeatureEndTimestamp() const = 0;
    // Takes the position on the whole bar, not within one milestone; the split into segments
    // happens inside.
    virtual void SetLastSeenMilestoneProgress(std::int32_t progress,
                                              const TeamCollectionMilestoneComponentData& data) = 0;
};

// Works on the same instance record as TeamCollectionTournamentPersistence, through a retriever.
// Neither class caches the record, so each sees the other's writes as long as both reach the same
// instance.
class TeamCollectionPersistenceClient final : public ITeamCollectionTournamentPersistenceClient {
public:
    TeamCollectionPersistenceClient(std::shared_ptr<Korvane::IUserSettings> userSettings,
                                    std::shared_ptr<ITeamCollectionActiveFeatureRetriever> retriever)
        : userSettings_(std::move(userSettings)), retriever_(std::move(retriever)) {}
    std::int32_t CurrentTier() const override;
    void SetCurrentTier(std::int32_t tier) override;
    bool PlayerLeftTeam() const override;
    void SetPlayerLeftTeam(bool value) override;
    bool FinalRankPresented() const override;
    void SetFinalRankPresented(bool value) override;
    bool RankRewardClaimed() const override;
    void SetRankRewardClaimed(bool value) override;
    std::int64_t FeatureEndTimestamp() const override { return retriever_->GetFeatureEndTimestamp(); }
    void SetLastSeenMilestoneProgress(std::int32_t progress,
                                      const TeamCollectionMilestoneComponentData& data) override;

private:
    // Defined in the source file, so it can be used only by members defined there.
    template <class F> void Write(F&& write);
    std::shared_ptr<Korvane::IUserSettings> userSettings_;
    std::shared_ptr<ITeamCollectionActiveFeatureRetriever> retriever_;
};

// The length of each milestone's segment of the bar, in milestone order, with its id.
struct MilestoneSegment {
    // Matched against MilestoneId when looking for segments that have no record yet.
    std::int32_t Id = 0;
    // In points along the bar. A segment starts where the lengths before it end: lengths 10, 20
    // and 30 put the third segment at 30 to 60.
    std::int32_t Length = 0;
};

// Records how far along the bar the player has seen, segment by segment; allocates only for a
// milestone that has no record yet.
void RecordSeenProgress(std::vector<TeamCollectionMilestoneProgressData>& records,
                        std::span<const MilestoneSegment> segments, std::int32_t progress);

// A narrow interface for code that only reports seen progress, so that it need not know about the
// rest of the stored state.
class ITeamCollectionProgressSetter {
public:
    virtual ~ITeamCollectionProgressSetter() = default;
    virtual void SetLastSeenProgress(std::int32_t progress,
                                     const TeamCollectionMilestoneComponentData& data) = 0;
};

// Joins the activity check and the write, so that callers need not ask whether the event still
// runs.
class TeamCollectionProgressSetter final : public ITeamCollectionProgressSetter {
public:
    TeamCollectionProgressSetter(
        std::shared_ptr<ITeamCollectionTournamentPersistenceClient> persistence,
        std::shared_ptr<KorvaneModules::TeamCollection::ITeamCollectionFeatureQuerier> querier)
        : persistence_(std::move(persistence)), querier_(std::move(querier)) {}
    void SetLastSeenProgress(std::int32_t progress,
                             const TeamCollectionMilestoneComponentData& data) override;

private:
    std::shared_ptr<ITeamCollectionTournamentPersistenceClient> persistence_;
    std::shared_ptr<KorvaneModules::TeamCollection::ITeamCollectionFeatureQuerier> querier_;
};

using TournamentLeaderboard = KorvaneModules::TournamentCommon::ITournamentLeaderboard;

// Takes part in every cloud pass, also on a return to the foreground.
class TeamCollectionLeaderboardSynchronizable final
    : public KorvaneModules::KorvaneCloud::Synchronization::CloudSynchronizable<TournamentLeaderboard> {
public:
    // The leaderboard must not be null: Synchronize calls it without a check.
    explicit TeamCollectionLeaderboardSynchronizable(
        std::shared_ptr<KorvaneModules::TeamCollection::ITeamCollectionLocalLeaderboard> leaderboard)
        : leaderboard_(std::move(leaderboard)) {}
    // Asks for the device's own authentication for this pass, not for a further sign-in.
    KorvaneModules::KorvaneCloud::RequestManagement::AuthenticationMode GetAuthenticationMode() override {
        return KorvaneModules::KorvaneCloud::RequestManagement::AuthenticationMode::Device;
    }
    KorvaneModules::KorvaneCloud::Synchronization::SynchronizationFrequency
    GetSynchronizationFrequency() override {
        return KorvaneModules::KorvaneCloud::Synchronization::SynchronizationFrequency::Resume;
    }

protected:
    // Hands the work to the leaderboard, which updates itself. The result holder is ignored, so
    // nothing is passed back through it.
    Fibers::Routine
    Synchronize(std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<TournamentLeaderboard>>>) override {
        return leaderboard_->UpdateLocalLeaderboard();
    }
    // Empty because the leaderboard has already taken in its new state during Synchronize.
    void OnNewData(std::shared_ptr<TournamentLeaderboard>) override {}

private:
    std::shared_ptr<KorvaneModules::TeamCollection::ITeamCollectionLocalLeaderboard> leaderboard_;
};

// Points the support staff attach go to the tournament as one score.
class TeamCollectionAttachmentClaimer final : public UserSupport::IAttachmentClaimer {
public:
    // The storage is used without a check once there are points to submit, so it must not be null.
    explicit TeamCollectionAttachmentClaimer(
        std::shared_ptr<KorvaneModules::TeamCollection::ITeamCollectionScoreStorage> scoreStorage)
        : scoreStorage_(std::move(scoreStorage)) {}
    Fibers::Routine ClaimAttachments(UserSupport::AttachmentList attachments) override;
    // Holds the whole claim; ClaimAttachments is the same work wrapped in a routine. A null list
    // is ignored, and claimed point items are removed from the list.
    void ClaimAttachmentsSilently(UserSupport::AttachmentList attachments) override;

private:
    std::shared_ptr<KorvaneModules::TeamCollection::ITeamCollectionScoreStorage> scoreStorage_;
};

// Describes the one attachment kind that the claimer above handles, so the two must agree on the
// item id.
class TeamCollectionAttachmentDataProvider final : public UserSupport::IAttachmentDataProvider {
public:
    std::vector<UserSupport::AttachmentData> GetAttachmentData() override;
};

} // namespace Client::TeamCollectionClient

/*
 * Reads, writes and merges the player's stored record of the team-collection event. The retriever
 * asks the feature manager for the active instance and casts its custom data to the event's type;
 * the persistence classes change that record in place and then save the user settings. The handler
 * merges a device copy with a cloud copy, and the querier answers whether the event is active and
 * passes on its deactivation. Seen progress is spread over the milestone segments of the bar.
 * Point attachments from support are summed and submitted as a single score.
 */
#include "social/team_collection/TeamCollectionState.h"

#include "base/logging/Log.h"
#include "services/user_settings/IUserSettings.h"
#include "social/team_collection/TeamCollectionMilestones.h"

#include <algorithm>
#include <ctime>

namespace FM = KorvaneModules::FeatureManager;
namespace KTC = KorvaneModules::TeamCollection;

namespace Client::TeamCollectionClient {

namespace {

// Takes the largest value of a single record, not a sum: records of 10, 15 and 0 give 15. A
// missing or empty list gives 0.
std::int32_t
FindHighestProgress(const std::optional<std::vector<TeamCollectionMilestoneProgressData>>& list) {
    std::int32_t highest = 0;
    if (list)
        for (const auto& record : *list)
            highest = std::max(highest, record.MilestoneProgress);
    return highest;
}

// Both ids must match for two progress lists to be comparable. Two absent ids count as equal,
// since empty optionals compare equal.
bool SameTournament(const TeamCollectionFeatureInstanceCustomData& a,
                    const TeamCollectionFeatureInstanceCustomData& b) {
    return a.TournamentId == b.TournamentId && a.TeamJoined == b.TeamJoined;
}

} // namespace

void InitializeInstance(
    TeamCollectionFeatureInstanceCustomData& data, const std::vector<TeamCollectionMilestone>& milestones,
    const std::optional<std::vector<TeamCollectionMilestoneProgressData>>& lastSeenProgress) {
    // The list can be absent, for instance after loading a stored null, and pushing through an
    // empty optional is undefined behaviour.
    if (!data.LastSeenMilestoneProgress) data.LastSeenMilestoneProgress.emplace();
    // The record's id is the milestone's points threshold: a milestone at 100 points gets the
    // record {100, 0}.
    for (const auto& milestone : milestones)
        data.LastSeenMilestoneProgress->push_back({milestone.RequiredPoints, 0});
    // An engaged but empty list also replaces the records just added; only an absent one keeps
    // them.
    if (lastSeenProgress) data.LastSeenMilestoneProgress = lastSeenProgress;
}

// Starts from the device's copy and prefers the cloud's only when both are of the same tournament
// and team and the cloud has seen further. Claims and one-time flags are combined from both copies
// whichever is chosen.
void TeamCollectionFeatureHandler::MergeFeatureInstanceStates(
    std::shared_ptr<TeamCollectionFeatureInstanceCustomData>& toMerge,
    const std::shared_ptr<TeamCollectionFeatureInstanceCustomData>& current,
    const std::shared_ptr<TeamCollectionFeatureInstanceCustomData>& cloud) {
    // With nothing to merge, toMerge stays as it was, even if null.
    if (!current && !cloud) return;
    if (!toMerge) toMerge = std::make_shared<TeamCollectionFeatureInstanceCustomData>();
    // A lone copy takes the role of local, so below this line local is never null and only other
    // needs a check.
    const auto& local = current ? current : cloud;
    // The conditional yields a temporary shared pointer; binding it to a const reference keeps it
    // alive to the end of the function.
    const auto& other = current && cloud ? cloud : nullptr;
    const TeamCollectionFeatureInstanceCustomData* chosen = local.get();
    // The comparison is strict, so a tie stays with the local copy: 40 in the cloud against 25
    // here picks the cloud, 25 against 25 does not.
    if (other && SameTournament(*local, *other) &&
        FindHighestProgress(other->LastSeenMilestoneProgress) >
            FindHighestProgress(local->LastSeenMilestoneProgress))
        chosen = other.get();
    TeamCollectionFeatureInstanceCustomData& merged = *toMerge;
    // Copy before writing: the merged record may be one of the copies.
    const TeamCollectionFeatureInstanceCustomData from = *chosen;
    // The claims are taken from both copies, not just the chosen one, so a milestone claimed on
    // one device is still known as claimed after the merge.
    const auto localClaimed = local->MilestonesClaimed;
    const auto otherClaimed = other ? other->MilestonesClaimed : std::nullopt;
    // A flag set in either copy stays set, so a presentation or claim already made is not
    // forgotten by choosing the other copy.
    const bool finalRank = local->FinalRankPresented || (other && other->FinalRankPresented);
    const bool rankReward = local->HasClaimedTournamentReward || (other && other->HasClaimedTournamentReward);
    const bool participation =
        local->HasClaimedParticipationRewards || (other && other->HasClaimedParticipationRewards);
    // Members are copied one by one, so a member added to the record needs its own line here to be
    // carried over.
    merged.TeamJoined = from.TeamJoined;
    merged.TeamJoinedName = from.TeamJoinedName;
    merged.TournamentId = from.TournamentId;
    merged.LastSeenMilestoneProgress = from.LastSeenMilestoneProgress;
    merged.Tier = from.Tier;
    merged.PlayerLeftTeam = from.PlayerLeftTeam;
    merged.UnsubmittedPoints = from.UnsubmittedPoints;
    merged.JoinedInstanceId = from.JoinedInstanceId;
    merged.CanJoinTournament = from.CanJoinTournament;
    merged.TournamentBucketId = from.TournamentBucketId;
    merged.LastShownLeaderboardRank = from.LastShownLeaderboardRank;
    merged.TournamentStarted = from.TournamentStarted;
    merged.WasEligibleForReward = from.WasEligibleForReward;
    merged.FinalRankPresented = finalRank;
    merged.HasClaimedTournamentReward = rankReward;
    merged.HasClaimedParticipationRewards = participation;
    // Builds a union without duplicates, local ids first: 1, 2 here and 2, 3 in the cloud give 1,
    // 2, 3. The linear search keeps that order.
    std::vector<std::int32_t> claimed;
    for (const auto* list : {&localClaimed, &otherClaimed})
        if (*list)
            for (std::int32_t id : **list)
                if (std::find(claimed.begin(), claimed.end(), id) == claimed.end()) claimed.push_back(id);
    merged.MilestonesClaimed = std::move(claimed);
}

// Keeps one copy's unclaimed rewards whole instead of joining the two lists, which would list an
// item held by both copies twice.
void TeamCollectionFeatureHandler::MergeFeatureTypeState(
    std::shared_ptr<TeamCollectionFeatureTypeCustomData>& toMerge,
    const std::shared_ptr<TeamCollectionFeatureTypeCustomData>& current,
    const std::shared_ptr<TeamCollectionFeatureTypeCustomData>& cloud) {
    if (!current && !cloud) return;
    if (!toMerge) toMerge = std::make_shared<TeamCollectionFeatureTypeCustomData>();
    // A missing record and a missing list both count as size 0, so the comparison below needs no
    // null checks of its own.
    const auto size = [](const std::shared_ptr<TeamCollectionFeatureTypeCustomData>& d) -> std::size_t {
        return d && d->UnclaimedRewardsData ? d->UnclaimedRewardsData->size() : 0;
    };
    // The device's copy wins only with strictly more entries, or when there is no cloud copy: 3
    // against 2 keeps the device's, 2 against 2 takes the cloud's. The count is of entries, not of
    // their amounts.
    const auto& chosen = (!cloud || (current && size(current) > size(cloud))) ? current : cloud;
    toMerge->UnclaimedRewardsData = chosen->UnclaimedRewardsData;
}

// The manager parameter is copied into the weak member, not moved, because the body still needs it
// to subscribe.
TeamCollectionFeatureQuerier::TeamCollectionFeatureQuerier(
    std::shared_ptr<FM::IFeatureManager> featureManager,
    std::shared_ptr<ITeamCollectionFeatureHandler> handler)
    : featureManager_(featureManager), handler_(std::move(handler)) {
    // The callback captures this, so the subscription is kept in a member beside the signal it
    // raises.
    if (featureManager)
        managerDeactivated_ = featureManager->OnFeatureDeactivated().Subscribe(
            [this](const FM::ActivatedFeatureInstanceData& instance) {
                // The manager reports deactivations of other features too; only those of this
                // event's type are passed on.
                const auto& data = instance.GetFeatureData();
                if (data && data->Type == handler_->FeatureType()) deactivated_.Raise();
            });
}

bool TeamCollectionFeatureQuerier::HasActiveFeature() const {
    auto manager = featureManager_.lock();
    return manager && manager->HasActiveFeature(Handler());
}

std::optional<std::string> TeamCollectionFeatureQuerier::GetFeatureId() const {
    auto manager = featureManager_.lock();
    // Absent means that there is no manager or no active instance. The result is checked again
    // below before its id is read.
    if (!manager || !manager->HasActiveFeature(Handler())) return std::nullopt;
    FM::ActivatedFeature active = manager->GetActivatedFeature(Handler());
    if (!active) return std::nullopt;
    return active->Id();
}

// Without a manager there is nothing to end, so the answer is false.
bool TeamCollectionFeatureQuerier::ShouldFeatureEnd() const {
    auto manager = featureManager_.lock();
    return manager && manager->ShouldDeactivateFeature(Handler());
}

bool TeamCollectionFeatureQuerier::FeatureEnabled() const {
    auto manager = featureManager_.lock();
    return manager && manager->CanActivateFeature(Handler());
}

// Checks for an active instance before asking for it, and gives null when either the manager or
// the instance is gone.
FM::ActivatedFeature TeamCollectionActiveFeatureRetriever::ActiveFeature() const {
    auto manager = featureManager_.lock();
    if (!manager || !manager->HasActiveFeature(handler_)) return nullptr;
    return manager->GetActivatedFeature(handler_);
}

// Keeps its own lock on the manager, because the one taken inside ActiveFeature is released when
// that call returns.
std::shared_ptr<TeamCollectionFeatureMetaData> TeamCollectionActiveFeatureRetriever::GetSetupData() const {
    auto manager = featureManager_.lock();
    FM::ActivatedFeature active = ActiveFeature();
    if (!manager || !active || !active->GetFeatureData()) return nullptr;
    return manager->GetFeatureInstanceMetaData<TeamCollectionFeatureMetaData>(*active->GetFeatureData());
}

// The persistence classes write through the pointer returned here, so it shares ownership of the
// instance's record rather than giving a copy.
std::shared_ptr<TeamCollectionFeatureInstanceCustomData>
TeamCollectionActiveFeatureRetriever::GetInstanceData() const {
    FM::ActivatedFeature active = ActiveFeature();
    if (!active || !active->GetCustomInstanceData()) return nullptr;
    // The manager holds the record under a general type. The checked cast turns a record of
    // another class into null instead of reading it with the wrong layout.
    auto typed =
        std::dynamic_pointer_cast<TeamCollectionFeatureInstanceCustomData>(active->GetCustomInstanceData());
    if (!typed)
        KorvaneModules::KorvaneLogging::Log::Error(TeamCollectionLogCategory::Instance(), [] {
            return std::string(
                "The active team-collection instance holds a record of another kind: it is kept as "
                "stored and read as none");
        });
    return typed;
}

// Asks the manager by handler rather than through ActiveFeature, so unlike GetInstanceData it
// makes no check for an active instance.
std::shared_ptr<TeamCollectionFeatureTypeCustomData>
TeamCollectionActiveFeatureRetriever::GetTypeData() const {
    auto manager = featureManager_.lock();
    if (!manager) return nullptr;
    auto data = manager->GetFeatureTypeCustomData(handler_);
    if (!data) return nullptr;
    auto typed = std::dynamic_pointer_cast<TeamCollectionFeatureTypeCustomData>(data);
    if (!typed)
        KorvaneModules::KorvaneLogging::Log::Error(TeamCollectionLogCategory::Instance(), [] {
            return std::string(
                "The team-collection type record is of another kind: it is kept as stored and read "
                "as none");
        });
    return typed;
}

std::int64_t TeamCollectionActiveFeatureRetriever::GetFeatureEndTimestamp() const {
    FM::ActivatedFeature active = ActiveFeature();
    if (!active || !active->GetFeatureData()) return 0;
    return active->GetFeatureData()->CorrectedEndUnixTime();
}

// ---- persistence -------------------------------------------------------------------------------

std::string TeamCollectionTournamentPersistence::GetJoinedTeamId() const {
    // The record is fetched anew on each call instead of being cached, so the answer follows the
    // instance that is active now.
    auto data = retriever_->GetInstanceData();
    return data ? data->TeamJoined.value_or("") : std::string();
}

std::string TeamCollectionTournamentPersistence::GetJoinedTeamName() const {
    auto data = retriever_->GetInstanceData();
    return data ? data->TeamJoinedName.value_or("") : std::string();
}

std::string TeamCollectionTournamentPersistence::GetJoinedTournamentId() const {
    auto data = retriever_->GetInstanceData();
    return data ? data->TournamentId.value_or("") : std::string();
}

// The three values are set together and saved once, so the save does not hold a team without its
// tournament. Without an active instance it returns before saving.
void TeamCollectionTournamentPersistence::SetJoinedTournamentDetails(const std::string& teamId,
                                                                     const std::string& teamName,
                                                                     const std::string& tournamentId) {
    auto data = retriever_->GetInstanceData();
    if (!data) return;
    data->TeamJoined = teamId;
    data->TeamJoinedName = teamName;
    data->TournamentId = tournamentId;
    userSettings_->SaveLocalSettings();
}

std::int32_t TeamCollectionTournamentPersistence::UnsubmittedPoints() const {
    auto data = retriever_->GetInstanceData();
    return data ? data->UnsubmittedPoints : 0;
}

// The new value replaces the stored one and is not added to it: a caller that wants to add 5 to 20
// passes 25. The save follows even when there is no instance to write to.
void TeamCollectionTournamentPersistence::SetUnsubmittedPoints(std::int32_t points) {
    if (auto data = retriever_->GetInstanceData()) data->UnsubmittedPoints = points;
    userSettings_->SaveLocalSettings();
}

// Shared path of the simple setters: change the record if there is one, then save. The template
// can be defined here because its callers are all in this file.
template <class F> void TeamCollectionPersistenceClient::Write(F&& write) {
    if (auto data = retriever_->GetInstanceData()) write(*data);
    userSettings_->SaveLocalSettings();
}

std::int32_t TeamCollectionPersistenceClient::CurrentTier() const {
    auto data = retriever_->GetInstanceData();
    return data ? data->Tier : 0;
}
void TeamCollectionPersistenceClient::SetCurrentTier(std::int32_t tier) {
    Write([tier](TeamCollectionFeatureInstanceCustomData& d) { d.Tier = tier; });
}
bool TeamCollectionPersistenceClient::PlayerLeftTeam() const {
    auto data = retriever_->GetInstanceData();
    return data && data->PlayerLeftTeam;
}
void TeamCollectionPersistenceClient::SetPlayerLeftTeam(bool value) {
    Write([value](TeamCollectionFeatureInstanceCustomData& d) { d.PlayerLeftTeam = value; });
}
bool TeamCollectionPersistenceClient::FinalRankPresented() const {
    auto data = retriever_->GetInstanceData();
    return data && data->FinalRankPresented;
}
void TeamCollectionPersistenceClient::SetFinalRankPresented(bool value) {
    Write([value](TeamCollectionFeatureInstanceCustomData& d) { d.FinalRankPresented = value; });
}
// The flag is the tournament base's HasClaimedTournamentReward, the same one that the merge
// combines from both copies.
bool TeamCollectionPersistenceClient::RankRewardClaimed() const {
    auto data = retriever_->GetInstanceData();
    return data && data->HasClaimedTournamentReward;
}
void TeamCollectionPersistenceClient::SetRankRewardClaimed(bool value) {
    Write([value](TeamCollectionFeatureInstanceCustomData& d) { d.HasClaimedTournamentReward = value; });
}

// Brings the stored list up to the given bar position and saves it once, after all segments are
// handled.
void TeamCollectionPersistenceClient::SetLastSeenMilestoneProgress(
    std::int32_t progress, const TeamCollectionMilestoneComponentData& data) {
    auto instance = retriever_->GetInstanceData();
    if (!instance) return;
    if (!instance->LastSeenMilestoneProgress) instance->LastSeenMilestoneProgress.emplace();
    // The segments are held in a local because RecordSeenProgress takes a span, which only views
    // them.
    const std::vector<MilestoneSegment> segments = data.Segments();
    RecordSeenProgress(*instance->LastSeenMilestoneProgress, segments, progress);
    userSettings_->SaveLocalSettings();
}

// Fills the segments from the left. With lengths 10, 20 and 30, empty records and progress 25, the
// first record becomes 10, the second 25 - (30 - 20) = 15, and the third stays 0.
void RecordSeenProgress(std::vector<TeamCollectionMilestoneProgressData>& records,
                        std::span<const MilestoneSegment> segments, std::int32_t progress) {
    // Adds the missing records by id first, so a milestone new to the list has a place to be
    // filled. Existing records keep their position and value.
    for (const auto& segment : segments)
        if (std::none_of(records.begin(), records.end(), [&](const TeamCollectionMilestoneProgressData& r) {
                return r.MilestoneId == segment.Id;
            }))
            records.push_back({segment.Id, 0});
    // Running end of the current segment on the whole bar, in 64 bits so that summing the lengths
    // does not overflow.
    std::int64_t end = 0;
    // From here record i goes with segment i, so both lists must be in the same order. The smaller
    // size keeps the index within both.
    const std::size_t count = std::min(records.size(), segments.size());
    for (std::size_t i = 0; i < count; ++i) {
        const std::int32_t length = segments[i].Length;
        end += length;
        TeamCollectionMilestoneProgressData& record = records[i];
        // A full segment needs no write, but its length has already been added to end, so the
        // later segments keep their right position on the bar.
        if (record.MilestoneProgress == length) continue;
        // Progress exactly at the end fills this segment and leaves the next one alone: with
        // lengths 10 and 20, progress 10 stores 10 in the first record only.
        if (progress == end) {
            record.MilestoneProgress = length;
            return;
        }
        // The progress ends inside this segment, so only the part past its start is stored. The
        // segment starts at end - length.
        if (end > progress) {
            const std::int64_t intoSegment = progress - (end - length);
            record.MilestoneProgress = intoSegment < 0 ? progress : static_cast<std::int32_t>(intoSegment);
            return;
        }
        // The progress lies beyond this segment, so it counts as fully seen and the walk goes on.
        record.MilestoneProgress = length;
    }
}

void TeamCollectionProgressSetter::SetLastSeenProgress(std::int32_t progress,
                                                       const TeamCollectionMilestoneComponentData& data) {
    // After the event has ended, a late update from the bar is dropped here without a write or a
    // save.
    if (querier_->HasActiveFeature()) persistence_->SetLastSeenMilestoneProgress(progress, data);
}

// ---- support attachments -----------------------------------------------------------------------

void TeamCollectionAttachmentClaimer::ClaimAttachmentsSilently(UserSupport::AttachmentList attachments) {
    if (!attachments) return;
    // The points are recognised by the serialized id of the item the factory makes, the same id
    // that the data provider below offers.
    const std::string pointsId = KTC::TeamCollectionItemsFactory::CreateTeamCollectionPoints().SerializedId();
    // Summed in 64 bits, so several large attachments do not overflow before the limit is applied.
    std::int64_t sum = 0;
    for (const auto& item : *attachments)
        if (item.ItemId == pointsId) sum += item.Amount;
    // Without points nothing is submitted, and the list is left untouched.
    if (sum < 1) return;
    KTC::TeamCollectionScore score;
    // The score holds 32 bits, so a sum of 3,000,000,000 is cut to 2,147,483,647 instead of
    // wrapping to a negative number.
    score.Points = static_cast<std::int32_t>(std::min<std::int64_t>(sum, INT32_MAX));
    scoreStorage_->TrySubmitScore(score);
    // Removes only the point items, so the same points are not claimed again from this list;
    // attachments of other kinds stay for their own claimers.
    std::erase_if(*attachments,
                  [&](const UserSupport::AttachmentItem& item) { return item.ItemId == pointsId; });
}

// The co_return makes this a coroutine, as the Routine type requires. It shows and awaits nothing.
// The list is taken by value, so it lives in the coroutine's frame.
Fibers::Routine TeamCollectionAttachmentClaimer::ClaimAttachments(UserSupport::AttachmentList attachments) {
    ClaimAttachmentsSilently(std::move(attachments));
    co_return;
}

std::vector<UserSupport::AttachmentData> TeamCollectionAttachmentDataProvider::GetAttachmentData() {
    UserSupport::AttachmentData data;
    // Must stay the id that the claimer compares with, or attached points would not be recognised
    // as such.
    data.GameEnum = KTC::TeamCollectionItemsFactory::CreateTeamCollectionPoints().SerializedId();
    data.Name = "Team Collection Score";
    data.Description = "Team Collection Score";
    data.DisplayGroupName = "";
    data.MaxAmount = 10000;
    data.Type = UserSupport::AttachmentData::DisplayType::Number;
    return {data};
}

} // namespace Client::TeamCollectionClient

#include "services/cloud/api/CloudApiRecords.h"

namespace KorvaneModules::KorvaneCloud::Api {

void DescribeJson(KorvaneModules::JSON::RecordBuilder<LeaderboardScoreDTO>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.LeaderboardScoreDTO")
        .Field("score", &LeaderboardScoreDTO::Score)
        .Field("userId", &LeaderboardScoreDTO::UserId)
        .Field("leaderboard", &LeaderboardScoreDTO::Leaderboard);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<LeaderboardSubmitDTO>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.LeaderboardSubmitDTO")
        .Field("score", &LeaderboardSubmitDTO::Score)
        .Field("leaderboard", &LeaderboardSubmitDTO::Leaderboard);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<LeaderboardSubmitParameters>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.LeaderboardSubmitParameters")
        .Field("score", &LeaderboardSubmitParameters::Score);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<LeaderboardSubmitResult>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.LeaderboardSubmitResult")
        .Field("score", &LeaderboardSubmitResult::Score);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<LeaderboardsGetParameters>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.LeaderboardsGetParameters")
        .Field("leaderboard", &LeaderboardsGetParameters::Leaderboard);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<LeaderboardsGetResult>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.LeaderboardsGetResult")
        .Field("scores", &LeaderboardsGetResult::Scores);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<LevelDashEntryDTO>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.LevelDashEntryDTO")
        .Field("userId", &LevelDashEntryDTO::UserId)
        .Field("deviceId", &LevelDashEntryDTO::DeviceId)
        .Field("maxLevel", &LevelDashEntryDTO::MaxLevel)
        .Field("tournamentId", &LevelDashEntryDTO::TournamentId);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<LevelDashCompetitorsDTO>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.LevelDashCompetitorsDTO")
        .Field("entries", &LevelDashCompetitorsDTO::Entries)
        .Field("users", &LevelDashCompetitorsDTO::Users);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<LevelDashStatusParameters>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.LevelDashStatusParameters")
        .Field("featureId", &LevelDashStatusParameters::FeatureId);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<LevelDashJoinParameters>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.LevelDashJoinParameters")
        .Base<LevelDashStatusParameters>()
        .Field("level", &LevelDashJoinParameters::Level);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<LevelDashResult>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.LevelDashResult")
        .Field("rewardStatus", &LevelDashResult::RewardStatus)
        .Field("entry", &LevelDashResult::Entry)
        .Field("featureId", &LevelDashResult::FeatureId)
        .Field("endAt", &LevelDashResult::EndAt)
        .Field("competitors", &LevelDashResult::Competitors);
}

void DescribeJsonEnum(KorvaneModules::JSON::EnumBuilder<LevelDashResult::RewardStatusEnum>& e) {
    e.Name("KorvaneModules.KorvaneCloud.Api.LevelDashResult.RewardStatusEnum")
        .Member("Unknown", LevelDashResult::RewardStatusEnum::Unknown)
        .Member("NoValidEntry", LevelDashResult::RewardStatusEnum::NoValidEntry)
        .Member("TournamentActive", LevelDashResult::RewardStatusEnum::TournamentActive)
        .Member("Presented", LevelDashResult::RewardStatusEnum::Presented)
        .Member("PreviouslyPresented", LevelDashResult::RewardStatusEnum::PreviouslyPresented)
        .Member("Default", LevelDashResult::RewardStatusEnum::Default);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<LevelDashSubmitParameters>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.LevelDashSubmitParameters")
        .Base<LevelDashStatusParameters>()
        .Field("levelId", &LevelDashSubmitParameters::LevelId);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<LevelRatingEmotionDTO>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.LevelRatingEmotionDTO")
        .Field("emotion", &LevelRatingEmotionDTO::Emotion)
        .Field("count", &LevelRatingEmotionDTO::Count);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<LevelRatingDTO>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.LevelRatingDTO")
        .Field("levelHash", &LevelRatingDTO::LevelHash)
        .Field("emotions", &LevelRatingDTO::Emotions);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<LevelRatingGetParameters>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.LevelRatingGetParameters")
        .Field("levels", &LevelRatingGetParameters::Levels);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<LevelRatingGetResult>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.LevelRatingGetResult")
        .Field("ratings", &LevelRatingGetResult::Ratings);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<StarTournamentEntryDTO>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.StarTournamentEntryDTO")
        .Field("userId", &StarTournamentEntryDTO::UserId)
        .Field("deviceId", &StarTournamentEntryDTO::DeviceId)
        .Field("stars", &StarTournamentEntryDTO::Stars)
        .Field("maxLevel", &StarTournamentEntryDTO::MaxLevel);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<StarTournamentCompetitorsDTO>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.StarTournamentCompetitorsDTO")
        .Field("entries", &StarTournamentCompetitorsDTO::Entries)
        .Field("users", &StarTournamentCompetitorsDTO::Users);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<StarTournamentStatusParameters>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.StarTournamentStatusParameters")
        .Field("featureId", &StarTournamentStatusParameters::FeatureId);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<StarTournamentJoinParameters>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.StarTournamentJoinParameters")
        .Base<StarTournamentStatusParameters>()
        .Field("level", &StarTournamentJoinParameters::Level);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<StarTournamentPlayerEntryDTO>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.StarTournamentPlayerEntryDTO")
        .Base<StarTournamentEntryDTO>()
        .Field("tournamentId", &StarTournamentPlayerEntryDTO::TournamentId);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<StarTournamentPresentResult>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.StarTournamentPresentResult")
        .Field("presentResult", &StarTournamentPresentResult::PresentResult)
        .Field("competitors", &StarTournamentPresentResult::Competitors);
}

void DescribeJsonEnum(KorvaneModules::JSON::EnumBuilder<StarTournamentPresentResult::PresentResultEnum>& e) {
    e.Name("KorvaneModules.KorvaneCloud.Api.StarTournamentPresentResult.PresentResultEnum")
        .Member("Unknown", StarTournamentPresentResult::PresentResultEnum::Unknown)
        .Member("NoValidEntry", StarTournamentPresentResult::PresentResultEnum::NoValidEntry)
        .Member("TournamentActive", StarTournamentPresentResult::PresentResultEnum::TournamentActive)
        .Member("Presented", StarTournamentPresentResult::PresentResultEnum::Presented)
        .Member("PreviouslyPresented", StarTournamentPresentResult::PresentResultEnum::PreviouslyPresented);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<StarTournamentStatusResult>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.StarTournamentStatusResult")
        .Field("entry", &StarTournamentStatusResult::Entry)
        .Field("competitors", &StarTournamentStatusResult::Competitors)
        .Field("featureId", &StarTournamentStatusResult::FeatureId)
        .Field("endAt", &StarTournamentStatusResult::EndAt);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<StarTournamentSubmitParameters>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.StarTournamentSubmitParameters")
        .Base<StarTournamentStatusParameters>()
        .Field("stars", &StarTournamentSubmitParameters::Stars)
        .Field("levelId", &StarTournamentSubmitParameters::LevelId);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<TournamentEntryDTO>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.TournamentEntryDTO")
        .Field("userId", &TournamentEntryDTO::UserId)
        .Field("deviceId", &TournamentEntryDTO::DeviceId)
        .Field("scores", &TournamentEntryDTO::Scores);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<TournamentJoinParameters>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.TournamentJoinParameters")
        .Field("tournamentType", &TournamentJoinParameters::TournamentType);
}

void DescribeJsonEnum(KorvaneModules::JSON::EnumBuilder<TournamentJoinParameters::TournamentTypeEnum>& e) {
    e.Name("KorvaneModules.KorvaneCloud.Api.TournamentJoinParameters.TournamentTypeEnum")
        .Member("Unknown", TournamentJoinParameters::TournamentTypeEnum::Unknown)
        .Member("Bronze", TournamentJoinParameters::TournamentTypeEnum::Bronze)
        .Member("Silver", TournamentJoinParameters::TournamentTypeEnum::Silver)
        .Member("Gold", TournamentJoinParameters::TournamentTypeEnum::Gold);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<TournamentResult>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.TournamentResult")
        .Field("entries", &TournamentResult::Entries)
        .Field("users", &TournamentResult::Users)
        .Field("periodId", &TournamentResult::PeriodId)
        .Field("tournamentId", &TournamentResult::TournamentId)
        .Field("ends", &TournamentResult::Ends)
        .Field("closes", &TournamentResult::Closes);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<TournamentPresentResult>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.TournamentPresentResult")
        .Base<TournamentResult>()
        .Field("presentResult", &TournamentPresentResult::PresentResult);
}

void DescribeJsonEnum(KorvaneModules::JSON::EnumBuilder<TournamentPresentResult::PresentResultEnum>& e) {
    e.Name("KorvaneModules.KorvaneCloud.Api.TournamentPresentResult.PresentResultEnum")
        .Member("Unknown", TournamentPresentResult::PresentResultEnum::Unknown)
        .Member("NoValidEntry", TournamentPresentResult::PresentResultEnum::NoValidEntry)
        .Member("TournamentActive", TournamentPresentResult::PresentResultEnum::TournamentActive)
        .Member("Presented", TournamentPresentResult::PresentResultEnum::Presented)
        .Member("PreviouslyPresented", TournamentPresentResult::PresentResultEnum::PreviouslyPresented);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<TournamentReferenceParameters>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.TournamentReferenceParameters")
        .Field("periodId", &TournamentReferenceParameters::PeriodId)
        .Field("tournamentId", &TournamentReferenceParameters::TournamentId);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<TournamentSubmitParameters>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.TournamentSubmitParameters")
        .Field("periodId", &TournamentSubmitParameters::PeriodId)
        .Field("tournamentId", &TournamentSubmitParameters::TournamentId)
        .Field("score", &TournamentSubmitParameters::Score);
}

} // namespace KorvaneModules::KorvaneCloud::Api

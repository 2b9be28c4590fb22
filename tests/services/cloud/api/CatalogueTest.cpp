#include "core/json/JsonSerializer.h"
#include "services/cloud/api/DeviceUserProfileRequests.h"
#include "services/cloud/api/IRequestFactory.h"
#include "services/cloud/api/TeamRequests.h"
#include "tests/services/cloud/CloudTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace CatalogueTest {

namespace {

using namespace CloudTests;
namespace Api = KorvaneModules::KorvaneCloud::Api;

template <class R> std::shared_ptr<R> Decode(const std::string& json) {
    return JsonSerializer::Decode<R>(json);
}

TEST(CatalogueJsonTest, RecordsTravelByTheCataloguesRules) {
    // Absent keys keep the constructor's values: a list stays absent, an int 0, an enum its zero.
    auto team = Decode<Api::TeamDTO>(R"({"_id":"t1","membersCount":"12","unknown":true})");
    EXPECT_EQ(*team->Id, "t1");
    EXPECT_FALSE(team->Members.has_value());
    EXPECT_EQ(team->MembersCount, 12);
    EXPECT_EQ(team->Type, Api::TeamDTO::TypeEnum::open);
    // Enumerations read from a member's number or its exact name.
    for (const char* closed : {R"({"type":"closed"})", R"({"type":1})"})
        EXPECT_EQ(Decode<Api::TeamDTO>(closed)->Type, Api::TeamDTO::TypeEnum::closed) << closed;
    using Present = Api::GenericTournamentPresentResult::PresentResultEnum;
    EXPECT_EQ(Decode<Api::GenericTournamentPresentResult>(R"({"presentResult":"Presented"})")->PresentResult,
              Present::Presented);
    EXPECT_EQ(
        Decode<Api::GenericTournamentPresentResult>(R"({"presentResult":"NoSuchVerdict"})")->PresentResult,
        Present::Unknown);
    EXPECT_EQ(Decode<Api::GenericTournamentPresentResult>(R"({})")->PresentResult, Present::TournamentActive);
    // A text takes the text form of another JSON value; a derived record reads its base's keys.
    auto joined = Decode<Api::GenericTournamentJoinParameters>(R"({"featureId":7,"score":{"points":3}})");
    EXPECT_EQ(*joined->FeatureId, "7");
    EXPECT_EQ(joined->Score->size(), 1u);
}

TEST(CatalogueJsonTest, WritingLeavesOutAbsentTextsRecordsAndOptionalsButWritesNullLists) {
    Api::ProfileDTO profile;
    profile.Id = "p1";
    EXPECT_EQ(JsonSerializer::Encode(profile), R"({"_id":"p1"})");
    profile.LevelHelpMade = 4;
    EXPECT_EQ(JsonSerializer::Encode(profile), R"({"_id":"p1","levelHelpMade":4})");
    Api::GetTeamParameters team;
    EXPECT_EQ(JsonSerializer::Encode(team), R"({"fields":null})");
    team.Fields = std::vector<std::string>{"_id"};
    EXPECT_EQ(JsonSerializer::Encode(team), R"({"fields":["_id"]})");
    EXPECT_EQ(JsonSerializer::Encode(Api::NullParameters{}), "{}");
    // Ints and bools are always written.
    EXPECT_EQ(JsonSerializer::Encode(Api::TeamInboxGetNewCountResult{}), R"({"invites":0,"joinRequests":0})");
}

TEST(RequestFactoryTest, EachOperationMakesAFreshRequestOfItsEndpoint) {
    Pipeline p;
    Api::RequestFactory factory(p.interceptor);
    using Mode = AuthenticationMode;
    const auto device = factory.CreateCreateOrUpdateDeviceRequest({}, RequestPriority::Default);
    const auto patch = factory.CreateUserSettingsPathRequest({}, RequestPriority::Default);
    const auto patchV3 = factory.CreateUserSettingsPatchV3Request({}, RequestPriority::Interactive);
    const auto leave = factory.CreateLeaveTeamRequest({}, RequestPriority::Interactive);
    const auto leaderboard = factory.CreateLeaderboardsGetRequest({}, RequestPriority::Default);
    // The catalogue's classes seen as the pipeline's request: their constant path and mode.
    auto asBase = [](auto request) {
        return dynamic_cast<CloudRequest<std::remove_cvref_t<decltype(*request->GetResponse())>>*>(
            request.get());
    };
    const std::vector<std::tuple<std::string, Mode, std::string, Mode>> cases = {
        {asBase(device)->Endpoint(), asBase(device)->AuthenticationMode(), "/devices/v1/create-or-update",
         Mode::DeviceRegistration},
        {asBase(patch)->Endpoint(), asBase(patch)->AuthenticationMode(), "/game/v2/user-settings/patch",
         Mode::User},
        {asBase(patchV3)->Endpoint(), asBase(patchV3)->AuthenticationMode(), "/game/v3/user-settings/patch",
         Mode::User},
        {asBase(leave)->Endpoint(), asBase(leave)->AuthenticationMode(), "/team/v1/leave", Mode::Device},
        {asBase(leaderboard)->Endpoint(), asBase(leaderboard)->AuthenticationMode(),
         "/game/v1/leaderboards/get", Mode::User},
    };
    for (const auto& [endpoint, mode, expectedPath, expectedMode] : cases) {
        EXPECT_EQ(endpoint, expectedPath);
        EXPECT_EQ(mode, expectedMode) << endpoint;
    }
    EXPECT_EQ(asBase(patchV3)->RequestPriority, RequestPriority::Interactive);
    // Two calls, two independent single-use objects.
    EXPECT_NE(factory.CreateLeaveTeamRequest({}, RequestPriority::Default), leave);
}

} // namespace

} // namespace CatalogueTest

#include "tests/support/net/FakeBackend.h"

#include "core/json/JsonText.h"
#include "services/cloud/api/IRequestFactory.h"
#include "tests/services/cloud/CloudTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace FakeBackendTest {

namespace {

using namespace CloudTests;
using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::JsonText;
using KorvaneModules::JSON::Value;
using TestSupport::FakeBackend;
namespace Api = KorvaneModules::KorvaneCloud::Api;

// The fake back end's own endpoints, driven through the client's pipeline over the loopback.
class FakeBackendTest : public ::testing::Test {
protected:
    FakeBackendTest() {
        backend.SetSecretPart(FakeBackend::Device, "devicePart");
        p.providers->Register(std::make_shared<FakeProvider>(AuthenticationMode::Device, "devicePart"));
        p.providers->Register(userProvider);
    }
    static FakeBackend& Started(FakeBackend& backend) {
        backend.Start();
        return backend;
    }
    template <class R> std::shared_ptr<ICloudResponseGeneric<R>> Await(Api::CloudRequestOf<R> request) {
        Fibers::Fiber& fiber = frames.Launch(request->Execute());
        EXPECT_TRUE(frames.Until([&] { return fiber.IsTerminated(); }));
        return request->GetResponse();
    }
    // Registers a cloud user for this device and signs as that user from then on.
    std::string RegisterUser(const std::string& externalId) {
        Api::CreateOrUpdateUserParameters parameters;
        parameters.User = std::make_shared<Api::UserInformationDTO>();
        parameters.User->ExternalId = externalId;
        parameters.LogoutOtherDevices = false;
        auto response =
            Await(factory.CreateCreateOrUpdateUserV5Request(parameters, RequestPriority::Default));
        EXPECT_TRUE(response->WasSuccessful()) << response->GetErrorInfo();
        userProvider->secret = *response->GetResult()->User->AuthSecret;
        return *response->GetResult()->User->Id;
    }
    Api::UserSettingsPatchParameters Patch(int version, Hashtable set, Hashtable unset = {}) {
        Api::UserSettingsPatchParameters patch;
        patch.Version = version;
        patch.Set = std::move(set);
        patch.Unset = std::move(unset);
        return patch;
    }

    FakeBackend backend{Pipeline::SharedSecret};
    Pipeline p{Started(backend).BaseUrl(), std::make_shared<RequestWrapper::CloudWebRequestFactory>()};
    std::shared_ptr<FakeProvider> userProvider =
        std::make_shared<FakeProvider>(AuthenticationMode::User, "unknown");
    Api::RequestFactory factory{p.interceptor};
    FiberFrames frames;
};

TEST_F(FakeBackendTest, UserSettingsAreCreatedReadAndPatchedOnTheLatestVersionOnly) {
    // Before any user exists, a user-mode request is refused.
    EXPECT_EQ(Await(factory.CreateUserSettingsGetRequest({}, RequestPriority::Default))->GetReturnCode(),
              ReturnCode::AuthenticationFailed);
    const std::string user = RegisterUser("ext-1");
    // A user without a document is answered with none, and no error.
    auto none = Await(factory.CreateUserSettingsGetRequest({}, RequestPriority::Default));
    EXPECT_TRUE(none->WasSuccessful());
    EXPECT_FALSE(none->GetResult() && none->GetResult()->UserSettings);

    Api::UserSettingsParameters create;
    create.UserSettings = std::make_shared<Api::UserSettingsDTO>();
    create.UserSettings->PrivateSettings = Hashtable{{"props", Value(Hashtable{{"level", Value(3)}})}};
    auto created = Await(factory.CreateUserSettingsCreateRequest(create, RequestPriority::Default));
    ASSERT_TRUE(created->WasSuccessful());
    EXPECT_EQ(created->GetResult()->UserSettings->Version, 1);
    EXPECT_EQ(*created->GetResult()->UserSettings->UserId, user);

    // A patch on an older version is refused with the current document.
    auto stale = Await(factory.CreateUserSettingsPatchV3Request(Patch(0, {}), RequestPriority::Default));
    EXPECT_EQ(stale->GetReturnCode(), ReturnCode::NotLatestVersion);
    EXPECT_EQ(stale->GetResult()->UserSettings->Version, 1);

    auto patched =
        Await(factory.CreateUserSettingsPatchV3Request(Patch(1, {{"privateSettings.props.coins", Value(40)}},
                                                             {{"privateSettings.props.level", Value(true)}}),
                                                       RequestPriority::Default));
    ASSERT_TRUE(patched->WasSuccessful()) << patched->GetErrorInfo();
    EXPECT_EQ(patched->GetResult()->UserSettings->Version, 2);
    const Hashtable& props = *patched->GetResult()->UserSettings->PrivateSettings->Find("props")->AsObject();
    EXPECT_EQ(props.Find("level"), nullptr);
    EXPECT_EQ(*props.Find("coins")->AsFiniteNumber(), 40);
    EXPECT_EQ(backend.UserSettingsOf(user),
              JsonText::Write(Value(Hashtable{{"_id", Value("settings-" + user)},
                                              {"privateSettings", Value(Hashtable{{"props", Value(props)}})},
                                              {"publicSettings", Value(Hashtable{})},
                                              {"userId", Value(user)},
                                              {"version", Value(2)}})));
}

TEST_F(FakeBackendTest, OnlyTheCallersOwnUserIsDeleted) {
    const std::string own = RegisterUser("ext-own");
    Api::UserDeleteParameters other;
    other.UserId = "user-someone-else";
    EXPECT_EQ(Await(factory.CreateUserDelete2Request(other, RequestPriority::Interactive))->GetReturnCode(),
              ReturnCode::AuthenticatedDataNotAllowed);
    Api::UserDeleteParameters mine;
    mine.UserId = own;
    EXPECT_EQ(Await(factory.CreateUserDelete2Request(mine, RequestPriority::Interactive))->GetReturnCode(),
              ReturnCode::NoError);
    // Gone: its secret signs nothing any more.
    EXPECT_EQ(
        Await(factory.CreateLogoutFromDeviceUserV2Request({}, RequestPriority::Interactive))->GetReturnCode(),
        ReturnCode::AuthenticationFailed);
}

TEST_F(FakeBackendTest, ProfilesConfigurationAndTheEnvelopeFollowTheScript) {
    EXPECT_EQ(Await(factory.CreateGetProfileRequest({}, RequestPriority::Default))->GetReturnCode(),
              ReturnCode::ProfileMissing);
    Api::CreateOrUpdateProfileParameters profile;
    profile.UserName = "Ann";
    EXPECT_TRUE(
        Await(factory.CreateCreateProfileRequest(profile, RequestPriority::Default))->WasSuccessful());
    profile.UserName = "Bea";
    EXPECT_EQ(*Await(factory.CreateUpdateProfileRequest(profile, RequestPriority::Default))
                   ->GetResult()
                   ->Profile->UserName,
              "Bea");

    backend.SetConfiguration(7, R"({"shop":{"enabled":true}})");
    Api::ConfigurationGetParameters held;
    held.Version = 6;
    auto fresh = Await(factory.CreateConfigurationGetModifiedRequest(held, RequestPriority::Default));
    EXPECT_EQ(fresh->GetReturnCode(), ReturnCode::NoError);
    EXPECT_NE(fresh->GetResult()->Configuration->Find("shop"), nullptr);
    held.Version = 7;
    auto current = Await(factory.CreateConfigurationGetModifiedRequest(held, RequestPriority::Default));
    EXPECT_EQ(current->GetReturnCode(), ReturnCode::NoErrorAlreadyLatestVersion);
    EXPECT_FALSE(current->GetResult()->Configuration.has_value());

    std::vector<std::pair<std::string, std::int32_t>> times;
    auto shifted =
        p.resultHandler->TimeShiftedUpdated().Subscribe([&](int t) { times.emplace_back("shifted", t); });
    auto time = p.resultHandler->ServerTimeUpdated().Subscribe([&](int t) { times.emplace_back("time", t); });
    backend.SetTime(1'800'000'000);
    backend.FailNext(1, {.kind = FakeBackend::Fault::Kind::TimeShifted, .shiftSeconds = 60});
    backend.FailNext(1, {.kind = FakeBackend::Fault::Kind::TimeZero});
    backend.FailNext(1, {.kind = FakeBackend::Fault::Kind::PartialNonce});
    for (int i = 0; i < 3; ++i)
        Await(factory.CreateGetProfileRequest({}, RequestPriority::Default));
    EXPECT_THAT(times, ::testing::ElementsAre(std::pair<std::string, std::int32_t>{"shifted", 1'800'000'060},
                                              std::pair<std::string, std::int32_t>{"time", 1'800'000'060},
                                              std::pair<std::string, std::int32_t>{"time", 1'800'000'000}));
    // The partial nonce of the last answer was not taken: the stored one is the answer before it.
    EXPECT_NE(p.state->GetNonceValue(), backend.CurrentNonce().second);

    backend.SetAbTests(R"([{"name":"t","group":"b"}])");
    std::vector<std::string> metaData;
    auto meta = p.resultHandler->MetaDataReceived().Subscribe(
        [&](const Hashtable& data, const std::string& endpoint) {
            if (data.Find("abTests")) metaData.push_back(endpoint);
        });
    Await(factory.CreateGetProfileRequest({}, RequestPriority::Default));
    EXPECT_THAT(metaData, ::testing::ElementsAre("/profile/v1/get"));
}

TEST_F(FakeBackendTest, AStrictNonceIsEnforcedAndTheClientCatchesUpInOneRetry) {
    backend.SetRequireNonce(true);
    // The first signed request carries no nonce yet: refused, retried with the one it was given.
    auto response = Await(factory.CreateGetProfileInboxRequest({}, RequestPriority::Default));
    EXPECT_TRUE(response->WasSuccessful()) << response->GetErrorInfo();
    EXPECT_EQ(backend.RequestCount(), 2u);
    EXPECT_TRUE(Await(factory.CreateGetProfileInboxRequest({}, RequestPriority::Default))->WasSuccessful());
    EXPECT_EQ(backend.RequestCount(), 3u);
}

} // namespace

} // namespace FakeBackendTest

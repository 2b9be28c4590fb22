// The endpoints' checks as the real server runs them: the device signs with its uid, a nonce is
// used once, the mode of a path is the server's, and every refusal is the envelope with a code.
#include "backend/service/BackendService.h"

#include "backend/service/FeatureSchedule.h"
#include "backend/service/Signing.h"
#include "core/json/JsonText.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace BackendServiceTest {

namespace {

using Backend::BackendService;
using Backend::ScheduledFeature;
using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::JsonText;
using KorvaneModules::JSON::Value;

constexpr const char* kSecret = "6f1d2c3b-4a59-4e8f-9d7c-0b1a2e3f4c5d";

struct Reply {
    int returnCode = 0;
    std::string errorInfo;
    Hashtable json;
};

// One client against the service in-process: it keeps the last nonce and signs as the game does.
class ServiceClient {
public:
    explicit ServiceClient(BackendService& service, std::string uid = "uid-1")
        : service_(service), uid_(std::move(uid)) {}

    std::string BodyText(Hashtable parameters = {}) const {
        if (!session_.empty()) parameters.Set("nonceSession", Value(session_));
        parameters.Set("nonceValue", Value(value_));
        parameters.Set("context", Value(Hashtable{{"deviceUid", Value(uid_)}}));
        return JsonText::Write(Value(std::move(parameters)));
    }
    Reply Post(const std::string& path, const std::string& body, std::optional<std::string> signature) {
        Backend::Request request{path, body, {}};
        if (signature) request.headers["x-cloud-signature"] = *signature;
        const Hashtable json = *JsonText::Read(service_.Handle(request))->AsObject();
        const Hashtable& nonce = *json.Find("nonce")->AsObject();
        session_ = *nonce.Find("session")->AsString();
        value_ = *nonce.Find("value")->AsString();
        return {static_cast<int>(*json.Find("returnCode")->AsFiniteNumber()),
                *json.Find("errorInfo")->AsString(), json};
    }
    std::string SignatureOf(const std::string& path, const std::string& body,
                            const std::string& secretPart) const {
        return Backend::Signing::Sign(Backend::Signing::Key(secretPart, kSecret, value_), path, body);
    }
    Reply Signed(const std::string& path, Hashtable parameters = {}) {
        const std::string body = BodyText(std::move(parameters));
        return Post(path, body, SignatureOf(path, body, uid_));
    }
    Reply Register() {
        Post("/profile/v1/get", BodyText(), std::nullopt); // any answer hands out a nonce
        return Signed("/devices/v1/create-or-update");
    }
    std::string Uid() const { return uid_; }

private:
    BackendService& service_;
    std::string uid_;
    std::string session_, value_;
};

class BackendServiceTest : public ::testing::Test {
protected:
    BackendService service{BackendService::Options{.sharedSecret = kSecret}};
    ServiceClient client{service};
};

TEST_F(BackendServiceTest, EachBrokenRequestGetsItsCodeAndTheServerKeepsServing) {
    const std::string path = "/devices/v1/create-or-update";
    struct Case {
        const char* name;
        std::function<Reply()> send;
        int returnCode;
        const char* errorInfo;
    };
    const std::vector<Case> cases{
        {"missing signature", [&] { return client.Post(path, client.BodyText(), std::nullopt); }, -10,
         "Missing signature"},
        {"wrong secret part",
         [&] {
             const std::string body = client.BodyText();
             return client.Post(path, body, client.SignatureOf(path, body, "someone-else"));
         },
         -10, "Signature mismatch"},
        {"body changed after signing",
         [&] {
             const std::string body = client.BodyText();
             return client.Post(path, body + " ", client.SignatureOf(path, body, client.Uid()));
         },
         -10, "Signature mismatch"},
        {"signed for another path",
         [&] {
             const std::string body = client.BodyText();
             return client.Post(path, body, client.SignatureOf("/profile/v1/get", body, client.Uid()));
         },
         -10, "Signature mismatch"},
        {"malformed JSON", [&] { return client.Post(path, "{\"context\":", std::nullopt); }, -7,
         "The body is no JSON object"},
        {"a JSON array", [&] { return client.Post(path, "[1,2]", std::nullopt); }, -7,
         "The body is no JSON object"},
        {"unknown path", [&] { return client.Post("/game/v9/nothing", client.BodyText(), std::nullopt); },
         -1000, "Unknown endpoint: /game/v9/nothing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Reply reply = c.send();
        EXPECT_EQ(reply.returnCode, c.returnCode);
        EXPECT_EQ(reply.errorInfo, c.errorInfo);
        // The envelope is whole whatever the outcome.
        for (const char* key : {"time", "isTimeShifted", "nonce", "metaData"})
            EXPECT_NE(reply.json.Find(key), nullptr) << key;
    }
    EXPECT_EQ(client.Register().returnCode, 0);
}

TEST_F(BackendServiceTest, ANonceIsUsedOnceSoAReplayIsRefusedWithAFreshOne) {
    ASSERT_EQ(client.Register().returnCode, 0);
    const std::string path = "/profile/v1/inbox/get";
    const std::string body = client.BodyText();
    const std::string signature = client.SignatureOf(path, body, client.Uid());
    EXPECT_EQ(client.Post(path, body, signature).returnCode, 0);
    const Reply replay = client.Post(path, body, signature);
    EXPECT_EQ(replay.returnCode, -11);
    EXPECT_EQ(replay.errorInfo, "Invalid nonce");
    // With the nonce of the refusal the client gets through, as its one retry does.
    EXPECT_EQ(client.Signed(path).returnCode, 0);
}

TEST_F(BackendServiceTest, TheFirstSignedRequestWithoutANonceIsRefusedAndTheRetrySucceeds) {
    const Reply first = client.Signed("/devices/v1/create-or-update");
    EXPECT_EQ(first.returnCode, -11);
    EXPECT_EQ(client.Signed("/devices/v1/create-or-update").returnCode, 0);
}

TEST_F(BackendServiceTest, ClientsDoNotSpendEachOthersNonces) {
    ServiceClient other(service, "uid-2");
    ASSERT_EQ(client.Register().returnCode, 0);
    ASSERT_EQ(other.Register().returnCode, 0);
    EXPECT_EQ(client.Signed("/profile/v1/inbox/get").returnCode, 0);
    EXPECT_EQ(other.Signed("/profile/v1/inbox/get").returnCode, 0);
}

TEST_F(BackendServiceTest, AnEmptyDeviceUidAndAnUnregisteredDeviceAreRefused) {
    ServiceClient nobody(service, "");
    nobody.Post("/profile/v1/get", nobody.BodyText(), std::nullopt);
    const Reply empty = nobody.Signed("/devices/v1/create-or-update");
    EXPECT_EQ(empty.returnCode, -5);
    EXPECT_TRUE(service.State().devices.empty());

    client.Post("/profile/v1/get", client.BodyText(), std::nullopt);
    EXPECT_EQ(client.Signed("/profile/v1/inbox/get").returnCode, -3);
    // A device registers itself only: its signature proves its uid, not another's.
    const Reply other = client.Signed("/devices/v1/create-or-update",
                                      Hashtable{{"device", Value(Hashtable{{"uid", Value("uid-9")}})}});
    EXPECT_EQ(other.returnCode, -3);
    EXPECT_TRUE(service.State().devices.empty());
}

TEST_F(BackendServiceTest, ARegistrationIsKeptAndReusedWithItsInstallIdHeader) {
    const Reply first = client.Register();
    ASSERT_EQ(first.returnCode, 0) << first.errorInfo;
    const Reply again = client.Register();
    ASSERT_EQ(again.returnCode, 0);
    EXPECT_EQ(JsonText::Write(*first.json.Find("device")), JsonText::Write(*again.json.Find("device")));
    EXPECT_EQ(service.State().devices.size(), 1u);
    EXPECT_TRUE(service.TakeChanged());
    Backend::Answer answer;
    Backend::Request request{"/profile/v1/get", client.BodyText(), {}};
    service.Handle(request, &answer);
    EXPECT_FALSE(service.TakeChanged()) << "a read changes nothing to save";
}

TEST_F(BackendServiceTest, WithoutAConfigurationTheGameKeepsItsOwnAndAHeldVersionIsTheLatest) {
    ASSERT_EQ(client.Register().returnCode, 0);
    const Reply none = client.Signed("/game/v4/configuration/get", Hashtable{{"version", Value(0)}});
    EXPECT_EQ(none.returnCode, 1);
    EXPECT_EQ(none.json.Find("configuration"), nullptr);

    service.SetConfiguration(3, R"({"shop":{"enabled":true}})");
    const Reply fresh = client.Signed("/game/v4/configuration/get", Hashtable{{"version", Value(2)}});
    EXPECT_EQ(fresh.returnCode, 0);
    EXPECT_EQ(JsonText::Write(*fresh.json.Find("configuration")), R"({"shop":{"enabled":true}})");
    EXPECT_EQ(client.Signed("/game/v4/configuration/get", Hashtable{{"version", Value(3)}}).returnCode, 1);
}

TEST_F(BackendServiceTest, AShiftedClockSaysSo) {
    BackendService shifted(BackendService::Options{
        .sharedSecret = kSecret, .clock = [] { return std::int64_t{1'800'000'000}; }, .clockShifted = true});
    const Hashtable json = *JsonText::Read(shifted.Handle({"/profile/v1/get", "{}", {}}))->AsObject();
    EXPECT_EQ(*json.Find("time")->AsFiniteNumber(), 1'800'000'000);
    EXPECT_EQ(*json.Find("isTimeShifted")->As<bool>(), true);
}

TEST_F(BackendServiceTest, TheFeatureListNeedsARegisteredDeviceAndComesWithTheServerTime) {
    ServiceClient stranger(service, "uid-2");
    stranger.Post("/profile/v1/get", stranger.BodyText(), std::nullopt); // for a nonce
    EXPECT_EQ(stranger.Signed("/game/v2/features/get").returnCode, -3);
    ASSERT_EQ(client.Register().returnCode, 0);
    const Reply empty = client.Signed("/game/v2/features/get");
    ASSERT_EQ(empty.returnCode, 0) << empty.errorInfo;
    EXPECT_EQ(JsonText::Write(*empty.json.Find("available")), "[]") << "a service nobody seeded has none";
    EXPECT_EQ(*empty.json.Find("time")->AsFiniteNumber(), 1'700'000'000);

    service.SeedFeatureSchedule();
    ASSERT_TRUE(service.State().features && !service.State().features->empty());
    const std::string seededId = service.State().features->front().id;
    service.SeedFeatureSchedule();
    EXPECT_EQ(service.State().features->front().id, seededId) << "seeded once";
    const Reply seeded =
        client.Signed("/game/v2/features/get",
                      Hashtable{{"acceptedVersions", Value(Hashtable{{"TestFeature", Value(1)}})}});
    ASSERT_EQ(seeded.returnCode, 0);
    const auto& upcoming = *seeded.json.Find("upcoming")->AsArray();
    ASSERT_EQ(upcoming.size(), 1u);
    EXPECT_EQ(*upcoming[0].AsObject()->Find("id")->AsString(), seededId);
    EXPECT_NE(seeded.json.Find("time"), nullptr);
}

// A developer's data folder keeps its schedule across starts; the templates follow the setting of
// the start: added when asked for, taken out when not, the other features' instances untouched.
TEST_F(BackendServiceTest, TheFeatureTemplatesFollowTheSettingOfEachStart) {
    const auto templates = [](const BackendService& s) {
        return std::count_if(
            s.State().features->begin(), s.State().features->end(),
            [](const ScheduledFeature& f) { return Backend::IsTemplateFeatureType(f.type); });
    };
    BackendService withTemplates(BackendService::Options{.sharedSecret = kSecret, .templateFeatures = true});
    withTemplates.SeedFeatureSchedule();
    ASSERT_EQ(templates(withTemplates), 3);
    const std::size_t all = withTemplates.State().features->size();

    BackendService without(BackendService::Options{.sharedSecret = kSecret}, withTemplates.State());
    without.SeedFeatureSchedule();
    EXPECT_TRUE(without.TakeChanged());
    EXPECT_EQ(templates(without), 0);
    EXPECT_EQ(without.State().features->size(), all - 3);

    BackendService again(BackendService::Options{.sharedSecret = kSecret, .templateFeatures = true},
                         without.State());
    again.SeedFeatureSchedule();
    EXPECT_EQ(templates(again), 3);
    EXPECT_EQ(again.State().features->size(), all);
}

} // namespace

namespace {

// The game's device registration carries the push token; the server keeps it with the device.
TEST_F(BackendServiceTest, TheRegisteredPushTokenIsKeptWithTheDeviceAndSurvivesARestart) {
    auto registerWith = [&](std::optional<std::string> token) {
        Hashtable device{{"uid", Value(client.Uid())}};
        if (token) device.Set("pushNotificationToken", Value(*token));
        client.Post("/profile/v1/get", client.BodyText(), std::nullopt);
        return client.Signed("/devices/v1/create-or-update", Hashtable{{"device", Value(std::move(device))}});
    };
    ASSERT_EQ(registerWith(std::nullopt).returnCode, 0);
    EXPECT_EQ(service.State().devices.at(client.Uid()).pushNotificationToken, "");
    ASSERT_EQ(registerWith("token-abc").returnCode, 0);
    EXPECT_EQ(service.State().devices.at(client.Uid()).pushNotificationToken, "token-abc");
    // Not known at this start: the stored one stays.
    ASSERT_EQ(registerWith("").returnCode, 0);
    EXPECT_EQ(service.State().devices.at(client.Uid()).pushNotificationToken, "token-abc");
    EXPECT_EQ(registerWith(std::string(5000, 'x')).returnCode, -9);

    std::string error;
    const auto restored = Backend::BackendState::FromJson(service.State().ToJson(), error);
    ASSERT_TRUE(restored) << error;
    EXPECT_EQ(restored->devices.at(client.Uid()).pushNotificationToken, "token-abc");
}

} // namespace

namespace {

// Many other clients, with devices of their own or none, cannot push out the nonce an honest
// client holds; only its own requests and the clock spend it.
TEST(BackendServiceNonceTest, AnOutstandingNonceOutlivesOtherClientsButNotItsLifetime) {
    std::int64_t now = 1'700'000'000;
    BackendService service{BackendService::Options{.sharedSecret = kSecret, .clock = [&now] { return now; }}};
    ServiceClient honest(service, "honest");
    ASSERT_EQ(honest.Register().returnCode, 0);
    honest.Post("/profile/v1/get", honest.BodyText(), std::nullopt); // holds a fresh nonce now
    for (int i = 0; i < 5000; ++i) {
        ServiceClient other(service, i % 2 == 0 ? "flood-" + std::to_string(i) : std::string());
        other.Post("/profile/v1/get", other.BodyText(), std::nullopt);
    }
    ServiceClient sameDeviceElsewhere(service, "flood-0");
    for (std::size_t i = 0; i < BackendService::MaxNoncesPerDevice + 1; ++i)
        sameDeviceElsewhere.Post("/profile/v1/get", sameDeviceElsewhere.BodyText(), std::nullopt);
    EXPECT_EQ(honest.Signed("/profile/v1/inbox/get").returnCode, 0) << "the nonce survived 5,000 others";

    honest.Post("/profile/v1/get", honest.BodyText(), std::nullopt);
    now += BackendService::NonceLifetimeSeconds;
    EXPECT_EQ(honest.Signed("/profile/v1/inbox/get").returnCode, -11) << "expired by time";

    // A device's own nonces are bounded: the oldest of them goes first.
    ServiceClient first(service, "honest"), second(service, "honest");
    first.Post("/profile/v1/get", first.BodyText(), std::nullopt);
    for (std::size_t i = 0; i < BackendService::MaxNoncesPerDevice; ++i)
        second.Post("/profile/v1/get", second.BodyText(), std::nullopt);
    EXPECT_EQ(first.Signed("/profile/v1/inbox/get").returnCode, -11);
    EXPECT_EQ(second.Signed("/profile/v1/inbox/get").returnCode, 0);
}

// Unsigned requests that name a device, however many, cannot push out the nonce its last signed
// answer gave it; and the nonces they get are bounded by the memory they take, not only by count.
TEST(BackendServiceNonceTest, UnsignedFloodsNeitherEvictADevicesNonceNorGrowPastTheirMemory) {
    constexpr std::size_t kBound = 256u << 10;
    BackendService service{BackendService::Options{.sharedSecret = kSecret, .maxNonceBytes = kBound}};
    ServiceClient honest(service, "honest");
    ASSERT_EQ(honest.Register().returnCode, 0);
    ASSERT_EQ(honest.Signed("/profile/v1/inbox/get").returnCode, 0); // holds the nonce of that answer
    ServiceClient impostor(service, "honest");
    for (int i = 0; i < 100; ++i)
        impostor.Post("/profile/v1/get", impostor.BodyText(), std::nullopt);
    for (int i = 0; i < 3000; ++i) {
        ServiceClient other(service, std::string(200, 'f') + std::to_string(i));
        other.Post("/profile/v1/get", other.BodyText(), std::nullopt);
        ASSERT_LE(service.NonceBytesHeld(), 2 * kBound) << i;
    }
    EXPECT_EQ(honest.Signed("/profile/v1/inbox/get").returnCode, 0);
}

// A record that would not read back (too deep, too large) is refused before it is kept.
TEST_F(BackendServiceTest, ARecordOverItsBoundsIsRefusedAndNothingIsKept) {
    ASSERT_EQ(client.Register().returnCode, 0);
    const auto nested = [](std::size_t depth) {
        Value value(Hashtable{});
        for (std::size_t i = 0; i < depth; ++i)
            value = Value(Hashtable{{"a", std::move(value)}});
        return value;
    };
    struct Case {
        const char* name;
        Value publicData;
        int returnCode;
    };
    const Case cases[] = {
        {"510 levels deep", nested(510), -7},
        {"over the record depth", nested(BackendService::MaxRecordDepth), -9},
        {"over the record size", Value(std::string(BackendService::MaxRecordBytes, 'x')), -9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Reply reply = client.Signed("/profile/v1/create", Hashtable{{"publicData", c.publicData}});
        EXPECT_EQ(reply.returnCode, c.returnCode) << reply.errorInfo;
        EXPECT_TRUE(service.State().profiles.empty());
    }
    ASSERT_EQ(client.Signed("/profile/v1/create", Hashtable{{"publicData", nested(10)}}).returnCode, 0);
    const std::string kept = JsonText::Write(Value(service.State().profiles.at(client.Uid())));
    EXPECT_EQ(client.Signed("/profile/v1/update", Hashtable{{"publicData", nested(70)}}).returnCode, -9);
    EXPECT_EQ(JsonText::Write(Value(service.State().profiles.at(client.Uid()))), kept) << "as it was";
}

} // namespace

} // namespace BackendServiceTest

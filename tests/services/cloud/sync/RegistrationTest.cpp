/*
 * Checks how a device and a user are registered with the cloud: when a request goes out, what is
 * stored from the answer and which results and events follow. SyncWorld composes the systems over
 * a fake back end, memory stores and a settable clock, and its composition starts a device
 * registration by itself. Composed steps frames until that has left a valid device, and the user
 * tests call it first. Users are then registered through a whole pass or straight through Direct.
 * Other tests build single parts by hand, such as the hashers, the secret protector and the
 * version comparison.
 */
#include "core/json/JsonText.h"
#include "core/system_info/AndroidSystemInfo.h"
#include "platform/android/DesktopDevice.h"
#include "platform/android/DesktopDeviceId.h"
#include "platform/engine/loop/Application.h"
#include "platform/system/Digest.h"
#include "tests/services/cloud/sync/SyncTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace RegistrationTest {

namespace Api = KorvaneModules::KorvaneCloud::Api;
namespace Device = KorvaneModules::DeviceSynchronization;
namespace Users = KorvaneModules::UserSynchronization;

namespace {

using TestSupport::LogCapture;

using namespace SyncTests;
using KorvaneModules::JSON::JsonText;
using Users::UserRegistration::ResultState;

class RegistrationTest : public ::testing::Test {
protected:
    // The composition's own registration, run to its end.
    void Composed() {
        // A failed ASSERT returns from this helper alone; the calling test is marked as failed but
        // goes on.
        ASSERT_TRUE(world.frames.Until([&] { return world.devices->deviceCache->HasValidDevice(); }));
    }
    std::shared_ptr<Users::CloudUser> StoredUser() { return world.users->userCache->GetUser(); }
    // Calls the user registrator without a pass around it, so a test can choose the options and
    // read the exact result state, which a pass does not return.
    ResultState Direct(Users::CreateOrUpdateUserOptions options = {}) {
        auto result =
            std::make_shared<Fibers::EnumeratorResult<Users::UserRegistration::SynchronizeResult>>();
        world.Run(world.users->userRegistrator->CreateOrUpdateUser(options, result));
        return result->value.ResultState;
    }

    SyncWorld world;
};

TEST_F(RegistrationTest, TheComposedDeviceRegistersOnceAndIsStoredWithItsHashAndTime) {
    Composed();
    // The paths list the requests sent so far: start-up made a single one, to register the device.
    EXPECT_EQ(world.Paths(), std::vector<std::string>{"/devices/v1/create-or-update"});
    auto device = world.devices->deviceCache->GetDevice();
    EXPECT_FALSE(device->PlayerId.value_or("").empty());
    EXPECT_TRUE(world.pipeline->installId->IsSet()) << "the answer's install id header is kept";
    const auto stored = JsonText::Read(world.deviceStore->value);
    ASSERT_TRUE(stored && stored->AsObject());
    // SHA-1 gives 20 bytes, written as 40 hexadecimal characters.
    EXPECT_EQ(stored->AsObject()->Find("deviceHash")->AsString()->size(), 40u);
    EXPECT_TRUE(world.targeting->GetTargetingParameters().ContainsKey("countryCode"));
    // Later checks of the same run send nothing.
    world.Run(world.devices->deviceRegistrator->CreateOrUpdateDevice());
    // No user is logged in, so the pass finds nothing to send either and the count stays at one.
    EXPECT_TRUE(world.Pass());
    EXPECT_EQ(world.backend.RequestCount(), 1u);
}

TEST_F(RegistrationTest, TheDeviceRegistersAgainOnlyForItsFourReasonsInOrder) {
    Composed();
    // ShouldRunCreateOrUpdateDeviceRequest belongs to the concrete class and not to the interface
    // the system exposes, hence the cast.
    auto* registrator = dynamic_cast<Device::DeviceRegistrator*>(world.devices->deviceRegistrator.get());
    ASSERT_NE(registrator, nullptr);
    EXPECT_FALSE(registrator->ShouldRunCreateOrUpdateDeviceRequest());
    // The clock is moved in two steps, to 29 and then to 30 days after the registration. The limit
    // is inclusive: exactly 30 days is already due.
    world.clock->now = world.clock->now + System::TimeSpan::FromDays(29);
    EXPECT_FALSE(registrator->ShouldRunCreateOrUpdateDeviceRequest()) << "29 days";
    world.clock->now = world.clock->now + System::TimeSpan::FromDays(1);
    EXPECT_TRUE(registrator->ShouldRunCreateOrUpdateDeviceRequest()) << "30 days";
    world.Run(registrator->CreateOrUpdateDevice());
    EXPECT_EQ(world.backend.RequestCount(), 2u);
    EXPECT_FALSE(registrator->ShouldRunCreateOrUpdateDeviceRequest()) << "the period restarted";
    // The device id is part of the hashed record, so the hash no longer matches the stored one
    // although the refresh period has just begun again.
    world.pipeline->systemInfo->deviceId = "Another-Device";
    EXPECT_TRUE(registrator->ShouldRunCreateOrUpdateDeviceRequest()) << "the record changed";
}

// The desktop once answered an empty id, which the back end refuses ("No device uid"): its own
// id, kept in the data folder, registers.
TEST(DesktopDeviceRegistrationTest, TheDesktopsOwnIdRegistersAgainstTheFakeBackEnd) {
    const TestSupport::TempFolder data("data");
    const std::string previous = Engine::Application::persistentDataPath();
    // The data path is shared by the whole process. It is pointed at the temporary folder just
    // while the id is read, and put back before the first assertion, so that a failure here cannot
    // leak the path into other tests.
    Engine::Application::SetPersistentDataPath(data.Path().string());
    const std::string id =
        KorvaneModules::SystemInfoHelperModule::AndroidSystemInfo::uniqueGlobalDeviceIdentifier();
    Engine::Application::SetPersistentDataPath(previous);
    ASSERT_TRUE(Android::DesktopDeviceId::IsValid(id)) << id;

    // The world is given the id as its device id and registers with it on its own; the test then
    // looks for that id in the body that was sent.
    SyncWorld world(id);
    ASSERT_TRUE(world.frames.Until([&] { return world.devices->deviceCache->HasValidDevice(); }));
    const auto requests = world.backend.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].returnCode, 0);
    EXPECT_NE(requests[0].body.find(R"("uid":")" + id + '"'), std::string::npos) << requests[0].body;
}

// An install id that cannot be set: Set does nothing and IsSet stays false, which isolates this
// one reason for registering.
class UnsetInstallId final : public KorvaneModules::Analytics::IInstallId {
public:
    std::optional<std::string> Get() override { return std::nullopt; }
    void Set(const std::string&) override {}
    bool IsSet() override { return false; }
    Engine::Signal<const std::string&>& OnValueSet() override { return set; }
    Engine::Signal<const std::string&> set;
};

TEST(DeviceRegistrationTest, AMissingInstallIdOrPlayerIdAlwaysRegisters) {
    auto store = std::make_shared<MemoryString>();
    auto handler = std::make_shared<Device::PersistedStateHandler>(
        std::make_shared<
            KorvaneModules::KorvanePrefs::LocalStorageJSONObject<Device::Persistance::PersistedState>>(
            store));
    auto clock = std::make_shared<SettableDateTime>();
    auto info = std::make_shared<Device::DeviceInfoBuilder>(
        handler, std::make_shared<KorvaneModules::PushNotifications::FakeLegacyPushNotificationsService>(),
        std::make_shared<FakeSystemInfo>(), std::make_shared<EnglishApplication>());
    auto hash = std::make_shared<Device::DeviceInfoHashBuilder>(
        std::make_shared<KorvaneModules::RuntimeTools::KorvaneEncoding>(),
        std::make_shared<KorvaneModules::RuntimeTools::KorvaneSha1CryptoServiceProvider>());
    auto timer = std::make_shared<Device::DeviceRefreshTimer>(handler, clock);
    auto installStore = std::make_shared<MemoryString>();
    auto installed = std::make_shared<KorvaneModules::Analytics::InstallId>(installStore);
    installed->Set("install-1");
    auto device = std::make_shared<Device::CloudDevice>();
    device->PlayerId = "player-1";
    // The device has to be cached before the record is built, because BuildDeviceInfo takes the
    // push state from the stored device. Hashing first could give a hash that does not match later
    // records.
    handler->SetCachedDevice(device);
    handler->SetDeviceHash(hash->BuildHash(info->BuildDeviceInfo()));
    timer->UpdateRefreshTime();
    EXPECT_FALSE(info->BuildDeviceInfo().PushEnabled) << "the stored device's push state";
    // With player id, hash, refresh time and install id in place there is no reason to register.
    // This is the baseline; the checks below each take one thing away. The null first argument
    // works because the question is answered without sending a request.
    EXPECT_FALSE(Device::DeviceRegistrator(nullptr, handler, hash, info, timer, installed)
                     .ShouldRunCreateOrUpdateDeviceRequest());
    EXPECT_TRUE(
        Device::DeviceRegistrator(nullptr, handler, hash, info, timer, std::make_shared<UnsetInstallId>())
            .ShouldRunCreateOrUpdateDeviceRequest());
    // Changed on the object that was handed to the handler earlier, so this check relies on the
    // handler giving back that same device. An empty player id counts as a missing one.
    device->PlayerId = "";
    EXPECT_TRUE(Device::DeviceRegistrator(nullptr, handler, hash, info, timer, installed)
                    .ShouldRunCreateOrUpdateDeviceRequest());
    // The hash covers the record's fields in a fixed order, with the version last.
    Api::LocalDeviceInfoDTO record;
    record.Uid = "u";
    record.PushEnabled = true;
    // The hashed text is "u" for the id, "True" for the push state and "2" for the version. Fields
    // that are not set add nothing, not even a separator.
    EXPECT_EQ(hash->BuildHash(record), System::Digest::ToHex(System::Digest::Sha1("uTrue2")));
}

// The start-up's registration runs on the shared pool from the next frame on: the systems that
// own the registrator may all be gone by then, and the registration still ends on what it holds.
// A hasher that answers two fixed bytes and keeps what it was given.
struct RecordingSha1 final : KorvaneModules::RuntimeTools::IKorvaneSha1CryptoServiceProvider {
    // The bytes are kept as text, so a test can compare what was hashed instead of a digest. The
    // second answer byte, 0x01, shows that the hexadecimal form keeps leading zeros: "ab01", not
    // "ab1".
    std::vector<std::uint8_t> ComputeHash(const std::vector<std::uint8_t>& bytes) override {
        hashed.emplace_back(bytes.begin(), bytes.end());
        return {0xab, 0x01};
    }
    std::vector<std::string> hashed;
};

// The device text is id, time zone, push state "False", token and version "2" in a row. The user
// text is external id, access token, friend ids and display name, with no version after them. The
// two builders take the hasher and the encoding in opposite order.
TEST(InfoHashTest, BothRecordsAreHashedAsTheirUtf8TextThroughTheWrappersTheyAreGiven) {
    auto sha1 = std::make_shared<RecordingSha1>();
    auto encoding = std::make_shared<KorvaneModules::RuntimeTools::KorvaneEncoding>();
    Api::LocalDeviceInfoDTO device;
    device.Uid = "u";
    // A character outside ASCII makes the encoding count: ü takes two bytes in UTF-8, so another
    // encoding would change the recorded text.
    device.SystemTimezone = "Europe/Zürich";
    device.PushNotificationToken = "t";
    EXPECT_EQ(Device::DeviceInfoHashBuilder(encoding, sha1).BuildHash(device), "ab01");
    Api::UserInformationDTO user;
    user.ExternalId = "e";
    user.AccessToken = "a";
    user.FriendIds = std::vector<std::string>{"f1", "f2"};
    user.DisplayName = "Zoë";
    EXPECT_EQ(Users::UserInformation::UserInfoHashBuilder(sha1, encoding).BuildHash(user), "ab01");
    EXPECT_EQ(sha1->hashed, (std::vector<std::string>{"uEurope/ZürichFalset2", "eaf1f2Zoë"}));
}

TEST_F(RegistrationTest, TheStartUpRegistrationOutlivesTheSystemsThatOwnTheRegistrator) {
    // Watches the registrator without owning it; a shared pointer here would keep it alive and
    // defeat the test.
    const std::weak_ptr<Device::IDeviceRegistrator> registrator = world.devices->deviceRegistrator;
    world.users.reset();
    world.devices.reset();
    world.synchronization.reset();
    EXPECT_FALSE(registrator.expired()) << "held by the registration not yet started";
    // Frames are stepped until the registration has ended and released the registrator. Its expiry
    // is the signal that the work is over, so the request and the store are checked after it.
    ASSERT_TRUE(world.frames.Until([&] { return registrator.expired(); }));
    EXPECT_EQ(world.Paths(), std::vector<std::string>{"/devices/v1/create-or-update"});
    const auto stored = JsonText::Read(world.deviceStore->value);
    ASSERT_TRUE(stored && stored->AsObject()) << "the answer was stored before the registrator went";
    EXPECT_EQ(stored->AsObject()->Find("deviceHash")->AsString()->size(), 40u);
}

TEST_F(RegistrationTest, AFailedDeviceRegistrationStoresNothingAndKeepsDeviceModeUnavailable) {
    // Set before the first frame is stepped, so the registration begun by the composition already
    // meets the error.
    world.backend.FailPath("/devices/v1/create-or-update", {.kind = FakeBackend::Fault::Kind::ServerError});
    ASSERT_TRUE(world.frames.Until([&] { return world.backend.RequestCount() >= 1; }));
    // A second attempt, made directly and run to its end. Waiting for the request count shows that
    // a request was sent, but not that its answer has been handled.
    world.Run(world.devices->deviceRegistrator->CreateOrUpdateDevice());
    EXPECT_FALSE(world.devices->deviceCache->HasValidDevice());
    EXPECT_TRUE(world.deviceStore->value.empty());
    EXPECT_FALSE(
        world.pipeline->providers->GetAuthenticationProvider(AuthenticationMode::Device)->IsAvailable());
    EXPECT_TRUE(world.targeting->GetTargetingParameters().empty());
}

// The start-up's registration and a synchronization pass meet answers that do not decode: each
// request fails with the key named, nothing is stored, and the pass ends instead of throwing.
TEST(HostileAnswerTest, TheRegistrationAndAPassEndWhenTheAnswersDoNotDecode) {
    // Each body is well-formed JSON in which a single key has an unusable value, such as true for
    // a time, null for the return code or a number too large for a time. Parsing therefore
    // succeeds and the failure comes from decoding.
    for (const std::string body :
         {R"({"returnCode":0,"time":true})", R"({"returnCode":null})", R"({"returnCode":0,"nonce":[]})",
          R"({"returnCode":0,"metaData":"x"})", R"({"returnCode":0,"isTimeShifted":"yes"})",
          R"({"returnCode":0,"time":1e300})", R"({"returnCode":0,"device":5})"}) {
        // Created before the world, so that messages from the start-up registration are captured
        // too.
        LogCapture log;
        SyncWorld world;
        // The 50 is a generous allowance, so that the start-up, the direct registration and the
        // pass all get the same unusable answer.
        world.backend.FailNext(50, {.kind = FakeBackend::Fault::Kind::Body, .body = body});
        ASSERT_TRUE(world.frames.Until([&] { return world.backend.RequestCount() >= 1; })) << body;
        EXPECT_NO_THROW(world.Run(world.devices->deviceRegistrator->CreateOrUpdateDevice())) << body;
        EXPECT_FALSE(world.devices->deviceCache->HasValidDevice()) << body;
        EXPECT_TRUE(world.deviceStore->value.empty()) << body;
        // Declared outside because the assignment happens inside the macro; it tells whether the
        // pass came to its end within the frames that Run allows.
        bool ended = false;
        EXPECT_NO_THROW(ended = world.Run(world.synchronization->cloudSynchronizer->Synchronize(
                            std::make_shared<Fibers::EnumeratorResult<bool>>(), true)))
            << body;
        EXPECT_TRUE(ended) << body;
        EXPECT_TRUE(log.Logged("Answer refused: \"")) << body;
    }
}

TEST_F(RegistrationTest, AValidSessionRegistersTheUserAtDeliveryAndKeepsItsSecretProtected) {
    Composed();
    // The login has to come before the pass, which reads the session from the external accounts.
    world.externalAccounts->LogIn();
    std::vector<std::string> changed;
    auto subscription =
        world.users->userEvents->UserChanged().Subscribe([&](const std::shared_ptr<Users::CloudUser>& user) {
            changed.push_back(user ? *user->CloudId : "none");
        });
    ASSERT_TRUE(world.Pass());
    ASSERT_NE(StoredUser(), nullptr);
    // Exactly one change is raised, and it carries the id that was also stored.
    EXPECT_EQ(changed, std::vector<std::string>{*StoredUser()->CloudId});
    EXPECT_EQ(*world.pipeline->context->GetContextDecorationData().Find("userId")->AsString(),
              *StoredUser()->CloudId)
        << "the context carries the new id";
    const std::string secret = *StoredUser()->AuthSecret;
    EXPECT_EQ(world.pipeline->providers->GetAuthenticationProvider(AuthenticationMode::User)->GetSecretPart(),
              secret);
    // The store has to hold the prefix of the protected form and must not contain the secret
    // itself; checking just one of the two would let a half-done change through.
    EXPECT_EQ(world.userStore->value.find(secret), std::string::npos) << "never stored in plain text";
    EXPECT_NE(world.userStore->value.find(Users::Persistance::AesGcmSecretProtector::Prefix),
              std::string::npos);
    struct stat info {};
    ASSERT_EQ(::stat((world.folder / "cloud_user.key").c_str(), &info), 0);
    // The mask keeps the permission bits: the key file may be read and written by its owner and by
    // nobody else.
    EXPECT_EQ(info.st_mode & 0777, 0600);

    // A restart reads the secret back.
    Users::PersistedStateHandler restarted(
        std::make_shared<
            KorvaneModules::KorvanePrefs::LocalStorageJSONObject<Users::Persistance::PersistedState>>(
            world.userStore),
        world.protector);
    EXPECT_EQ(restarted.GetUser()->AuthSecret, secret);
}

TEST_F(RegistrationTest, AnUnchangedUserIsNotSentAgainAndANewFriendUpdatesTheSameUser) {
    Composed();
    world.externalAccounts->LogIn();
    world.Pass();
    // Counted after the first user pass, so the comparisons below do not depend on how many
    // requests the setup needed.
    const std::size_t sent = world.backend.RequestCount();
    world.Pass();
    EXPECT_EQ(world.backend.RequestCount(), sent) << "same record, same version";
    int updated = 0;
    auto subscription = world.users->userEvents->UserUpdated().Subscribe([&](const auto&) { ++updated; });
    // Friend ids are part of the hashed user record, so one more friend makes the record differ
    // and causes exactly one further request. The same user comes back, which is why UserUpdated
    // is raised.
    world.externalAccounts->friends.push_back({.Id = "friend-1"});
    world.Pass();
    EXPECT_EQ(world.backend.RequestCount(), sent + 1);
    EXPECT_EQ(updated, 1);
}

TEST_F(RegistrationTest, RefusedRegistrationsGiveTheirResultsAndStoreNothing) {
    Composed();
    world.externalAccounts->LogIn();
    // Each return code is paired with the result it must give. Code 1 is no failure, yet it stores
    // no user either; -7 ends in the general Failed.
    const std::vector<std::pair<int, ResultState>> cases = {
        {-23, ResultState::FailedDueToAlreadyLoggedInOtherDevices},
        {-24, ResultState::FailedDueToIncompatibleLoginVersion},
        {-21, ResultState::MigrationBlocked},
        {1, ResultState::AlreadyUpToDate},
        {-7, ResultState::Failed},
    };
    for (const auto& [code, expected] : cases) {
        world.backend.Script("/users/v5/create-or-update", "{}", code);
        EXPECT_EQ(Direct(), expected) << code;
        // Checked after each case, so every code starts from the same state, with no user stored.
        EXPECT_EQ(StoredUser(), nullptr) << code;
    }
}

TEST_F(RegistrationTest, ASwitchWithMigrationSendsTheStoredUsersExternalId) {
    Composed();
    // The first login has to be registered and stored, since the second request takes the id to
    // migrate from out of the stored user: ext-1 is stored while ext-2 is logged in.
    world.externalAccounts->LogIn("ext-1");
    ASSERT_EQ(Direct(), ResultState::Success);
    world.externalAccounts->LogIn("ext-2");
    EXPECT_EQ(Direct({.DoMigrate = true}), ResultState::Success);
    const auto body = JsonText::Read(world.backend.Requests().back().body);
    EXPECT_EQ(*body->AsObject()->Find("user")->AsObject()->Find("migrateFromExternalId")->AsString(),
              "ext-1");
    // The option was left at its default, and the key is still sent, with the value false.
    EXPECT_EQ(*body->AsObject()->Find("logoutOtherDevices"), KorvaneModules::JSON::Value(false));
}

TEST_F(RegistrationTest, ARejectedAccessTokenRaisesExpiredWithTheStoredUser) {
    Composed();
    world.externalAccounts->LogIn();
    ASSERT_EQ(Direct(), ResultState::Success);
    std::vector<std::string> expired;
    auto subscription =
        world.users->userEvents->UserExpired().Subscribe([&](const std::shared_ptr<Users::CloudUser>& user) {
            expired.push_back(user ? *user->CloudId : "none");
        });
    // The script is set after a successful registration, so there is a stored user for the event
    // to carry. The user is still stored afterwards, as the comparison below reads its id.
    world.backend.Script("/users/v5/create-or-update", "{}", -13);
    LogCapture capture;
    EXPECT_EQ(Direct(), ResultState::Failed);
    EXPECT_EQ(expired, std::vector<std::string>{*StoredUser()->CloudId});
    EXPECT_EQ(capture.LinesOf("UserSynchronization").size(), 1u) << "the error info, logged once";
}

TEST(UserPersistenceTest, APlainStoredSecretIsReadAndRewrittenProtectedAtOnce) {
    TestSupport::TempFolder folder;
    auto store = std::make_shared<MemoryString>();
    // A stored state whose secret has no protection prefix, as plain text next to a version name.
    store->value = R"({"cloudUser":{"_id":"u1","authSecret":"plain-secret"},"versionName":"1.0"})";
    auto protector =
        std::make_shared<Users::Persistance::AesGcmSecretProtector>((folder / "cloud_user.key").string());
    Users::PersistedStateHandler handler(
        std::make_shared<
            KorvaneModules::KorvanePrefs::LocalStorageJSONObject<Users::Persistance::PersistedState>>(store),
        protector);
    // The plain secret is handed out as it is, and once this call has returned the store holds the
    // protected form, without a second save by the caller.
    EXPECT_EQ(handler.GetUser()->AuthSecret, "plain-secret");
    EXPECT_EQ(store->value.find("plain-secret"), std::string::npos);
    EXPECT_EQ(protector->Unprotect(*JsonText::Read(store->value)
                                        ->AsObject()
                                        ->Find("cloudUser")
                                        ->AsObject()
                                        ->Find("authSecret")
                                        ->AsString()),
              "plain-secret");
    // Another key cannot open it: the secret reads as absent, the user stays.
    Users::Persistance::AesGcmSecretProtector other((folder / "other.key").string());
    other.Protect("x");
    // AES-GCM authenticates what it decrypts, so a wrong key is noticed and gives no value instead
    // of garbage.
    EXPECT_EQ(other.Unprotect(protector->Protect("s")), std::nullopt);
}

TEST(CloudUserTest, TheFirstNameIsTheFirstWordCutToTheLength) {
    Users::CloudUser user;
    EXPECT_EQ(user.GetFirstName(20), "") << "no display name";
    user.DisplayName = "Ann Marie Smith";
    EXPECT_EQ(user.GetFirstName(20), "Ann");
    user.DisplayName = std::string(30, 'x');
    // There is no space to stop at, so the length decides: 30 characters are cut to 20.
    EXPECT_EQ(user.GetFirstName(20), std::string(20, 'x'));
    user.DisplayName = "Zoë";
    // Zoë is three characters but four bytes in UTF-8; a cut by bytes would split the last letter.
    EXPECT_EQ(user.GetFirstName(3), "Zoë") << "characters, not bytes";
    // A negative length gives an empty name instead of being taken as a huge unsigned one.
    EXPECT_EQ(user.GetFirstName(-1), "");
}

TEST(AppUpgradeTest, VersionsCompareByComponentWithMissingOnesLowest) {
    struct Case {
        std::optional<std::string> stored;
        std::string current;
        bool upgraded;
    };
    // No stored version, an empty one or an unreadable one counts as an upgrade, while an
    // unreadable current version does not. Components compare as numbers, so 1.10 is above 1.9,
    // and a missing component is below a zero: going from 1.2 to 1.2.0 is an upgrade.
    const std::vector<Case> cases = {
        {std::nullopt, "1.2.3", true}, {"", "1.2.3", true},
        {"1.2.3", "1.2.3", false},     {"1.2", "1.2.0", true},
        {"1.10", "1.9", false},        {"1.2.3", "1.2.3.1", true},
        {"broken", "1.0", true},       {"1.0", "not.a.version", false},
    };
    for (const auto& c : cases) {
        // A new handler over an empty store for each case, so no version carries over. It needs no
        // protector, because just a version name is stored and no secret.
        auto handler = std::make_shared<Users::PersistedStateHandler>(
            std::make_shared<
                KorvaneModules::KorvanePrefs::LocalStorageJSONObject<Users::Persistance::PersistedState>>(
                std::make_shared<MemoryString>()),
            nullptr);
        handler->SetVersionName(c.stored);
        EXPECT_EQ(Users::AppUpgradeDetector(handler, c.current).WasAppUpgraded(), c.upgraded)
            << c.stored.value_or("none") << " -> " << c.current;
    }
}

} // namespace

} // namespace RegistrationTest

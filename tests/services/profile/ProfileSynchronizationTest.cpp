/*
 * Exercises the profile's life from first start to later cloud passes, with a fake back end, a
 * string as local storage and scripted random draws. EnsureProfileExists uses the stored profile,
 * else fetches one, else creates a default; a cloud pass only refreshes and pushes what an
 * existing profile has changed. The fixture rebuilds the system on the same storage to act as a
 * restart, and its counters and recorded events tell creation, update and synchronization apart.
 * The last tests check caches, conversions and resource reading without a back end.
 */
#include "services/profile/ProfileSynchronization.h"

#include "core/json/JsonText.h"
#include "platform/engine/storage/Resources.h"
#include "services/cloud/api/IRequestFactory.h"
#include "services/profile/ProfileData.h"
#include "services/profile/ProfileViewStats.h"
#include "tests/services/cloud/CloudTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/net/FakeBackend.h"

#include <gtest/gtest.h>

namespace ProfileSynchronizationTest {

namespace {

using namespace CloudTests;
using namespace KorvaneModules::ProfileSynchronization;
using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::JsonText;
using KorvaneModules::JSON::Value;
using TestSupport::FakeBackend;
namespace Api = KorvaneModules::KorvaneCloud::Api;
namespace Sync = KorvaneModules::KorvaneCloud::Synchronization;

// Supplies names and avatars whose choice the test controls. The random source is shared by every
// factory made here, so setting its values steers the next draws.
class StaticDefaults final : public IProfileSynchronizationAssetModelResources {
public:
    std::shared_ptr<IDefaultProfileFactory> GetDefaultProfileFactory() override {
        auto data = std::make_shared<DefaultProfileData>(random);
        data->defaultProfileNames = {"Brisk Otter", "Quiet Heron"};
        data->defaultProfileAvatarIds = {"avatar_fox", "avatar_owl", "avatar_bear"};
        return data;
    }
    std::shared_ptr<ScriptedRandom> random = std::make_shared<ScriptedRandom>();
};

// Only remembers what was registered; its own passes do nothing. The tests therefore decide when a
// pass runs, by calling the registered object through CloudPass.
class RecordingSynchronizer final : public Sync::ICloudSynchronizer {
public:
    void RegisterCloudSynchronizable(std::shared_ptr<Sync::ICloudSynchronizable> s,
                                     std::int32_t at) override {
        registered = std::move(s);
        priority = at;
    }
    Fibers::Routine Synchronize(std::shared_ptr<Fibers::EnumeratorResult<bool>>, bool) override { co_return; }
    Fibers::Routine SynchronizeAndWaitFor(std::shared_ptr<Fibers::EnumeratorResult<Sync::WaitForAllResult>>,
                                          bool, float, std::vector<std::type_index>,
                                          std::function<void()>) override {
        co_return;
    }
    void ToggleSynchronizationForUserAuthenticatedSynchronisers(bool) override {}
    bool IsSynchronizationEnabledForUserAuthenticatedSynchronisers() override { return false; }
    std::shared_ptr<Sync::ICloudSynchronizable> registered;
    // Starts at -1 so that the expected priority 0 can only come from a registration.
    std::int32_t priority = -1;
};

// Public data that the test changes at will.
class Progress final : public IPublicDataCreator {
public:
    Hashtable Create() override {
        return Hashtable{{"userProgression", Value(Hashtable{{"progress", Value(level)}})}};
    }
    std::int32_t level = 3;
};

// Storage, back end and analytics outlive each composed system. The update and synchronization
// counters also run on across restarts, so a test that needs a fresh count must reset it.
class ProfileSynchronizationTest : public ::testing::Test {
protected:
    ProfileSynchronizationTest() {
        backend.SetSecretPart(FakeBackend::Device, "devicePart");
        p.providers->Register(std::make_shared<FakeProvider>(AuthenticationMode::Device, "devicePart"));
        Compose();
    }
    // Called while p is being initialised, so backend has to stay declared before p; the base URL
    // is read from a running back end.
    static FakeBackend& Started(FakeBackend& backend) {
        backend.Start();
        return backend;
    }
    // A new start of the app on the same local storage.
    void Compose() {
        // Set anew for each start so the draws do not depend on earlier ones. Draw 1 picks "Quiet
        // Heron" from the names and draw 2 picks "avatar_bear".
        defaults->random->values = {1, 2};
        system = ProfileSynchronizationSystemBuilder(synchronizer, factory, analytics, storage, defaults)
                     .BuildProfileSystem();
        // Registered before any request goes out, so the create request already carries the
        // progress.
        system->PublicDataProvider->RegisterDataCreator(progress);
        access = system->ProfileAccess;
        // Each start has its own access object, so both subscriptions must be taken again or the
        // counters would follow the replaced one.
        updated = access->ProfileUpdated().Subscribe([this] { ++updates; });
        synchronized = access->ProfileSynchronized().Subscribe([this] { ++synchronizations; });
    }
    // Frames are pumped until the routine has ended. A failed assertion returns from this helper
    // only, not from the test that called it.
    void Run(Fibers::Routine routine) {
        Fibers::Fiber& fiber = frames.Launch(std::move(routine));
        ASSERT_TRUE(frames.Until([&] { return fiber.IsTerminated(); }));
    }
    // Gives back what the routine left in the result, which is the null profile when none could be
    // obtained.
    std::shared_ptr<IProfile> Ensure() {
        auto result = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<IProfile>>>();
        Run(access->EnsureProfileExists(result));
        return result->value;
    }
    // The pass the cloud synchronizer runs: Synchronize, then the result delivered.
    void CloudPass() {
        auto result = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<void>>>();
        Run(synchronizer->registered->Synchronize(result));
        if (result->value) synchronizer->registered->OnNewData(result->value);
    }
    // Returns copies of the logged requests in the order they were logged, including those that
    // were made to fail.
    std::vector<FakeBackend::LoggedRequest> Sent(const std::string& path) {
        std::vector<FakeBackend::LoggedRequest> sent;
        for (auto& request : backend.Requests())
            if (request.path == path) sent.push_back(request);
        return sent;
    }
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const auto& event : analytics->events)
            names.push_back(event->EventName());
        return names;
    }

    FakeBackend backend{Pipeline::SharedSecret};
    Pipeline p{Started(backend).BaseUrl(), std::make_shared<RequestWrapper::CloudWebRequestFactory>()};
    std::shared_ptr<Api::RequestFactory> factory = std::make_shared<Api::RequestFactory>(p.interceptor);
    FiberFrames frames;
    std::shared_ptr<MemoryString> storage = std::make_shared<MemoryString>();
    std::shared_ptr<StaticDefaults> defaults = std::make_shared<StaticDefaults>();
    std::shared_ptr<RecordingSynchronizer> synchronizer = std::make_shared<RecordingSynchronizer>();
    std::shared_ptr<KorvaneModules::Analytics::RecordingAnalytics> analytics =
        std::make_shared<KorvaneModules::Analytics::RecordingAnalytics>();
    std::shared_ptr<Progress> progress = std::make_shared<Progress>();
    std::shared_ptr<ProfileSynchronizationSystem> system;
    std::shared_ptr<IProfileAccess> access;
    Engine::Subscription updated, synchronized;
    int updates = 0, synchronizations = 0;
};

TEST_F(ProfileSynchronizationTest, FreshInstallWithoutProfileCreatesADefaultOne) {
    ASSERT_TRUE(synchronizer->registered);
    EXPECT_EQ(synchronizer->priority, 0);
    EXPECT_EQ(synchronizer->registered->GetAuthenticationMode(), AuthenticationMode::Device);
    auto profile = Ensure();
    ASSERT_TRUE(Profile::IsValid(profile));
    EXPECT_EQ(profile->Name(), "Quiet Heron");
    EXPECT_EQ(profile->GetAvatar()->Type, "game");
    EXPECT_EQ(profile->GetAvatar()->Id, "avatar_bear");
    EXPECT_EQ(EventNames(), std::vector<std::string>{"profileCreated"});
    // Creation counts as one synchronization and not as an update, so listeners to ProfileUpdated
    // hear nothing of a new profile.
    EXPECT_EQ(synchronizations, 1);
    EXPECT_EQ(updates, 0);
    ASSERT_EQ(Sent("/profile/v1/create").size(), 1u);
    EXPECT_NE(Sent("/profile/v1/create")[0].body.find(R"("publicData":{"userProgression":{"progress":3}})"),
              std::string::npos);
    ASSERT_TRUE(access->HasValidLocalProfile());

    // A restart finds it stored and asks nothing.
    const auto before = backend.RequestCount();
    Compose();
    EXPECT_EQ(Ensure()->Id(), profile->Id());
    EXPECT_EQ(backend.RequestCount(), before);
}

// A name the player already gave the game is the default profile's, sent as the new profile's
// name; none given (or only blanks) leaves the generated one.
TEST_F(ProfileSynchronizationTest, ADefaultProfileTakesTheGivenNameOverAGeneratedOne) {
    ASSERT_NE(system->GivenProfileName, nullptr);
    std::string given = "  Wren \u9ce5 ";
    // The source is a callback holding a reference to the local string, so the string must stay
    // alive for as long as the name may be asked for.
    system->GivenProfileName->SetSource([&given] { return given; });
    auto profile = Ensure();
    ASSERT_TRUE(Profile::IsValid(profile));
    // Blanks at both ends are cut, while the inner one and the non-ASCII character are kept.
    EXPECT_EQ(profile->Name(), "Wren \u9ce5");
    // The given name uses up no draw, so the first value, 1, now goes to the avatar: index 1 is
    // "avatar_owl" instead of "avatar_bear".
    EXPECT_EQ(profile->GetAvatar()->Id, "avatar_owl") << "the avatar is still the defaults'";
    EXPECT_EQ(Sent("/profile/v1/create").size(), 1u);

    auto defaults = std::make_shared<DefaultProfileData>(std::make_shared<ScriptedRandom>());
    // With a single name in the list, the fallback can be checked by its exact text.
    defaults->defaultProfileNames = {"Pebble Crane"};
    GivenNameFirstProfileFactory factory(defaults);
    EXPECT_EQ(factory.GetDefaultProfileName(), "Pebble Crane") << "no source";
    // Tabs and line breaks count as blanks too.
    for (const char* blank : {"", " \t\n"}) {
        factory.SetSource([blank] { return std::string(blank); });
        EXPECT_EQ(factory.GetDefaultProfileName(), "Pebble Crane") << "[" << blank << "]";
    }
}

TEST_F(ProfileSynchronizationTest, FreshInstallFetchesTheProfileTheBackEndHolds) {
    Ensure();
    const std::string id = access->GetLocalProfile()->Id();
    analytics->events.clear();
    // Wipes the local record while the back end keeps its profile, as after a reinstall.
    storage->value.clear();
    Compose();
    auto profile = Ensure();
    EXPECT_EQ(profile->Id(), id);
    EXPECT_TRUE(access->HasValidLocalProfile());
    // A fetched profile is not reported as created, and the create count stays at the one from the
    // first start.
    EXPECT_TRUE(analytics->events.empty());
    EXPECT_EQ(Sent("/profile/v1/create").size(), 1u);
}

TEST_F(ProfileSynchronizationTest, CloudPassWithoutLocalProfileSendsNothing) {
    // A cloud pass never makes a profile by itself; without a local one it ends before any
    // request.
    CloudPass();
    EXPECT_EQ(backend.RequestCount(), 0u);
    EXPECT_FALSE(access->HasValidLocalProfile());
}

TEST_F(ProfileSynchronizationTest, CloudPassPushesChangedPublicDataOnly) {
    Ensure();
    Compose(); // a new run: the cloud copy is forgotten
    CloudPass();
    // One get came from the first Ensure, which asked before creating, and one from this pass. The
    // fetched data matched the local progress of 3, so no update followed.
    EXPECT_EQ(Sent("/profile/v1/get").size(), 2u);
    EXPECT_TRUE(Sent("/profile/v1/update").empty());

    // The creator is asked again on the next pass, and the difference between 3 and 4 is what
    // triggers the update.
    progress->level = 4;
    CloudPass();
    ASSERT_EQ(Sent("/profile/v1/update").size(), 1u);
    const auto body = JsonText::Read(Sent("/profile/v1/update")[0].body);
    ASSERT_TRUE(body && body->AsObject());
    const Value* userName = body->AsObject()->Find("userName");
    const Value* avatar = body->AsObject()->Find("avatar");
    // Name and avatar did not change, so the update must not send values for them; a missing key
    // and a null are both accepted.
    EXPECT_TRUE(userName == nullptr || userName->IsNull());
    EXPECT_TRUE(avatar == nullptr || avatar->IsNull());
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(EventNames().back(), "profileEdited");
    // The local copy holds the new progress after the update; if it kept the old value, the next
    // pass would see a difference again.
    const Hashtable& stored = access->GetLocalProfile()->PublicData();
    EXPECT_EQ(JsonText::Write(Value(stored)), R"({"userProgression":{"progress":4}})");
    // Unchanged since: no second update.
    CloudPass();
    EXPECT_EQ(Sent("/profile/v1/update").size(), 1u);
}

// Only a back end that said "no profile" gets one: after a failed fetch it may hold one already.
TEST_F(ProfileSynchronizationTest, FailedFetchCreatesNothing) {
    Ensure();
    Compose();
    // Stays in force for the rest of the test, so the later Synchronize and Ensure meet the same
    // failure.
    backend.FailPath("/profile/v1/get", {FakeBackend::Fault::Kind::ServerError});
    CloudPass();
    EXPECT_EQ(Sent("/profile/v1/create").size(), 1u);
    // A failed refresh leaves the stored profile usable.
    EXPECT_TRUE(access->HasValidLocalProfile());

    storage->value.clear();
    Compose();
    // The counter has run on since the first Ensure; it is reset so that the next check sees this
    // call alone.
    synchronizations = 0;
    auto result = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<IProfile>>>();
    Run(access->Synchronize(result));
    // The signal is raised even when the fetch failed, so listeners may not take it as proof that
    // a profile exists.
    EXPECT_EQ(synchronizations, 1);
    EXPECT_EQ(Ensure(), Profile::Null());
    EXPECT_EQ(Sent("/profile/v1/create").size(), 1u);
}

TEST_F(ProfileSynchronizationTest, AnswerWithoutProfileChangesNoCache) {
    // The request itself succeeds but brings no profile. Success and a usable profile are thus
    // separate questions, and a caller has to check both.
    backend.Script("/profile/v1/create", "{}");
    auto result = std::make_shared<Fibers::EnumeratorResult<ProfileRequestResult>>();
    Run(access->SetProfileInformation("Named", nullptr, result));
    EXPECT_TRUE(result->value.WasSuccessful());
    EXPECT_EQ(result->value.Profile, Profile::Null());
    EXPECT_FALSE(access->HasValidLocalProfile());
    EXPECT_TRUE(analytics->events.empty());
    EXPECT_EQ(storage->saves, 1); // the null record written at start only
}

TEST_F(ProfileSynchronizationTest, SetProfileInformationCreatesThenUpdates) {
    auto avatar = std::make_shared<Avatar>();
    avatar->Type = "game";
    avatar->Id = "avatar_owl";
    avatar->Features = Hashtable{{"frame", Value("frame_gold")}};
    auto result = std::make_shared<Fibers::EnumeratorResult<ProfileRequestResult>>();
    // Without a local profile this takes the create path: "profileCreated" is recorded and no
    // update is signalled.
    Run(access->SetProfileInformation("First", avatar, result));
    EXPECT_EQ(EventNames(), std::vector<std::string>{"profileCreated"});
    EXPECT_EQ(updates, 0);
    // The frame name set as a raw feature is readable as a typed feature once the back end's
    // answer has been taken over.
    EXPECT_EQ(access->GetLocalProfile()->GetAvatar()->GetDefaultFeatures().Frame, "frame_gold");

    // A refused update leaves the local name at "First" and raises no signal, so the local profile
    // never runs ahead of the back end.
    backend.FailPath("/profile/v1/update", {FakeBackend::Fault::Kind::ReturnCode, -7});
    Run(access->SetProfileInformation("Second", avatar, result));
    EXPECT_FALSE(result->value.WasSuccessful());
    EXPECT_EQ(access->GetLocalProfile()->Name(), "First");
    EXPECT_EQ(updates, 0);

    backend.ClearFaults();
    Run(access->SetProfileInformation("Second", avatar, result));
    EXPECT_EQ(access->GetLocalProfile()->Name(), "Second");
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(EventNames().back(), "profileEdited");
}

TEST(LocalProfileCache, RecordWithoutIdOrUnreadableIsReplacedByTheNullRecord) {
    // Covers text that is no JSON, JSON that is no object, and objects whose id is missing or
    // blank. All of them end alike.
    for (const char* stored : {"", R"({"name":"x"})", "{not json", R"({"_id":""})", "[]"}) {
        auto text = std::make_shared<MemoryString>();
        text->value = stored;
        LocalProfileCache cache(
            std::make_shared<KorvaneModules::KorvanePrefs::LocalStorageJSONObject<ProfileData>>(text));
        EXPECT_FALSE(cache.HasValidProfile()) << stored;
        EXPECT_EQ(cache.GetProfile(), Profile::Null());
        // The bad text is overwritten with a complete null record, every field present, so the
        // next start reads a well-formed one.
        EXPECT_EQ(
            text->value,
            R"({"_id":"","name":"","avatar":{"_id":"","type":"","features":{}},"country":"","userId":"",)"
            R"("deviceId":"","publicData":{},"lastActiveAt":""})");
    }
}

TEST(ProfileData, AvatarFromTheWireAndBackFromStorage) {
    Api::AvatarDTO dto;
    dto.Type = "game";
    dto.Value = "avatar_fox";
    dto.Features = Hashtable{{"frame", Value("frame_silver")}};
    // The wire's value becomes the avatar's id, and the raw features are also read into the typed
    // ones.
    auto avatar = Avatar::FromDto(&dto);
    EXPECT_EQ(avatar->Id, "avatar_fox");
    EXPECT_EQ(avatar->GetDefaultFeatures().Frame, "frame_silver");
    // A missing avatar turns into the shared null object, not a null pointer.
    EXPECT_EQ(Avatar::FromDto(nullptr), Avatar::Null());

    dto.Features.reset();
    auto plain = Avatar::FromDto(&dto);
    // Without features on the wire the typed features stay null, yet the raw table exists and is
    // empty, so the two must be checked differently.
    EXPECT_EQ(plain->DefaultFeatures, nullptr);
    EXPECT_TRUE(plain->Features && plain->Features->empty());

    Avatar bare;
    bare.Id = "a";
    // Fields that were never set are left out of the text, not written as blanks or nulls.
    EXPECT_EQ(JsonSerializer::Encode(bare), R"({"_id":"a"})");
    auto decoded =
        JsonSerializer::Decode<Avatar>(R"({"_id":"a","type":"game","features":{"frame":"f"},"x":1})");
    ASSERT_TRUE(decoded);
    // The unknown key "x" is ignored. Decoding does not fill the typed features, so the frame
    // reads blank although the raw table names "f"; FromDto does fill them.
    EXPECT_EQ(decoded->GetDefaultFeatures().Frame, "");
    // A profile without data can still be printed, which keeps log lines usable in the invalid
    // case.
    EXPECT_EQ(Profile(nullptr).ToString(), "Invalid profile");
    auto data = std::make_shared<ProfileData>();
    data->Id = "p1";
    data->Name = "Ann";
    EXPECT_EQ(Profile(data).ToString(), "'Ann (ID: p1)'");
}

// Adds exactly one entry per call under its own name, so the collected list mirrors the order and
// number of the calls.
class CountingStat final : public Client::ProfileStats::IProfileViewStatProvider {
public:
    explicit CountingStat(std::string name) : name_(std::move(name)) {}
    void ContributeStats(const ProfileData&,
                         std::vector<Client::ProfileStats::ProfileViewStatData>& stats) override {
        stats.push_back({name_, 1, nullptr});
    }

private:
    std::string name_;
};

TEST(ProfileViewStatProviderRegistry, ProvidersContributeInRegistrationOrder) {
    Client::ProfileStats::ProfileViewStatProviderRegistry registry;
    auto first = std::make_shared<CountingStat>("first");
    registry.Register(first);
    registry.Register(std::make_shared<CountingStat>("second"));
    // Registering the same provider again is not filtered out: it contributes twice, giving first,
    // second, first.
    registry.Register(first);
    std::vector<Client::ProfileStats::ProfileViewStatData> stats;
    for (const auto& provider : registry.Providers())
        provider->ContributeStats(ProfileData(), stats);
    ASSERT_EQ(stats.size(), 3u);
    EXPECT_EQ(stats[0].StatName, "first");
    EXPECT_EQ(stats[1].StatName, "second");
    EXPECT_EQ(stats[2].StatName, "first");
}

// A number where the avatar kind's text belongs was dropped without a word (the default "game"
// stood); each refused value now has its line with the file and key.
TEST(DefaultProfileData, WrongTypedValuesAreRefusedWithTheirFileAndKey) {
    // Has to exist before the resource is read, since the refusals are logged during FromResource.
    TestSupport::LogCapture logs;
    auto data = DefaultProfileData::FromResource(
        {"DefaultProfileData.json", "DefaultProfileData",
         R"({"defaultProfileAvatarType": 2, "defaultProfileAvatarIds": ["avatar_fox", 3],
             "defaultProfileNames": "Brisk Otter"})"});
    // The names are indispensable: given as a text instead of a list, they make the whole resource
    // unusable, although one avatar id was good.
    EXPECT_EQ(data, nullptr) << "no names: the built-in fallback profile is used";
    for (const std::string& line :
         {std::string(
              "ProfileSynchronization: DefaultProfileData.json: the file \"defaultProfileAvatarType\" "
              "refused: a number where a text belongs; the default is used"),
          std::string(
              "DefaultProfileData.json: the file \"defaultProfileAvatarIds[1]\" refused: a number where "
              "a text belongs; the entry is left out"),
          std::string(
              "DefaultProfileData.json: the file \"defaultProfileNames\" refused: a text where a list "
              "belongs")})
        EXPECT_TRUE(logs.Logged(line)) << line << "\n" << logs.Text();
    // The same two mistakes with a proper list of names: the wrong avatar type falls back to
    // "game", the number drops out of the ids, and the rest is used.
    auto kept = DefaultProfileData::FromResource(
        {"DefaultProfileData.json", "DefaultProfileData",
         R"({"defaultProfileAvatarType": 2, "defaultProfileAvatarIds": ["avatar_fox", 3],
             "defaultProfileNames": ["Brisk Otter"]})"});
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->defaultProfileAvatarType, "game");
    EXPECT_EQ(kept->defaultProfileAvatarIds, std::vector<std::string>{"avatar_fox"});
}

} // namespace

} // namespace ProfileSynchronizationTest

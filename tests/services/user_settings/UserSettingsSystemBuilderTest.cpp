/*
 * Runs the complete user settings store against a fake back end, with two temporary data folders
 * standing for two devices of one cloud user. A test boots a device, registers the user, logs in,
 * changes a state object in place and synchronizes, then compares the back end's own document, its
 * request log and the recorded analytics events with the device's state. The back end, request
 * pipeline, user secret and player's answer live as long as the fixture, while the store,
 * registry, passes, analytics and sync count are replaced at every boot. Registration has to
 * precede the first login, because it supplies the secret that user requests authenticate with.
 */
#include "core/analytics/IAnalytics.h"
#include "core/json/JsonText.h"
#include "core/signed_prefs/KorvanePlayerPrefs.h"
#include "core/signed_prefs/KorvanePrefsExtensions.h"
#include "platform/engine/loop/Application.h"
#include "platform/engine/storage/PlayerPrefs.h"
#include "services/cloud/api/IRequestFactory.h"
#include "services/cloud/sync/CloudSynchronizer.h"
#include "services/user_settings/UserSettingsCloudSynchronizer.h"
#include "services/user_settings/UserSettingsSystem.h"
#include "tests/services/cloud/CloudTestSupport.h"
#include "tests/services/user_settings/UserSettingsTestSupport.h"
#include "tests/support/TempFolder.h"
#include "tests/support/net/FakeBackend.h"

#include <gtest/gtest.h>

namespace UserSettingsSystemBuilderTest {

namespace {

using namespace CloudTests;
using namespace UserSettingsTests;
using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::JsonText;
using KorvaneModules::JSON::Value;
using TestSupport::FakeBackend;
namespace Api = KorvaneModules::KorvaneCloud::Api;
namespace Sync = KorvaneModules::KorvaneCloud::Synchronization;

// The player's answer to every login question; none leaves the answer at Cancel.
class AnsweringProvider final : public Korvane::IUserSettingsProvider {
public:
    Fibers::Routine ShowApplicationQuitView() override { co_return; }
    Fibers::Routine ChooseUserSettingsForUserSwitch(
        std::string, Hashtable, Hashtable,
        std::shared_ptr<Fibers::EnumeratorResult<Korvane::LoginPickResult>> result) override {
        if (answer) result->value = *answer;
        co_return;
    }
    Fibers::Routine ChooseLocalOrCloudUserSettings(
        Hashtable, Hashtable,
        std::shared_ptr<Fibers::EnumeratorResult<Korvane::LoginPickResult>> result) override {
        if (answer) result->value = *answer;
        co_return;
    }
    // Belongs to the fixture's one provider, so an answer set for one device still holds after the
    // next Boot.
    std::optional<Korvane::LoginPickResult> answer;
};

// Offers signals to subscribe to, but the tests never raise them, so synchronizations come from
// the calls a test makes.
class NoLifeCycle final : public KorvaneModules::ApplicationLifeCycle::IApplicationLifeCycleEvents {
public:
    Engine::Signal<>& ApplicationWillEnterForeground() override { return foreground; }
    Engine::Signal<>& BootCompleted() override { return boot; }
    void BootWasCompleted() override {}
    bool DidCompleteBootstrappingPreviousSession() override { return true; }
    Engine::Signal<> foreground, boot;
};

// The text must hold a JSON object, since the result of AsObject is dereferenced without a check.
Hashtable Object(const std::string& json) {
    return *JsonText::Read(json)->AsObject();
}
// A name that is absent or holds something other than an object gives an empty table, so lookups
// can be nested without a check at each level.
Hashtable Member(const Hashtable& table, const char* name) {
    const auto* member = table.Find(name);
    return member && member->AsObject() ? *member->AsObject() : Hashtable();
}

// The store as its builder composes it, on the signed player prefs of one data folder per device,
// against the fake back end; both devices play as one cloud user. One device runs at a time, as
// only one data folder is open in a process.
class UserSettingsDevicesTest : public ::testing::Test {
protected:
    // Back end and device provider get the same secret, so device requests work before any user
    // exists. The user provider is registered with a dummy secret that RegisterUser later replaces
    // through the shared pointer.
    UserSettingsDevicesTest() {
        backend.SetSecretPart(FakeBackend::Device, "devicePart");
        p.providers->Register(std::make_shared<FakeProvider>(AuthenticationMode::Device, "devicePart"));
        p.providers->Register(userProvider);
        KorvanePlayerPrefs::Initialize("3f2504e0-4f89-11d3-9a0c-0305e82c3301");
    }
    ~UserSettingsDevicesTest() override { ShutDown(); }
    // Lets the initializer of p start the back end first, because BaseUrl is needed while the
    // members are still being constructed.
    static FakeBackend& Started(FakeBackend& backend) {
        backend.Start();
        return backend;
    }

    // Starts the game's store on a device's data folder, with fresh cloud passes.
    void Boot(TestSupport::TempFolder& device) {
        // The previous device's folder has to be closed before another one is opened.
        ShutDown();
        Engine::PlayerPrefs::Open(device.Path());
        // A new registry per boot holds just this store's registration; a reused one would still
        // list the previous device's.
        registry = std::make_shared<Sync::CloudSynchronizableRegistry>();
        passes = std::make_shared<Sync::CloudSynchronizer>(
            registry, std::make_shared<Sync::SynchronizedDataRepository>(), nullptr,
            std::make_shared<Sync::CloudCloudSynchronizableSorter>(registry), nullptr);
        analytics = std::make_shared<KorvaneModules::Analytics::RecordingAnalytics>();
        Korvane::UserSettingsSystemBuilder builder(factory, lifeCycle, passes, nullptr, provider, nullptr,
                                                   analytics);
        // Swaps in the three test states, so documents and patches contain only the sections
        // coins, flag and badge.
        builder.providers = std::make_shared<Korvane::FixedSettingsProviders>(TestProviders());
        system = std::dynamic_pointer_cast<Korvane::UserSettingsSystem>(builder.Build());
        ASSERT_TRUE(system);
        // Counts start again with each boot, so an expected value covers the current device since
        // its last start, not the whole test.
        synced = 0;
        syncedSubscription = system->userSettings->SettingsSynced().Subscribe([this] { ++synced; });
    }
    void ShutDown() {
        // Without a store no folder is open, which makes the call harmless before the first Boot
        // and when repeated.
        if (!system) return;
        // Teardown runs from the outside in: the subscription goes before the store whose signal
        // it listens to, and the store goes before the prefs it is built on are closed.
        syncedSubscription = {};
        system.reset();
        Engine::PlayerPrefs::Close();
    }
    // The reference belongs to the current store, so fetch it again after each Boot. A different
    // implementation behind the interface would throw std::bad_cast.
    Korvane::UserSettingsManager& Manager() {
        return dynamic_cast<Korvane::UserSettingsManager&>(*system->userSettings);
    }

    // Drives frames until the routine's fiber has terminated, so the lines after a Run see its
    // finished result. A routine that doesn't end in the frames Until allows fails the test.
    void Run(Fibers::Routine routine) {
        Fibers::Fiber& fiber = frames.Launch(std::move(routine));
        ASSERT_TRUE(frames.Until([&] { return fiber.IsTerminated(); }));
    }
    // Creates the user through the API and hands the returned secret to userProvider. As that
    // provider outlives Boot, the second device logs in as the same user without registering
    // again.
    std::string RegisterUser() {
        Api::CreateOrUpdateUserParameters parameters;
        parameters.User = std::make_shared<Api::UserInformationDTO>();
        parameters.User->ExternalId = "ext-1";
        parameters.LogoutOtherDevices = false;
        auto request = factory->CreateCreateOrUpdateUserV5Request(parameters, Api::RequestPriority::Default);
        Run(request->Execute());
        userProvider->secret = *request->GetResponse()->GetResult()->User->AuthSecret;
        return *request->GetResponse()->GetResult()->User->Id;
    }
    void Login() {
        auto result = std::make_shared<Fibers::EnumeratorResult<Korvane::UserSettingsSyncResult>>();
        Run(system->userSettings->SynchronizeOnLogin("test", result));
        EXPECT_FALSE(result->value.UserSwitchCanceled);
    }
    // What the game does with a change: save it, and at some point synchronize.
    void SaveAndSynchronize() {
        // Saving only leaves a pending save; ApplyPendingSave carries it out now, so the change is
        // in the data folder before the next Boot.
        system->userSettings->SaveLocalSettings();
        Manager().ApplyPendingSave();
        Run(system->userSettings->SyncUserSettingsAndWaitForFinish());
    }
    // Reads the back end's state directly, so a check doesn't depend on the device's cached copy.
    // It needs user to be set and a login to have created the document.
    Hashtable CloudDocument() { return Object(*backend.UserSettingsOf(user)); }
    // Follows section, provider name and JSON field name: {"privateSettings":{"coins":{"c":12}}}
    // gives 12. The field must be present.
    std::int32_t CloudCoins() {
        return static_cast<std::int32_t>(
            *Member(Member(CloudDocument(), "privateSettings"), "coins").Find("c")->AsFiniteNumber());
    }
    // Covers the whole test, both devices and refused patches included, so a later step compares
    // against a count taken before it.
    std::vector<FakeBackend::LoggedRequest> Patches() {
        std::vector<FakeBackend::LoggedRequest> sent;
        for (auto& request : backend.Requests())
            if (request.path == "/game/v3/user-settings/patch") sent.push_back(request);
        return sent;
    }
    // Each logged event as its name and its parameters' values joined by "|".
    std::vector<std::string> Events() const {
        std::vector<std::string> events;
        for (const auto& event : analytics->events) {
            std::string text = event->EventName();
            // Values are written as JSON, so strings keep their quotes and a missing value reads
            // null, as in selectLocalOrCloudUserSettings|"cloud". The stack trace is left out so
            // that events can be compared as exact text.
            for (const auto& parameter : event->Parameters())
                if (parameter.name != "stackTrace") text += "|" + JsonText::Write(parameter.value);
            events.push_back(text);
        }
        return events;
    }

    // Declaration order matters here: p's initializer starts backend, and factory takes p's
    // interceptor.
    FakeBackend backend{Pipeline::SharedSecret};
    Pipeline p{Started(backend).BaseUrl(), std::make_shared<RequestWrapper::CloudWebRequestFactory>()};
    std::shared_ptr<FakeProvider> userProvider =
        std::make_shared<FakeProvider>(AuthenticationMode::User, "unknown");
    std::shared_ptr<Api::RequestFactory> factory = std::make_shared<Api::RequestFactory>(p.interceptor);
    FiberFrames frames;
    std::shared_ptr<NoLifeCycle> lifeCycle = std::make_shared<NoLifeCycle>();
    std::shared_ptr<AnsweringProvider> provider = std::make_shared<AnsweringProvider>();
    std::shared_ptr<Sync::CloudSynchronizableRegistry> registry;
    std::shared_ptr<Sync::CloudSynchronizer> passes;
    std::shared_ptr<KorvaneModules::Analytics::RecordingAnalytics> analytics;
    // Both folders last for the whole test, so booting the same one again acts as a restart of
    // that device.
    TestSupport::TempFolder deviceA{"brisevale-device-a"}, deviceB{"brisevale-device-b"};
    std::shared_ptr<Korvane::UserSettingsSystem> system;
    Engine::Subscription syncedSubscription;
    int synced = 0;
    std::string user;
};

TEST_F(UserSettingsDevicesTest, TheBuilderHandsOutTheStoresOwnSynchronizerAndRegistersItWithTheCloudPasses) {
    Boot(deviceA);
    ASSERT_EQ(registry->Entries().size(), 1u);
    EXPECT_EQ(registry->Entries()[0].Priority, 0);
    EXPECT_EQ(registry->Entries()[0].CloudSynchronizable->GetAuthenticationMode(), AuthenticationMode::User);
    user = RegisterUser();
    Login();
    // The state is changed in place and not saved, so the pass itself has to find the difference.
    Manager().GetSettings<FlagState>()->shown = true;
    // A cloud pass runs the store's synchronization: the patch goes out and the store reports it.
    Run(registry->Entries()[0].CloudSynchronizable->Synchronize(
        std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<void>>>()));
    // Counted from the start of the test, so 1 also shows that the login created the document
    // without a patch.
    EXPECT_EQ(Patches().size(), 1u);
    EXPECT_EQ(synced, 1);
    // The container's synchronizer is the one the store raises SettingsSynced for.
    Run(system->userSettingsCloudSynchronizer->Synchronize());
    EXPECT_EQ(synced, 2) << "the unchanged document is checked once per foreground period";
}

TEST_F(UserSettingsDevicesTest, ASavedChangeReachesTheCloudAndASecondDeviceOfTheUserReceivesIt) {
    Boot(deviceA);
    user = RegisterUser();
    Login();
    ASSERT_TRUE(system->userSettings->HasCloudData()) << "the login made the document from the local data";
    Manager().GetSettings<CoinsState>()->coins = 12;
    system->userSettings->SaveLocalSettings();
    Manager().ApplyPendingSave();
    system->userSettings->SyncUserSettings();
    // SyncUserSettings returns without waiting, so frames are driven until the store's signal
    // arrives.
    ASSERT_TRUE(frames.Until([&] { return synced == 1; }));
    EXPECT_EQ(CloudCoins(), 12);
    // The cached document must take over the version the patch produced, or the next patch would
    // be based on an outdated one.
    EXPECT_EQ(Korvane::DocumentVersion(*Manager().Get()), Korvane::DocumentVersion(CloudDocument()));

    // The second device starts fresh and takes the cloud's data at login.
    Boot(deviceB);
    // Still the default before login, which shows that the two folders share no local data.
    EXPECT_EQ(Manager().GetSettings<CoinsState>()->coins, 0);
    // Without this the question would be answered with Cancel; Continue takes the cloud's data, as
    // the event below records.
    provider->answer = Korvane::LoginPickResult::Continue;
    Login();
    EXPECT_EQ(Manager().GetSettings<CoinsState>()->coins, 12);
    EXPECT_EQ(Korvane::DocumentUserId(*Manager().Get()), user);
    EXPECT_EQ(synced, 1);
    EXPECT_EQ(Events(), (std::vector<std::string>{R"(selectLocalOrCloudUserSettings|"cloud")"}));
    // Taken data is saved with the next pass, so the device keeps it after a restart.
    EXPECT_TRUE(Manager().SavePending());
    Manager().ApplyPendingSave();
    Boot(deviceB);
    // No login follows this boot, so the 12 can only come from the device's own folder.
    EXPECT_EQ(Manager().GetSettings<CoinsState>()->coins, 12);
    EXPECT_TRUE(system->userSettings->HasCloudData());
}

TEST_F(UserSettingsDevicesTest, APatchOnAnOlderVersionTakesTheCloudsDocumentAndWritesTheLocalDataOverIt) {
    Boot(deviceA);
    user = RegisterUser();
    Login();
    Manager().GetSettings<CoinsState>()->coins = 5;
    SaveAndSynchronize();
    // Versions are checked relative to this one: the second device's patch makes it +1 and the
    // first device's accepted patch +2.
    const std::int32_t seenByA = Korvane::DocumentVersion(CloudDocument());

    // The second device takes that data, then changes something else and gets it through.
    Boot(deviceB);
    provider->answer = Korvane::LoginPickResult::Continue;
    Login();
    // A different field from the one the first device changes, so the conflict comes from the
    // version and not from two edits of one value.
    Manager().GetSettings<FlagState>()->shown = true;
    SaveAndSynchronize();
    ASSERT_EQ(Korvane::DocumentVersion(CloudDocument()), seenByA + 1);

    // The first device, still on the older version, changes its coins.
    Boot(deviceA);
    ASSERT_EQ(Korvane::DocumentVersion(*Manager().Get()), seenByA)
        << "the cached document survived the restart";
    Manager().GetSettings<CoinsState>()->coins = 9;
    const auto before = Patches().size();
    SaveAndSynchronize();

    const auto patches = Patches();
    ASSERT_EQ(patches.size(), before + 2);
    // The first patch still builds on seenByA while the cloud is at seenByA + 1, so it is refused
    // and leaves the version as it was.
    EXPECT_EQ(patches[before].returnCode, -8);
    const Hashtable second = Object(patches[before + 1].body);
    EXPECT_EQ(second.Find("version")->AsFiniteNumber(), seenByA + 1) << "patched onto the cloud's version";
    // Only differences from the fetched document are sent. Coins go from 5 to 9, and the flag goes
    // back to false because this device never saw the other's true; tags and badge already match.
    EXPECT_EQ(JsonText::Write(Value(Member(second, "set"))),
              R"({"privateSettings.coins.c":9,"privateSettings.flag.s":false})");
    // The local data wins: the cloud now holds exactly this device's tables.
    const Hashtable cloud = CloudDocument();
    EXPECT_EQ(JsonText::Write(Value(Member(cloud, "privateSettings"))),
              JsonText::Write(Value(Manager().GetPrivateSettings())));
    EXPECT_EQ(JsonText::Write(Value(Member(cloud, "publicSettings"))),
              JsonText::Write(Value(Manager().GetPublicSettings())));
    EXPECT_EQ(Korvane::DocumentVersion(*Manager().Get()), seenByA + 2);
    // The refused patch and its retry count as one synchronization.
    EXPECT_EQ(synced, 1);
    // The mismatch is logged once as a client error even though the retry succeeds.
    EXPECT_EQ(
        Events(),
        (std::vector<std::string>{
            R"(clientError|"UserSettingsVersionMismatch"|null|"this is not supposed to happen. Please investigate"|"patching"|null|null|null|null)"}));
}

} // namespace

} // namespace UserSettingsSystemBuilderTest

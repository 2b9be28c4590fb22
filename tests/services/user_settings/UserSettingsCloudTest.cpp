/*
 * Runs the settings store and its cloud synchronizer against a fake back end, from patching local
 * changes to the choices at login. The fixture registers a user, lets the back end hold a document
 * made from the local data, and steps the routines frame by frame. Tests change local state or the
 * cloud's copy, start a synchronization, then compare the requests sent, the cached document
 * version and the cloud's tables. The scripted helpers stand for the player, analytics, the
 * application and the return to the foreground. The last test checks the computed changes without
 * a back end.
 */
#include "core/fibers/FiberEnvironment.h"
#include "core/json/JsonText.h"
#include "services/cloud/api/IRequestFactory.h"
#include "services/cloud/sync/CloudSynchronizer.h"
#include "services/user_settings/UserSettingsCloudSynchronizer.h"
#include "tests/services/cloud/CloudTestSupport.h"
#include "tests/services/user_settings/UserSettingsTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/net/FakeBackend.h"

#include <gtest/gtest.h>

namespace UserSettingsCloudTest {

namespace {

using namespace CloudTests;
using namespace UserSettingsTests;
using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::JsonText;
using KorvaneModules::JSON::Value;
using TestSupport::FakeBackend;
namespace Api = KorvaneModules::KorvaneCloud::Api;

// Holds no user id until one is attached, which is how a device that was never linked to a user
// looks to the login.
class MemoryUserStore final : public Korvane::IUserStore {
public:
    void SetAttachedUserId(const std::string& userId) override { attached = userId; }
    std::optional<std::string> GetAttachedUserId() override { return attached; }
    std::optional<std::string> attached;
};

// The choices go into one list so that their order can be checked. Version mismatches are kept
// apart, since they also occur outside a login.
class RecordingReporter final : public Korvane::IAnalyticsReporter {
public:
    void LogRestartGameAfterUserSwitchEvent(const std::string& id) override {
        events.push_back("loginSwitchUser " + id);
    }
    void LogLoginCancelledEvent(const std::string& id) override {
        events.push_back("loginCancelSwitchUser " + id);
    }
    void LogUserPickedCloudUserSettingsEvent() override {
        events.push_back("selectLocalOrCloudUserSettings cloud");
    }
    void LogUserPickedLocalUserSettingsEvent() override {
        events.push_back("selectLocalOrCloudUserSettings local");
    }
    void LogUserSettingsVersionMismatch(const std::string& source) override { mismatches.push_back(source); }
    std::vector<std::string> mismatches, events;
};

// The player's answers, scripted; no answer leaves the box untouched (Cancel).
class ScriptedProvider final : public Korvane::IUserSettingsProvider {
public:
    Fibers::Routine ShowApplicationQuitView() override {
        ++quitViews;
        co_return;
    }
    // Leaves the result box alone when no answer is scripted, so the caller sees the value the box
    // started with. Which question was asked is recorded in either case.
    Fibers::Routine ChooseUserSettingsForUserSwitch(
        std::string, Hashtable, Hashtable remote,
        std::shared_ptr<Fibers::EnumeratorResult<Korvane::LoginPickResult>> result) override {
        asked.push_back("switch");
        remotes.push_back(std::move(remote));
        if (answer) result->value = *answer;
        co_return;
    }
    Fibers::Routine ChooseLocalOrCloudUserSettings(
        Hashtable, Hashtable remote,
        std::shared_ptr<Fibers::EnumeratorResult<Korvane::LoginPickResult>> result) override {
        asked.push_back("localOrCloud");
        remotes.push_back(std::move(remote));
        if (answer) result->value = *answer;
        co_return;
    }
    std::optional<Korvane::LoginPickResult> answer;
    std::vector<std::string> asked;
    std::vector<Hashtable> remotes;
    int quitViews = 0;
};

// Counts the requests to quit instead of ending the test process.
class RecordingApplication final : public KorvaneModules::RuntimeTools::IEngineApplication {
public:
    void Quit() override { ++quits; }
    std::string GetEngineVersion() override { return "test"; }
    KorvaneModules::RuntimeTools::NetworkReachability GetInternetReachability() override { return {}; }
    int quits = 0;
};

// A test raises the foreground signal itself to begin a new foreground period.
class Foreground final : public KorvaneModules::ApplicationLifeCycle::IApplicationLifeCycleEvents {
public:
    Engine::Signal<>& ApplicationWillEnterForeground() override { return foreground; }
    Engine::Signal<>& BootCompleted() override { return boot; }
    void BootWasCompleted() override {}
    bool DidCompleteBootstrappingPreviousSession() override { return true; }
    Engine::Signal<> foreground, boot;
};

// Expects text that is valid JSON with an object at the top; both dereferences depend on it.
Hashtable Object(const std::string& json) {
    return *JsonText::Read(json)->AsObject();
}
// Gives an empty table when the name is absent or holds something other than an object, so a
// comparison fails with readable text instead of crashing.
Hashtable Member(const Hashtable& table, const char* name) {
    const auto* member = table.Find(name);
    return member && member->AsObject() ? *member->AsObject() : Hashtable();
}

// The store and its cloud synchronizer against the fake back end, for one registered cloud user.
class UserSettingsCloudTest : public ::testing::Test {
protected:
    // Both providers are registered before anything is sent. The user's provider still carries a
    // placeholder here, which RegisterUser replaces with the secret the back end hands out.
    UserSettingsCloudTest() {
        backend.SetSecretPart(FakeBackend::Device, "devicePart");
        p.providers->Register(std::make_shared<FakeProvider>(AuthenticationMode::Device, "devicePart"));
        p.providers->Register(userProvider);
        Compose();
    }
    // The store and the patching are built on the storage of that moment, so a test that puts
    // another storage in place has to call this again. Doing so also moves the subscription to the
    // new manager and sets its count back to 0.
    void Compose() {
        // The store and the synchronizer need each other. The synchronizer is therefore created
        // empty, passed to the store, and given its dependencies once the manager exists.
        synchronizer = std::make_shared<Korvane::UserSettingsCloudSynchronizer>();
        store = std::make_shared<Store>(storage, TestProviders(), Korvane::UserSettingsInitializationData{},
                                        std::make_shared<Korvane::ProductionUserSettingsValidation>(),
                                        nullptr, synchronizer);
        auto& manager = *store->manager;
        patching = std::make_shared<Korvane::InterruptedUserSettingsPatch>(*storage, manager);
        patching->Initialize();
        synchronizer->InjectDependencies(
            std::make_shared<Korvane::PatchRequestRunner>(manager, manager, factory),
            std::make_shared<Korvane::CreateRequestRunner>(manager, manager, factory),
            std::make_shared<Korvane::GetRequestRunner>(manager, lifeCycle, factory), userStore,
            std::make_shared<Korvane::UserSettingsSelectorAnalyticsDecorator>(
                std::make_shared<Korvane::UserSettingsSelector>(manager, manager, userStore, provider,
                                                                application, nullptr),
                reporter),
            &manager, patching, reporter);
        synced = 0;
        syncedSubscription = manager.SettingsSynced().Subscribe([this] { ++synced; });
    }
    // Starts the back end and passes it on, so that it is already running when the initializer of
    // p reads its address.
    static FakeBackend& Started(FakeBackend& backend) {
        backend.Start();
        return backend;
    }
    // Steps frames until the routine has ended. A failed assertion returns from this helper alone,
    // so the calling test continues.
    void Run(Fibers::Routine routine) {
        Fibers::Fiber& fiber = frames.Launch(std::move(routine));
        ASSERT_TRUE(frames.Until([&] { return fiber.IsTerminated(); }));
    }
    // Runs the request to its end first; the response is read afterwards.
    template <class R> std::shared_ptr<ICloudResponseGeneric<R>> Await(Api::CloudRequestOf<R> request) {
        Run(request->Execute());
        return request->GetResponse();
    }
    std::string RegisterUser() {
        Api::CreateOrUpdateUserParameters parameters;
        parameters.User = std::make_shared<Api::UserInformationDTO>();
        parameters.User->ExternalId = "ext-1";
        parameters.LogoutOtherDevices = false;
        auto response =
            Await(factory->CreateCreateOrUpdateUserV5Request(parameters, Api::RequestPriority::Default));
        // From here on the user's provider presents the secret that belongs to the new user.
        userProvider->secret = *response->GetResult()->User->AuthSecret;
        return *response->GetResult()->User->Id;
    }
    // A cloud user with a document made from the local data, as the login leaves it.
    std::string UserWithDocument() {
        const std::string user = RegisterUser();
        auto created = std::make_shared<Fibers::EnumeratorResult<Korvane::CreateCloudDataResult>>();
        // The runner is a temporary that lives until the end of this statement. That is long
        // enough because Run comes back after the routine has ended, not while it is still
        // suspended.
        Run(Korvane::CreateRequestRunner(*store->manager, *store->manager, factory).CreateCloudData(created));
        EXPECT_TRUE(created->value.Successful);
        return user;
    }
    Korvane::UserSettingsManager& Manager() { return *store->manager; }
    // Returns copies in the order the requests arrived, so index 0 is the oldest request on that
    // path.
    std::vector<FakeBackend::LoggedRequest> Sent(const std::string& path) {
        std::vector<FakeBackend::LoggedRequest> sent;
        for (auto& request : backend.Requests())
            if (request.path == path) sent.push_back(request);
        return sent;
    }
    Hashtable CloudDocument(const std::string& user) { return Object(*backend.UserSettingsOf(user)); }
    // Compares the private and public tables as JSON text and leaves out the document's other
    // members, such as its version, which the local tables do not hold.
    void ExpectCloudEqualsLocal(const std::string& user) {
        const Hashtable cloud = CloudDocument(user);
        EXPECT_EQ(JsonText::Write(Value(Member(cloud, "privateSettings"))),
                  JsonText::Write(Value(Manager().GetPrivateSettings())));
        EXPECT_EQ(JsonText::Write(Value(Member(cloud, "publicSettings"))),
                  JsonText::Write(Value(Manager().GetPublicSettings())));
    }

    static constexpr const char* kPatch = "/game/v3/user-settings/patch";
    static constexpr const char* kGet = "/game/v1/user-settings/get";

    // The order of these members matters: the back end has to exist before p asks for its address,
    // and p before the request factory takes its interceptor.
    FakeBackend backend{Pipeline::SharedSecret};
    Pipeline p{Started(backend).BaseUrl(), std::make_shared<RequestWrapper::CloudWebRequestFactory>()};
    std::shared_ptr<FakeProvider> userProvider =
        std::make_shared<FakeProvider>(AuthenticationMode::User, "unknown");
    std::shared_ptr<Api::RequestFactory> factory = std::make_shared<Api::RequestFactory>(p.interceptor);
    FiberFrames frames;
    std::shared_ptr<MemoryStorage> storage = std::make_shared<MemoryStorage>();
    std::shared_ptr<MemoryUserStore> userStore = std::make_shared<MemoryUserStore>();
    std::shared_ptr<RecordingReporter> reporter = std::make_shared<RecordingReporter>();
    std::shared_ptr<ScriptedProvider> provider = std::make_shared<ScriptedProvider>();
    std::shared_ptr<RecordingApplication> application = std::make_shared<RecordingApplication>();
    Foreground lifeCycle;
    std::shared_ptr<Store> store;
    std::shared_ptr<Korvane::InterruptedUserSettingsPatch> patching;
    std::shared_ptr<Korvane::UserSettingsCloudSynchronizer> synchronizer;
    Engine::Subscription syncedSubscription;
    int synced = 0;
};

// The count is taken after the registration, which sends a request of its own.
TEST_F(UserSettingsCloudTest, WithoutACachedDocumentSynchronizationSendsNothing) {
    RegisterUser();
    const auto before = backend.RequestCount();
    Run(synchronizer->Synchronize());
    EXPECT_EQ(backend.RequestCount(), before);
    EXPECT_EQ(synced, 0);
}

// The patch names the version it builds on and carries just the paths that differ, here the two
// members of the coins state. The answer raises the cached version by one, so the next run starts
// from the cloud's current state.
TEST_F(UserSettingsCloudTest, LocalChangesArePatchedOntoTheCachedVersionAndTheAnswerIsCached) {
    const std::string user = UserWithDocument();
    const int created = Korvane::DocumentVersion(*Manager().Get());
    Manager().GetSettings<CoinsState>()->coins = 5;
    Manager().GetSettings<CoinsState>()->tags = {"a"};
    Run(synchronizer->Synchronize());

    const auto patches = Sent(kPatch);
    ASSERT_EQ(patches.size(), 1u);
    const Hashtable body = Object(patches[0].body);
    EXPECT_EQ(body.Find("version")->AsFiniteNumber(), created);
    EXPECT_EQ(JsonText::Write(Value(Member(body, "set"))),
              R"({"privateSettings.coins.c":5,"privateSettings.coins.t":["a"]})");
    EXPECT_EQ(Korvane::DocumentVersion(*Manager().Get()), created + 1);
    EXPECT_EQ(userStore->attached, user);
    EXPECT_EQ(synced, 1);
    ExpectCloudEqualsLocal(user);

    // Nothing changed since: once per foreground period the version is checked, then nothing.
    Run(synchronizer->Synchronize());
    EXPECT_EQ(Sent(kGet).size(), 1u);
    // A run that finds nothing to send still reports that it has finished.
    EXPECT_EQ(synced, 2);
    Run(synchronizer->Synchronize());
    EXPECT_EQ(Sent(kGet).size(), 1u);
    // Opens a new foreground period, so the next run may check the version again. The second run
    // in the same period did not.
    lifeCycle.foreground.Raise();
    Run(synchronizer->Synchronize());
    EXPECT_EQ(Sent(kGet).size(), 2u);
    EXPECT_EQ(Sent(kPatch).size(), 1u);
    EXPECT_TRUE(reporter->mismatches.empty());
}

// A patch refused on an older version; `interrupted`: the previous run ended between a patch and
// its answer.
class UserSettingsRefusedPatchTest : public UserSettingsCloudTest,
                                     public ::testing::WithParamInterface<bool> {};

// Three patches are expected. The first is the other device's, on the cached version. The second
// is the store's own on the same version and is refused. The third is the store's own again, now
// on cached + 1 and accepted. Whether the earlier run was interrupted changes the reported reason,
// not the outcome.
TEST_P(UserSettingsRefusedPatchTest, TheCloudsVersionIsTakenAndPatchedWithTheLocalData) {
    const bool interrupted = GetParam();
    storage = std::make_shared<MemoryStorage>();
    // The mark has to be in the storage before Compose, which initializes the patching from it.
    storage->bools[Korvane::InterruptedUserSettingsPatch::IsPatchingKey] = interrupted;
    Compose();
    const std::string user = UserWithDocument();
    const int cached = Korvane::DocumentVersion(*Manager().Get());
    // Another device got a patch through, unseen here.
    Api::UserSettingsPatchParameters other;
    other.Version = cached;
    // Changes one state that exists locally and adds a member that no local provider has. The
    // local data wins both times: the flag is set back and the extra member is removed with
    // "unset".
    other.Set = Object(R"({"privateSettings.flag":{"s":true},"privateSettings.extra":1})");
    ASSERT_TRUE(Await(factory->CreateUserSettingsPatchV3Request(other, Api::RequestPriority::Default))
                    ->WasSuccessful());

    Manager().GetSettings<CoinsState>()->coins = 9;
    Run(synchronizer->Synchronize());
    const auto patches = Sent(kPatch);
    ASSERT_EQ(patches.size(), 3u);
    EXPECT_EQ(patches[1].returnCode, -8);
    const Hashtable second = Object(patches[2].body);
    EXPECT_EQ(second.Find("version")->AsFiniteNumber(), cached + 1);
    EXPECT_EQ(JsonText::Write(Value(Member(second, "unset"))), R"({"privateSettings.extra":true})");
    EXPECT_EQ(reporter->mismatches,
              (std::vector<std::string>{interrupted ? "patchInterrupted" : "patching"}));
    EXPECT_FALSE(storage->bools.at(Korvane::InterruptedUserSettingsPatch::IsPatchingKey));
    ExpectCloudEqualsLocal(user);
    // One step for the other device's patch and one for the accepted patch of this store.
    EXPECT_EQ(Korvane::DocumentVersion(*Manager().Get()), cached + 2);
    EXPECT_EQ(synced, 1);
}

INSTANTIATE_TEST_SUITE_P(AfterAnInterruptedPatchOrNot, UserSettingsRefusedPatchTest, ::testing::Bool());

// The back end fails one patch. The run still ends and reports, but the cached document stays as
// it was, so the difference remains and the second run sends it again.
TEST_F(UserSettingsCloudTest, AFailedPatchStillReportsAndTheNextRunPatchesAgain) {
    const std::string user = UserWithDocument();
    Manager().GetSettings<FlagState>()->shown = true;
    backend.FailPath(kPatch, {FakeBackend::Fault::Kind::ReturnCode, -1}, 1);
    Run(synchronizer->Synchronize());
    EXPECT_EQ(synced, 1);
    EXPECT_TRUE(Manager().AnyLocalChanges());
    Run(synchronizer->Synchronize());
    EXPECT_EQ(Sent(kPatch).size(), 2u);
    ExpectCloudEqualsLocal(user);
}

// Both routines are launched before they are waited for. The second has to join the run in
// progress; a run of its own could send the same change twice.
TEST_F(UserSettingsCloudTest, TwoSynchronizationsStartedTogetherMakeOneRun) {
    UserWithDocument();
    Manager().GetSettings<FlagState>()->shown = true;
    Fibers::Fiber& first = frames.Launch(synchronizer->Synchronize());
    Fibers::Fiber& second = frames.Launch(synchronizer->Synchronize());
    ASSERT_TRUE(frames.Until([&] { return first.IsTerminated() && second.IsTerminated(); }));
    EXPECT_EQ(Sent(kPatch).size(), 1u);
    EXPECT_FALSE(synchronizer->SyncInProgress());
}

// The test launches nothing itself here; it steps frames and waits for the signal that the run has
// finished.
TEST_F(UserSettingsCloudTest, SyncUserSettingsStartsARunOfItsOwn) {
    UserWithDocument();
    Manager().GetSettings<FlagState>()->shown = true;
    Manager().SyncUserSettings();
    ASSERT_TRUE(frames.Until([&] { return synced == 1; }));
    EXPECT_EQ(Sent(kPatch).size(), 1u);
}

// The run holds on to the manager, so it has to stop when the store is destroyed. Carrying on
// would touch an object that no longer exists.
TEST_F(UserSettingsCloudTest, ARunStartedByTheStoreGoesWithTheStore) {
    UserWithDocument();
    Manager().GetSettings<FlagState>()->shown = true;
    const auto before = Sent(kPatch).size();
    Manager().SyncUserSettings();
    ASSERT_TRUE(synchronizer->SyncInProgress()) << "the run waits a frame before it patches";
    store.reset();
    EXPECT_FALSE(synchronizer->SyncInProgress()) << "a run cut short leaves the synchronizer idle";
    // Fifty frames give a leftover run ample time to send its patch, had it survived.
    for (int i = 0; i < 50; ++i)
        frames.Frame();
    EXPECT_EQ(Sent(kPatch).size(), before) << "nothing ran on the store that went";
}

// With a run in progress the waiting routine joins it, and one patch is sent for both calls. With
// none in progress it starts its own, which the second half shows with a new change.
TEST_F(UserSettingsCloudTest, WaitingForASynchronizationEndsWithTheRunningOneOrItsOwn) {
    const std::string user = UserWithDocument();
    const int created = Korvane::DocumentVersion(*Manager().Get());
    Manager().GetSettings<FlagState>()->shown = true;
    Manager().SyncUserSettings();
    Run(Manager().SyncUserSettingsAndWaitForFinish());
    EXPECT_FALSE(synchronizer->SyncInProgress());
    EXPECT_EQ(Sent(kPatch).size(), 1u) << "the waiting routine joined the running synchronization";
    EXPECT_EQ(Korvane::DocumentVersion(*Manager().Get()), created + 1);
    EXPECT_EQ(synced, 1);

    Manager().GetSettings<CoinsState>()->coins = 4;
    Run(Manager().SyncUserSettingsAndWaitForFinish());
    EXPECT_EQ(Sent(kPatch).size(), 2u);
    EXPECT_EQ(synced, 2);
    ExpectCloudEqualsLocal(user);
}

// A login for a user whose document holds other data than the local copy: coins 33 in the cloud,
// 7 here, no document cached.
class UserSettingsLoginTest : public UserSettingsCloudTest {
protected:
    // The order builds the conflict. The version is read while the document is still cached, and
    // the 33 goes to the cloud by a direct request, so the store does not learn of it. Then the
    // cached document is dropped and the local coins set to 7.
    void SetUp() override {
        user = UserWithDocument();
        Api::UserSettingsPatchParameters cloud;
        cloud.Version = Korvane::DocumentVersion(*Manager().Get());
        cloud.Set = Object(R"({"privateSettings.coins.c":33})");
        ASSERT_TRUE(Await(factory->CreateUserSettingsPatchV3Request(cloud, Api::RequestPriority::Default))
                        ->WasSuccessful());
        Manager().ClearUserCache();
        Manager().GetSettings<CoinsState>()->coins = 7;
        // Time stands still unless a test moves it. The function reads a member of this fixture,
        // so TearDown has to put the defaults back before the fixture is destroyed.
        Fibers::FiberEnvironment::Current().realtimeSinceStartup = [this] { return realtime; };
    }
    void TearDown() override {
        Fibers::FiberEnvironment::Current() = Fibers::FiberEnvironment::EngineDefaults();
    }
    // Runs a whole login, including the player's choice, and returns the outcome from the box.
    Korvane::UserSettingsSyncResult Login() {
        auto result = std::make_shared<Fibers::EnumeratorResult<Korvane::UserSettingsSyncResult>>();
        Run(Manager().SynchronizeOnLogin("test", result));
        return result->value;
    }
    // Reads what the back end holds, not the store's cached copy. It expects the document to
    // contain a coins state with a number.
    int CloudCoins() {
        return static_cast<int>(
            *Member(Member(CloudDocument(user), "privateSettings"), "coins").Find("c")->AsFiniteNumber());
    }

    std::string user;
    float realtime = 0;
};

// With no scripted answer the result box is left as it was, which at this question means keeping
// the local data. The cloud's 33 is then overwritten with 7, and the user becomes the attached
// one.
TEST_F(UserSettingsLoginTest, KeepingTheLocalDataPatchesTheCloudWithIt) {
    const auto result = Login();
    EXPECT_EQ(provider->asked, (std::vector<std::string>{"localOrCloud"}));
    EXPECT_EQ(reporter->events, (std::vector<std::string>{"selectLocalOrCloudUserSettings local"}));
    EXPECT_FALSE(result.UserSwitchCanceled);
    EXPECT_EQ(CloudCoins(), 7);
    EXPECT_EQ(Manager().GetSettings<CoinsState>()->coins, 7);
    EXPECT_EQ(userStore->attached, user);
    EXPECT_EQ(synced, 1);
}

// The cloud's 33 replaces the local 7 and is marked for saving. The player sees the quit view, and
// the application is closed after a delay so that the view can be seen.
TEST_F(UserSettingsLoginTest, TakingTheCloudDataReplacesTheLocalDataAndClosesTheAppASecondLater) {
    provider->answer = Korvane::LoginPickResult::Continue;
    const auto result = Login();
    EXPECT_EQ(reporter->events, (std::vector<std::string>{"selectLocalOrCloudUserSettings cloud"}));
    EXPECT_EQ(Manager().GetSettings<CoinsState>()->coins, 33);
    EXPECT_TRUE(Manager().SavePending());
    EXPECT_EQ(Korvane::DocumentUserId(*Manager().Get()), user);
    EXPECT_EQ(provider->quitViews, 1);
    EXPECT_EQ(synced, 1);
    EXPECT_FALSE(result.UserSwitchCanceled);
    // At time 0 a frame must not quit yet; at 1.01 the second has passed and the next one does.
    frames.Frame();
    EXPECT_EQ(application->quits, 0);
    realtime = 1.01f;
    frames.Frame();
    EXPECT_EQ(application->quits, 1);
}

// The attached id differs from the user who logs in, so the question is about switching users.
// Without an answer the login is cancelled: the old id stays attached and the local coins stay 7.
// The event names the user who was turned down.
TEST_F(UserSettingsLoginTest, ADocumentOfAnotherUserAsksToSwitchAndNoAnswerCancels) {
    userStore->attached = "someone-else";
    const auto result = Login();
    EXPECT_EQ(provider->asked, (std::vector<std::string>{"switch"}));
    EXPECT_EQ(reporter->events, (std::vector<std::string>{"loginCancelSwitchUser " + user}));
    EXPECT_TRUE(result.UserSwitchCanceled);
    EXPECT_EQ(userStore->attached, "someone-else");
    EXPECT_EQ(Manager().GetSettings<CoinsState>()->coins, 7);
}

// The scripted reply to the get request contains no document, so there is nothing to choose from
// and the player is not asked. The new document starts at version 0 and carries the local 7.
TEST_F(UserSettingsLoginTest, AUserWithoutADocumentGetsOneMadeFromTheLocalData) {
    backend.Script(kGet, "{}");
    // SetUp has already created a document, so the new request is counted from here.
    const auto created = Sent("/game/v1/user-settings/create").size();
    const auto result = Login();
    const auto creates = Sent("/game/v1/user-settings/create");
    ASSERT_EQ(creates.size(), created + 1);
    const Hashtable body = Member(Object(creates.back().body), "userSettings");
    EXPECT_EQ(body.Find("version")->AsFiniteNumber(), 0);
    EXPECT_EQ(JsonText::Write(*Member(body, "privateSettings").Find("coins")), R"({"c":7,"t":[]})");
    EXPECT_TRUE(provider->asked.empty());
    EXPECT_EQ(synced, 0);
    EXPECT_FALSE(result.UserSwitchCanceled);
}

// Goes through the registration that the general cloud passes use instead of calling the
// synchronizer directly. The registered entry asks for a user login and runs on each resume, and
// starting it sends the same single patch.
TEST_F(UserSettingsCloudTest, ThePassesRunTheStoresSynchronizationAsAUserModeSynchronizable) {
    UserWithDocument();
    namespace Sync = KorvaneModules::KorvaneCloud::Synchronization;
    auto registry = std::make_shared<Sync::CloudSynchronizableRegistry>();
    auto passes = std::make_shared<Sync::CloudSynchronizer>(
        registry, std::make_shared<Sync::SynchronizedDataRepository>(), nullptr,
        std::make_shared<Sync::CloudCloudSynchronizableSorter>(registry), nullptr);
    std::make_shared<Korvane::UserSettingsSynchronizer>(synchronizer, passes)->Register();
    ASSERT_EQ(registry->Entries().size(), 1u);
    EXPECT_EQ(registry->Entries()[0].Priority, 0);
    auto registered = registry->Entries()[0].CloudSynchronizable;
    EXPECT_EQ(registered->GetAuthenticationMode(), AuthenticationMode::User);
    EXPECT_EQ(registered->GetSynchronizationFrequency(), Sync::SynchronizationFrequency::Resume);
    Manager().GetSettings<FlagState>()->shown = true;
    auto box = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<void>>>();
    Run(registered->Synchronize(box));
    EXPECT_EQ(Sent(kPatch).size(), 1u);
    EXPECT_EQ(box->value, nullptr) << "the result box is left untouched";
}

// Covers each kind of difference in one document: a value of another type, a state that is equal,
// names that cannot be used in a path, and a state that no longer exists locally.
TEST(UserSettingsChangesTest, ChangesTurnTheCachedDocumentIntoTheLocalTables) {
    auto storage = std::make_shared<MemoryStorage>();
    auto providers = TestProviders();
    providers.push_back(Korvane::MakeSettingsProvider<CountsState>("counts", false));
    Store store(storage, providers);
    auto& manager = *store.manager;
    EXPECT_FALSE(manager.AnyLocalChanges()) << "no document, no changes";
    // The coins are a plain 5 here while the local state is an object, so the whole state is set
    // at once instead of member by member. The flag and the badge equal the defaults and produce
    // no path, and "gone" has no provider, so it is unset.
    manager.Set(Object(R"({"version":4,"userId":"u","privateSettings":{"_settingsVersion":0,"coins":5,
        "flag":{"s":false},"counts":{"n":{}},"gone":{"x":1}},"publicSettings":{"_settingsVersion":0,"badge":{"l":0}}})"));
    // A dot in "a.b" would read as a further step of the path, and "$c" starts with a dollar sign.
    // Both are refused and logged, while "ok" goes into the patch.
    manager.GetSettings<CountsState>()->counts = {{"ok", 1}, {"a.b", 2}, {"$c", 3}};
    TestSupport::LogCapture log;
    Hashtable set, unset;
    manager.GetChanges(set, unset);
    EXPECT_EQ(JsonText::Write(Value(set)),
              R"({"privateSettings.coins":{"c":0,"t":[]},"privateSettings.counts.n.ok":1})");
    EXPECT_EQ(JsonText::Write(Value(unset)), R"({"privateSettings.gone":true})");
    EXPECT_EQ(log.Count(TestSupport::LogCapture::Level::Error), 2) << "each refused name is logged";
    EXPECT_TRUE(manager.AnyLocalChanges());

    // The check and the patch in one walk: the same paths, the refused names logged once.
    Hashtable onceSet, onceUnset;
    TestSupport::LogCapture once;
    EXPECT_TRUE(manager.CollectLocalChanges(onceSet, onceUnset));
    EXPECT_EQ(JsonText::Write(Value(onceSet)), JsonText::Write(Value(set)));
    EXPECT_EQ(JsonText::Write(Value(onceUnset)), JsonText::Write(Value(unset)));
    EXPECT_EQ(once.Count(TestSupport::LogCapture::Level::Error), 2);
    EXPECT_TRUE(once.Logged("[USERSETTINGS] LocalSettingsModified = True"));

    // Only refused names differ: no patch, and nothing to log about them.
    Hashtable privateNow, publicNow;
    // The current tables are taken with "ok" alone and become the cached document. Adding the two
    // refused names afterwards leaves them as the sole difference.
    manager.GetSettings<CountsState>()->counts = {{"ok", 1}};
    manager.UserSettingsToHashTable(privateNow, publicNow);
    manager.Set(Hashtable{
        {"version", Value(5)}, {"privateSettings", Value(privateNow)}, {"publicSettings", Value(publicNow)}});
    manager.GetSettings<CountsState>()->counts = {{"ok", 1}, {"a.b", 2}, {"$c", 3}};
    TestSupport::LogCapture none;
    // Both tables still hold the paths from the earlier call. They are expected to be empty
    // afterwards, so the call has to clear what it is given even when it finds nothing to send.
    EXPECT_FALSE(manager.CollectLocalChanges(onceSet, onceUnset));
    EXPECT_TRUE(onceSet.empty() && onceUnset.empty());
    EXPECT_EQ(none.Count(TestSupport::LogCapture::Level::Error), 0);
    EXPECT_FALSE(manager.AnyLocalChanges());
}

} // namespace

} // namespace UserSettingsCloudTest

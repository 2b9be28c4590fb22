#include "services/crash_recovery/CrashRecovery.h"

#include "base/reflection/AssembliesScanner.h"
#include "base/reflection/TypeRegistry.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/FiberCtrl.h"
#include "core/system_info/SystemInfo.h"
#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
#include "platform/engine/core/PlayerNotices.h"
#include "platform/engine/storage/PlayerPrefs.h"
#include "services/crash_recovery/CrashRecoveryForEmbrace.h"
#include "services/crash_recovery/CrashRecoveryForKorvaneAnalytics.h"
#include "services/crash_recovery/PatchApplier.h"
#include "services/crash_recovery/PatchRepository.h"
#include "tests/services/crash_recovery/PatchTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/net/LoopbackServer.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <mutex>

namespace CrashRecoveryTest {
namespace {

using namespace KorvaneModules::CrashRecovery;
using Sdk::Hotfix::HotfixRuntime;
using TestSupport::LoopbackServer;

constexpr const char* BundlePath = "/patches/brisevale/2.10.0-android-production-123.assetbundle";

// The modules of the test's code: three runtime modules of the maker's packages.
struct Modules {
    Modules() {
        registry.Assembly("com.zarozudidado.alpha");
        registry.Assembly("com.zarozudidado.beta");
        registry.Assembly("com.zarozudidado.gamma");
    }
    std::shared_ptr<KorvaneModules::ReflectionUtilities::IAssembliesScanner> Scanner() const {
        return KorvaneModules::ReflectionUtilities::RuntimeAssembliesScannerFactory::Create(&registry);
    }
    KorvaneModules::ReflectionUtilities::TypeRegistry registry;
};

// What the patch host answers; set per test, read on the server's threads.
struct Host {
    std::mutex mutex;
    std::function<void(LoopbackServer::Response&)> bundle = [](auto& r) {
        r.status = 404, r.reason = "Not Found";
    };
    std::function<void(LoopbackServer::Response&)> signature = [](auto& r) {
        r.status = 404, r.reason = "Not Found";
    };
    std::vector<std::string> requests;
};

class World {
public:
    explicit World(bool startServer = true) {
        Engine::PlayerPrefs::Open(folder.Path());
        runtime = std::make_shared<HotfixRuntime>();
        server.On("GET", BundlePath, [this](const LoopbackServer::Request& q, LoopbackServer::Response& r) {
            std::lock_guard lock(host.mutex);
            host.requests.push_back(q.method + " bundle");
            host.bundle(r);
        });
        server.On("GET", std::string(BundlePath) + ".sig",
                  [this](const LoopbackServer::Request& q, LoopbackServer::Response& r) {
                      std::lock_guard lock(host.mutex);
                      host.requests.push_back(q.method + " signature");
                      host.signature(r);
                  });
        if (startServer) server.Start();
        settings.URL_BASE = startServer ? server.Url("/patches/") : "http://127.0.0.1:1/patches/";
        settings.PublicKey = key.PublicKeyBase64();
        settings.BlockingBudgetSeconds = 2;
        settings.BackgroundBudgetSeconds = 2;
        settings.HeadTimeoutSeconds = 2;
    }
    ~World() {
        server.Release();
        Engine::PlayerPrefs::Close();
    }

    // Serves `patch` (its bytes, ETag and signature) from the host.
    void Serve(const Patch& patch, std::string etag) {
        std::lock_guard lock(host.mutex);
        auto body = std::string(patch.assetBundle->begin(), patch.assetBundle->end());
        host.bundle = [body, etag](LoopbackServer::Response& r) {
            r.body = body;
            r.headers = {{"ETag", etag}, {"ETag", "\"second\""}};
        };
        host.signature = [sig = *patch.signature](LoopbackServer::Response& r) { r.body = sig + "\n"; };
    }
    std::vector<std::string> Requests() {
        std::lock_guard lock(host.mutex);
        return host.requests;
    }

    void Build(bool crashed) {
        crashService = std::make_shared<Crash>(crashed);
        repository = std::make_shared<PatchRepository>();
        applier =
            std::make_shared<PatchApplier>(modules.Scanner(), runtime, PatchSignature(settings.PublicKey));
        downloader = std::make_shared<GoogleCloudStoragePatchDownloader>(
            settings, DownloaderData("2.10.0", 123, ProjectData::Create("Brisevale"), settings.URL_BASE));
        preBoot = std::make_shared<PreBootCommand>(crashService, downloader, applier, repository);
        postBoot = std::make_shared<PostBootCommand>(repository, downloader, applier);
        service = std::make_shared<PatchService>(std::make_shared<PatchCompatibilityCommand>(repository, 123),
                                                 preBoot, postBoot);
        direct = std::make_shared<DirectEvents>(*applier, *downloader, *repository, *preBoot, *postBoot);
        bootSafe = std::make_shared<BootSafeEvents>(*direct);
        logger = std::make_shared<ApiEventsKorvaneLogger>(*direct);
        Record(*direct, directLog);
    }

    // Names of the events in the order raised.
    static void Record(ICrashRecoveryEvents& events, std::vector<std::string>& into) {
        auto& s = into;
        auto add = [&s](const char* name) { return [&s, name](const auto&...) { s.push_back(name); }; };
        subscriptions.push_back(
            events.OnAssetBundleDownloadStartedNotMainTread().Subscribe(add("BundleStarted")));
        subscriptions.push_back(
            events.OnAssetBundleDownloadCompletedNotMainTread().Subscribe(add("BundleCompleted")));
        subscriptions.push_back(events.OnAssetBundleDownloadCompletedNoPatchAvailableNotMainTread().Subscribe(
            add("BundleNoPatch")));
        subscriptions.push_back(
            events.OnAssetBundleDownloadFailedNotMainTread().Subscribe(add("BundleFailed")));
        subscriptions.push_back(events.OnHashDownloadStarted().Subscribe(add("HashStarted")));
        subscriptions.push_back(events.OnHashDownloadCompleted().Subscribe(add("HashCompleted")));
        subscriptions.push_back(
            events.OnHashDownloadCompletedNoPatchAvailable().Subscribe(add("HashNoPatch")));
        subscriptions.push_back(events.OnHashDownloadFailed().Subscribe(add("HashFailed")));
        subscriptions.push_back(events.OnPatchFailed().Subscribe(add("PatchFailed")));
        subscriptions.push_back(events.OnPatchSuccess().Subscribe(add("PatchSuccess")));
        subscriptions.push_back(events.OnPatchRollbackFailed().Subscribe(add("RollbackFailed")));
        subscriptions.push_back(events.OnPatchRollbackSuccess().Subscribe(add("RollbackSuccess")));
        subscriptions.push_back(events.OnPatchSaved().Subscribe(add("PatchSaved")));
        subscriptions.push_back(events.OnPatchDeleted().Subscribe(add("PatchDeleted")));
        subscriptions.push_back(events.OnPreBootExecutionStarted().Subscribe(add("PreBootStarted")));
        subscriptions.push_back(events.OnPreBootExecutionEnded().Subscribe(add("PreBootEnded")));
        subscriptions.push_back(events.OnPostBootExecutionStarted().Subscribe(add("PostBootStarted")));
        subscriptions.push_back(events.OnPostBootExecutionEnded().Subscribe(add("PostBootEnded")));
    }

    // Steps a routine to its end on a fiber of its own (the network answers on its own threads).
    static void Run(Fibers::Routine routine) {
        Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
        fiber.Start(std::move(routine));
        for (int i = 0; i < 100000 && !fiber.IsTerminated(); ++i) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            fiber.Step();
        }
        ASSERT_TRUE(fiber.IsTerminated());
    }

    struct Crash : ICrashService {
        explicit Crash(bool c) : crashed(c) {}
        bool DidCrashInLastSession() override { return crashed; }
        bool crashed;
    };

    TestSupport::TempFolder folder;
    TestKey key;
    Modules modules;
    Host host;
    LoopbackServer server;
    PatchHostSettings settings;
    std::shared_ptr<HotfixRuntime> runtime;
    std::shared_ptr<Crash> crashService;
    std::shared_ptr<PatchRepository> repository;
    std::shared_ptr<PatchApplier> applier;
    std::shared_ptr<GoogleCloudStoragePatchDownloader> downloader;
    std::shared_ptr<PreBootCommand> preBoot;
    std::shared_ptr<PostBootCommand> postBoot;
    std::shared_ptr<PatchService> service;
    std::shared_ptr<DirectEvents> direct;
    std::shared_ptr<BootSafeEvents> bootSafe;
    std::shared_ptr<ApiEventsKorvaneLogger> logger;
    std::vector<std::string> directLog;
    static inline std::vector<Engine::Subscription> subscriptions;
};

class CrashRecovery : public ::testing::Test {
protected:
    void TearDown() override { World::subscriptions.clear(); }
};

// ---- Records, store and applier ---------------------------------------------------------------

TEST_F(CrashRecovery, RecordsPrintAsTypeNameAndFields) {
    EXPECT_EQ(DownloadFailed({"android", 123, 503, "Service Unavailable"}).ToString(),
              "DownloadFailed { Platform = android, Revision = 123, StatusCode = 503, Reason = Service "
              "Unavailable }");
    EXPECT_EQ(PatchSuccess({"\"abc\"", "n.assetbundle"}).ToString(),
              "PatchSuccess { PatchId = \"abc\", PatchName = n.assetbundle }");
    EXPECT_EQ(PatchDeleted{}.ToString(), "PatchDeleted { PatchId = , PatchName =  }");
    const DownloaderData data("2.10.0", 123, ProjectData::Create("BriseVale"), "https://host/");
    EXPECT_EQ(data.PatchUri(), "https://host/brisevale/2.10.0-android-production-123.assetbundle");
    EXPECT_EQ(GoogleCloudStoragePatchDownloader::ReasonPhrase("HTTP/1.1 503 Service Unavailable\r\n"),
              "Service Unavailable");
    // The bounds: a HEAD ends after 30 s, any request after the client's 100 s, within the
    // download's 5000 s (boot) or 30000 s (background).
    const PatchHostSettings bounds;
    EXPECT_EQ(bounds.BlockingBudgetSeconds, 5000);
    EXPECT_EQ(bounds.HeadTimeoutSeconds, 30);
    EXPECT_EQ(bounds.BackgroundBudgetSeconds, 30000);
    EXPECT_EQ(bounds.RequestTimeoutSeconds, 100);
}

TEST_F(CrashRecovery, RepositoryStoresOnePatchAndRaisesBeforeWriting) {
    World world(false);
    const Patch patch = SignedPatch(world.key, "\"one\"", BundleOf({"com.zarozudidado.alpha"}));
    {
        PatchRepository repository;
        std::vector<std::string> events;
        auto saved = repository.OnPatchSaved().Subscribe([&](const PatchSaved& s) {
            // Raised before the write: the store still holds nothing.
            events.push_back("saved " + *s.PatchId +
                             (Engine::PlayerPrefs::HasKey(PatchRepository::Key) ? " late" : ""));
        });
        auto deleted = repository.OnPatchDeleted().Subscribe(
            [&](const PatchDeleted& d) { events.push_back("deleted " + d.PatchId.value_or("<none>")); });
        repository.SetPatch(Patch{}); // no id, nothing stored: nothing happens
        EXPECT_FALSE(Engine::PlayerPrefs::HasKey(PatchRepository::Key));
        repository.SetPatch(patch);
        repository.SetPatch(patch); // the same id again writes nothing
        EXPECT_EQ(events, std::vector<std::string>({"saved \"one\""}));
    }
    PatchRepository reread;
    EXPECT_EQ(reread.GetPatch(), patch);
    std::optional<PatchDeleted> deleted;
    auto s = reread.OnPatchDeleted().Subscribe([&](const PatchDeleted& d) { deleted = d; });
    reread.Delete();
    reread.Delete();
    EXPECT_EQ(deleted, PatchDeleted{}); // the second, of an empty store: absent id and name
    EXPECT_EQ(
        Engine::PlayerPrefs::GetString(PatchRepository::Key),
        R"({"hash":null,"applicationRevision":0,"assetBundle":null,"assetBundleName":null,"signature":null})");
}

TEST_F(CrashRecovery, StoredTextThatIsNoPatchRecordIsAnEmptyStore) {
    World world(false);
    for (const std::string text :
         {"not json", "[1]", R"({"hash":5})", R"({"hash":"x","assetBundle":"***"})",
          R"({"hash":"x","applicationRevision":1.5})", R"({"hash":"x","applicationRevision":1e12})"}) {
        Engine::PlayerPrefs::SetString(PatchRepository::Key, text);
        TestSupport::LogCapture log;
        PatchRepository repository;
        EXPECT_FALSE(repository.HasPatch()) << text;
        EXPECT_EQ(log.Count(TestSupport::LogCapture::Level::Error), 1) << text;
    }
}

TEST_F(CrashRecovery, ApplierLoadsEveryModuleOrRollsAllBack) {
    World world(false);
    world.Build(false);
    const std::vector<std::string> modules = {"com.zarozudidado.alpha", "com.zarozudidado.beta",
                                              "com.zarozudidado.gamma"};
    TestSupport::LogCapture log;
    EXPECT_EQ(world.applier->ApplyPatch(SignedPatch(world.key, "\"a\"", BundleOf(modules))),
              ApplyOutcome::Applied);
    EXPECT_EQ(world.runtime->LoadedModules(), modules);
    EXPECT_TRUE(log.Logged("CrashRecovery: Loaded 3 assembly patches"));
    EXPECT_TRUE(log.Logged("CrashRecovery: All patches applied, unloading asset bundle"));

    // A bundle without text assets counts as applied.
    world.directLog.clear();
    EXPECT_EQ(world.applier->ApplyPatch(SignedPatch(world.key, "\"e\"", Engine::AssetBundle::Write({}))),
              ApplyOutcome::Applied);
    EXPECT_EQ(world.directLog, std::vector<std::string>({"PatchSuccess"}));

    // The second module's patch is broken: the first loads, all roll back, the third is never tried.
    world.runtime->Reset();
    world.directLog.clear();
    auto bundle =
        Engine::AssetBundle::Write({{"alpha.patch", "BRVPATCH 1\nmodule com.zarozudidado.alpha\nx"},
                                    {"beta.patch", "garbage"},
                                    {"gamma.patch", "BRVPATCH 1\nmodule com.zarozudidado.gamma\nx"}});
    EXPECT_EQ(world.applier->ApplyPatch(SignedPatch(world.key, "\"b\"", bundle)), ApplyOutcome::Failed);
    EXPECT_EQ(world.runtime->LoadCount(), 1);
    EXPECT_TRUE(world.runtime->LoadedModules().empty());
    EXPECT_EQ(world.directLog, std::vector<std::string>({"PatchFailed", "RollbackSuccess"}));
    EXPECT_TRUE(log.Logged("CrashRecovery: Failed to apply patch for beta.patch:\n"));

    // A rollback whose second module will not unload stops there.
    world.directLog.clear();
    world.runtime->FailUnloadOf("com.zarozudidado.beta");
    std::optional<PatchRollbackFailed> failed;
    auto s =
        world.direct->OnPatchRollbackFailed().Subscribe([&](const PatchRollbackFailed& f) { failed = f; });
    world.applier->RollbackPatch();
    EXPECT_EQ(world.directLog, std::vector<std::string>({"RollbackFailed"}));
    ASSERT_TRUE(failed);
    EXPECT_TRUE(failed->Assembly.starts_with("com.zarozudidado.beta"));
}

TEST_F(CrashRecovery, ApplierRefusesTamperedTruncatedAndUnsignedBundles) {
    World world(false);
    world.Build(false);
    Patch good = SignedPatch(world.key, "\"a\"", BundleOf({"com.zarozudidado.alpha"}));
    Patch tampered = good;
    tampered.assetBundle->at(tampered.assetBundle->size() / 2) ^= 1;
    Patch truncated = good;
    truncated.assetBundle->resize(truncated.assetBundle->size() - 1);
    Patch unsigned_ = good;
    unsigned_.signature.reset();
    Patch otherKey = good;
    otherKey.signature = TestKey().Sign(*good.assetBundle);
    for (const Patch* patch : {&tampered, &truncated, &unsigned_, &otherKey}) {
        world.directLog.clear();
        EXPECT_EQ(world.applier->ApplyPatch(*patch), ApplyOutcome::Refused);
        EXPECT_EQ(world.directLog, std::vector<std::string>({"PatchFailed"}));
    }
    EXPECT_EQ(world.runtime->LoadCount(), 0);
    // A signed text that is no bundle at all is refused by the container, not loaded.
    Patch notABundle = SignedPatch(world.key, "\"n\"", {'h', 'i'});
    EXPECT_EQ(world.applier->ApplyPatch(notABundle), ApplyOutcome::Failed);
    EXPECT_EQ(world.runtime->LoadCount(), 0);
}

// ---- Download ---------------------------------------------------------------------------------

struct DownloadCase {
    const char* name;
    std::function<void(World&, const Patch&)> serve;
    std::vector<std::string> events;
    ResultType result;
    std::int32_t status; // of the failure event, 0 when none
};

TEST_F(CrashRecovery, BundleDownloadFaults) {
    const std::vector<DownloadCase> cases = {
        {"served",
         [](World& w, const Patch& p) { w.Serve(p, "\"etag-1\""); },
         {"BundleStarted", "BundleCompleted"},
         ResultType::Success,
         0},
        {"404", [](World&, const Patch&) {}, {"BundleStarted", "BundleNoPatch"}, ResultType::NotFound, 0},
        {"500 with reason",
         [](World& w, const Patch&) {
             w.host.bundle = [](auto& r) { r.status = 500, r.reason = "Internal Server Error"; };
         },
         {"BundleStarted", "BundleFailed"},
         ResultType::Error,
         500},
        {"dropped connection",
         [](World& w, const Patch& p) {
             w.Serve(p, "\"e\"");
             w.host.bundle = [](auto& r) { r.body = "abc", r.dropAfterAnnouncing = 1000; };
         },
         {"BundleStarted", "BundleFailed"},
         ResultType::Error,
         -1},
        {"200 without ETag",
         [](World& w, const Patch& p) {
             w.Serve(p, "\"e\"");
             w.host.bundle = [b = std::string(p.assetBundle->begin(), p.assetBundle->end())](auto& r) {
                 r.body = b;
             };
         },
         {"BundleStarted", "BundleCompleted", "BundleFailed"},
         ResultType::Error,
         -1},
        {"no signature",
         [](World& w, const Patch& p) {
             w.Serve(p, "\"e\"");
             w.host.signature = [](auto& r) { r.status = 404, r.reason = "Not Found"; };
         },
         {"BundleStarted", "BundleCompleted", "BundleFailed"},
         ResultType::Error,
         -1},
        {"bad signature",
         [](World& w, const Patch& p) {
             w.Serve(p, "\"e\"");
             w.host.signature = [](auto& r) { r.body = TestKey().Sign({1, 2, 3}); };
         },
         {"BundleStarted", "BundleCompleted", "BundleFailed"},
         ResultType::Error,
         -1},
        {"stall",
         [](World& w, const Patch&) { w.host.bundle = [](auto& r) { r.hold = true; }; },
         {"BundleStarted", "BundleFailed"},
         ResultType::Error,
         -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        world.settings.BlockingBudgetSeconds = 0.5;
        world.Build(false);
        const Patch patch = SignedPatch(world.key, "\"etag-1\"", BundleOf({"com.zarozudidado.alpha"}, 1024));
        c.serve(world, patch);
        std::optional<DownloadFailed> failed;
        auto s = world.direct->OnAssetBundleDownloadFailedNotMainTread().Subscribe(
            [&](const DownloadFailed& f) { failed = f; });
        const auto result = world.downloader->DownloadPatchSynchronous();
        EXPECT_EQ(world.directLog, c.events);
        EXPECT_EQ(result.Result, c.result);
        EXPECT_EQ(result.Patch.has_value(), c.result == ResultType::Success);
        if (result.Patch) {
            // The first entity tag, the bytes as served and the signature kept for later checks.
            EXPECT_EQ(result.Patch->hash, "\"etag-1\"");
            EXPECT_EQ(result.Patch->assetBundle, patch.assetBundle);
            EXPECT_EQ(result.Patch->signature, patch.signature);
        }
        EXPECT_EQ(failed ? failed->StatusCode : 0, c.status);
        if (c.status == 500) EXPECT_EQ(failed->Reason, "Internal Server Error");
    }
}

TEST_F(CrashRecovery, HashDownloadAnswers) {
    struct Case {
        const char* name;
        std::function<void(LoopbackServer::Response&)> answer;
        std::vector<std::string> events;
        ResultType result;
    };
    const std::vector<Case> cases = {
        {"200",
         [](auto& r) {
             r.headers = {{"ETag", "\"h\""}};
         },
         {"HashStarted", "HashCompleted"},
         ResultType::Success},
        {"404",
         [](auto& r) { r.status = 404, r.reason = "Not Found"; },
         {"HashStarted", "HashNoPatch"},
         ResultType::NotFound},
        {"503",
         [](auto& r) { r.status = 503, r.reason = "Service Unavailable"; },
         {"HashStarted", "HashFailed"},
         ResultType::Error},
        {"200 without ETag", [](auto&) {}, {"HashStarted", "HashCompleted"}, ResultType::Error},
        {"stall", [](auto& r) { r.hold = true; }, {"HashStarted"}, ResultType::Error},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        world.settings.HeadTimeoutSeconds = 0.5;
        world.Build(false);
        world.host.bundle = c.answer;
        auto result = std::make_shared<Fibers::EnumeratorResult<DownloadHashResult>>();
        World::Run(world.downloader->DownloadHash(result));
        EXPECT_EQ(world.directLog, c.events);
        EXPECT_EQ(result->value.resultType, c.result);
        EXPECT_EQ(result->value.Value.has_value(), c.result == ResultType::Success);
        EXPECT_EQ(world.Requests(), std::vector<std::string>({"HEAD bundle"}));
    }
}

// ---- Before start-up ----------------------------------------------------------------------------

TEST_F(CrashRecovery, PreBootPaths) {
    struct Case {
        const char* name;
        bool crashed;
        bool stored;
        std::int32_t storedRevision;
        // none: the host is down; empty: it has no patch; else the patch it serves.
        std::optional<bool> hostHasPatch;
        std::vector<std::string> events;
        std::vector<std::string> requests;
        std::optional<std::string> storedAfter;
    };
    const std::vector<Case> cases = {
        {"no crash, nothing stored",
         false,
         false,
         123,
         true,
         {"PreBootStarted", "PreBootEnded"},
         {},
         std::nullopt},
        {"no crash, stored",
         false,
         true,
         123,
         true,
         {"PreBootStarted", "PatchSuccess", "PreBootEnded"},
         {},
         "\"old\""},
        {"other version code dropped first",
         false,
         true,
         122,
         true,
         {"PatchDeleted", "PreBootStarted", "PreBootEnded"},
         {},
         std::nullopt},
        {"crash, new patch",
         true,
         true,
         123,
         true,
         {"PreBootStarted", "BundleStarted", "BundleCompleted", "PatchSuccess", "PatchSaved", "PreBootEnded"},
         {"GET bundle", "GET signature"},
         "\"new\""},
        {"crash, 404",
         true,
         true,
         123,
         false,
         {"PreBootStarted", "BundleStarted", "BundleNoPatch", "PatchDeleted", "PreBootEnded"},
         {"GET bundle"},
         std::nullopt},
        {"crash, host unreachable",
         true,
         true,
         123,
         std::nullopt,
         {"PreBootStarted", "BundleStarted", "BundleFailed", "PatchSuccess", "PreBootEnded"},
         {},
         "\"old\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        World world(c.hostHasPatch.has_value());
        const Patch stored =
            SignedPatch(world.key, "\"old\"", BundleOf({"com.zarozudidado.alpha"}), c.storedRevision);
        if (c.stored) Engine::PlayerPrefs::SetString(PatchRepository::Key, PatchRepository::ToJson(stored));
        const Patch served = SignedPatch(world.key, "\"new\"", BundleOf({"com.zarozudidado.beta"}));
        if (c.hostHasPatch.value_or(false)) world.Serve(served, "\"new\"");
        world.Build(c.crashed);
        world.service->PreBoot();
        EXPECT_EQ(world.directLog, c.events);
        EXPECT_EQ(world.Requests(), c.requests);
        EXPECT_EQ(PatchRepository().GetPatch().hash, c.storedAfter);
    }
}

// A build set up without a patch host: after a crash nothing is asked and nothing failed, so the
// log says so at info and a kept patch still applies.
TEST_F(CrashRecovery, WithoutAPatchHostACrashLooksForNoPatchAndLogsNoFault) {
    for (const bool background : {false, true}) {
        SCOPED_TRACE(background ? "after the boot" : "before the boot");
        World world(false);
        world.settings.URL_BASE.clear();
        const Patch stored = SignedPatch(world.key, "\"old\"", BundleOf({"com.zarozudidado.alpha"}));
        Engine::PlayerPrefs::SetString(PatchRepository::Key, PatchRepository::ToJson(stored));
        world.Build(true);
        TestSupport::LogCapture log;
        if (background) {
            auto result = std::make_shared<Fibers::EnumeratorResult<DownloadPatchResult>>();
            World::Run(world.downloader->DownloadPatchBackground(result));
            EXPECT_EQ(result->value.Result, ResultType::Error);
        } else {
            world.service->PreBoot();
            EXPECT_EQ(world.directLog,
                      (std::vector<std::string>{"PreBootStarted", "PatchSuccess", "PreBootEnded"}));
            EXPECT_EQ(PatchRepository().GetPatch().hash, "\"old\"");
        }
        EXPECT_TRUE(log.WarningsAndErrors().empty()) << log.Text();
        EXPECT_TRUE(log.Logged("No patch host is configured: no patch is looked for")) << log.Text();
        EXPECT_TRUE(world.Requests().empty());
    }
}

TEST_F(CrashRecovery, TamperedStoredPatchIsRefusedDeletedAndTheGameBootsUnpatched) {
    World world(false);
    Patch stored = SignedPatch(world.key, "\"old\"", BundleOf({"com.zarozudidado.alpha"}));
    stored.assetBundle->back() ^= 0x40;
    Engine::PlayerPrefs::SetString(PatchRepository::Key, PatchRepository::ToJson(stored));
    world.Build(false);
    EXPECT_NO_THROW(world.service->PreBoot());
    EXPECT_EQ(world.directLog,
              std::vector<std::string>({"PreBootStarted", "PatchFailed", "PatchDeleted", "PreBootEnded"}));
    EXPECT_TRUE(world.runtime->LoadedModules().empty());
    EXPECT_FALSE(PatchRepository().HasPatch());
}

// ---- After start-up -----------------------------------------------------------------------------

TEST_F(CrashRecovery, PostBootCheck) {
    {
        SCOPED_TRACE("the host's id is the stored one: only the HEAD");
        World world;
        const Patch stored = SignedPatch(world.key, "\"same\"", BundleOf({"com.zarozudidado.alpha"}));
        Engine::PlayerPrefs::SetString(PatchRepository::Key, PatchRepository::ToJson(stored));
        world.Serve(stored, "\"same\"");
        world.Build(false);
        World::Run(world.postBoot->Execute());
        EXPECT_EQ(world.Requests(), std::vector<std::string>({"HEAD bundle"}));
        EXPECT_EQ(world.directLog, std::vector<std::string>(
                                       {"PostBootStarted", "HashStarted", "HashCompleted", "PostBootEnded"}));
    }
    {
        SCOPED_TRACE("404 while a patch is stored: deleted and unloaded");
        World world;
        const Patch stored = SignedPatch(world.key, "\"old\"", BundleOf({"com.zarozudidado.alpha"}));
        Engine::PlayerPrefs::SetString(PatchRepository::Key, PatchRepository::ToJson(stored));
        world.Build(false);
        world.service->PreBoot();
        ASSERT_EQ(world.runtime->LoadedModules().size(), 1u);
        world.directLog.clear();
        World::Run(world.postBoot->Execute());
        EXPECT_EQ(world.directLog,
                  std::vector<std::string>({"PostBootStarted", "HashStarted", "HashNoPatch", "PatchDeleted",
                                            "RollbackSuccess", "PostBootEnded"}));
        EXPECT_TRUE(world.runtime->LoadedModules().empty());
    }
    {
        SCOPED_TRACE("nothing stored: one GET, and a served patch is applied then stored");
        World world;
        const Patch served = SignedPatch(world.key, "\"new\"", BundleOf({"com.zarozudidado.gamma"}));
        world.Serve(served, "\"new\"");
        world.Build(false);
        World::Run(world.postBoot->Execute());
        EXPECT_EQ(world.Requests(), std::vector<std::string>({"GET bundle", "GET signature"}));
        EXPECT_EQ(world.runtime->LoadedModules(), std::vector<std::string>({"com.zarozudidado.gamma"}));
        EXPECT_EQ(PatchRepository().GetPatch().hash, "\"new\"");
    }
}

// ---- Events and their subscribers ---------------------------------------------------------------

class LifeCycle : public KorvaneModules::ApplicationLifeCycle::IApplicationLifeCycleEvents {
public:
    Engine::Signal<>& ApplicationWillEnterForeground() override { return foreground; }
    Engine::Signal<>& BootCompleted() override { return boot; }
    void BootWasCompleted() override { boot.Raise(); }
    bool DidCompleteBootstrappingPreviousSession() override { return true; }
    Engine::Signal<> foreground;
    Engine::Signal<> boot;
};

TEST_F(CrashRecovery, BootSafeEventsWaitForBootCompletedInRaiseOrder) {
    World world(false);
    Engine::PlayerPrefs::SetString(
        PatchRepository::Key,
        PatchRepository::ToJson(SignedPatch(world.key, "\"s\"", BundleOf({"com.zarozudidado.alpha"}))));
    world.Build(false);
    LifeCycle lifeCycle;
    world.bootSafe->Initialize(lifeCycle);
    std::vector<std::string> early;
    World::Record(*world.bootSafe, early);
    world.service->PreBoot();
    world.applier->RollbackPatch();
    EXPECT_TRUE(early.empty());
    EXPECT_EQ(world.directLog.size(), 4u); // the direct subscriber heard them at once
    lifeCycle.BootWasCompleted();
    EXPECT_EQ(early, std::vector<std::string>(
                         {"PreBootStarted", "PatchSuccess", "PreBootEnded", "RollbackSuccess"}));
    std::vector<std::string> late;
    World::Record(*world.bootSafe, late);
    EXPECT_TRUE(late.empty()); // a subscriber after the flush hears nothing earlier
    world.repository->Delete();
    EXPECT_EQ(late, std::vector<std::string>({"PatchDeleted"}));
}

TEST_F(CrashRecovery, LoggerAnalyticsAndCrashReporterHearTheirEvents) {
    World world(false);
    world.Build(false);
    auto api = std::make_shared<CrashRecoveryApi>(std::make_shared<CrashRecoveryParts>(
        CrashRecoveryParts{world.repository, world.applier, world.downloader, nullptr, world.preBoot,
                           world.postBoot, world.service, world.direct, world.bootSafe, world.logger}));
    LifeCycle lifeCycle;
    world.bootSafe->Initialize(lifeCycle);
    auto analytics = std::make_shared<KorvaneModules::Analytics::RecordingAnalytics>();
    KorvaneModules::CrashRecoveryForKorvaneAnalytics::CrashRecoveryForKorvaneAnalyticsSystemComposer adapter(
        api, analytics);
    auto embrace =
        std::make_shared<KorvaneModules::CrashReporting::SessionMarkerCrashReporter>(world.folder.Path());
    KorvaneModules::CrashRecoveryForEmbrace::CrashRecoveryForEmbrace::PreBootBuild(api, embrace);
    EXPECT_EQ(embrace->SessionProperties().at("Current Patch"), "No Patch");
    EXPECT_EQ(embrace->SessionProperties().at("Current Patch Id"), "No Patch");

    TestSupport::LogCapture log;
    world.downloader->AssetBundleDownloadFailed().Raise(
        DownloadFailed{"android", 123, 503, "Service Unavailable"});
    EXPECT_EQ(log.Messages(TestSupport::LogCapture::Level::Error),
              std::vector<std::string>(
                  {"Patch download failed: DownloadFailed { Platform = android, Revision = 123, "
                   "StatusCode = 503, Reason = Service Unavailable }"}));
    world.applier->ApplyPatch(SignedPatch(world.key, "\"i\"", BundleOf({"com.zarozudidado.alpha"})));
    world.applier->ApplyPatch(SignedPatch(world.key, "\"f\"", {'x'}));
    world.applier->RollbackPatch();
    world.repository->Delete();
    EXPECT_TRUE(log.Logged("CrashRecovery: Patch rollback success"));

    // Analytics: boot-safe, so nothing before start-up completes; then the three kinds only.
    EXPECT_TRUE(analytics->events.empty());
    lifeCycle.BootWasCompleted();
    std::vector<std::string> names;
    for (const auto& e : analytics->events)
        names.push_back(e->EventName());
    EXPECT_EQ(names, std::vector<std::string>({"patchApplied", "patchFailed", "patchRemoved"}));
    const auto removed = analytics->events[2]->Parameters();
    EXPECT_TRUE(removed[0].value.IsNull()); // nothing was stored: an absent hash
    const auto failedParameters = analytics->events[1]->Parameters();
    ASSERT_EQ(failedParameters.size(), 4u);
    EXPECT_EQ(failedParameters[3].name, "ExceptionMessage");
    EXPECT_EQ(*failedParameters[3].value.AsString(), "The patch is not an asset bundle");

    // The crash reporter: messages in order, then the properties naming the patch.
    std::vector<std::string> messages;
    for (const auto& m : embrace->Messages())
        messages.push_back(m.text);
    EXPECT_EQ(messages, std::vector<std::string>(
                            {"[CrashRecovery] AssetBundle download failed", "[CrashRecovery] Patch succeeded",
                             "[CrashRecovery] Patch failed", "[CrashRecovery] Patch rollback success",
                             "[CrashRecovery] Patch deleted"}));
    const auto all = embrace->Messages();
    EXPECT_EQ(all[0].payload.at("StatusCode"), "503");
    EXPECT_EQ(all[1].payload.at("PatchId"), "\"i\"");
    std::vector<std::string> failureKeys;
    for (const auto& [key, value] : all[2].payload)
        failureKeys.push_back(key);
    EXPECT_EQ(failureKeys,
              std::vector<std::string>({"ExceptionMessage", "ExceptionStackTrace", "PatchId", "PatchName"}));
    EXPECT_TRUE(all[3].payload.empty());
    EXPECT_EQ(embrace->SessionProperties().at("Current Patch Id"), "No Patch"); // rolled back
    KorvaneModules::CrashRecoveryForEmbrace::CrashRecoveryForEmbrace::PreBootBuild(nullptr, nullptr);
}

TEST_F(CrashRecovery, SessionMarkerMakesAKilledRunACrash) {
    TestSupport::TempFolder folder;
    {
        KorvaneModules::CrashReporting::SessionMarkerCrashReporter first(folder.Path());
        EXPECT_FALSE(first.DidCrashInLastSession());
        first.SetSessionProperty("Current Patch Id", "\"p\"");
        // Killed: the marker stays.
    }
    {
        KorvaneModules::CrashReporting::SessionMarkerCrashReporter second(folder.Path());
        EXPECT_TRUE(second.DidCrashInLastSession());
        EXPECT_NE(second.PreviousSessionMarker().find("Current Patch Id=\"p\""), std::string::npos);
        second.EndSession();
    }
    KorvaneModules::CrashReporting::SessionMarkerCrashReporter third(folder.Path());
    EXPECT_FALSE(third.DidCrashInLastSession());
}

// A run whose data folder stops taking new files after the start (a disk remounted read-only, a
// folder locked) and then quits cleanly was no crash, at the next start and the one after.
TEST_F(CrashRecovery, ACleanEndOnAFolderThatTurnedReadOnlyDuringTheRunIsNoCrash) {
    namespace CR = KorvaneModules::CrashReporting;
    TestSupport::TempFolder folder;
    {
        CR::SessionMarkerCrashReporter run(folder.Path());
        ASSERT_TRUE(run.KeepsSessionMarker());
        const TestSupport::UnwritableFolder unwritable(folder.Path());
        if (!unwritable.Holds()) GTEST_SKIP() << "this machine cannot make a folder take no writes";
        run.SetSessionProperty("Current Patch Id", "\"p\"");
        run.EndSession();
    }
    for (const char* start : {"the next start", "the one after"}) {
        CR::SessionMarkerCrashReporter next(folder.Path());
        EXPECT_FALSE(next.DidCrashInLastSession()) << start << ": " << next.PreviousSessionMarker();
        next.EndSession();
    }
    // A kill after such a start still counts.
    { CR::SessionMarkerCrashReporter killed(folder.Path()); }
    EXPECT_TRUE(CR::SessionMarkerCrashReporter(folder.Path()).DidCrashInLastSession());
}

// A run whose folder took no more changes, whose last save failed and which then quits cleanly:
// the next start is no crash and tells the player that what was played could not be saved; a
// clean run after it tells nothing.
TEST_F(CrashRecovery, ACleanEndWithProgressTheFolderRefusedIsToldAtTheNextStart) {
    namespace CR = KorvaneModules::CrashReporting;
    TestSupport::TempFolder folder;
    Engine::PlayerPrefs::Open(folder.Path());
    {
        CR::SessionMarkerCrashReporter run(folder.Path());
        ASSERT_TRUE(run.KeepsSessionMarker());
        Engine::PlayerPrefs::SetTempFileOpener([](const std::filesystem::path&) {
            errno = EROFS;
            return -1;
        });
        Engine::PlayerPrefs::SetInt("won", 1);
        EXPECT_FALSE(Engine::PlayerPrefs::Save());
        ASSERT_TRUE(Engine::PlayerPrefs::SaveFailing());
        const TestSupport::UnwritableFolder unwritable(folder.Path());
        run.EndSession();
    }
    Engine::PlayerPrefs::SetTempFileOpener(nullptr);
    Engine::PlayerPrefs::Close();
    Engine::PlayerNotices::Take();
    {
        CR::SessionMarkerCrashReporter next(folder.Path());
        EXPECT_FALSE(next.DidCrashInLastSession()) << next.PreviousSessionMarker();
        EXPECT_TRUE(next.LastSessionLostProgress());
        EXPECT_EQ(Engine::PlayerNotices::Take(),
                  std::vector<std::string>{CR::SessionMarkerCrashReporter::UnkeptProgressNotice});
        next.EndSession();
    }
    CR::SessionMarkerCrashReporter after(folder.Path());
    EXPECT_FALSE(after.DidCrashInLastSession());
    EXPECT_FALSE(after.LastSessionLostProgress());
    EXPECT_TRUE(Engine::PlayerNotices::Take().empty());
}

// A killed run, then one on a data folder that takes no writes and quits cleanly, then one that
// can write again: the crash is recovered from at both starts that find it, but counted only by
// the one that keeps its marker, and the read-only run, whose end could not be known, neither
// writes over nor removes the killed run's marker (as root it could, where a player could not).
TEST_F(CrashRecovery, ASessionThatCannotWriteItsMarkerLeavesTheCrashToTheNextStartThatCan) {
    namespace CR = KorvaneModules::CrashReporting;
    TestSupport::TempFolder folder;
    {
        CR::SessionMarkerCrashReporter killed(folder.Path());
        killed.SetSessionProperty("Current Patch Id", "\"p\"");
    }
    Engine::PlayerPrefs::SetTempFileOpener([](const std::filesystem::path&) {
        errno = EROFS;
        return -1;
    });
    {
        CR::SessionMarkerCrashReporter readOnly(folder.Path());
        EXPECT_TRUE(readOnly.DidCrashInLastSession()) << "the crash is still this run's to recover from";
        EXPECT_FALSE(readOnly.KeepsSessionMarker());
        readOnly.SetSessionProperty("Current Patch Id", "\"q\"");
        readOnly.EndSession();
    }
    Engine::PlayerPrefs::SetTempFileOpener(nullptr);
    {
        CR::SessionMarkerCrashReporter next(folder.Path());
        EXPECT_TRUE(next.DidCrashInLastSession());
        EXPECT_TRUE(next.KeepsSessionMarker()) << "the crash is counted nowhere";
        EXPECT_NE(next.PreviousSessionMarker().find("Current Patch Id=\"p\""), std::string::npos)
            << next.PreviousSessionMarker();
        next.EndSession();
    }
    CR::SessionMarkerCrashReporter after(folder.Path());
    EXPECT_FALSE(after.DidCrashInLastSession());
}

} // namespace
} // namespace CrashRecoveryTest

namespace CrashRecoveryTest {
namespace {

// The composer, where start-up builds it: the check starts at BootCompleted before the boot-safe
// flush, so its first events reach boot-safe subscribers after the pre-boot ones, in order.
TEST_F(CrashRecovery, TheComposerHooksThePostBootCheckBeforeTheBootSafeFlush) {
    World world;
    auto api = CrashRecoverySystemComposer::PreBootBuild(
        std::make_shared<World::Crash>(false),
        std::make_shared<KorvaneModules::SystemInfoHelperModule::SystemInfo>(),
        ProjectData::Create("Brisevale"), world.settings, world.runtime);
    std::vector<std::string> bootSafe;
    World::Record(api->BootSafeEvents(), bootSafe);
    api->PreBootExecute();
    EXPECT_TRUE(bootSafe.empty());
    auto lifeCycle = std::make_shared<LifeCycle>();
    {
        CrashRecoverySystemComposer composer(lifeCycle);
        EXPECT_EQ(composer.CrashRecoveryApi, api);
        lifeCycle->BootWasCompleted();
        // How far the check goes past its bundle's start in this step is up to its download's
        // thread: only the first events and their order are the composer's.
        ASSERT_GE(bootSafe.size(), 4u);
        EXPECT_EQ(
            std::vector<std::string>(bootSafe.begin(), bootSafe.begin() + 4),
            std::vector<std::string>({"PreBootStarted", "PreBootEnded", "PostBootStarted", "BundleStarted"}));
        Fibers::FiberCtrl::TerminateAll();
    }
}

} // namespace
} // namespace CrashRecoveryTest

/*
 * Boots a small game through BootBase and checks what happens in which order. TestBoot writes a
 * line to a shared list from its overrides, and the tests compare that list after a number of
 * frames. The composers' fields become build results, which the boot looks up by type and puts
 * into the manager repository. Registry, step list and repository map are static, so the fixture
 * resets the latter two around a test while the registry is filled once and reused.
 */
#include "boot/boot_base/BootBase.h"

#include "BuildPaths.h"
#include "boot/constants/ConstantsProvider.h"
#include "boot/lifecycle/ApplicationLifeCycleEvents.h"
#include "core/analytics/IAnalytics.h"
#include "core/di/DIContainer.h"
#include "core/fibers/FiberCtrl.h"
#include "core/signed_prefs/KorvanePlayerPrefs.h"
#include "core/signed_prefs/KorvanePrefsExtensions.h"
#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
#include "platform/android/AndroidJava.h"
#include "platform/android/DesktopDevice.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/storage/PlayerPrefs.h"
#include "platform/engine/storage/Resources.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace BootBaseTest {

using namespace KorvaneModules::Foundation;
using KorvaneModules::Analytics::IAnalytics;
using KorvaneModules::Analytics::RecordingAnalytics;
using KorvaneModules::ReflectionUtilities::TypeRegistry;

class IScore {
public:
    virtual ~IScore() = default;
};
// Implements both interfaces, so it can be found as a score and be told when the managers are
// ready; the counter shows how often it was told.
class ScoreManager final : public IScore, public IManager {
public:
    void ManagersConstructed() override { ++constructed; }
    int constructed = 0;
};
// A second product for the same interface, used to make a request for IScore ambiguous.
class OtherScore final : public IScore {};

// The fields hold the products. They become visible to the boot through the Field entries in
// RegisterTestTypes, so a new product needs an entry there as well.
struct GameComposer : KorvaneModules::SystemComposition::ISystemComposer {
    std::shared_ptr<ScoreManager> Score = std::make_shared<ScoreManager>();
    std::shared_ptr<IAnalytics> Analytics = std::make_shared<RecordingAnalytics>();
};
struct OtherComposer : KorvaneModules::SystemComposition::ISystemComposer {
    std::shared_ptr<OtherScore> Other = std::make_shared<OtherScore>();
};

void RegisterTestTypes(TypeRegistry& registry) {
    KorvaneModules::DI::RegisterDITypes(registry);
    RegisterConstantsProviderTypes(registry);
    KorvaneModules::ApplicationLifeCycle::RegisterApplicationLifeCycleTypes(registry);
    RegisterBootBaseTypes(registry);
    auto a = registry.Assembly("tests.bootbase");
    a.Interface<IAnalytics>("KorvaneModules.Analytics.IAnalytics");
    a.Class<RecordingAnalytics>("KorvaneModules.Analytics.RecordingAnalytics").Implements<IAnalytics>();
    a.Interface<IScore>("Tests.IScore");
    // The Implements list is what a lookup by interface has to go on; a C++ base class left out of
    // it would be unknown to the registry.
    a.Class<ScoreManager>("Tests.ScoreManager").Implements<IScore, IManager>();
    a.Class<OtherScore>("Tests.OtherScore").Implements<IScore>();
    a.Class<GameComposer>("Tests.GameComposer")
        .Implements<KorvaneModules::SystemComposition::ISystemComposer>()
        .Constructor<>()
        .Field("Score", &GameComposer::Score)
        .Field("Analytics", &GameComposer::Analytics);
    a.Class<OtherComposer>("Tests.OtherComposer")
        .Implements<KorvaneModules::SystemComposition::ISystemComposer>()
        .Constructor<>()
        .Field("Other", &OtherComposer::Other);
}

TypeRegistry& TestRegistry() {
    static TypeRegistry registry;
    // The comma expression lets a static initializer run the registration exactly once, on the
    // first call, however many tests ask for the registry.
    static const bool registered = (RegisterTestTypes(registry), true);
    (void)registered;
    return registry;
}

// A small game booted through the base: it registers its score manager by interface.
class TestBoot final : public BootBase {
public:
    TestBoot() : BootBase(&TestRegistry()) {}
    std::vector<KorvaneModules::Bootstrapping::ObjectRef> GetInitializationObjects() override { return {}; }
    std::vector<const TypeInfo*> GetTypesToBoot() override {
        std::vector<const TypeInfo*> types{TestRegistry().TypeOf<GameComposer>()};
        // Read while the boot is running, so a test has to set the flag before it starts the boot.
        if (withOther) types.push_back(TestRegistry().TypeOf<OtherComposer>());
        return types;
    }
    static inline bool withOther = false;
    // Static because AddComponent creates the boot, and because the list must still be readable
    // after the boot object has been destroyed.
    static inline std::vector<std::string> steps;
    static inline std::string failure;

protected:
    std::shared_ptr<KorvaneModules::CrashReporting::ICrashReporter> InitializeCrashReporter() override {
        steps.push_back("crash reporter");
        return nullptr;
    }
    // std::to_string prints six decimals, which is why the expected entries read "progress
    // 0.500000".
    void OnBootProgress(float progress) override { steps.push_back("progress " + std::to_string(progress)); }
    Fibers::Routine RegisterManagers(std::shared_ptr<ManagerRepository> repository,
                                     std::shared_ptr<IApplicationLifeCycleEvents> events) override {
        steps.push_back(events != nullptr ? "register with events" : "register");
        try {
            RegisterInRepository<IScore>();
        } catch (const std::exception& error) {
            // The message is kept instead of letting the exception leave the routine, so the boot
            // carries on and the test can compare the text.
            failure = error.what();
        }
        (void)repository;
        // Splits the registration over two frames, which gives the tests a moment when it has
        // begun but not finished.
        co_yield nullptr;
        steps.push_back("registered");
    }
    void BootCompleted() override { steps.push_back("completed"); }
};

class BootBaseTest : public ::testing::Test {
protected:
    BootBaseTest() {
        // The preferences are opened in a temporary folder before KorvanePlayerPrefs is
        // initialized, so results of earlier runs cannot leak in.
        Engine::PlayerPrefs::Open(prefs.Path().string());
        KorvanePlayerPrefs::Initialize("3f2504e0-4f89-11d3-9a0c-0305e82c3301");
        Engine::Resources::SetRoot(BRISEVALE_RESOURCE_ROOT);
        Fibers::FiberCtrl::AttachTo(player);
        // The lists are static and would otherwise still hold the entries of the test before.
        TestBoot::steps.clear();
        TestBoot::failure.clear();
        TestBoot::withOther = false;
    }
    ~BootBaseTest() override {
        Fibers::FiberCtrl::TerminateAll();
        Fibers::FiberCtrl::Detach();
        Engine::PlayerPrefs::Close();
        // Creating a temporary repository empties the shared map, so managers from this test are
        // not found by the next one.
        ManagerRepository{TestRegistry()};
    }
    TestBoot* Start() {
        Engine::GameObject* object = Engine::GameObject::Create("Boot");
        return object->AddComponent<TestBoot>();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            player.Step(1.0 / 60.0);
    }

    TestSupport::TempFolder prefs{"boot-base"};
    Engine::Player player;
};

TEST_F(BootBaseTest, TheBootComposesRegistersManagersAndReportsTheResult) {
    TestBoot* boot = Start();
    EXPECT_EQ(TestBoot::steps, std::vector<std::string>{"crash reporter"}) << "the rest waits for the splash";
    // Three frames take the boot past the splash and into the registration, which stops at its
    // yield; "registered" follows in the second three.
    Frames(3);
    EXPECT_EQ(TestBoot::steps.back(), "register with events");
    Frames(3);
    ASSERT_EQ(TestBoot::steps.back(), "completed") << TestBoot::failure;
    EXPECT_EQ(TestBoot::steps,
              (std::vector<std::string>{"crash reporter", "progress 0.000000", "progress 0.500000",
                                        "register with events", "registered", "completed"}));
    auto score = ManagerRepository::Get<IScore>();
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(std::dynamic_pointer_cast<ScoreManager>(score), ManagerRepository::Get<ScoreManager>())
        << "found by the requested interface and by its own class";
    // Registered under the interface (not an IManager key) and its class (one): told once.
    EXPECT_EQ(ManagerRepository::Get<ScoreManager>()->constructed, 1);
    // The result is requested by the interface its field is declared with, then cast to the
    // recording class to read the events it collected.
    auto analytics =
        std::dynamic_pointer_cast<RecordingAnalytics>(boot->GetBuildResultForTests<IAnalytics>());
    ASSERT_NE(analytics, nullptr);
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(analytics->events[0]->EventName(), "bootResult");
    const auto parameters = analytics->events[0]->Parameters();
    ASSERT_EQ(parameters.size(), 1u);
    EXPECT_EQ(parameters[0].name, "DidCompleteBootstrappingPreviousSession");
    EXPECT_TRUE(parameters[0].required);
}

TEST_F(BootBaseTest, TwoProductsImplementingTheRequestedTypeAreRefused) {
    // Has to come before Start, as the types to boot are read from then on.
    TestBoot::withOther = true;
    Start();
    Frames(6);
    EXPECT_EQ(TestBoot::failure,
              "Tests.IScore has several build results. This is not allowed. Figure out why more "
              "than one build results exists for this type.");
    // An ambiguous request registers nothing; neither of the two candidates is picked.
    EXPECT_FALSE(ManagerRepository::Has<IScore>());
}

TEST_F(BootBaseTest, GetBuildResultWantsTheExactTypeAndTheRepositoryItsRules) {
    TestBoot* boot = Start();
    Frames(6);
    try {
        // ScoreManager implements IManager, but no product field is declared with that type. This
        // lookup does not search implementers, unlike the registration by IScore.
        boot->GetBuildResultForTests<IManager>();
        FAIL();
    } catch (const System::KeyNotFoundException& error) {
        EXPECT_STREQ(error.what(), "Could not find build result of type KorvaneModules.Foundation.IManager");
    }

    ManagerRepository repository(TestRegistry());
    EXPECT_FALSE(ManagerRepository::Contains<IScore>()) << "a new repository empties the shared map";
    // Nothing is registered yet, so this call adds nothing to the count checked below.
    repository.SetupManagers();
    auto manager = std::make_shared<ScoreManager>();
    const auto object = TestRegistry().Wrap(manager);
    // The same object goes in under two keys, IManager and its own class. Both are manager types,
    // so SetupManagers tells it twice, whereas the IScore key of the booted game did not count.
    repository.Register(object, TestRegistry().TypeOf<IManager>());
    repository.Register(object);
    repository.SetupManagers();
    EXPECT_EQ(manager->constructed, 2) << "once per IManager key";
    // The class key is already taken, and a second registration is refused even though it is the
    // same object.
    EXPECT_THROW(repository.Register(object), System::ArgumentException);
    EXPECT_THROW(ManagerRepository::Get<OtherScore>(), System::KeyNotFoundException);
}

// The boot's routines run on the shared pool, which outlives the boot object: a boot destroyed
// while the splash shows, or while its managers register, runs nothing more.
TEST_F(BootBaseTest, ABootDestroyedMidwayRunsNothingMore) {
    // The steps listed are those already recorded at the moment of destruction: after one frame
    // just the crash reporter, after three frames up to the yield in RegisterManagers.
    const struct {
        const char* name;
        int framesBeforeDestroy;
        std::vector<std::string> steps;
    } cases[] = {
        {"during the splash", 1, {"crash reporter"}},
        {"while registering",
         3,
         {"crash reporter", "progress 0.000000", "progress 0.500000", "register with events"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases run inside one test, so the fixture's reset does not separate them.
        TestBoot::steps.clear();
        TestBoot* boot = Start();
        Frames(c.framesBeforeDestroy);
        // Destroys the object at once, so it is gone before the next frame and not at the end of
        // one.
        Engine::Object::DestroyImmediate(boot->gameObject());
        // Eight frames are more than the six a complete boot takes, so a routine that survived
        // would have added its steps by now.
        Frames(8);
        EXPECT_EQ(TestBoot::steps, c.steps);
    }
}

} // namespace BootBaseTest

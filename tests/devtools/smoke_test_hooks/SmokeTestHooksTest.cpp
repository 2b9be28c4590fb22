/*
 * Checks how a smoke test run changes what the game may do: tutorials are blocked while it runs,
 * and placements too when it was started to skip them. The first fixture builds the composer by
 * hand around a counting validator and a counting registry, then drives Start and Stop and reads
 * the effect through both. A second group resolves the composer from a DI container, to check that
 * a consumer is injected with the wrapping validator. The last test returns to the first fixture
 * for the bookkeeping of view handlers.
 */
#include "devtools/smoke_test_hooks/SmokeTestHooks.h"

#include "base/reflection/TypeRegistry.h"
#include "core/di/Configuration.h"
#include "core/di/DIContainer.h"
#include "core/fibers/FiberCtrl.h"
#include "foundation/view_framework/IView.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "levels/abstractions/LevelSession.h"

#include <gtest/gtest.h>

namespace SmokeTestHooksTest {

namespace {

using namespace KorvaneModules;
using namespace KorvaneModules::SmokeTest;

// Plays the game's own validator behind the wrapper. The test stages the answer, and the counter
// tells a refusal given here from one the wrapper gave without asking.
class GameValidator final : public Placements::IPlacementContextValidator {
public:
    bool CanRunPlacement(std::shared_ptr<Placements::IPlacementRunnable>) override {
        ++asked;
        return answer;
    }
    bool answer = true;
    int asked = 0;
};

// Forwards to a real registry, so AreTutorialsBlocked runs the real logic, while the counter shows
// how often the composer registered a blocker.
class CountingRegistry final : public Tutorials::ITutorialBlockerRegistry {
public:
    void RegisterTutorialBlocker(std::shared_ptr<Tutorials::ITutorialBlocker> blocker) override {
        registry.RegisterTutorialBlocker(blocker);
        ++registered;
    }
    Tutorials::TutorialBlockerRegistry registry;
    int registered = 0;
};

class SmokeTestHooksTest : public ::testing::Test {
protected:
    // The order of these members matters: they are initialised from top to bottom, the composer's
    // constructor needs game and blockers, and the two references are bound through the finished
    // composer.
    std::shared_ptr<GameValidator> game = std::make_shared<GameValidator>();
    std::shared_ptr<CountingRegistry> blockers = std::make_shared<CountingRegistry>();
    SmokeTestSystemComposer composer{nullptr, nullptr, blockers, nullptr, game, nullptr};
    ISmokeTest& smokeTest = *composer.smokeTest;
    Placements::IPlacementContextValidator& validator = *composer.placementContextValidator;
};

TEST_F(SmokeTestHooksTest, BlockersFollowTheRunState) {
    // The blocker is registered while the composer is being built, before any Start, and exactly
    // once.
    ASSERT_EQ(blockers->registered, 1);
    struct Case {
        const char* state;
        bool running;
        bool skipPlacements;
        bool gameAnswer;
        bool placementRuns;
        bool gameAsked;
        bool tutorialsBlocked;
    };
    // In the last row the game would allow the placement, yet it is refused with the game not
    // asked, so skipping is decided before the wrapped validator is reached. In the two rows that
    // run without skipping, the game's answer passes through unchanged although tutorials are
    // blocked.
    const Case cases[] = {
        {"idle, game allows", false, false, true, true, true, false},
        {"idle, game refuses", false, false, false, false, true, false},
        {"running, game allows", true, false, true, true, true, true},
        {"running, game refuses", true, false, false, false, true, true},
        {"running and skipping", true, true, true, false, false, true},
    };
    for (const Case& c : cases) {
        // Every case begins from idle, whatever the one before left behind. In the first case
        // nothing has been started yet, so Stop must also be accepted on an idle smoke test.
        smokeTest.Stop();
        if (c.running) smokeTest.Start(c.skipPlacements);
        game->answer = c.gameAnswer;
        game->asked = 0;
        EXPECT_EQ(smokeTest.IsRunning(), c.running) << c.state;
        EXPECT_EQ(validator.CanRunPlacement(nullptr), c.placementRuns) << c.state;
        EXPECT_EQ(game->asked == 1, c.gameAsked) << c.state;
        EXPECT_EQ(blockers->registry.AreTutorialsBlocked(), c.tutorialsBlocked) << c.state;
    }
}

TEST_F(SmokeTestHooksTest, StoppingClearsTheSkipAndPassesEverythingAgain) {
    smokeTest.Start(true);
    // Asserted first, because the checks after Stop would prove nothing if the skip had not been
    // set.
    ASSERT_TRUE(smokeTest.ShouldSkipPlacements());
    EXPECT_FALSE(validator.CanRunPlacement(nullptr));
    smokeTest.Stop();
    EXPECT_FALSE(smokeTest.IsRunning());
    EXPECT_FALSE(smokeTest.ShouldSkipPlacements());
    EXPECT_TRUE(validator.CanRunPlacement(nullptr));
    EXPECT_FALSE(blockers->registry.AreTutorialsBlocked());
}

TEST_F(SmokeTestHooksTest, TheRunLoopKeepsRunningAcrossFrames) {
    smokeTest.Start(false);
    // The controller is the process-wide instance, so the run is stepped as in three game frames.
    // It must not end by itself; the state lasts until Stop.
    for (int frame = 0; frame < 3; ++frame)
        Fibers::FiberCtrl::instance().Update();
    EXPECT_TRUE(smokeTest.IsRunning());
    EXPECT_TRUE(blockers->registry.AreTutorialsBlocked());
}

// Writes its id to the caller's vector each time it is asked, which makes both the order of the
// questions and the point where they end visible. The vector is held by reference and must outlive
// every call.
class FixedBlocker final : public Tutorials::ITutorialBlocker {
public:
    explicit FixedBlocker(bool blocks, std::vector<int>& asked, int id)
        : blocks_(blocks), asked_(asked), id_(id) {}
    bool ShouldBlockTutorials() override {
        asked_.push_back(id_);
        return blocks_;
    }

private:
    bool blocks_;
    std::vector<int>& asked_;
    int id_;
};

TEST(TutorialBlockerRegistryTest, AsksInRegistrationOrderAndTheFirstBlockerDecides) {
    std::vector<int> asked;
    Tutorials::TutorialBlockerRegistry registry;
    // With no blockers registered, nothing blocks.
    EXPECT_FALSE(registry.AreTutorialsBlocked());
    registry.RegisterTutorialBlocker(std::make_shared<FixedBlocker>(false, asked, 1));
    registry.RegisterTutorialBlocker(std::make_shared<FixedBlocker>(true, asked, 2));
    registry.RegisterTutorialBlocker(std::make_shared<FixedBlocker>(true, asked, 3));
    EXPECT_TRUE(registry.AreTutorialsBlocked());
    // Blocker 1 says no, so 2 is asked; 2 says yes, which settles the answer, and 3 is not
    // reached.
    EXPECT_EQ(asked, (std::vector<int>{1, 2}));
}

} // namespace

namespace SmokeTestDIRules {

using namespace KorvaneModules;
using namespace KorvaneModules::SmokeTest;
using ReflectionUtilities::TypeInfo;

// Allows everything, so a refusal seen in the test below must come from the wrapper.
class GameValidator final : public Placements::IPlacementContextValidator {
public:
    bool CanRunPlacement(std::shared_ptr<Placements::IPlacementRunnable>) override { return true; }
};

// The game's own validator, as the placement client offers it.
class GameValidatorComposer final : public SystemComposition::ISystemComposer {
public:
    std::shared_ptr<Placements::IPlacementContextValidator> validator = std::make_shared<GameValidator>();
};

// Stands for any consumer: it asks for the interface and keeps what the container injects, so the
// test can compare it.
class PlacementUser {
public:
    explicit PlacementUser(std::shared_ptr<Placements::IPlacementContextValidator> validator)
        : validator(std::move(validator)) {}
    std::shared_ptr<Placements::IPlacementContextValidator> validator;
};

// The container made by Make holds a pointer to the registry member. Each test keeps its container
// in a local variable, which is gone before the fixture and its registry are destroyed.
class SmokeTestDIRulesTest : public ::testing::Test {
protected:
    SmokeTestDIRulesTest() {
        DI::RegisterDITypes(registry);
        RegisterSmokeTestTypes(registry);
        Tutorials::RegisterTutorialBlockersTypes(registry);
        auto t = registry.Assembly("Test");
        t.Interface<CanvasViewPresentation::ITopViewGetter>("Test.ITopViewGetter");
        t.Interface<CanvasViewPresentation::IViewPresenter>("Test.IViewPresenter");
        t.Interface<LevelAbstractions::ILevelSessionEvents>("Test.ILevelSessionEvents");
        // Registering the validator field is what describes it to the container as something this
        // composer has to offer.
        t.Class<GameValidatorComposer>("Test.GameValidatorComposer")
            .Implements<SystemComposition::ISystemComposer>()
            .Constructor<>()
            .Field("validator", &GameValidatorComposer::validator);
        t.Class<PlacementUser>("Test.PlacementUser")
            .Constructor<std::shared_ptr<Placements::IPlacementContextValidator>>(
                {.Parameters = {"validator"}});
    }
    std::unique_ptr<DI::DIContainer> Make() {
        auto container = std::make_unique<DI::DIContainer>(
            std::vector<const TypeInfo*>{
                registry.TypeOf<SmokeTestSystemComposer>(), registry.TypeOf<GameValidatorComposer>(),
                registry.TypeOf<Tutorials::TutorialBlockerRegistry>(), registry.TypeOf<PlacementUser>()},
            std::nullopt, &registry);
        auto& config = container->Configuration();
        // These four dependencies of the smoke test are bound to empty references, so the composer
        // can be resolved without real views, level events or configuration.
        config.ForAll().WhenInjecting<CanvasViewPresentation::ITopViewGetter>().UseObject(
            ReflectionUtilities::ObjectRef());
        config.ForAll().WhenInjecting<CanvasViewPresentation::IViewPresenter>().UseObject(
            ReflectionUtilities::ObjectRef());
        config.ForAll().WhenInjecting<LevelAbstractions::ILevelSessionEvents>().UseObject(
            ReflectionUtilities::ObjectRef());
        config.ForAll().WhenInjecting<ISmokeTestConfiguration>().UseObject(ReflectionUtilities::ObjectRef());
        return container;
    }

    ReflectionUtilities::TypeRegistry registry;
};

TEST_F(SmokeTestDIRulesTest, EveryoneGetsTheBlockerWhichWrapsTheGamesValidator) {
    auto container = Make();
    // The rules go in before the first Resolve. The second argument names the composer whose
    // validator is to be wrapped.
    SmokeTestDIConfiguration::ConfigureDI(container->Configuration(),
                                          registry.TypeOf<GameValidatorComposer>());
    auto user = container->Resolver().Resolve<PlacementUser>();
    ASSERT_NE(user, nullptr);
    auto composer = container->Resolver().Resolve<SmokeTestSystemComposer>();
    // Compares pointers, not behaviour: the composer resolved after the user must hold the very
    // instance the user was given, otherwise Start below would act on a different blocker.
    EXPECT_EQ(user->validator, composer->placementContextValidator);
    EXPECT_TRUE(std::dynamic_pointer_cast<SmokeTestPlacementBlocker>(user->validator));
    composer->smokeTest->Start(true);
    EXPECT_FALSE(user->validator->CanRunPlacement(nullptr));
    composer->smokeTest->Stop();
    EXPECT_TRUE(user->validator->CanRunPlacement(nullptr)) << "the game's validator decides again";
}

} // namespace SmokeTestDIRules

namespace {

struct ViewA final : ViewFramework::IView {
    Engine::GameObject* ViewGameObject() const override { return nullptr; }
};

// Counts Init calls instead of handling anything; HandleView finishes as soon as it is run.
class CountingHandler final : public SmokeTestViewHandler<ViewA> {
public:
    void Init() override { ++inits; }
    int inits = 0;

protected:
    Fibers::Routine HandleView(std::shared_ptr<ViewA>) override { co_return; }
};

} // namespace

// One handler per exact view class: a later one replaces the earlier, and each start initialises
// the handlers registered by then.
TEST_F(SmokeTestHooksTest, HandlersAreKeptOnePerViewClassAndInitialisedAtEachStart) {
    // HandlerFor is called on the concrete class. A cast to a reference throws if the type does
    // not match, so there is no null to check.
    auto& concrete = dynamic_cast<KorvaneModules::SmokeTest::SmokeTest&>(smokeTest);
    auto first = std::make_shared<CountingHandler>();
    auto second = std::make_shared<CountingHandler>();
    smokeTest.RegisterHandler(first);
    smokeTest.RegisterHandler(second);
    // A null handler is ignored: it neither crashes nor displaces the second one.
    smokeTest.RegisterHandler(nullptr);
    EXPECT_EQ(concrete.HandlerFor(typeid(ViewA)), second);
    // The lookup goes by exact type, so asking for the base interface does not find the handler of
    // ViewA.
    EXPECT_EQ(concrete.HandlerFor(typeid(ViewFramework::IView)), nullptr);
    smokeTest.Start(false);
    smokeTest.Stop();
    smokeTest.Start(true);
    smokeTest.Stop();
    EXPECT_EQ(first->inits, 0);
    // Two starts give two Init calls on the handler in place, and none on the one it replaced.
    EXPECT_EQ(second->inits, 2);
}

} // namespace SmokeTestHooksTest

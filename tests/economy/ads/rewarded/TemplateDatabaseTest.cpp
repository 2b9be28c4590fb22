/*
 * Exercises how a database of tutorial templates picks one for an ad context, instantiates it
 * through a routine and loads from JSON resources. The fixture registers templates built in code
 * under plain paths, and the tests step the database's and the getter's routines on manual fibers,
 * so nothing advances unless a test steps it. Instances made through Create are collected and
 * destroyed with the fixture.
 */
#include "economy/ads/rewarded/TemplateDatabase.h"

#include "economy/ads/rewarded/RewardedVideoAdsTutorials.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace TemplateDatabaseTest {

namespace {

using namespace KorvaneModules::RewardedVideoAds;

class Tooltip final : public BaseRewardedVideoVideoAdsTutorial {};

class TemplateDatabaseTest : public ::testing::Test {
protected:
    TemplateDatabaseTest() {
        // Both paths build the same component for the same context, so only the order of the
        // database's list can decide between them.
        for (const char* path : {"Tests/First", "Tests/Second"})
            Engine::ObjectTemplates::Register(path, [](Engine::GameObject& root) {
                root.AddComponent<Tooltip>()->supportedAdContext = {"Aftermath"};
            });
        Engine::ObjectTemplates::Register("Tests/Plain", [](Engine::GameObject&) {});
    }
    ~TemplateDatabaseTest() override {
        for (Engine::GameObject* object : made)
            Engine::Object::DestroyImmediate(object);
    }
    // Runs the creation routine to its end and returns what it left in the result, or null. Only
    // Step calls that return true are counted, so a routine that finishes on its first step leaves
    // steps at 0.
    Tooltip* Create(RewardedVideoAdsTutorialDatabase& database, const std::string& context) {
        auto result = std::make_shared<Fibers::EnumeratorResult<Tooltip*>>();
        Fibers::Fiber fiber(database.TryCreateInstance<Tooltip>(context, result),
                            Fibers::FiberBucket::Manual);
        steps = 0;
        while (fiber.Step())
            ++steps;
        if (result->value != nullptr) made.push_back(result->value->gameObject());
        return result->value;
    }
    std::vector<Engine::GameObject*> made;
    int steps = 0;
};

TEST_F(TemplateDatabaseTest, TheFirstTemplateThatSupportsTheContextIsInstantiated) {
    // Tests/Plain comes first but adds no Tooltip, so it has to be passed over; Tests/Second also
    // fits but comes too late.
    RewardedVideoAdsTutorialDatabase database("Tests", {"Tests/Plain", "Tests/First", "Tests/Second"});
    Tooltip* tooltip = Create(database, "Aftermath");
    ASSERT_NE(tooltip, nullptr);
    EXPECT_EQ(tooltip->gameObject()->templatePath(), "Tests/First");
    EXPECT_EQ(steps, 1) << "instantiation completes on the next frame";

    EXPECT_EQ(Create(database, "LevelStart"), nullptr);
    EXPECT_EQ(steps, 0) << "nothing is instantiated for an unsupported context";
}

TEST_F(TemplateDatabaseTest, AnInstanceOfTheWrongTypeIsAnErrorAndGivesNothing) {
    // No template adds this component. Tests/First still matches the context through its Tooltip,
    // so the failure comes after the template is chosen.
    class Other final : public Engine::ScriptBehaviour {};
    RewardedVideoAdsTutorialDatabase database("Tests", {"Tests/First"});
    TestSupport::LogCapture logs;
    auto result = std::make_shared<Fibers::EnumeratorResult<Other*>>();
    Fibers::Fiber fiber(database.TryCreateInstance<Other>("Aftermath", result), Fibers::FiberBucket::Manual);
    fiber.StepUntilTerminated();
    EXPECT_EQ(result->value, nullptr);
    ASSERT_EQ(logs.Messages(TestSupport::LogCapture::Level::Error).size(), 1u);
    EXPECT_TRUE(logs.Logged("The rewarded ads template Tests/First holds no"));
}

TEST_F(TemplateDatabaseTest, AMissingOrMalformedDatabaseLoadsAsNullWithAnError) {
    TestSupport::ResourceRoot resources("template-databases");
    // Well-formed JSON, but without the "templates" list that the good file has.
    resources.Write("RewardedAds/Broken.json", R"({"widgets": []})");
    // The number 3 is not a path; the load is expected to drop it and keep the string.
    resources.Write("RewardedAds/Good.json", R"({"templates": ["Tests/Second", 3]})");
    TestSupport::LogCapture logs;
    for (const char* path : {"RewardedAds/Missing", "RewardedAds/Broken"}) {
        RewardedVideoAdsTutorialDatabaseGetter getter(path);
        Fibers::Fiber fiber(getter.Load(), Fibers::FiberBucket::Manual);
        fiber.StepUntilTerminated();
        EXPECT_EQ(getter.Get(), nullptr) << path;
    }
    // At least one error for each of the two bad paths.
    EXPECT_GE(logs.Messages(TestSupport::LogCapture::Level::Error).size(), 2u);

    RewardedVideoAdsTutorialDatabaseGetter good("RewardedAds/Good");
    Fibers::Fiber fiber(good.Load(), Fibers::FiberBucket::Manual);
    fiber.StepUntilTerminated();
    ASSERT_NE(good.Get(), nullptr);
    EXPECT_EQ(good.Get()->Templates(), std::vector<std::string>{"Tests/Second"});
}

} // namespace

} // namespace TemplateDatabaseTest

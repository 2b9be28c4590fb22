/*
 * Checks the rule that decides whether the player goes straight to a level, against a fake
 * progression and a fake configuration store. The composer wires the rule to both fakes; tests
 * change their public fields and ask the rule again. The expected answers amount to: the module is
 * enabled, not all levels are completed, and the level index is below the configured threshold.
 * The last test skips the composer and checks the getter that supplies default settings when the
 * store holds no module.
 */
#include "game/straight_to_multiple_levels/StraightToMultipleLevels.h"

#include "levels/main_progression/MainLevelsProgression.h"

#include <gtest/gtest.h>
#include <optional>

namespace StraightToMultipleLevelsTest {

namespace {

using namespace Client::StraightToMultipleLevels;
using namespace KorvaneModules;

class FakeProgression final : public MainLevelsProgression::IMainLevelsProgression {
public:
    std::function<void()>& ProgressionChanged() override { return changed; }
    std::int32_t CurrentLevelIndex() override { return index; }
    std::int32_t CurrentLevelNumber() override { return index + 1; }
    bool CompletedAllAvailableLevels() override { return completedAll; }
    std::int32_t NumAvailableLevels() override { return 10; }

    // Starts as a do-nothing function rather than an empty one, so invoking it without a listener
    // doesn't throw.
    std::function<void()> changed = [] {};
    std::int32_t index = 0;
    bool completedAll = false;
};

// What the configuration holds right now; null when it has no such module.
class FakeRepository final : public Configuration::IConfigurationRepositoryGetter {
public:
    // The result is type-erased, so the caller has to cast it back; returning the config for
    // another type would make that cast wrong. Other types therefore get null, as if their module
    // were absent.
    std::shared_ptr<void> GetConfigOfType(std::type_index type) override {
        return type == typeid(StraightToMultipleLevelsConfig) ? config : nullptr;
    }
    std::shared_ptr<StraightToMultipleLevelsConfig> config;
};

class FakeFactory final : public Configuration::IConfigurationGetterFactory {
public:
    explicit FakeFactory(std::shared_ptr<FakeRepository> repository) : repository_(std::move(repository)) {}
    std::shared_ptr<Configuration::IConfigurationRepositoryGetter> GetRepositoryGetter() override {
        return repository_;
    }

private:
    std::shared_ptr<FakeRepository> repository_;
};

class StraightToMultipleLevelsTest : public ::testing::Test {
protected:
    std::shared_ptr<FakeRepository> repository = std::make_shared<FakeRepository>();
    std::shared_ptr<FakeProgression> progression = std::make_shared<FakeProgression>();
    StraightToMultipleLevelsSystemComposer composer{std::make_shared<FakeFactory>(repository), progression};
    // Refers to the object held by the composer, so it must be declared after it.
    IStraightToMultipleLevels& rule = *composer.straightToMultipleLevels;
};

TEST_F(StraightToMultipleLevelsTest, RuleTable) {
    struct Case {
        std::optional<StraightToMultipleLevelsConfig> config; // none: no module in the configuration
        std::int32_t index;
        bool completedAll;
        bool expected;
    };
    // The threshold is exclusive: with 5, index 4 goes straight to the level and index 5 doesn't.
    // An absent module acts like a threshold of 1, so only index 0 passes. A threshold of 0 or -3
    // lets no index through, and completing all levels overrides even 3 against 100.
    const Case cases[] = {
        {std::nullopt, 0, false, true},
        {std::nullopt, 1, false, false},
        {StraightToMultipleLevelsConfig{}, 0, false, true},
        {StraightToMultipleLevelsConfig{true, 5}, 4, false, true},
        {StraightToMultipleLevelsConfig{true, 5}, 5, false, false},
        {StraightToMultipleLevelsConfig{true, 0}, 0, false, false},
        {StraightToMultipleLevelsConfig{true, -3}, 0, false, false},
        {StraightToMultipleLevelsConfig{false, 100}, 0, false, false},
        {StraightToMultipleLevelsConfig{true, 100}, 3, true, false},
        {std::nullopt, 0, true, false},
    };
    for (const Case& c : cases) {
        // Null stands for a configuration without the module; otherwise the store gets its own
        // copy of the row's settings.
        repository->config = c.config ? std::make_shared<StraightToMultipleLevelsConfig>(*c.config) : nullptr;
        progression->index = c.index;
        progression->completedAll = c.completedAll;
        EXPECT_EQ(rule.ShouldGoStraightToLevel(), c.expected)
            << "module " << (c.config ? "set" : "absent") << ", threshold "
            << (c.config ? c.config->ProgressionNeededToEndLevelsSequence : 1) << ", index " << c.index
            << ", all completed " << c.completedAll;
    }
}

// Index 2 fails against the default threshold of 1, then passes against 3. The last step changes
// the stored object in place, so a rule that kept a copy of the settings would miss it.
TEST_F(StraightToMultipleLevelsTest, ReadsTheModuleInForceOnEveryCall) {
    progression->index = 2;
    EXPECT_FALSE(rule.ShouldGoStraightToLevel());
    repository->config =
        std::make_shared<StraightToMultipleLevelsConfig>(StraightToMultipleLevelsConfig{true, 3});
    EXPECT_TRUE(rule.ShouldGoStraightToLevel());
    repository->config->Enabled = false;
    EXPECT_FALSE(rule.ShouldGoStraightToLevel());
}

TEST(StraightToMultipleLevelsConfigGetterTest, MissingModuleGivesTheDefaults) {
    auto repository = std::make_shared<FakeRepository>();
    StraightToMultipleLevelsConfigGetter getter(
        std::make_shared<Configuration::ConfigGetter<StraightToMultipleLevelsConfig>>(repository));
    const auto defaults = getter.Get();
    // A fatal check, because the lines below dereference the pointer.
    ASSERT_NE(defaults, nullptr);
    EXPECT_TRUE(defaults->Enabled);
    EXPECT_EQ(defaults->ProgressionNeededToEndLevelsSequence, 1);
    repository->config =
        std::make_shared<StraightToMultipleLevelsConfig>(StraightToMultipleLevelsConfig{false, 7});
    // Compares pointers, not contents: a module that is present must be handed out as the very
    // same object, with no defaults mixed in.
    EXPECT_EQ(getter.Get(), repository->config);
}

} // namespace

} // namespace StraightToMultipleLevelsTest

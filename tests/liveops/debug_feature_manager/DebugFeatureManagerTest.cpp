#include "liveops/debug_feature_manager/DebugFeatureManagerSystemComposers.h"

#include <gtest/gtest.h>

namespace DebugFeatureManagerTest {

namespace {

using namespace KorvaneModules::DebugFeatureManager;

DebugFeatureConfigData Set(bool isActive) {
    DebugFeatureConfigData config;
    config.IsActive = isActive;
    return config;
}

TEST(DebugFeatureActivation, StartsFromTheSetTheFirstTimeItIsAsked) {
    const DebugFeatureConfigData active = Set(true);
    const DebugFeatureConfigData inactive = Set(false);

    InMemoryDebugFeatureConfigActivationController fromActive;
    EXPECT_TRUE(fromActive.IsConfigEnabled(&active));
    // Initialised once: a later inactive set does not reset the switch, but is never enabled.
    EXPECT_TRUE(fromActive.GetRuntimeActivation(&inactive));
    EXPECT_FALSE(fromActive.IsConfigEnabled(&inactive));

    InMemoryDebugFeatureConfigActivationController fromNothing;
    EXPECT_FALSE(fromNothing.IsConfigEnabled(nullptr));
    EXPECT_FALSE(fromNothing.GetRuntimeActivation(nullptr));
    EXPECT_FALSE(fromNothing.IsConfigEnabled(&active));
}

TEST(DebugFeatureActivation, InactiveSetStaysOffWhateverTheSwitch) {
    const DebugFeatureConfigData inactive = Set(false);
    InMemoryDebugFeatureConfigActivationController controller;
    controller.SetRuntimeActivation(true);
    EXPECT_TRUE(controller.GetRuntimeActivation(&inactive));
    EXPECT_FALSE(controller.IsConfigEnabled(&inactive));
}

TEST(DebugFeatureActivation, SetBeforeFirstUseIsNotOverriddenByTheSet) {
    const DebugFeatureConfigData active = Set(true);
    InMemoryDebugFeatureConfigActivationController controller;
    controller.SetRuntimeActivation(false);
    EXPECT_FALSE(controller.IsConfigEnabled(&active));
    controller.ResetRuntimeActivation(&active);
    EXPECT_TRUE(controller.IsConfigEnabled(&active));
    controller.ResetRuntimeActivation(nullptr);
    EXPECT_FALSE(controller.GetRuntimeActivation(&active));
}

TEST(DebugFeatureActivation, ToggleInvertsTheInitialisedSwitch) {
    const DebugFeatureConfigData active = Set(true);
    InMemoryDebugFeatureConfigActivationController controller;
    EXPECT_FALSE(controller.ToggleRuntimeActivation(&active));
    EXPECT_FALSE(controller.IsConfigEnabled(&active));
    EXPECT_TRUE(controller.ToggleRuntimeActivation(&active));
    EXPECT_TRUE(controller.IsConfigEnabled(&active));
}

TEST(DebugFeatureComposers, OfferOnlyTheSwitch) {
    DebugFeatureManagerRequestFactorySystemComposer composer(nullptr);
    EXPECT_EQ(composer.featuresCloudRequestFactory, nullptr);
    EXPECT_EQ(composer.debugFeatureConfigProvider, nullptr);
    ASSERT_NE(composer.debugFeatureConfigActivationController, nullptr);
    EXPECT_FALSE(composer.debugFeatureConfigActivationController->IsConfigEnabled(nullptr));
}

TEST(DebugFeatureEntry, DefaultsDescribeASevenDayEnabledFeature) {
    const DebugFeatureEntry entry;
    EXPECT_TRUE(entry.IsEnabled);
    EXPECT_EQ(entry.DurationSeconds, 7 * 24 * 3600);
    EXPECT_EQ(entry.MetaDataJson, "{}");
    EXPECT_EQ(entry.MetaVersion, 1);
    EXPECT_FALSE(entry.UseEndDate);
}

} // namespace

} // namespace DebugFeatureManagerTest

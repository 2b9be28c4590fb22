/*
 * Checks a settings mock that keeps one object per type in memory and hands it out from every
 * typed getter, whatever user or raw data is named. Saving, syncing and restoring have no effect,
 * and Clear is what brings the defaults back.
 */
#include "ui/user_settings_mock/UserSettingsUXScenarioMock.h"

#include <gtest/gtest.h>

namespace UserSettingsUXScenarioMockTest {

namespace {

using Client::UXScenarios::UserSettingsUXScenarioMock;

struct ScenarioState {
    int value = 7;
};

TEST(UserSettingsUXScenarioMockTest, EveryTypedGetterHandsOutTheOneStateOfItsType) {
    UserSettingsUXScenarioMock mock;
    auto state = mock.GetSettings<ScenarioState>();
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->value, 7) << "made with its defaults";
    // Differs from the default of 7, so the later checks can tell a kept object from a newly made
    // one.
    state->value = 9;

    // Through the interface, the same object must come back as through the mock's own type.
    Korvane::IUserSettings& asStore = mock;
    EXPECT_EQ(asStore.GetSettings<ScenarioState>(), state);
    EXPECT_EQ(mock.GetFriendSettings<ScenarioState>(std::string("any-user")), state);
    EXPECT_EQ(mock.GetSettingsFromRawData<ScenarioState>("{\"privateSettings\":{}}"), state);
    EXPECT_EQ(mock.GetSettingsFromRawData<ScenarioState>(nullptr, nullptr), state);
    mock.ResetSettings<ScenarioState>();
    EXPECT_EQ(mock.GetSettings<ScenarioState>()->value, 9) << "a reset keeps the object and its changes";

    mock.Clear();
    EXPECT_EQ(mock.GetSettings<ScenarioState>()->value, 7);
}

TEST(UserSettingsUXScenarioMockTest, ItKeepsAndSynchronizesNothing) {
    UserSettingsUXScenarioMock mock;
    mock.GetSettings<ScenarioState>()->value = 1;
    int raised = 0;
    auto saved = mock.SettingsSaved().Subscribe([&] { ++raised; });
    mock.SaveLocalSettings();
    mock.SyncUserSettings();
    EXPECT_EQ(raised, 0);
    EXPECT_TRUE(mock.GetAllSettings().empty());
    // Filled beforehand, so finding them empty shows that the call clears what it is given.
    KorvaneModules::JSON::Hashtable privateSettings{{"x", 1}}, publicSettings{{"y", 2}};
    mock.UserSettingsToHashTable(privateSettings, publicSettings);
    EXPECT_TRUE(privateSettings.empty() && publicSettings.empty());
    EXPECT_FALSE(mock.Restore("{}"));
    EXPECT_FALSE(mock.HasCloudData());
}

} // namespace

} // namespace UserSettingsUXScenarioMockTest

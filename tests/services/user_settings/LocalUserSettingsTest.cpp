/*
 * Stores two small states through LocalUserSettings into strings held in memory and checks the
 * keys, the JSON and the number of writes. The store is built from a list of providers, hands out
 * live state objects to change in place, and writes on SaveLocalSettings. A second store on the
 * same strings shows that the data comes back.
 */
#include "services/user_settings/LocalUserSettings.h"

#include "economy/inventory_items/InventoryItemsRecords.h"
#include "economy/lives/LivesRecords.h"
#include "tests/support/LogCapture.h"
#include "tests/support/economy/EconomyWorld.h"

#include <gtest/gtest.h>

namespace {

using namespace KorvaneModules;
using Korvane::LocalUserSettings;

struct PublicState {
    std::int32_t value = 0;
};
// The member value is stored under the name "v", which is what the expected JSON texts contain.
void DescribeJson(JSON::RecordBuilder<PublicState>& r) {
    r.Name("Tests.PublicState").Field("v", &PublicState::value);
}

// The flag picks the key prefix: false stores the state among the private settings, true among the
// public ones.
std::vector<Korvane::SettingsProvider> Providers() {
    return {Korvane::MakeSettingsProvider<LivesForInventoryItems::LivesFirstTimePlayingState>(
                "livesFirstTime", false),
            Korvane::MakeSettingsProvider<PublicState>("shown", true)};
}

TEST(LocalUserSettingsTest, StatesAreStoredUnderTheFullStoresLocalNames) {
    TestSupport::MemoryStrings strings;
    LocalUserSettings store(Providers(), strings.Factory());
    store.GetSettings<LivesForInventoryItems::LivesFirstTimePlayingState>()->FirstTimeHandled = true;
    store.GetSettings<PublicState>()->value = 7;
    store.SaveLocalSettings();
    EXPECT_EQ(strings.values.at("UserSettingsManagerLocalPrivateUserSettings_livesFirstTime"),
              "{\"firstTimeHandled\":true}");
    EXPECT_EQ(strings.values.at("UserSettingsManagerLocalPublicUserSettings_shown"), "{\"v\":7}");

    // The other state has not changed since the first save, so one more write is expected, not
    // two.
    const int saves = strings.saves;
    store.GetSettings<PublicState>()->value = 8;
    store.SaveLocalSettings();
    EXPECT_EQ(strings.saves, saves + 1) << "only the changed state is written again";

    LocalUserSettings reloaded(Providers(), strings.Factory());
    EXPECT_TRUE(reloaded.GetSettings<LivesForInventoryItems::LivesFirstTimePlayingState>()->FirstTimeHandled);
    EXPECT_EQ(reloaded.GetSettings<PublicState>()->value, 8);
}

TEST(LocalUserSettingsTest, UnreadableStatesStartFromDefaultsAndUnknownTypesAreLogged) {
    TestSupport::MemoryStrings strings;
    // The JSON stops after the colon. The state falls back to its default of 0 and the trouble is
    // logged.
    strings.values["UserSettingsManagerLocalPublicUserSettings_shown"] = "{\"v\":";
    TestSupport::LogCapture log;
    LocalUserSettings store(Providers(), strings.Factory());
    EXPECT_EQ(store.GetSettings<PublicState>()->value, 0);
    EXPECT_TRUE(log.Logged("Stored settings \"shown\" are unreadable"));
    EXPECT_EQ(store.GetSettings<InventoryItems::PersistableState>(), nullptr);
    // One error for the unreadable text and one for the type that has no provider.
    EXPECT_EQ(log.Count(TestSupport::LogCapture::Level::Error), 2);
}

} // namespace

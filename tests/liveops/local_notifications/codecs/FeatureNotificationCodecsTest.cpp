/*
 * Checks the JSON forms of the local notification settings, the persisted schedule state and the
 * ask-for-notifications settings. Literal documents go through the fixture's round-trip, decode
 * and encode helpers, and the results are compared with expected JSON or with single fields.
 * Together the tests pin how an absent key, an explicit null and a default value differ, since
 * each leaves a decoded record in a different state.
 */
#include "liveops/local_notifications/LocalNotificationsForFeaturesRecords.h"
#include "services/platform/ask_for_notifications/AskForNotificationsConfig.h"
#include "tests/core/codecs/CodecsFixture.h"

#include <cstdint>
#include <gtest/gtest.h>

namespace FeatureNotificationCodecsTest {

namespace {

using namespace KorvaneModules::LocalNotifications;
using KorvaneModules::AskForNotifications::AskForNotificationsConfig;

class FeatureNotificationCodecsTest : public CodecsTest::CodecsFixture {};

TEST_F(FeatureNotificationCodecsTest, GoldenFormsRoundTrip) {
    // The second "f" entry has no inner "f" key, so the feature name has to stay absent through
    // the round trip rather than turn into an empty string.
    ExpectRoundTrip<LocalNotificationsForFeaturesConfig>(R"({"g": {"e": true, "dl": 3, "d": 15,
        "qh": {"qhe": true, "sh": 22, "sm": 30, "eh": 8, "em": 0},
        "gd": {"atse": true, "atsm": 30, "se": true, "atee": true, "atem": 60, "ee": false}},
        "f": [{"f": "LevelRush", "e": 2, "m": 30}, {"e": 0, "m": 0}]})");
    ExpectRoundTrip<LocalNotificationsForFeaturesPersistableState>(
        R"({"t": 638712345678901234, "d": {"lr-ends": "2025-01-31", "sp-starts": "2025-02-01"}})");
    ExpectRoundTrip<AskForNotificationsConfig>(R"({"LevelRequired": 10, "RepeatStep": 25})");
}

TEST_F(FeatureNotificationCodecsTest, ConstructorsAndEmptyObjects) {
    const auto module = Decode<LocalNotificationsForFeaturesConfig>("{}");
    ASSERT_NE(module->GeneralSettings, nullptr);
    ASSERT_NE(module->GeneralSettings->QuietHours, nullptr);
    ASSERT_NE(module->GeneralSettings->Defaults, nullptr);
    ExpectEncodes(*module, R"({"g": {"e": false, "dl": 0, "d": 0,
        "qh": {"qhe": false, "sh": 0, "sm": 0, "eh": 0, "em": 0},
        "gd": {"atse": false, "atsm": 0, "se": false, "atee": false, "atem": 0, "ee": false}}, "f": []})");
    // An explicit null replaces the object the constructor made, while a missing "g" keeps it. In
    // the other direction a null pointer drops the key instead of writing null.
    EXPECT_EQ(Decode<LocalNotificationsForFeaturesConfig>(R"({"g": null})")->GeneralSettings, nullptr);
    LocalNotificationsForFeaturesConfig noGeneral;
    noGeneral.GeneralSettings = nullptr;
    ExpectEncodes(noGeneral, R"({"f": []})");

    // Quiet hours from the constructor when "qh" is absent.
    const auto general = Decode<LocalNotificationsForFeaturesGeneralSettings>(R"({"e": true})");
    ASSERT_NE(general->QuietHours, nullptr);
    EXPECT_FALSE(general->QuietHours->Enabled);
    const auto quiet = Decode<LocalNotificationsForFeaturesGeneralSettingsQuietHours>(
        R"({"qhe": true, "sh": 22, "sm": 30, "eh": 8, "em": 0})");
    // 22:30 is minute 1350 and 8:00 is minute 480, so the end may be smaller than the start when
    // quiet hours run past midnight.
    EXPECT_EQ(quiet->StartHour * 60 + quiet->StartMinutes, 22 * 60 + 30);
    EXPECT_EQ(quiet->EndHour * 60 + quiet->EndMinutes, 8 * 60);
    const auto defaults =
        Decode<LocalNotificationsForFeaturesParametersForNotificationTypes>(R"({"atem": 60})");
    EXPECT_EQ(defaults->AboutToStartMinutes, 0);
    EXPECT_EQ(defaults->AboutToEndMinutes, 60);
    // Keys match by exact case: "levelRequired" is not "LevelRequired", so the field keeps its
    // default of 0.
    EXPECT_EQ(Decode<AskForNotificationsConfig>(R"({"levelRequired": 5})")->LevelRequired, 0);
}

TEST_F(FeatureNotificationCodecsTest, StateKeepsSixtyFourBitTicksAndItsDays) {
    LocalNotificationsForFeaturesPersistableState state;
    // 2^53 + 1 is the first positive integer a double cannot hold. If the ticks passed through a
    // double anywhere, they would come back as 2^53.
    state.Timestamp = (std::int64_t{1} << 53) + 1;
    (*state.ScheduledDateByNotificationId)["n1"] = "2025-03-04";
    const auto back = Decode<LocalNotificationsForFeaturesPersistableState>(JsonText::Write(Encode(state)));
    EXPECT_EQ(back->Timestamp, (std::int64_t{1} << 53) + 1);
    ASSERT_EQ(back->ScheduledDateByNotificationId->size(), 1U);
    EXPECT_EQ(back->ScheduledDateByNotificationId->at("n1"), "2025-03-04");
    // Null empties the optional itself, whereas a missing "d" leaves the constructor's empty map
    // in place.
    EXPECT_FALSE(Decode<LocalNotificationsForFeaturesPersistableState>(R"({"d": null})")
                     ->ScheduledDateByNotificationId.has_value());
    EXPECT_TRUE(
        Decode<LocalNotificationsForFeaturesPersistableState>("{}")->ScheduledDateByNotificationId->empty());
}

} // namespace

} // namespace FeatureNotificationCodecsTest

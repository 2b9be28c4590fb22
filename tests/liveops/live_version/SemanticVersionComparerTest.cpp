/*
 * Checks the version comparer and parser on tables of texts, then the manager that builds its
 * answers on them. The comparer reads both sides into up to four numbers and reports an unreadable
 * side as an error, answering "not below". The manager combines that answer with the record in
 * force and with the gate, and the last test moves each of the two in turn.
 */
#include "liveops/live_version/LiveVersionManager.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace SemanticVersionComparerTest {

using namespace KorvaneModules::LiveVersionManager;
using TestSupport::LogCapture;

// The exact error text for a side that cannot be read, `which` being "current" or "target". It has
// to match the comparer's message character for character.
std::string Unreadable(const std::string& which, const std::string& text) {
    return "[LiveVersion] Failed to parse " + which + " version '" + text +
           "'. Treating as up-to-date to avoid false force-quits.";
}

TEST(SemanticVersionComparer, ComparesPartsAsNumbersAndNeverForcesAnUpdateOnAnUnreadableSide) {
    struct Case {
        const char* current;
        const char* target;
        bool below;
        const char* logged; // "current", "target" or none
    };
    // Parts compare as numbers, so 1.9.0 is below 1.10.0 although its text sorts after it. An
    // empty target is passed over without a message, while an empty current version is logged as
    // unreadable. The largest part that can be read is 2147483647; one more no longer fits into 32
    // bits and makes that side unreadable.
    const Case cases[] = {
        {"1.29.3", "1.29.4", true, nullptr},
        {"1.29.4", "1.29.4", false, nullptr},
        {"1.9.0", "1.10.0", true, nullptr},
        {"1.10.0", "1.9.9", false, nullptr},
        // A missing part is below any part.
        {"1.10", "1.10.0", true, nullptr},
        {"1.10.0", "1.10", false, nullptr},
        {"1.10.0", "1.10.0.0", true, nullptr},
        {"1.2", "1.2.0.1", true, nullptr},
        {"0.9.9.9", "1.0", true, nullptr},
        {"1.0", "", false, nullptr},
        {"1.29.3", "1.29.4-beta", false, "target"},
        {"1.29.3", "1.30", true, nullptr},
        {"1.29.3", "2", false, "target"},
        {"1.29.3", "1.2.3.4.5", false, "target"},
        {"1", "2.0", false, "current"},
        {"1.0.0.0.0", "2.0", false, "current"},
        {"", "2.0", false, "current"},
        {"1..2", "2.0", false, "current"},
        {"1.2.", "2.0", false, "current"},
        {"+1.2", "2.0", false, "current"},
        {" 1.2", "2.0", false, "current"},
        {"1.-2", "2.0", false, "current"},
        {"1.2", "1.2147483648", false, "target"},
        {"1.2", "1.2147483647", true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.current) + " < " + c.target);
        // Created anew for each row, so that errors logged by one row do not count for the next.
        LogCapture logs;
        EXPECT_EQ(SemanticVersionComparer::IsCurrentBelow(c.current, c.target), c.below);
        // The whole list is compared, so a readable pair must log nothing and an unreadable side
        // exactly one error.
        const std::vector<std::string> expected =
            c.logged == nullptr ? std::vector<std::string>{}
                                : std::vector<std::string>{Unreadable(
                                      c.logged, std::string(c.logged) == "current" ? c.current : c.target)};
        EXPECT_EQ(logs.Console(Engine::LogType::Error), expected);
    }
}

TEST(SemanticVersionComparer, ParsesTwoToFourParts) {
    SemanticVersion version;
    ASSERT_TRUE(SemanticVersionComparer::TryParse("3.0.12.7", version));
    EXPECT_EQ(version.count, 4u);
    EXPECT_EQ(version.parts, (std::array<std::int32_t, 4>{3, 0, 12, 7}));
    ASSERT_TRUE(SemanticVersionComparer::TryParse("01.2", version));
    EXPECT_EQ(version.count, 2u);
    // A leading zero is accepted, and the parts beyond the count are back at 0 although the parse
    // before left 12 and 7 there.
    EXPECT_EQ(version.parts, (std::array<std::int32_t, 4>{1, 2, 0, 0}));
    for (const char* bad : {"", "7", "1.2.3.4.5", "a.b", "1.2x", "1. 2"})
        EXPECT_FALSE(SemanticVersionComparer::TryParse(bad, version)) << bad;
    EXPECT_EQ(version.count, 2u) << "a failed parse leaves the version alone";
}

class Gate final : public IUpdateNotificationGate {
public:
    bool IsPlayerEligibleForSoftUpdatePrompt(std::int32_t minimumProgression) override {
        // The threshold itself is enough: level 30 passes a minimum of 30, level 29 does not.
        return level >= minimumProgression;
    }
    std::int32_t level = 29;
};

TEST(LiveVersionManager, AnswersFromTheRecordInForceAndTheGate) {
    std::optional<LiveVersionConfig> config;
    auto gate = std::make_shared<Gate>();
    // The lambda captures `config` by reference, so each assignment below changes what the manager
    // reads next. The last argument, the launcher, is null on purpose for the OpenStorePage call
    // further down.
    LiveVersionManager manager([&config] { return config; }, "1.29.3", gate, nullptr);
    EXPECT_FALSE(manager.DoesVersionNeedUpdating());
    EXPECT_FALSE(manager.IsMandatoryUpdateAvailable());
    EXPECT_FALSE(manager.IsAllowedToNotify()) << "no record, no prompt";

    // 9.0 is far above the installed 1.29.3, so only the switch can explain the two negative
    // answers that follow.
    config = LiveVersionConfig{.Enabled = false, .LatestVersion = "9.0", .MinimumRequiredVersion = "9.0"};
    EXPECT_FALSE(manager.DoesVersionNeedUpdating());
    EXPECT_FALSE(manager.IsMandatoryUpdateAvailable());
    EXPECT_TRUE(manager.IsAllowedToNotify()) << "the gate alone decides, switched off or not";

    // A player on level 29 under a threshold of 30 is not told, yet still forced.
    config = LiveVersionConfig{.Enabled = true,
                               .LatestVersion = "1.29.4",
                               .MinimumRequiredVersion = "1.29.4",
                               .MinimumProgressionForUpdateMessage = 30};
    EXPECT_TRUE(manager.DoesVersionNeedUpdating());
    EXPECT_TRUE(manager.IsMandatoryUpdateAvailable());
    EXPECT_FALSE(manager.IsAllowedToNotify());
    gate->level = 30;
    EXPECT_TRUE(manager.IsAllowedToNotify());

    config = LiveVersionConfig{.Enabled = true, .LatestVersion = "1.29.4"};
    EXPECT_TRUE(manager.DoesVersionNeedUpdating());
    EXPECT_FALSE(manager.IsMandatoryUpdateAvailable()) << "no minimum, never mandatory";
    manager.OpenStorePage(); // without a launcher: nothing to open, nothing breaks

    EXPECT_TRUE(AlwaysAllowNotificationGate().IsPlayerEligibleForSoftUpdatePrompt(1000000));
}

} // namespace SemanticVersionComparerTest

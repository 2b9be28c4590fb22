/*
 * Checks the reader that takes typed values out of a JSON object: a usable value overwrites the
 * caller's variable, while a refused one leaves it alone and logs a single error. The first tests
 * cover numbers, flags, texts and nested objects, then roots that are not objects and assets that
 * do not exist. The last test runs the board's own settings loaders on one bad value each and
 * compares the category and the full message, so a changed wording fails here.
 */
#include "board/engine/settings/SettingsReader.h"

#include "base/logging/ILogCategory.h"
#include "board/engine/gravity/GameboardConfig.h"
#include "board/rules/boosters/BoosterSettings.h"
#include "board/rules/combos/BombComboSettings.h"
#include "board/rules/combos/MagicComboSettingsLoader.h"
#include "board/rules/combos/PropellerComboSettings.h"
#include "board/rules/seekers/SeekerSettings.h"
#include "board/rules/targets/ValueCalculatorSettingsGetterFromResources.h"
#include "core/json/JsonText.h"
#include "platform/engine/storage/Resources.h"
#include "tests/support/LogCapture.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

namespace SettingsReaderTest {
namespace {

using namespace BoardEngine;
using KorvaneModules::KorvaneLogging::Level;

const KorvaneModules::KorvaneLogging::NamedLogCategory kCategory("TestSettings");

// Meant for literals that do hold a JSON object, as the result is dereferenced without a check. It
// returns a copy, so the caller does not depend on the parsed temporary.
KorvaneModules::JSON::Hashtable Object(const char* json) {
    return *KorvaneModules::JSON::JsonText::Read(json)->AsObject();
}

std::vector<std::string> Errors(const TestSupport::LogCapture& log) {
    return log.Messages(Level::Error);
}

TEST(SettingsReader, NumbersAreTakenInRangeAndRefusedWithTheirReasonOtherwise) {
    const auto o = Object(
        R"({"in": 2.5, "low": -1, "high": 61, "text": "3", "flag": true, "null": null, "at": 0, "tiny": 1e-50,
                             "whole": 7, "half": 7.5, "huge": 1e12})");
    const SettingsReader read(o, "Owner", kCategory);
    // An expected value of 9 means the target was left alone, since each case starts from 9 and no
    // input holds that number.
    struct Case {
        const char* key;
        SettingsReader::Range range;
        bool taken;
        float expected;
    };
    // The third value of a range excludes its minimum: "at" is 0 and is taken with {0, 60} but
    // refused with {0, 60, true}. The number 1e-50 lies below the smallest float, so it would be
    // stored as 0.
    const Case cases[] = {
        {"in", {0.0, 60.0}, true, 2.5f},
        {"low", {0.0, 60.0}, false, 9.0f},
        {"high", {0.0, 60.0}, false, 9.0f},
        {"text", {0.0, 60.0}, false, 9.0f},
        {"flag", {0.0, 60.0}, false, 9.0f},
        {"null", {0.0, 60.0}, false, 9.0f},
        {"at", {0.0, 60.0}, true, 0.0f},
        {"at", {0.0, 60.0, true}, false, 9.0f},
        {"missing", {0.0, 60.0}, false, 9.0f},
        // Above the minimum as a double, but zero once stored: a speed that is divided by is refused.
        {"tiny", {0.0, 60.0, true}, false, 9.0f},
    };
    for (const Case& c : cases) {
        TestSupport::LogCapture log;
        float target = 9.0f;
        EXPECT_EQ(read.Float(c.key, target, c.range, "is wrong; the default stays"), c.taken) << c.key;
        EXPECT_EQ(target, c.expected) << c.key;
        // An absent key returns false like a refusal but logs nothing, because leaving a setting
        // out is normal. A key that is present with null counts as a wrong value and is logged.
        if (c.taken || std::string(c.key) == "missing") {
            EXPECT_TRUE(log.Lines().empty()) << c.key;
        } else {
            ASSERT_EQ(log.Lines().size(), 1u) << c.key;
            EXPECT_EQ(log.Lines()[0].category, "TestSettings");
            EXPECT_EQ(log.Lines()[0].level, Level::Error);
            EXPECT_EQ(log.Lines()[0].message,
                      std::string("Owner: \"") + c.key + "\" is wrong; the default stays");
        }
    }

    TestSupport::LogCapture log;
    std::int32_t count = 3;
    EXPECT_TRUE(read.Int("whole", count, {0.0, 10.0}, "is wrong"));
    EXPECT_EQ(count, 7);
    // 7.5 lies within the range, but it is refused rather than cut down to 7.
    EXPECT_FALSE(read.Int("half", count, {0.0, 10.0}, "is wrong"));
    // Beyond 32 bits even when the range allows it: the cast would be undefined.
    EXPECT_FALSE(read.Int("huge", count, {0.0, 1e13}, "is wrong"));
    // The value is 61, one above the limit. WholeNumber builds its message from the limits, while
    // Int takes the caller's text.
    EXPECT_FALSE(read.WholeNumber("high", count, 0, 60));
    // Still the 7 from the first call, so none of the three refusals wrote to the variable.
    EXPECT_EQ(count, 7);
    EXPECT_EQ(Errors(log), (std::vector<std::string>{
                               "Owner: \"half\" is wrong", "Owner: \"huge\" is wrong",
                               "Owner: \"high\" is not a whole number from 0 to 60; the default stays"}));
}

TEST(SettingsReader, FlagsTextsAndNestedObjects) {
    const auto o =
        Object(R"({"flag": false, "notFlag": 1, "text": "abc", "notText": [], "inner": {"seconds": 90}})");
    const SettingsReader read(o, "Owner", kCategory);
    TestSupport::LogCapture log;
    bool flag = true;
    std::string text = "default";
    EXPECT_TRUE(read.Bool("flag", flag, "is not a boolean"));
    EXPECT_FALSE(flag);
    // The number 1 is not accepted as true; flags have to be JSON booleans.
    EXPECT_FALSE(read.Bool("notFlag", flag, "is not a boolean"));
    EXPECT_TRUE(read.Text("text", text, "is not a text"));
    EXPECT_FALSE(read.Text("notText", text, "is not a text"));
    EXPECT_EQ(text, "abc");
    float seconds = 1.0f;
    // At gives a reader for the inner object that keeps the owner, so the error still begins with
    // "Owner" and not with "inner". The value 90 is above the 60 seconds allowed, and the default
    // of 1 stays.
    EXPECT_FALSE(read.At(*read.Find("inner")->AsObject()).Seconds("seconds", seconds));
    EXPECT_EQ(seconds, 1.0f);
    EXPECT_EQ(Errors(log), (std::vector<std::string>{
                               "Owner: \"notFlag\" is not a boolean", "Owner: \"notText\" is not a text",
                               "Owner: \"seconds\" must be 0 to 60 seconds; the default stays"}));
}

TEST(SettingsReader, TextsThatAreNotObjectsAndMissingAssetsFallBack) {
    // Some of these are broken JSON and others, such as "[1]" and "7", are valid but not objects.
    // All of them get the same message, so callers handle one kind of failure.
    for (const char* bad : {"", "[1]", "{\"a\":", "null", "7"}) {
        TestSupport::LogCapture log;
        EXPECT_FALSE(SettingsReader::Parse(bad, "Owner", kCategory, "the defaults are used")) << bad;
        EXPECT_EQ(Errors(log), (std::vector<std::string>{"Owner: not a JSON object; the defaults are used"}))
            << bad;
    }
    // The parsed root lives as long as the reader, moved or not.
    auto parsed = SettingsReader::Parse(R"({"a": 4})", "Owner", kCategory, "unused");
    ASSERT_TRUE(parsed);
    std::optional<SettingsReader> moved = std::move(parsed);
    // A moved-from optional still holds an object. Destroying it here means the moved reader can
    // no longer lean on anything inside the old one.
    parsed.reset();
    float a = 0.0f;
    EXPECT_TRUE(moved->Seconds("a", a));
    EXPECT_EQ(a, 4.0f);

    // The resource root is shared by the whole process, so the old value is kept and put back at
    // the end for the tests that follow.
    const auto previousRoot = Engine::Resources::Root();
    const auto root =
        std::filesystem::temp_directory_path() / ("settings-reader-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root);
    Engine::Resources::SetRoot(root);
    TestSupport::LogCapture log;
    // The new root is empty, so the asset cannot be found. The caller passes the bare name and the
    // message shows it with the settings folder in front.
    EXPECT_EQ(SettingsReader::LoadAsset("Nothing", "Owner", kCategory, "none is used"), nullptr);
    EXPECT_EQ(Errors(log),
              (std::vector<std::string>{"Owner: GameBoardSettings/Nothing is missing; none is used"}));
    Engine::Resources::SetRoot(previousRoot);
    std::filesystem::remove_all(root);
}

// Each reader keeps its own text for a refused value and logs it under its package's category.
TEST(SettingsReader, BoardReadersLogUnderTheirPackagesCategories) {
    struct Case {
        std::function<void()> read;
        const char* category;
        const char* message;
    };
    // Each text holds one value just outside what its reader takes, such as 61 for a limit of 60,
    // 101 for a limit of 100, or 0 where a speed has to be positive.
    const Case cases[] = {
        {[] { GameboardConfig::FromJson(R"({"maxSpeed": "fast"})"); }, "Gravity",
         "GameboardConfig: \"maxSpeed\" is not a usable number; the default stays"},
        {[] { BoosterSettings::FromJson(R"({"hitRowHitSpeed": 0})"); }, "Boosters",
         "BoosterSettings: \"hitRowHitSpeed\" must be a whole speed of 1 to 1000 cells per second; the "
         "default stays"},
        {[] { BombComboSettings::FromJson(R"({"blastUnitPerSecond": 0})"); }, "Combos",
         "BombComboSettings: \"blastUnitPerSecond\" must be a positive speed; 8.000000 is used"},
        {[] { MagicComboSettingsLoader::FromJson(R"({"clusterSwapStartDelay": 61})"); }, "Combos",
         "MagicComboSettings: \"clusterSwapStartDelay\" must be 0 to 60 seconds; the default stays"},
        {[] { PropellerComboSettings::FromJson(R"({"comboPropellerSeekerLimit": 101})"); }, "Combos",
         "PropellerComboSettings: \"comboPropellerSeekerLimit\" is not a whole number from 0 to 100; the "
         "default stays"},
        {[] {
             // The other fields have values that draw no complaint, so the -1 is the only thing
             // left to log.
             SeekerSettings::FromJson(
                 R"({"launchingCoords": [{"x": 1, "y": 1}], "lockAtDistance": 1, "attackAtDistance": 1,
                                          "launchingStartSpeed": 1, "maxSpeedWhenAccelerating": 1, "searchInterval": -1})");
         },
         "Seekers",
         "SeekerSettings: \"searchInterval\" is not a number from 0.000000 to 60.000000; the default stays"},
        {[] {
             // 0.5 would fit the wide range given in the message; it is refused because it is not
             // whole.
             TargetValueEvaluation::TargetSettingsAsset::ReadEvaluatorSettings(
                 R"({"components": [{"type": "TargetEvaluatorBubbleDataFactoryMono", "baseValue": 0.5}]})");
         },
         "Targets",
         "TargetEvaluatorSettings: \"baseValue\" must be a whole number from -2147483648 to 2147483647; the "
         "default stays"},
    };
    for (const Case& c : cases) {
        TestSupport::LogCapture log;
        c.read();
        // Counts lines of every level, so a second complaint or a stray warning from the same
        // reader fails the case too.
        ASSERT_EQ(log.Lines().size(), 1u) << c.message;
        EXPECT_EQ(log.Lines()[0].category, c.category);
        EXPECT_EQ(log.Lines()[0].message, c.message);
    }
}

} // namespace
} // namespace SettingsReaderTest

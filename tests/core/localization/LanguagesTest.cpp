/*
 * Pins the numeric values and names of the language codes, the parsing of texts and system
 * languages into codes, and the way detection leads to a priority list. Detection reads the system
 * language and the country code through two query interfaces, which small fakes answer here. The
 * fakes are shared with the detector, so a test changes their fields between calls and the same
 * detector sees the new device. The detected code then goes to the prioritiser, which puts it in
 * front of its broader codes and EN.
 */
#include "core/localization/LanguageCodeParser.h"
#include "core/localization/LanguageDetection.h"

#include <gtest/gtest.h>

namespace LanguagesTest {

using namespace KorvaneModules::Localization;

namespace {

// The numbers are pinned because inserting or reordering an enumerator would shift them silently.
// A value with no enumerator, such as 500, prints as its digits instead of failing.
TEST(LanguageCodeTest, ValuesAndNamesAreTheStoredOnes) {
    EXPECT_EQ(static_cast<int>(LanguageCode::EN), 25);
    EXPECT_EQ(static_cast<int>(LanguageCode::HI), 42);
    EXPECT_EQ(static_cast<int>(LanguageCode::HE), 43);
    EXPECT_EQ(static_cast<int>(LanguageCode::PT), 93);
    EXPECT_EQ(static_cast<int>(LanguageCode::ZH), 141);
    EXPECT_EQ(static_cast<int>(LanguageCode::ZH_HANT), 150);
    EXPECT_EQ(static_cast<int>(LanguageCode::DEBUG), 151);
    EXPECT_EQ(ToString(LanguageCode::PT_BR), "PT_BR");
    EXPECT_EQ(ToString(static_cast<LanguageCode>(500)), "500");
}

TEST(LanguageCodeParserTest, ParsesCodeNamesAndSystemLanguageNames) {
    EXPECT_EQ(LanguageCodeParser::ParseLanguageCodeString("pt_br"), LanguageCode::PT_BR);
    // Digits are refused although 25 is the value of EN: only names are parsed, so a number never
    // turns into a code by accident.
    EXPECT_EQ(LanguageCodeParser::ParseLanguageCodeString("25"), LanguageCode::N);
    EXPECT_EQ(LanguageCodeParser::ParseLanguageCodeString("EN_DE"), LanguageCode::N);
    EXPECT_EQ(LanguageCodeParser::ParseLanguageCodeString(""), LanguageCode::N);
    EXPECT_EQ(LanguageCodeParser::ParseLanguageNameString("English"), LanguageCode::EN);
    // System language names are matched with their case, unlike the code names above, where
    // "pt_br" finds PT_BR.
    EXPECT_EQ(LanguageCodeParser::ParseLanguageNameString("english"), LanguageCode::N);
    EXPECT_EQ(LanguageCodeParser::ParseLanguageNameString("ChineseTraditional"), LanguageCode::ZH_HANT);
    EXPECT_EQ(LanguageCodeParser::ParseLanguageNameString("Hebrew"), LanguageCode::HE);
    // The code HI exists, yet this name leads to N; the Hindi row of the detector test below
    // expects the same.
    EXPECT_EQ(LanguageCodeParser::ParseLanguageNameString("Hindi"), LanguageCode::N);
    EXPECT_EQ(LanguageCodeParser::ParseSystemLanguage(static_cast<SystemLanguage>(99)), LanguageCode::N);
}

struct FakeApplication : IApplicationQuery {
    SystemLanguage language = SystemLanguage::English;
    bool isPlaying() override { return true; }
    bool isEditor() override { return false; }
    SystemLanguage systemLanguage() override { return language; }
};
struct FakeSystemInfo : ISystemInfoQuery {
    std::string country;
    std::string GetLocaleCountryCode() override { return country; }
};

// English with US gives EN_US because that pair is a code; English with DE would be EN_DE, which
// is none, so plain EN remains. When the language itself has no mapping, the country cannot rescue
// it: Unknown with US stays N. EN closes each list and is not repeated when it is already there.
TEST(LanguageDetectorTest, CombinesLanguageAndCountryWhenThePairIsACode) {
    struct Case {
        SystemLanguage language;
        const char* country;
        LanguageCode detected;
        std::vector<LanguageCode> priority;
    };
    using enum LanguageCode;
    const Case cases[] = {
        {SystemLanguage::Portuguese, "BR", PT_BR, {PT_BR, PT, EN}},
        {SystemLanguage::Portuguese, "br", PT_BR, {PT_BR, PT, EN}},
        {SystemLanguage::ChineseSimplified, "CN", ZH_HANS, {ZH_HANS, ZH, EN}},
        {SystemLanguage::English, "US", EN_US, {EN_US, EN}},
        {SystemLanguage::English, "DE", EN, {EN}},
        {SystemLanguage::German, "", DE, {DE, EN}},
        {SystemLanguage::Hindi, "IN", N, {N, EN}},
        {SystemLanguage::Unknown, "US", N, {N, EN}},
    };
    auto application = std::make_shared<FakeApplication>();
    auto systemInfo = std::make_shared<FakeSystemInfo>();
    LanguageDetector detector(application, systemInfo);
    // One detector serves all rows, so this also shows that language and country are asked for
    // again on each call and not kept from the first.
    for (const Case& c : cases) {
        application->language = c.language;
        systemInfo->country = c.country;
        LanguageCode detected = detector.DetectLanguage();
        EXPECT_EQ(detected, c.detected) << ToString(c.language) << " " << c.country;
        EXPECT_EQ(LanguagePrioritiser().CreatePriorityList(detected), c.priority) << ToString(c.language);
    }
    EXPECT_EQ(LanguagePrioritiser().CreatePriorityList(DEBUG), (std::vector<LanguageCode>{DEBUG, EN}));
    EXPECT_EQ(LanguagePrioritiser().CreatePriorityList(ZH_HANT),
              (std::vector<LanguageCode>{ZH_HANT, ZH, EN}));
}

TEST(LanguageDetectorTest, ConsoleAndEditorDetectors) {
    auto application = std::make_shared<FakeApplication>();
    application->language = SystemLanguage::French;
    auto plain = std::make_shared<LanguageDetector>(application, std::make_shared<FakeSystemInfo>());
    ConsoleCommandLanguageDetector console(plain);
    EXPECT_EQ(console.DetectLanguage(), LanguageCode::FR);
    console.SetDesiredLanguage(LanguageCode::DEBUG);
    EXPECT_EQ(console.DetectLanguage(), LanguageCode::DEBUG);
    // Setting N withdraws the wish, and the wrapped detector answers again.
    console.SetDesiredLanguage(LanguageCode::N);
    EXPECT_EQ(console.DetectLanguage(), LanguageCode::FR);
    EXPECT_EQ(EditorLanguageDetector(std::make_shared<EditorPreferencesQuery>()).DetectLanguage(),
              LanguageCode::EN);
}

} // namespace

} // namespace LanguagesTest

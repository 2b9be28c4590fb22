/*
 * Feeds literal input to the static helpers for random data, strings, hashing, URLs and asset
 * paths, and compares the exact result or exception type. Two pieces of state outlive a single
 * call: the main seed, which decides what later random calls return, and the log, which a
 * LogCapture records and which must therefore be created before the call that logs. Random output
 * is checked by size, range and repeatability, not by particular values.
 */
#include "foundation/runtime_tools/RandomHelper.h"
#include "foundation/runtime_tools/StringExtensions.h"
#include "foundation/runtime_tools/TextHelpers.h"
#include "platform/engine/loop/Application.h"
#include "platform/system/Exceptions.h"
#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace RuntimeHelpersTest {

using namespace KorvaneModules::RuntimeTools;
using KorvaneModules::KorvaneLogging::Level;
using ::testing::HasSubstr;
using ::testing::Not;

TEST(RandomHelper, NamesStringsAndSeeds) {
    EXPECT_EQ(RandomHelper::NamePool().size(), 199u);
    // The sign of the index is dropped and the rest wraps at the pool size: 204 % 199 = 5, so -5,
    // 5 and 204 all pick the same name.
    EXPECT_EQ(RandomHelper::RandomName(5), RandomHelper::RandomName(-5));
    EXPECT_EQ(RandomHelper::RandomName(204), RandomHelper::RandomName(5));

    RandomHelper::SetMainSeed(7);
    const auto first = RandomHelper::RandomIntegerList(5, 0, 100);
    // Seeding again restarts the sequence. Without it the second list would continue where the
    // first one stopped.
    RandomHelper::SetMainSeed(7);
    EXPECT_EQ(RandomHelper::RandomIntegerList(5, 0, 100), first);

    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(RandomHelper::RandomString(3, 3, "ab").size(), 3u);
        // The upper bound is exclusive, so (3, 5) gives 3 or 4 characters; equal bounds, as in (3,
        // 3) above, give exactly that length.
        const auto s = RandomHelper::RandomString(3, 5);
        EXPECT_TRUE(s.size() == 3 || s.size() == 4) << s;
        EXPECT_THAT(RandomHelper::DefaultCharacterPool, HasSubstr(std::string(1, s[0])));
    }
    EXPECT_EQ(RandomHelper::RandomInteger(4, 4), 4);
    // Equal bounds are a valid range of one value, but a minimum above the maximum throws.
    EXPECT_THROW(RandomHelper::RandomInteger(5, 4), System::ArgumentOutOfRangeException);
}

TEST(RandomHelper, PortraitWithoutAPoolWarns) {
    TestSupport::LogCapture capture;
    EXPECT_EQ(RandomHelper::RandomPortrait(3), nullptr);
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].level, Level::Warning);
    EXPECT_EQ(capture.Lines()[0].message, "A list of portraits hasn't been provided to the RandomHelper");
}

TEST(StringExtensions, Base64Detection) {
    EXPECT_TRUE(StringExtensions::IsBase64String("QUJD"));
    // Whitespace around the text is ignored, which leaves the four characters "QQ==".
    EXPECT_TRUE(StringExtensions::IsBase64String("  QQ==\n"));
    EXPECT_TRUE(StringExtensions::IsBase64String(""));
    // The rejected cases in turn: three characters, five characters, padding before the last
    // character, and a character outside the alphabet.
    EXPECT_FALSE(StringExtensions::IsBase64String("QUJ"));
    EXPECT_FALSE(StringExtensions::IsBase64String("Q===="));
    EXPECT_FALSE(StringExtensions::IsBase64String("QU=D"));
    EXPECT_FALSE(StringExtensions::IsBase64String("QU*D"));
}

TEST(StringExtensions, ReceiptDictionaryNeverLogsTheReceipt) {
    TestSupport::LogCapture capture;
    // {"a" = "1";\n "b" = "2";}
    const auto dict = StringExtensions::Base64StringToDictionary("eyJhIiA9ICIxIjsKICJiIiA9ICIyIjt9");
    ASSERT_TRUE(dict.has_value());
    EXPECT_EQ(*dict, (std::map<std::string, std::string>{{"a", "1"}, {"b", "2"}}));

    // These 25 characters are not Base64, so the result is empty and an error is logged. The
    // message may carry the length but no part of the text, hence the search for "secret" in each
    // captured line, which also covers the successful call above.
    const std::string secret = "not base64 secret-receipt";
    EXPECT_FALSE(StringExtensions::Base64StringToDictionary(secret).has_value());
    ASSERT_FALSE(capture.Lines().empty());
    EXPECT_EQ(capture.Lines().back().level, Level::Error);
    EXPECT_THAT(capture.Lines().back().message, HasSubstr("Length 25"));
    for (const auto& line : capture.Lines()) {
        EXPECT_THAT(line.message, Not(HasSubstr("secret")));
        EXPECT_THAT(line.message, Not(HasSubstr("\"a\"")));
    }

    // "{a;b=2}" has a part without "=", "{a=1;a=2}" a repeated key.
    EXPECT_THROW(StringExtensions::Base64StringToDictionary("e2E7Yj0yfQ=="),
                 System::ArgumentOutOfRangeException);
    EXPECT_THROW(StringExtensions::Base64StringToDictionary("e2E9MTthPTJ9"), System::ArgumentException);
}

TEST(StringExtensions, ConcatenationAndUnescaping) {
    using List = std::vector<std::optional<std::string>>;
    EXPECT_EQ(StringExtensions::ToConcatenatedString(List{"1", std::nullopt, "ab"}, 0), "1,,ab");
    // The joined text "abcdef,gh" has 9 characters. A limit of 8 cuts it to four characters plus
    // three dots, a limit of 9 leaves it whole, and 0 means no limit.
    EXPECT_EQ(StringExtensions::ToConcatenatedString(List{"abcdef", "gh"}, 8), "abcd...");
    EXPECT_EQ(StringExtensions::ToConcatenatedString(List{"abcdef", "gh"}, 9), "abcdef,gh");
    EXPECT_EQ(StringExtensions::ToConcatenatedString(List{"abcdef", "gh"}, 0), "abcdef,gh");
    EXPECT_EQ(StringExtensions::ToConcatenatedString(std::nullopt, 5), "");
    EXPECT_EQ(StringExtensions::ToConcatenatedString(List{}, 5), "");
    // A limit of 2 is shorter than the three dots alone, so the cut throws.
    EXPECT_THROW(StringExtensions::ToConcatenatedString(List{"abcdef"}, 2),
                 System::ArgumentOutOfRangeException);

    EXPECT_EQ(StringExtensions::UnescapeUnicodeSequences("x\\u0041y\\u0042"), "xAyB");
    // The two escapes d83d and de00 are a surrogate pair and must be joined into one character
    // before they are written as UTF-8.
    EXPECT_EQ(StringExtensions::UnescapeUnicodeSequences("\\u00e9\\ud83d\\ude00"), "é😀");
    // An escape with fewer than four characters after the "u" stays as it is, while four
    // characters that are not all hex digits throw, as in the last case.
    EXPECT_EQ(StringExtensions::UnescapeUnicodeSequences("tail\\u004"), "tail\\u004");
    EXPECT_EQ(StringExtensions::UnescapeUnicodeSequences("\\n\\x"), "\\n\\x");
    EXPECT_THROW(StringExtensions::UnescapeUnicodeSequences("\\u00G1"), System::FormatException);
}

TEST(TextHelpers, StripEmojisAndMd5) {
    EXPECT_EQ(StringUtils::StripEmojis("hi 😀 there ❤"), "hi  there ❤");
    // The literal is split because "b" is a hex digit and would otherwise be read as part of the
    // \xBD escape.
    EXPECT_EQ(StringUtils::StripEmojis(std::string("a\xED\xA0\xBD"
                                                   "b")),
              "ab"); // lone surrogate
    EXPECT_EQ(StringUtils::StripEmojis(std::nullopt), "");

    EXPECT_EQ(Md5Utilities::CreateMd5("hello"), "5D41402ABC4B2A76B9719D911017C592");
    EXPECT_EQ(Md5Utilities::CreateMd5("café"), "333027B148FC48B3494F9B895F9C857A"); // é hashes as "?"
    EXPECT_EQ(Md5Utilities::CreateMd5("a😀b"), Md5Utilities::CreateMd5("a?b"));     // a pair is one "?"
}

TEST(TextHelpers, UrlsAndAssetPaths) {
    EXPECT_EQ(URLHelper::UrlDecode("a%2Bb+c"), "a b c");
    // A percent sign without two digits after it is kept literally.
    EXPECT_EQ(URLHelper::UrlDecode("%C3%A9%"), "é%");
    EXPECT_EQ(URLHelper::ParseQueryParams("page?x=1&y"),
              (std::map<std::string, std::string>{{"x", "1"}, {"y", ""}}));
    // The part is split at its first "=" only, so the value keeps the second one, and %20 is
    // decoded to a space.
    EXPECT_EQ(URLHelper::ParseQueryParams("a=%20b=c"), (std::map<std::string, std::string>{{"a", " b=c"}}));
    EXPECT_THROW(URLHelper::ParseQueryParams("?a=1&&b=2&"), System::ArgumentException);
    EXPECT_THROW(URLHelper::ParseQueryParams("a=1&a=2"), System::ArgumentException);

    URLHelper::OpenURL("https://example.invalid/terms");
    EXPECT_EQ(Engine::Application::openedURLs().back(), "https://example.invalid/terms");

    // The result starts after the "Resources/" folder and loses its extension, here from
    // "Assets/Game/Resources/Ui/Panel.prefab" to "Ui/Panel".
    EXPECT_EQ(AssetPathUtility::AssetPathToResourcePath("Assets/Game/Resources/Ui/Panel.prefab"), "Ui/Panel");
    EXPECT_EQ(AssetPathUtility::AssetPathToUniqueIdentifier("Assets/a\\b:c.png"), "Assets_a_b_c");
    EXPECT_THROW(AssetPathUtility::AssetPathToUniqueIdentifier("noext"), System::ArgumentOutOfRangeException);
}

} // namespace RuntimeHelpersTest

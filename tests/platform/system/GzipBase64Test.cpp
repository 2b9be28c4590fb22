/*
 * Exercises gzip compression and Base64 coding on in-memory data. The gzip tests round-trip
 * several inputs, read a stream made by the command-line tool and damage a valid stream in known
 * places. The Base64 tests compare fixed text pairs in both directions and feed malformed text to
 * the decoder.
 */
#include "platform/system/Base64.h"
#include "platform/system/Gzip.h"

#include <gtest/gtest.h>
#include <random>

namespace GzipBase64Test {

namespace {

std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

TEST(Gzip, RoundTripsEmptyTextAndBinary) {
    std::mt19937 rng(7);
    std::vector<std::uint8_t> noise(200000);
    for (auto& b : noise)
        b = static_cast<std::uint8_t>(rng());
    for (const auto& data : {Bytes(""), Bytes("hello gzip"), std::vector<std::uint8_t>(300000, 'x'), noise}) {
        const auto packed = System::Gzip::Compress(data);
        // A gzip member has a 10-byte header and an 8-byte trailer, so even empty input packs to
        // at least 18 bytes.
        ASSERT_GE(packed.size(), 18u);
        EXPECT_EQ(packed[0], 0x1F);
        EXPECT_EQ(packed[1], 0x8B);
        EXPECT_EQ(System::Gzip::Decompress(packed), data);
    }
}

TEST(Gzip, ReadsStreamsOfOtherToolsAndConcatenatedMembers) {
    // `printf 'hello gzip' | gzip -c | base64`
    const auto stream = *System::Base64::Decode("H4sIAAAAAAAAA8tIzcnJV0ivyiwAABlq0t8KAAAA");
    EXPECT_EQ(System::Gzip::Decompress(stream), Bytes("hello gzip"));
    auto two = stream;
    const auto second = System::Gzip::Compress(Bytes(" again"));
    two.insert(two.end(), second.begin(), second.end());
    EXPECT_EQ(System::Gzip::Decompress(two), Bytes("hello gzip again"));
}

TEST(Gzip, FailsCleanlyOnBadStreams) {
    const auto good = System::Gzip::Compress(std::vector<std::uint8_t>(5000, 'a'));
    std::string error;

    auto truncated = good;
    truncated.resize(good.size() / 2);
    EXPECT_FALSE(System::Gzip::Decompress(truncated, System::Gzip::DefaultMaxOutput, &error));
    EXPECT_NE(error.find("truncated"), std::string::npos) << error;

    auto noTrailer = good;
    // The trailer ends with the 4-byte length, so this cut leaves the CRC whole and drops just the
    // length.
    noTrailer.resize(good.size() - 4);
    EXPECT_FALSE(System::Gzip::Decompress(noTrailer));

    auto corrupt = good;
    corrupt[12] ^= 0xFF;
    corrupt[13] ^= 0x55;
    EXPECT_FALSE(System::Gzip::Decompress(corrupt));

    auto badCrc = good;
    // The CRC fills bytes size - 8 to size - 5, so this flips one bit of it and leaves the
    // compressed data intact.
    badCrc[good.size() - 6] ^= 0x01;
    EXPECT_FALSE(System::Gzip::Decompress(badCrc));

    auto trailing = good;
    trailing.push_back('!');
    EXPECT_FALSE(System::Gzip::Decompress(trailing));

    EXPECT_FALSE(System::Gzip::Decompress(Bytes("plain text, not gzip")));
    EXPECT_FALSE(System::Gzip::Decompress(Bytes("")));
}

TEST(Gzip, RefusesOutputPastTheCap) {
    const std::vector<std::uint8_t> data(100000, 'z');
    const auto packed = System::Gzip::Compress(data);
    std::string error;
    // The cap is inclusive: 99999 is one byte short for this data, while exactly 100000 passes.
    EXPECT_FALSE(System::Gzip::Decompress(packed, 99999, &error));
    EXPECT_NE(error.find("limit"), std::string::npos) << error;
    EXPECT_EQ(System::Gzip::Decompress(packed, 100000), data);
}

TEST(Base64, Rfc4648Vectors) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(System::Base64::Encode(std::string_view(plain)), encoded);
        EXPECT_EQ(System::Base64::Decode(encoded), Bytes(plain));
    }
    // These 24 bits split into the six-bit values 62, 63, 62, 63, which reach the last two letters
    // of the alphabet.
    const std::vector<std::uint8_t> high = {0xFB, 0xFF, 0xBF};
    EXPECT_EQ(System::Base64::Encode(high), "+/+/");
    EXPECT_EQ(System::Base64::Decode("+/+/"), high);
    EXPECT_EQ(System::Base64::Decode("Zm9v\r\nYmFy "), Bytes("foobar"));
}

TEST(Base64, RejectsBadInput) {
    // The cases cover missing padding, misplaced padding, text after padding, a foreign character
    // and the URL-safe letters - and _, which this decoder refuses.
    for (const char* bad :
         {"Zg", "Zg=", "Zm9", "Z===", "Zg==Zg==", "Zm=v", "Zm9v!A==", "Zm9-", "Zm9_", "=Zm9"}) {
        EXPECT_FALSE(System::Base64::Decode(bad).has_value()) << bad;
    }
}

} // namespace

} // namespace GzipBase64Test

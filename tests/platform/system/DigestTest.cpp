/*
 * Checks the hash and HMAC functions against published or separately computed digests, compared as
 * lower-case hex. The one-shot functions come first; the streaming Hmac is then fed the same kind
 * of data in pieces and has to reach the same results. An Hmac object has an order of calls to
 * keep: Update as often as needed, then Final once, after which it refuses further use. Moving it
 * hands that progress to the new object.
 */
#include "platform/system/Digest.h"

#include "platform/system/Exceptions.h"

#include <gtest/gtest.h>

namespace DigestTest {

namespace {

using namespace System::Digest;

// Builds keys and data out of one repeated raw byte, such as 0xaa, that could not be typed as
// readable text; the cast is needed because std::string holds char.
std::string Repeat(unsigned char byte, std::size_t n) {
    return std::string(n, static_cast<char>(byte));
}

TEST(Digest, KnownDigests) {
    // Empty input still has a digest, as padding alone fills a block.
    EXPECT_EQ(ToHex(Md5("")), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(ToHex(Md5("abc")), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(ToHex(Sha1("abc")), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(ToHex(Sha256("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // Computed with `openssl dgst -md5/-sha1/-sha256 [-hmac level-key]`.
    const std::string text = "Brisevale tap-to-blast board 7x9";
    EXPECT_EQ(ToHex(Md5(text)), "eb851827fe11379d3b2932ee71d17041");
    EXPECT_EQ(ToHex(Sha1(text)), "7e91fc38aeb9e53befc3df3c39097b2569c0ca63");
    EXPECT_EQ(ToHex(Sha256(text)), "1a6d9a391e093d94a3998f555010759608174b13ec7e92ed8f26627f9a3003e4");
    EXPECT_EQ(ToHex(HmacSha1("level-key", text)), "4452c692a2f1a18fe0e84bc001c93f055dfbec29");
    EXPECT_EQ(ToHex(HmacSha256("level-key", text)),
              "c9ae3cbb02afd03b1c60752a8d0bd48703169e96af1dd970ee2fce2953c2ef77");
}

TEST(Digest, HmacVectorsOfRfc2202And4231) {
    // Keys and data are std::string, so their length travels with them and raw bytes are not
    // mistaken for a terminator.
    struct Case {
        std::string key, data, sha1, sha256;
    };
    const std::string bigKeyData = "Test Using Larger Than Block-Size Key - Hash Key First";
    // The keys here are shorter than the 64-byte block that SHA-1 and SHA-256 share, so they cover
    // padding; the long-key path is checked after the loop.
    const Case cases[] = {
        {Repeat(0x0b, 20), "Hi There", "b617318655057264e28bc0b6fb378c8ef146be00",
         "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
        {"Jefe", "what do ya want for nothing?", "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79",
         "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        {Repeat(0xaa, 20), Repeat(0xdd, 50), "125d7342b9ac11cd91a39af48aa17b4f63f175d3",
         "773ea91e36800e46854db8ebd09181a72959098b3ef8c122d9635514ced565fe"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToHex(HmacSha1(c.key, c.data)), c.sha1);
        EXPECT_EQ(ToHex(HmacSha256(c.key, c.data)), c.sha256);
    }
    // Keys longer than the block are hashed first.
    EXPECT_EQ(ToHex(HmacSha1(Repeat(0xaa, 80), bigKeyData)), "aa4ae5e15272d00e95705637ce8a3b55ed402112");
    // 131 bytes exceed the 64-byte block, so the key is replaced by its 32-byte hash before it is
    // padded.
    EXPECT_EQ(ToHex(HmacSha256(Repeat(0xaa, 131), bigKeyData)),
              "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54");
    // An empty key is a valid key.
    EXPECT_EQ(ToHex(HmacSha256("", "")), "b613679a0814d9ec772f95d778c35fc5ff1697c493715653c6c712144292c5ad");
}

// Fed in uneven pieces (empty ones included), the streaming MAC equals the vectors above.
TEST(Digest, StreamingHmacMatchesRfcVectorsPieceByPiece) {
    // An empty sha1 or sha256 marks a digest with no expected value for that row, and the loop
    // skips its comparison.
    struct Case {
        std::string key, data, sha1, sha256;
    };
    const Case cases[] = {
        {"Jefe", "what do ya want for nothing?", "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79",
         "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        {Repeat(0xaa, 20), Repeat(0xdd, 50), "125d7342b9ac11cd91a39af48aa17b4f63f175d3",
         "773ea91e36800e46854db8ebd09181a72959098b3ef8c122d9635514ced565fe"},
        // RFC 4231 case 7 / RFC 2202 case 7: a key longer than the block and a long text.
        {Repeat(0xaa, 131),
         "This is a test using a larger than block-size key and a larger than block-size data. The key needs "
         "to be hashed before being "
         "used by the HMAC algorithm.",
         "", "9b09ffa71b942fcb27635fbcd5b0e944bfdc63644f0713938a7f51535c3a35e2"},
        {Repeat(0xaa, 80), "Test Using Larger Than Block-Size Key and Larger Than One Block-Size Data",
         "e8e99d0f45237d786d6bbaa7965c7808bbff1a91", ""},
    };
    for (const auto& c : cases) {
        // One byte at a time, three bytes and a whole block exercise different buffering. Since 64
        // is 21 times 3 plus 1, the 22nd three-byte piece straddles a block edge and has to be
        // split between two blocks.
        for (std::size_t piece : {std::size_t{1}, std::size_t{3}, std::size_t{64}}) {
            // Fresh objects are made for each piece size, because Final ends an Hmac and it cannot
            // be started again.
            auto sha1 = Hmac::Sha1(c.key);
            auto sha256 = Hmac::Sha256(c.key);
            // An empty piece before the data must leave the state as it was.
            sha1.Update("");
            sha256.Update("");
            // substr shortens the last piece by itself: 28 bytes in threes make nine full pieces
            // and one of a single byte.
            for (std::size_t at = 0; at < c.data.size(); at += piece) {
                const std::string_view part = std::string_view(c.data).substr(at, piece);
                sha1.Update(part);
                sha256.Update(part);
            }
            if (!c.sha1.empty())
                EXPECT_EQ(ToHex(sha1.Final()), c.sha1) << c.data << " in pieces of " << piece;
            if (!c.sha256.empty())
                EXPECT_EQ(ToHex(sha256.Final()), c.sha256) << c.data << " in pieces of " << piece;
        }
    }
    // Nothing fed is the MAC of the empty text.
    EXPECT_EQ(ToHex(Hmac::Sha256("").Final()),
              "b613679a0814d9ec772f95d778c35fc5ff1697c493715653c6c712144292c5ad");
}

TEST(Digest, StreamingHmacEndsAtFinal) {
    auto hmac = Hmac::Sha256("key");
    hmac.Update("text");
    const Bytes first = hmac.Final();
    // The streaming and one-shot forms have to agree, whichever a caller picks.
    EXPECT_EQ(first, HmacSha256("key", "text"));
    // Once Final has run, both calls throw; a second Final does not repeat the first result, so a
    // caller has to keep the bytes it got.
    EXPECT_THROW(hmac.Update("more"), System::InvalidOperationException);
    EXPECT_THROW(hmac.Final(), System::InvalidOperationException);
    // A moved MAC carries on where the first left off.
    auto source = Hmac::Sha1("key");
    source.Update("te");
    // The move happens halfway through "text", so the result is right only if the bytes already
    // fed go along with the key. The source is then as unusable as a finished MAC.
    Hmac moved = std::move(source);
    moved.Update("xt");
    EXPECT_EQ(moved.Final(), HmacSha1("key", "text"));
    EXPECT_THROW(source.Update("x"),
                 System::InvalidOperationException); // NOLINT: use after move is the point
}

// "abd" differs only in its last byte, so a comparison that stopped early with success would be
// caught. Different lengths are unequal even when one text begins with the other, and two empty
// texts are equal.
TEST(Digest, FixedTimeEquals) {
    EXPECT_TRUE(FixedTimeEquals("abc", "abc"));
    EXPECT_TRUE(FixedTimeEquals("", ""));
    EXPECT_FALSE(FixedTimeEquals("abc", "abd"));
    EXPECT_FALSE(FixedTimeEquals("abc", "ab"));
    EXPECT_FALSE(FixedTimeEquals("", "a"));
}

} // namespace

} // namespace DigestTest

#include "base/hashing/StableHash.h"

#include <gtest/gtest.h>
#include <string_view>

namespace StableHashTest {
namespace {

using namespace KorvaneModules::Hashing;

// Bot names, portraits, tie orders and kept caches were made with these values: a change here
// renames every bot and reorders every tie.
struct Known {
    std::string_view text;
    std::uint32_t fnv32;
    std::int32_t seed;
    std::uint64_t fnv64;
};
constexpr Known kKnown[] = {
    {"", 0x811c9dc5u, -2128831035, 0xcbf29ce484222325ull},
    {"a", 0xe40c292cu, -468965076, 0xaf63dc4c8601ec8cull},
    {"foobar", 0xbf9cf968u, -1080231576, 0x85944171f73967e8ull},
    // Bytes above 127 count unsigned: a signed char would give other values for any non-ASCII name.
    {"\xc3\x9cn\xc3\xaf"
     "code",
     0xb9e85ecbu, -1175953717, 0x2b3811cdd503dfcbull},
    {"\xff", 0x7a0b824eu, 2047574606, 0xaf64724c8602eb6eull},
};

TEST(StableHash, TextsHashToTheirKnownValues) {
    for (const Known& known : kKnown) {
        SCOPED_TRACE(testing::PrintToString(std::string(known.text)));
        EXPECT_EQ(Fnv1a32Of(known.text), known.fnv32);
        EXPECT_EQ(StableSeedOf(known.text), known.seed);
        EXPECT_EQ(Fnv1a64Of(known.text), known.fnv64);
    }
    static_assert(Fnv1a32Of("a") == 0xe40c292cu, "usable at compile time");
}

TEST(StableHash, StepsChainLikeOneTextAndWordsStepWhole) {
    EXPECT_EQ(Fnv1a32{}.Bytes("foo").Bytes("bar").value, Fnv1a32Of("foobar"));
    EXPECT_EQ(Fnv1a64{}.Bytes("fo").Byte('o').Bytes("bar").value, Fnv1a64Of("foobar"));
    // A word is one step, not eight: the gradient cache's keys depend on it.
    EXPECT_EQ(Fnv1a64{}.Word(0x3f800000u).Word(0xdeadbeefu).value, 0xb28477ef48d39c90ull);
    EXPECT_EQ(Fnv1a64{}.Word('a').value, Fnv1a64Of("a")) << "a word below 256 steps as its byte";
}

} // namespace
} // namespace StableHashTest

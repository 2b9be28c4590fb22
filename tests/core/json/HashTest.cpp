/*
 * Checks two string hashes against fixed expected numbers, so a change in the output of either
 * fails here, and checks that a null text and a too short one are refused with exceptions.
 */
#include "core/json/DeterministicStringHash.h"
#include "core/json/FarmHash.h"
#include "platform/system/Exceptions.h"

#include <gtest/gtest.h>

namespace HashTest {

using KorvaneModules::JSON::DeterministicStringHash;
using KorvaneModules::JSON::FarmHash;

namespace {

TEST(DeterministicStringHash, MatchesReferenceValues) {
    // Values from an independent implementation over the UTF-16 code units.
    struct Case {
        // UTF-8 input: the last text is 10 bytes long but hashes as 7 UTF-16 units, five for
        // "héllo" and two for the surrogate pair.
        const char* text;
        std::int32_t hash;
    } cases[] = {
        {"", 757602046},
        {"abc", -320589142},
        {"placementName", -1628971370},
        {"a", -842352707},
        {"_type_", -56760580},
        {"h\xc3\xa9llo\xf0\x9f\x98\x80", 1753265663}, // a surrogate pair counts as two units
    };
    for (const auto& c : cases)
        EXPECT_EQ(DeterministicStringHash::Get(std::string_view(c.text)), c.hash) << c.text;
    // The cast gives the null a pointer type; it must throw, not hash like an empty text.
    EXPECT_THROW(DeterministicStringHash::Get(static_cast<const char*>(nullptr)),
                 System::NullReferenceException);
}

// Fingerprint64 hashes what ToString returns, so this can replace a real GUID type.
struct FakeGuid {
    std::string text;
    std::string ToString() const { return text; }
};

TEST(FarmHash, Fingerprint64OfGuidTexts) {
    // Reference values from the published reference implementation of the function.
    struct Case {
        const char* guid;
        std::int64_t hash;
    } cases[] = {
        {"00000000-0000-0000-0000-000000000000", 8122829645228829421},
        {"6f9619ff-8b86-d011-b42d-00c04fc964ff", 1901875375963972383},
        {"a3bb189e-8bf9-3888-9912-ace4e6543002", 4916453072281689073},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FarmHash::Fingerprint64(FakeGuid{c.guid}), c.hash) << c.guid;
    // Five characters are too few for this hash.
    EXPECT_THROW(FarmHash::Fingerprint64Bytes("short"), System::ArgumentException);
}

} // namespace

} // namespace HashTest

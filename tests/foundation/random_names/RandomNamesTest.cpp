/*
 * Pins the fixed name table and the names drawn from it. The provider shuffles the table from a
 * seed to give several names, or hashes a text to give one, so any change to the table's order or
 * to the arithmetic shows up as a different name. The tests therefore combine exact expected names
 * with general rules: equal seeds repeat, shorter draws are prefixes of longer ones, and counts
 * outside the table are refused.
 */
#include "foundation/random_names/NamesRepository.h"
#include "foundation/random_names/RandomNamesProvider.h"
#include "platform/system/Exceptions.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <set>
#include <utility>

namespace RandomNamesTest {

using namespace KorvaneModules::RandomNames;

namespace {

// UTF-16 code units of a UTF-8 text: one per code point, two above the Basic Multilingual Plane.
std::size_t Utf16Length(const std::string& text) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Continuation bytes (10xxxxxx) are skipped, so only the lead byte of a character counts.
        // A lead byte from 0xF0 starts a four-byte sequence, which takes two units in UTF-16. The
        // six bytes of "서연" give 2.
        if ((c & 0xC0) != 0x80) units += c >= 0xF0 ? 2 : 1;
    }
    return units;
}

std::shared_ptr<RandomNamesProvider> MakeProvider() {
    return std::make_shared<RandomNamesProvider>(std::make_shared<NamesRepository>());
}

} // namespace

TEST(NamesRepository, TableHasTheDocumentedShape) {
    const auto& names = NamesRepository::NameList();
    ASSERT_EQ(names.size(), 766u);
    for (const auto& name : names) {
        EXPECT_FALSE(name.empty());
        EXPECT_LE(Utf16Length(name), 28u) << name;
    }
    // One less than the table's size because "Mango" stands at both 382 and 765.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 765u);
    // Bots keep the index they drew: positions across the table's scripts, and its one repeat.
    const std::pair<std::size_t, const char*> pinned[] = {
        {0, "Aaron"}, {365, "Ducky"},   {382, "Mango"}, {500, "서연"},
        {600, "ანა"}, {700, "AlanPop"}, {765, "Mango"},
    };
    for (const auto& [index, name] : pinned)
        EXPECT_EQ(names[index], name) << index;
    // Comparing addresses shows that a repository refers to the one shared table instead of
    // copying it, so the reference stays valid after this temporary is gone.
    EXPECT_EQ(&NamesRepository().Names(), &names);
}

TEST(RandomNamesProvider, DistinctNamesFollowTheSeededForwardShuffle) {
    auto provider = MakeProvider();
    // Reference values from an independent model of the shuffle over the same table.
    EXPECT_THAT(provider->GetRandomDistinctNames(4, 5),
                ::testing::ElementsAre("Molly", "Leon", "Kai", "Кирилл"));
    EXPECT_THAT(provider->GetRandomDistinctNames(3, -77),
                ::testing::ElementsAre("CraigBee", "Sienna", "Ольга"));

    const auto three = provider->GetRandomDistinctNames(3, 123);
    const auto five = provider->GetRandomDistinctNames(5, 123);
    EXPECT_EQ(provider->GetRandomDistinctNames(3, 123), three);
    // The count does not influence the draw: with the same seed, the first three of five names are
    // the three drawn alone.
    EXPECT_TRUE(std::equal(three.begin(), three.end(), five.begin()));
}

TEST(RandomNamesProvider, CountBoundaries) {
    auto provider = MakeProvider();
    EXPECT_TRUE(provider->GetRandomDistinctNames(0, 9).empty());

    // Drawing all 766 gives a permutation of the table. Names are distinct by position and not by
    // text, so the repeated one appears twice.
    auto all = provider->GetRandomDistinctNames(766, 9);
    auto sorted = all;
    // A copy, so sorting leaves the shared table in its order.
    auto table = NamesRepository::NameList();
    std::sort(sorted.begin(), sorted.end());
    std::sort(table.begin(), table.end());
    EXPECT_EQ(sorted, table);
    EXPECT_NE(all, provider->GetRandomDistinctNames(766, 10));

    try {
        // One more than the table holds; the message has to carry the refused count.
        provider->GetRandomDistinctNames(767, 9);
        FAIL() << "expected an out-of-range error";
    } catch (const System::ArgumentOutOfRangeException& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr("Count is greater than the number of names in the list."));
        EXPECT_THAT(e.what(), ::testing::HasSubstr("767"));
    }
    EXPECT_THROW(provider->GetRandomDistinctNames(-1, 9), System::ArgumentOutOfRangeException);
}

TEST(RandomNamesProvider, NameForATextIsStable) {
    auto provider = MakeProvider();
    // The seed hash is FNV-1a; its value for this text is negative, which exercises |h mod n|.
    EXPECT_EQ(provider->GetRandomName("player-1"), "Lara");
    // The second provider is newly built, so the name depends on the text alone and not on earlier
    // calls.
    EXPECT_EQ(provider->GetRandomName("player-1"), MakeProvider()->GetRandomName("player-1"));
    EXPECT_FALSE(provider->GetRandomName("").empty());
}

TEST(RandomNamesSystem, OffersAProviderOverTheFixedTable) {
    RandomNamesSystem system;
    ASSERT_NE(system.randomNamesProvider, nullptr);
    // Same count and seed as in the shuffle test above, hence the same first name.
    EXPECT_EQ(system.randomNamesProvider->GetRandomDistinctNames(4, 5).front(), "Molly");
}

} // namespace RandomNamesTest

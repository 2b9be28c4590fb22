/*
 * Checks that an ad group context behaves as its bare text, so that the named constants, contexts
 * built from strings, equality and hashing agree on the exact characters.
 */
#include "economy/ads/AdProviders.h"

#include <gtest/gtest.h>
#include <unordered_map>

namespace AdGroupContextTest {

namespace {

using KorvaneModules::Ads::AdGroupContext;

TEST(AdGroupContextTest, TheNamedPlacesReadAsTheGameWritesThem) {
    const std::vector<std::pair<const AdGroupContext*, std::string>> named{
        {&AdGroupContext::POPUP, "Popup"},
        {&AdGroupContext::MAIN_MAP_BUTTON, "MainMapButton"},
        {&AdGroupContext::KORVANE_HUB, "KorvaneHub"},
        {&AdGroupContext::OUT_OF_LIVES, "OutOfLives"},
        {&AdGroupContext::SHOP_VIEW, "Shop"},
        {&AdGroupContext::LEVEL_OBJECTIVE, "LevelObjective"},
        {&AdGroupContext::LEVEL_START, "LevelStart"},
        {&AdGroupContext::IN_LEVEL, "InLevel"},
        {&AdGroupContext::OUT_OF_MOVES, "OutOfMoves"},
        {&AdGroupContext::AFTERMATH, "Aftermath"},
        {&AdGroupContext::REWARD_FLOW, "RewardFlow"},
        {&AdGroupContext::DEFAULT, "Default"},
        {&AdGroupContext::DEBUG, "Debug"},
    };
    // Each pair is checked in both directions: context to text by ToString and by implicit
    // conversion, then text to a context equal to the constant.
    for (const auto& [context, text] : named) {
        EXPECT_EQ(context->ToString(), text);
        const std::string asText = *context;
        EXPECT_EQ(asText, text);
        EXPECT_EQ(AdGroupContext(text), *context) << text;
    }
}

TEST(AdGroupContextTest, ComparesAndHashesAsTheExactText) {
    EXPECT_EQ(AdGroupContext("Shop"), AdGroupContext::SHOP_VIEW);
    EXPECT_NE(AdGroupContext("shop"), AdGroupContext::SHOP_VIEW);
    EXPECT_EQ(AdGroupContext(), AdGroupContext(""));
    // Any text is a context, named or not.
    EXPECT_EQ(AdGroupContext("WheelOfFortune").ToString(), "WheelOfFortune");

    EXPECT_EQ(std::hash<AdGroupContext>{}(AdGroupContext::AFTERMATH), std::hash<std::string>{}("Aftermath"));
    std::unordered_map<AdGroupContext, int> watched{{AdGroupContext::OUT_OF_MOVES, 2}};
    // A freshly built context must find the constant's entry, raising 2 to 3, which needs equal
    // texts to have equal hashes. The lower-case spelling is another key, so it starts its own
    // entry at 0 and makes the size 2.
    ++watched[AdGroupContext("OutOfMoves")];
    ++watched[AdGroupContext("outofmoves")];
    EXPECT_EQ(watched.at(AdGroupContext::OUT_OF_MOVES), 3);
    EXPECT_EQ(watched.size(), 2U);
}

} // namespace

} // namespace AdGroupContextTest

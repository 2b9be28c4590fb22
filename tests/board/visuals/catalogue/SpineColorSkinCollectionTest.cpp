/*
 * Looks up skin names by colour in a small hand-made mapping and checks both the name returned and
 * the errors logged on the way.
 */
#include "board/visuals/catalogue/SpineColorSkinCollection.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace SpineColorSkinCollectionTest {
namespace {

using namespace BoardEngine;

// Combines two colours into one value by way of their integers, to build a colour the mapping
// lacks.
MatchColors operator|(MatchColors a, MatchColors b) {
    return static_cast<MatchColors>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}

TEST(SpineColorSkinCollection, TheFirstExactColourWinsAndAnUnlistedOneIsLoggedAsDefault) {
    SpineColorSkinCollection skins;
    // Red is listed twice so that the order of entries decides: "red" must win over "second red".
    skins.mapping = {
        {MatchColors::Red, "red"}, {MatchColors::Blue, "blue"}, {MatchColors::Red, "second red"}};
    TestSupport::LogCapture log;
    EXPECT_EQ(skins.GetSkin(MatchColors::Red), "red");
    EXPECT_EQ(skins.GetSkin(MatchColors::Blue), "blue");
    EXPECT_TRUE(log.Console().empty());

    // Sharing a bit is not enough: the whole value must match.
    EXPECT_EQ(skins.GetSkin(MatchColors::Red | MatchColors::Blue), "default");
    EXPECT_EQ(skins.GetSkin(MatchColors::None), "default");
    // One error for each failed lookup, in call order.
    ASSERT_EQ(log.Console().size(), 2u);
    EXPECT_EQ(log.Console()[0].type, Engine::LogType::Error);
    EXPECT_EQ(log.Console()[0].message, "Could not find skin for color 'Red, Blue'");
    EXPECT_EQ(log.Console()[1].message, "Could not find skin for color 'None'");
}

} // namespace
} // namespace SpineColorSkinCollectionTest

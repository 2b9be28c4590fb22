#include "tests/support/journeys/QuickPng.h"

#include "platform/engine/render/Texture2D.h"

#include <gtest/gtest.h>

namespace QuickPngTest {
namespace {

using Engine::Color32;
using Engine::Texture2D;

// Every channel differs from texel to texel and from row to row, alpha included, so a row put
// upside down, a channel swapped or a filter undone wrongly shows.
Texture2D Picture(int width, int height) {
    Texture2D texture(width, height);
    std::vector<Color32> texels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            texels.emplace_back(static_cast<std::uint8_t>(x * 37 + y), static_cast<std::uint8_t>(y * 53 + 7),
                                static_cast<std::uint8_t>(x * y * 11),
                                static_cast<std::uint8_t>(255 - x - 3 * y));
    texture.SetPixels32(texels);
    texture.Apply();
    return texture;
}

TEST(QuickPng, ReadsBackAsTheSameTexelsTheEnginesEncoderGives) {
    for (const auto& [width, height] : {std::pair{1, 1}, std::pair{7, 5}, std::pair{540, 3}}) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        const Texture2D picture = Picture(width, height);
        Texture2D quick(1, 1), engine(1, 1);
        ASSERT_TRUE(quick.LoadImage(TestSupport::Journeys::QuickPng(picture)));
        ASSERT_TRUE(engine.LoadImage(picture.EncodeToPNG()));
        ASSERT_EQ(quick.width(), width);
        ASSERT_EQ(quick.height(), height);
        EXPECT_EQ(quick.texels(), picture.texels());
        EXPECT_EQ(quick.texels(), engine.texels());
    }
}

TEST(QuickPng, AGoneTextureGivesNoFile) {
    Texture2D picture = Picture(4, 4);
    picture.Destroy();
    EXPECT_TRUE(TestSupport::Journeys::QuickPng(picture).empty());
}

} // namespace
} // namespace QuickPngTest

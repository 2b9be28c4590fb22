// Texture formats, float pixels and the decoder's size limit.

#include "platform/engine/render/Texture2D.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>
#include <string>

namespace TextureFormatsTest {

using Engine::Color;
using Engine::Texture2D;
using Engine::TextureFormat;

TEST(TextureFormatsTest, FloatFormatsKeepColoursExactlyAndEightBitFormatsQuantise) {
    Texture2D exact(2, 1, TextureFormat::RGBAFloat, false);
    EXPECT_EQ(exact.format(), TextureFormat::RGBAFloat);
    EXPECT_FALSE(exact.mipChain());
    const std::vector<Color> colours = {Color(1.5f, -0.25f, 0.1f, 1.0f), Color(0.2f, 0.3f, 0.4f, 0.5f)};
    exact.SetPixels(colours);
    const std::vector<Color> back = exact.GetPixels();
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].r, 1.5f);
    EXPECT_EQ(back[0].g, -0.25f);
    EXPECT_EQ(back[1].b, 0.4f);
    EXPECT_EQ(exact.GetPixel(1, 0).a, 0.5f);
    // The drawing side gets the clamped 8-bit form.
    EXPECT_EQ(exact.texels()[0].r, 255);
    EXPECT_EQ(exact.texels()[0].g, 0);

    Texture2D bytes(2, 1, TextureFormat::RGBA32, true);
    bytes.SetPixels(colours);
    EXPECT_EQ(bytes.GetPixels()[0].r, 1.0f);
    EXPECT_EQ(bytes.GetPixels()[1].r, bytes.texels()[1].r / 255.0f);

    TestSupport::LogCapture log;
    bytes.SetPixels({Color(0, 0, 0, 0)});
    EXPECT_EQ(log.Count(Engine::LogType::Error), 1);
}

// A PNG signature and header claiming a size, with no image data behind it.
std::string PngHeader(std::uint32_t width, std::uint32_t height) {
    std::string bytes = "\x89PNG\r\n\x1a\n";
    auto be = [&bytes](std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back(static_cast<char>((v >> shift) & 0xFF));
    };
    be(13);
    bytes += "IHDR";
    be(width);
    be(height);
    bytes += std::string("\x08\x06\x00\x00\x00", 5);
    be(0);
    return bytes;
}

TEST(TextureFormatsTest, AnImageAboveTheSizeLimitLoadsAsTheOneByOneTexture) {
    Texture2D texture(4, 4);
    TestSupport::LogCapture log;
    EXPECT_FALSE(texture.LoadImage(PngHeader(Texture2D::kMaxSide + 1, 16)));
    EXPECT_EQ(texture.width(), 1);
    EXPECT_EQ(texture.height(), 1);
    EXPECT_EQ(texture.texels().size(), 1u);
    EXPECT_EQ(log.Count(Engine::LogType::Error), 1);
    EXPECT_NE(log.Text().find("above the limit"), std::string::npos);

    // Bytes that are no image leave the texture as it was.
    Texture2D untouched(3, 2);
    EXPECT_FALSE(untouched.LoadImage("not an image"));
    EXPECT_EQ(untouched.width(), 3);

    Texture2D source(2, 2, TextureFormat::RGBAFloat, false);
    source.SetPixels(std::vector<Color>(4, Color(0, 1, 0, 1)));
    Texture2D decoded(1, 1, TextureFormat::RGBAFloat, false);
    EXPECT_TRUE(decoded.LoadImage(source.EncodeToPNG()));
    EXPECT_EQ(decoded.width(), 2);
    EXPECT_EQ(decoded.format(), TextureFormat::RGBA32);
    EXPECT_EQ(decoded.GetPixels()[3].g, 1.0f);
}

} // namespace TextureFormatsTest

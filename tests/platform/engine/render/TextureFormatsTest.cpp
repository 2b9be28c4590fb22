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
    // 1.5 and -0.25 lie outside 0 to 1, so they come back unchanged only if the float format
    // stores them without clamping.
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
    // The second texel's red of 0.2 is kept as a byte, so reading it gives that byte over 255 and
    // not necessarily the float that was set.
    EXPECT_EQ(bytes.GetPixels()[1].r, bytes.texels()[1].r / 255.0f);

    TestSupport::LogCapture log;
    // One colour for a texture of two texels is a size mismatch, reported as a single error.
    bytes.SetPixels({Color(0, 0, 0, 0)});
    EXPECT_EQ(log.Count(Engine::LogType::Error), 1);
}

// A PNG signature and header claiming a size, with no image data behind it.
std::string PngHeader(std::uint32_t width, std::uint32_t height) {
    std::string bytes = "\x89PNG\r\n\x1a\n";
    // PNG integers are stored high byte first, so the shift runs from 24 down to 0: 16 becomes 00
    // 00 00 10.
    auto be = [&bytes](std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back(static_cast<char>((v >> shift) & 0xFF));
    };
    // The chunk length covers the data only: four bytes each for width and height plus the five
    // that follow them.
    be(13);
    bytes += "IHDR";
    be(width);
    be(height);
    // The length must be given because the bytes contain nuls; built from the bare literal, the
    // string would stop after two bytes.
    bytes += std::string("\x08\x06\x00\x00\x00", 5);
    be(0);
    return bytes;
}

TEST(TextureFormatsTest, AnImageAboveTheSizeLimitLoadsAsTheOneByOneTexture) {
    Texture2D texture(4, 4);
    TestSupport::LogCapture log;
    // Only the width is over the limit, by one, so a single side is enough to be refused. The 4 by
    // 4 texture is then replaced, not kept.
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
    // The target starts with another size and a float format, so the checks below show that
    // loading replaces both. The source's channels are 0 or 1, which survive the 8-bit form
    // exactly and allow an exact comparison.
    Texture2D decoded(1, 1, TextureFormat::RGBAFloat, false);
    EXPECT_TRUE(decoded.LoadImage(source.EncodeToPNG()));
    EXPECT_EQ(decoded.width(), 2);
    EXPECT_EQ(decoded.format(), TextureFormat::RGBA32);
    EXPECT_EQ(decoded.GetPixels()[3].g, 1.0f);
}

// Art that may never be shown is worked out at its first read, by the game or the drawing side,
// and once; a texture written whole before then never runs its filler.
TEST(TextureFormatsTest, ATextureFilledOnFirstReadFillsOnceAndOnlyWhenRead) {
    int fills = 0;
    // The counter is captured by reference and shared by the textures of this test, so the
    // expected counts add up from one block to the next.
    const auto filler = [&fills] {
        ++fills;
        return std::vector<Engine::Color32>{Engine::Color32(1, 2, 3, 4), Engine::Color32(5, 6, 7, 8)};
    };
    Texture2D lazy(2, 1);
    lazy.FillOnFirstRead(filler);
    lazy.Apply();
    EXPECT_FALSE(lazy.filled());
    EXPECT_EQ(fills, 0);
    EXPECT_EQ(lazy.texels()[1].g, 6) << "the drawing side's read";
    EXPECT_EQ(lazy.GetPixel32(0, 0).a, 4);
    EXPECT_EQ(lazy.GetPixels32().size(), 2u);
    EXPECT_EQ(fills, 1);

    Texture2D touched(2, 1);
    touched.FillOnFirstRead(filler);
    // Writing one texel has to run the filler first, otherwise the other texel would have no
    // filled value to keep.
    touched.SetPixel(0, 0, Color(0, 0, 0, 0));
    EXPECT_EQ(touched.GetPixel32(1, 0).r, 5) << "a single write keeps the rest of the filled texels";
    EXPECT_EQ(touched.GetPixel32(0, 0).a, 0);
    EXPECT_EQ(fills, 2);

    Texture2D exact(2, 1, TextureFormat::RGBAFloat, false);
    exact.FillOnFirstRead(filler);
    EXPECT_NEAR(exact.GetPixels()[1].b, 7.0f / 255.0f, 1e-6f) << "a float format reads the filled texels";

    Texture2D replaced(2, 1);
    replaced.FillOnFirstRead(filler);
    // A whole write drops the filler, and so does destroying the texture. The count therefore
    // stays at 3: one run each for lazy, touched and exact.
    replaced.SetPixels32({Engine::Color32(9, 9, 9, 9), Engine::Color32(9, 9, 9, 9)});
    EXPECT_EQ(replaced.texels()[0].r, 9);
    Texture2D destroyed(2, 1);
    destroyed.FillOnFirstRead(filler);
    destroyed.Destroy();
    EXPECT_TRUE(destroyed.texels().empty());
    EXPECT_EQ(fills, 3);

    // The filler returns two texels for a texture of three, so its result is rejected with one
    // error and the size stays 3.
    Texture2D shortChanged(3, 1);
    shortChanged.FillOnFirstRead(filler);
    TestSupport::LogCapture log;
    EXPECT_EQ(shortChanged.texels().size(), 3u)
        << "a filler of the wrong size leaves the texels as they were";
    EXPECT_EQ(log.Count(Engine::LogType::Error), 1) << log.Text();
}

} // namespace TextureFormatsTest

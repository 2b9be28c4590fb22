// The texture scaler and the array scalers on small images computed by hand.

#include "services/texture_scaling/TextureScaler.h"

#include "platform/engine/loop/SystemInfo.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/system/Exceptions.h"
#include "services/texture_scaling/ScaleImage.h"

#include <functional>
#include <gtest/gtest.h>
#include <thread>

namespace TextureScalerTest {

using namespace KorvaneModules::TextureScaling;
using Engine::Color;
using Engine::Texture2D;
using Engine::TextureFormat;

// Red holds the pixel's index over 16, row after row from the bottom.
std::shared_ptr<Texture2D> Indexed(int width, int height) {
    // Sixteenths are exact in a float, so the tests can compare reds with EXPECT_EQ instead of a
    // tolerance. Pixel 10 of a 4 x 4 image, at column 2 of row 2, holds 10 / 16 = 0.625.
    auto texture = std::make_shared<Texture2D>(width, height, TextureFormat::RGBAFloat, false);
    texture->SetName("Indexed");
    std::vector<Color> colours;
    for (int i = 0; i < width * height; ++i)
        colours.emplace_back(static_cast<float>(i) / 16.0f, 0.5f, 0.25f, 1.0f);
    texture->SetPixels(colours);
    return texture;
}

// Keeps the order of GetPixels, so the red of pixel (x, y) sits at index y * width + x. The tests
// with expected lists rely on that order.
std::vector<float> Reds(const Texture2D& texture) {
    std::vector<float> reds;
    for (const Color& c : texture.GetPixels())
        reds.push_back(c.r);
    return reds;
}

// Pins the processor count for one scope. The override is static state of SystemInfo, so the
// destructor sets it back to 0 even when an assertion leaves the scope early; otherwise a pinned
// count would reach the tests that run afterwards.
struct ProcessorCount {
    explicit ProcessorCount(int count) { Engine::SystemInfo::SetProcessorCountOverride(count); }
    ~ProcessorCount() { Engine::SystemInfo::SetProcessorCountOverride(0); }
};

using Scaler = std::function<std::shared_ptr<Texture2D>(const Texture2D&, int, int, TextureFormat)>;
// One shared signature lets a single loop put the same demands on the five scalers. The name goes
// into the failure message, since the loop would otherwise not tell which scaler failed.
const std::vector<std::pair<const char*, Scaler>> AllScalers = {
    {"Point", &TextureScaler::Point},
    {"Bilinear", &TextureScaler::Bilinear},
    {"PointThreaded", &TextureScaler::PointThreaded},
    {"BilinearThreaded", &TextureScaler::BilinearThreaded},
    {"Lanczos", &TextureScaler::Lanczos}};

// The target of 3 x 5 shrinks one axis of the 4 x 4 source and enlarges the other, so swapped
// width and height would show up. The reds read beforehand prove that scaling leaves the source's
// pixels as they were.
TEST(TextureScalerTest, EveryScaleMakesANewTextureNamedLikeTheSourceWithoutMipmaps) {
    auto source = Indexed(4, 4);
    const std::vector<float> before = Reds(*source);
    for (const auto& [name, scale] : AllScalers) {
        auto scaled = scale(*source, 3, 5, TextureFormat::RGBA32);
        ASSERT_NE(scaled, nullptr) << name;
        EXPECT_EQ(scaled->width(), 3) << name;
        EXPECT_EQ(scaled->height(), 5) << name;
        EXPECT_EQ(scaled->format(), TextureFormat::RGBA32) << name;
        EXPECT_FALSE(scaled->mipChain()) << name;
        EXPECT_EQ(scaled->name(), "Indexed") << name;
        EXPECT_GT(scaled->revision(), 1u) << name;
    }
    EXPECT_EQ(Reds(*source), before);
}

// Zero is tried on the width and a negative number on the height, so a check on one axis alone
// would not pass.
TEST(TextureScalerTest, SizesOfZeroOrLessAndBilinearBelowTwoByTwoAreArgumentErrors) {
    auto source = Indexed(4, 4);
    for (const auto& [name, scale] : AllScalers) {
        EXPECT_THROW(scale(*source, 0, 4, TextureFormat::RGBA32), System::ArgumentException) << name;
        EXPECT_THROW(scale(*source, 4, -2, TextureFormat::RGBA32), System::ArgumentException) << name;
    }
    // One pixel wide is too little for bilinear scaling, which mixes a pixel with its neighbour on
    // each axis. Point sampling reads a single pixel and accepts the same source.
    auto thin = Indexed(1, 5);
    EXPECT_THROW(TextureScaler::Bilinear(*thin, 4, 4, TextureFormat::RGBA32), System::ArgumentException);
    EXPECT_THROW(TextureScaler::BilinearThreaded(*thin, 4, 4, TextureFormat::RGBA32),
                 System::ArgumentException);
    EXPECT_NO_THROW(TextureScaler::Point(*thin, 4, 4, TextureFormat::RGBA32));
}

// Going from 4 to 2 gives a step of 2, so columns 0 and 2 of rows 0 and 2 are read: indices 0, 2,
// 8 and 10. At equal size the step is 1 and the copy is exact.
TEST(TextureScalerTest, PointGivesBackTheSourceAtItsSizeAndSamplesNearestWhenSmaller) {
    auto source = Indexed(4, 4);
    EXPECT_EQ(Reds(*TextureScaler::Point(*source, 4, 4, TextureFormat::RGBAFloat)), Reds(*source));
    EXPECT_EQ(Reds(*TextureScaler::Point(*source, 2, 2, TextureFormat::RGBAFloat)),
              (std::vector<float>{0.0f / 16, 2.0f / 16, 8.0f / 16, 10.0f / 16}));
}

// The reds run from 0 to 3, so a result limited to 1 would fail. The step is (2 - 1) / 3, which
// puts the last sample at 2/3 on each axis: the top right value is 2/3 + 4/3 = 2, and the source's
// own corner value of 3 is not reached.
TEST(TextureScalerTest, BilinearInterpolatesWithoutClampingUpToJustBeforeTheLastPixel) {
    auto source = std::make_shared<Texture2D>(2, 2, TextureFormat::RGBAFloat, false);
    source->SetPixels({Color(0, 0, 0, 1), Color(1, 0, 0, 1), Color(2, 0, 0, 1), Color(3, 0, 0, 1)});
    const std::vector<float> reds = Reds(*TextureScaler::Bilinear(*source, 3, 3, TextureFormat::RGBAFloat));
    // The step is a third of a pixel: the value is x / 3 + 2y / 3.
    ASSERT_EQ(reds.size(), 9u);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x)
            EXPECT_NEAR(reds[static_cast<std::size_t>(y * 3 + x)], x / 3.0f + 2.0f * y / 3.0f, 1e-6f)
                << x << "," << y;
    }
}

// The comparison is exact, with no tolerance: a worker that starts in the middle of the image has
// to compute the same sample positions as the single-threaded loop does for those rows. Adding up
// steps from the start of a range could round differently and fail here.
TEST(TextureScalerTest, ThreadedScalesMatchTheSingleThreadedOnesForAnyProcessorCount) {
    auto source = Indexed(37, 23);
    for (int processors : {1, 3, 7, 64}) {
        ProcessorCount pinned(processors);
        // One size that shrinks, one that enlarges, and a single row, which leaves nothing to
        // share out when several processors are pinned.
        for (auto [width, height] : {std::pair{11, 5}, std::pair{50, 40}, std::pair{9, 1}}) {
            EXPECT_EQ(Reds(*TextureScaler::PointThreaded(*source, width, height, TextureFormat::RGBAFloat)),
                      Reds(*TextureScaler::Point(*source, width, height, TextureFormat::RGBAFloat)))
                << processors << " " << width << "x" << height;
            EXPECT_EQ(
                Reds(*TextureScaler::BilinearThreaded(*source, width, height, TextureFormat::RGBAFloat)),
                Reds(*TextureScaler::Bilinear(*source, width, height, TextureFormat::RGBAFloat)))
                << processors << " " << width << "x" << height;
        }
    }
}

// Ranges are half open and join without gaps, so each target row is written by exactly one range.
// The last range takes whatever the division leaves over.
TEST(TextureScalerTest, RowsAreSplitOnePerThreadWithTheRestOnTheCallingThread) {
    struct Case {
        int height;
        int processors;
        std::vector<std::pair<int, int>> ranges;
    };
    // Ten rows on four processors give 10 / 4 = 2 rows each, and the last range grows from 2 rows
    // to 4, from 6 to 10. Three rows on eight processors are cut to three ranges of one row, so no
    // range is empty.
    for (const Case& c : {Case{10, 4, {{0, 2}, {2, 4}, {4, 6}, {6, 10}}},
                          Case{3, 8, {{0, 1}, {1, 2}, {2, 3}}}, Case{1, 8, {{0, 1}}}, Case{5, 1, {{0, 5}}}}) {
        std::vector<std::pair<int, int>> ranges;
        for (const ThreadData& rows : TextureScaler::SplitRows(c.height, c.processors))
            ranges.emplace_back(rows.start, rows.end);
        EXPECT_EQ(ranges, c.ranges) << c.height << " rows on " << c.processors;
    }
}

// Two threaded scales with different sources, sizes and methods overlap here. Working state shared
// between calls, such as a common pixel buffer or counter, could mix them up; the expected values
// are computed beforehand, one call at a time.
TEST(TextureScalerTest, ScalesOnSeveralThreadsAtOnceKeepTheirOwnState) {
    auto a = Indexed(30, 30);
    auto b = Indexed(17, 9);
    const std::vector<float> expectedA = Reds(*TextureScaler::Bilinear(*a, 13, 7, TextureFormat::RGBAFloat));
    const std::vector<float> expectedB = Reds(*TextureScaler::Point(*b, 40, 21, TextureFormat::RGBAFloat));
    std::vector<float> gotA;
    std::vector<float> gotB;
    {
        // Both threads join at the closing brace of this block, so gotA and gotB are read after
        // the last write. Each vector is written by one thread.
        std::jthread first([&] {
            for (int i = 0; i < 20; ++i)
                gotA = Reds(*TextureScaler::BilinearThreaded(*a, 13, 7, TextureFormat::RGBAFloat));
        });
        std::jthread second([&] {
            for (int i = 0; i < 20; ++i)
                gotB = Reds(*TextureScaler::PointThreaded(*b, 40, 21, TextureFormat::RGBAFloat));
        });
    }
    EXPECT_EQ(gotA, expectedA);
    EXPECT_EQ(gotB, expectedB);
}

// The expected numbers follow 1000 * sinc(x) * sinc(x / h) + 0.5, with h the number of taps on
// either side of the middle. At whole distances other than zero the product is 0 and leaves 0.5,
// while the middle gives 1000.5. The normalizer is the plain sum: 4 * 0.5 + 1000.5 = 1002.5.
TEST(LanczosTest, KernelsHaveTheirTapCountsWindowsAndCoefficients) {
    const Kernel1D centred = Lanczos::ComputeKernel(2.0, 0.0);
    EXPECT_EQ(centred.coefs, (std::vector<float>{0.5f, 0.5f, 1000.5f, 0.5f, 0.5f}));
    EXPECT_FLOAT_EQ(centred.normalizer, 1002.5f);

    // The offset of 0.5 puts the taps at -1.5, -0.5, 0.5, 1.5 and 2.5. The first four are
    // symmetric about zero, hence the equal pairs, and the sum is 2 * 573.65918 - 2 * 63.18435 +
    // 0.5 = 1021.4497.
    const Kernel1D half = Lanczos::ComputeKernel(1.0, 0.5);
    ASSERT_EQ(half.size, 5);
    EXPECT_NEAR(half.coefs[0], -63.18435f, 1e-3f);
    EXPECT_NEAR(half.coefs[1], 573.65918f, 1e-3f);
    EXPECT_NEAR(half.coefs[2], 573.65918f, 1e-3f);
    EXPECT_NEAR(half.coefs[3], -63.18435f, 1e-3f);
    EXPECT_FLOAT_EQ(half.coefs[4], 0.5f); // beyond the window
    EXPECT_NEAR(half.normalizer, 1021.4497f, 1e-3f);

    // A scale of a tenth widens the kernel to 11 taps spaced 0.1 apart, with h = 5. The neighbour
    // of the middle gives 1000 * sinc(0.1) * sinc(0.02) + 0.5, about 983.48.
    const Kernel1D tenth = Lanczos::ComputeKernel(0.1, 0.0);
    EXPECT_EQ(tenth.size, 11);
    EXPECT_FLOAT_EQ(tenth.coefs[5], 1000.5f);
    EXPECT_NEAR(tenth.coefs[4], 983.48456f, 1e-3f);
    EXPECT_NEAR(tenth.normalizer, 9294.333f, 1e-2f);
}

std::vector<SColor> Uniform(int count, SColor colour) {
    return std::vector<SColor>(static_cast<std::size_t>(count), colour);
}

// Pixel (4, 4) has its five taps in columns and rows 2 to 6, inside the image, so the weights add
// up in full. At the corner two taps per axis fall outside; they add nothing, yet the divisor
// stays 1002.5.
TEST(LanczosTest, TheBorderDarkensAndTheInteriorKeepsAUniformColour) {
    const SColor colour{0.4f, 0.6f, 0.8f, 1.0f};
    const std::vector<SColor> out = ScaleImage(Uniform(64, colour), 8).ScaleLanczos(8, 8);
    const SColor& inside = out[4 * 8 + 4];
    EXPECT_NEAR(inside.r, 0.4f, 1e-6f);
    EXPECT_NEAR(inside.a, 1.0f, 1e-6f);
    const SColor& corner = out[0];
    EXPECT_LT(corner.r, 0.4f);
    EXPECT_LT(corner.a, 1.0f);
    // Each axis keeps 1001.5 of 1002.5 of the weight.
    EXPECT_NEAR(corner.a, (1001.5 / 1002.5) * (1001.5 / 1002.5), 1e-6);
}

// Colour is weighted by alpha and divided by the alpha collected, so transparent pixels cannot
// dilute the red. At column 4 the taps reach columns 2 to 6, where columns 2 and 3 are opaque with
// a weight of 0.5 each: alpha is about 1 / 1002.5 while red stays 1. Column 7 reaches back to
// column 5 and finds nothing opaque.
TEST(LanczosTest, TransparentNeighboursLowerTheAlphaButNotTheColour) {
    // The left half opaque red, the right half fully transparent.
    std::vector<SColor> source;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x)
            source.push_back(x < 4 ? SColor{1.0f, 0.0f, 0.0f, 1.0f} : SColor{});
    }
    const std::vector<SColor> out = ScaleImage(source, 8).ScaleLanczos(8, 8);
    const SColor& edge = out[4 * 8 + 4];
    EXPECT_FLOAT_EQ(edge.r, 1.0f);
    EXPECT_GT(edge.a, 0.0f);
    EXPECT_LT(edge.a, 0.5f);
    EXPECT_FLOAT_EQ(out[4 * 8 + 3].r, 1.0f);
    EXPECT_LT(out[4 * 8 + 3].a, 1.0f);
    // Nothing opaque in reach: no colour at all.
    const SColor& far = out[4 * 8 + 7];
    EXPECT_EQ(far.r, 0.0f);
    EXPECT_EQ(far.a, 0.0f);
}

// Pixel (6, 6) lies far enough inside that the border does not darken it. Red may lose one step of
// 255 on the way back to eight bits, but green has nothing to add up and must be exactly 0.
TEST(LanczosTest, TheTextureFormConvertsThroughEightBitColours) {
    auto source = std::make_shared<Texture2D>(6, 6);
    source->SetPixels32(std::vector<Engine::Color32>(36, Engine::Color32(255, 0, 255, 255)));
    auto scaled = TextureScaler::Lanczos(*source, 12, 12, TextureFormat::RGBA32);
    const Engine::Color32 inside = scaled->GetPixel32(6, 6);
    EXPECT_GE(inside.r, 254);
    EXPECT_EQ(inside.g, 0);
}

// Red holds the index over 16, 4 x 4.
std::vector<SColor> Indexed4x4() {
    std::vector<SColor> colours;
    for (int i = 0; i < 16; ++i)
        colours.push_back({static_cast<float>(i) / 16.0f, 0.0f, 0.0f, 1.0f});
    return colours;
}

// The window is clipped to the image and the average taken over the pixels left. For 1 x 1 it
// holds indices 0, 1, 2, 4, 5, 6, 8, 9 and 10: 45 / 9 = 5.
TEST(WindowAverageTest, TheWindowHalfSizesRoundHalvesToEven) {
    const std::vector<SColor> one = ScaleImage(Indexed4x4(), 4).ScaleLinear(1, 1);
    // round(2) = 2 around pixel (0, 0): rows and columns 0 to 2.
    ASSERT_EQ(one.size(), 1u);
    EXPECT_FLOAT_EQ(one[0].r, 5.0f / 16);

    // The half size is round(1) = 1 around columns and rows 0 and 2. The second result covers
    // columns 1 to 3 of rows 0 and 1: (1 + 2 + 3 + 5 + 6 + 7) / 6 = 4. The last covers nine
    // pixels: 90 / 9 = 10.
    const std::vector<SColor> two = ScaleImage(Indexed4x4(), 4).ScaleLinear(2, 2);
    ASSERT_EQ(two.size(), 4u);
    EXPECT_FLOAT_EQ(two[0].r, 2.5f / 16);
    EXPECT_FLOAT_EQ(two[1].r, 4.0f / 16);
    EXPECT_FLOAT_EQ(two[2].r, 8.5f / 16);
    EXPECT_FLOAT_EQ(two[3].r, 10.0f / 16);
}

// The centres are round(0), round(0.5), round(1) and round(1.5), that is 0, 0, 1 and 2 with halves
// going to even. Rounding 0.5 up would turn the second pixel into b. The last centre has no pixel
// under it, and position 1.5 falls back to column 1.
TEST(WindowAverageTest, AnEmptyWindowWhenUpscalingTakesTheNearestPixel) {
    const SColor a{0.1f, 0.0f, 0.0f, 1.0f};
    const SColor b{0.9f, 0.0f, 0.0f, 1.0f};
    // Column round(0.5 x 3) = 2 lies outside a source two wide.
    EXPECT_EQ(ScaleImage({a, b}, 2).ScaleLinear(4, 1), (std::vector<SColor>{a, a, b, b}));
}

// Rounding to the nearest column would take column 3 for 2.67 and give 3 and 11 where 2 and 10 are
// expected.
TEST(WindowAverageTest, TheNearestSampleOnArraysTruncatesThePosition) {
    const std::vector<SColor> out = ScaleImage(Indexed4x4(), 4).ScalePoint(3, 2);
    std::vector<float> reds;
    for (const SColor& c : out)
        reds.push_back(c.r * 16);
    // Columns 0, 1.33 and 2.67; rows 0 and 2.
    EXPECT_EQ(reds, (std::vector<float>{0, 1, 2, 8, 9, 10}));
}

TEST(WindowAverageTest, ArraysOfEightBitColoursConvertBothWays) {
    const std::vector<Engine::Color32> source = {Engine::Color32(0, 51, 102, 255),
                                                 Engine::Color32(255, 255, 255, 0)};
    // Channels are divided by 255, so 51 becomes 0.2, and the way back has to return 0 and 255
    // unchanged.
    const std::vector<SColor> colours = ScaleEngineTexture::GetColors(source);
    EXPECT_FLOAT_EQ(colours[0].g, 0.2f);
    EXPECT_FLOAT_EQ(colours[1].a, 0.0f);
    const std::vector<Engine::Color32> back = ScaleEngineTexture::ScalePoint(source, 2, 2, 1);
    EXPECT_EQ(back[0].r, 0);
    EXPECT_EQ(back[0].a, 255);
    EXPECT_EQ(back[1].r, 255);
    // The three refusals differ: a source width of 0, a target height of 0, and a source width of
    // 3 that two colours cannot fill.
    EXPECT_THROW(ScaleEngineTexture::ScaleLinear(source, 0, 1, 1), System::ArgumentException);
    EXPECT_THROW(ScaleEngineTexture::ScaleLanczos(source, 2, 1, 0), System::ArgumentException);
    EXPECT_THROW(ScaleEngineTexture::ScalePoint(source, 3, 1, 1), System::ArgumentException);
}

// Alpha takes the lowest byte, then green, blue and red at the top. Each channel is multiplied by
// 255 and truncated, so 0.5 gives 127 rather than 128. Full red sets the sign bit, which makes
// that hash negative.
TEST(SColorTest, TheHashShiftsTheChannelsAsScaledAndTruncated) {
    EXPECT_EQ((SColor{0, 0, 0, 1}).GetHashCode(), 255);
    EXPECT_EQ((SColor{0, 1, 0, 0}).GetHashCode(), 255 << 8);
    EXPECT_EQ((SColor{0, 0, 1, 0}).GetHashCode(), 255 << 16);
    EXPECT_EQ((SColor{1, 0, 0, 0}).GetHashCode(), static_cast<std::int32_t>(0xFF000000u));
    EXPECT_EQ((SColor{0.5f, 0, 0, 0}).GetHashCode(), 127 << 24);
    // The sum must run past 1 without being limited: alpha reaches 2 before the halving brings it
    // back to 1.
    SColor sum{0.25f, 0.5f, 0.0f, 1.0f};
    sum.Add({0.25f, 0.5f, 1.0f, 1.0f});
    sum.Divide(2.0f);
    EXPECT_EQ(sum, (SColor{0.25f, 0.5f, 0.5f, 1.0f}));
}

} // namespace TextureScalerTest

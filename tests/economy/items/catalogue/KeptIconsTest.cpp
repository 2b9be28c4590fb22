/*
 * Writes the picture file through one KeptIcons, closes it, and opens the same folder with
 * another, so that what is checked has passed through the file and not just through memory. Damage
 * is done by editing bytes at offsets worked out from the record layout, which ties these tests to
 * the file format. The last tests put a symbolic link or a pipe where the file belongs and check
 * that it is neither followed nor replaced.
 */
#include "economy/items/catalogue/KeptIcons.h"

#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace KeptIconsTest {

namespace {

using Client::InventoryItems::KeptIcons;
using Level = TestSupport::LogCapture::Level;

constexpr std::size_t kTexels = 16;
const char* const kVersion = "pictures 1, build 00ff";

// Red alone tells colours apart here; the other three components stay fixed.
KeptIcons::Key KeyOf(const std::string& shape, std::uint32_t red, bool timed = false) {
    return {shape, timed, {red, 2, 3, 4}};
}

// The seed sets red and blue and the index sets green, so pictures of different seeds differ in
// every texel and a shifted read shows up too. Texel 3 of Picture(10) is (10, 3, 13, 255).
std::shared_ptr<const KeptIcons::Texels> Picture(std::uint8_t seed) {
    auto texels = std::make_shared<KeptIcons::Texels>(kTexels);
    for (std::size_t i = 0; i < kTexels; ++i)
        (*texels)[i] =
            Engine::Color32(seed, static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(seed + i), 255);
    return texels;
}

// The size of one record: 24 bytes ahead of the name, the name itself, four bytes a texel and an
// 8-byte checksum at the end. For "coin" that is 24 + 4 + 64 + 8 = 100. The file's own header,
// also 24 bytes, is not included.
std::size_t RecordBytes(const std::string& shape) {
    return 24 + shape.size() + kTexels * 4 + 8;
}

TEST(KeptIconsTest, ALaterStartReadsWhatAnEarlierOneKept) {
    TestSupport::TempFolder folder("kept-icons");
    {
        KeptIcons first(folder.Path(), kVersion, kTexels);
        EXPECT_EQ(first.Count(), 0u);
        first.Keep(KeyOf("coin", 1), Picture(10));
        // Same shape and colour as the picture before, but timed is part of the key, so this is a
        // second record.
        first.Keep(KeyOf("coin", 1, true), Picture(20));
        first.Keep(KeyOf("heart", 7), Picture(30));
        first.Keep(KeyOf("coin", 1), Picture(99)); // kept already: the first stays
        EXPECT_EQ(first.Count(), 3u);
    }
    KeptIcons second(folder.Path(), kVersion, kTexels);
    ASSERT_EQ(second.Count(), 3u);
    EXPECT_EQ(*second.Find(KeyOf("coin", 1)), *Picture(10));
    EXPECT_EQ(*second.Find(KeyOf("coin", 1, true)), *Picture(20));
    EXPECT_EQ(*second.Find(KeyOf("heart", 7)), *Picture(30));
    EXPECT_EQ(second.Find(KeyOf("heart", 8)), nullptr) << "another colour is another picture";
    EXPECT_EQ(second.Find(KeyOf("gem", 1)), nullptr);
}

// A file that is damaged, foreign or of another build: its good records are read, the rest is not
// trusted, and the next picture kept repairs the file so that a later start reads it.
TEST(KeptIconsTest, ADamagedOrForeignFileIsNeverTrusted) {
    struct Case {
        const char* name;
        std::function<void(std::string&)> damage;
        std::size_t good; // the pictures still read
        bool warned;      // a warning, against an info line for another build
        // Cases that leave out these two fields are read back with the version and size they were
        // written with.
        const char* version = kVersion;
        std::size_t texels = kTexels;
    };
    // With "coin" this is 24 + 100 = 124, where the second record starts.
    const std::size_t firstEnd = 24 + RecordBytes("coin");
    // The gift record's texels begin at 124 + 24 + 4 = 152, so both the flipped byte at 164 and
    // the cut at 154 fall inside them. The last case grows the file with zeros to one byte past
    // the limit; its two sound records are still there, so a count of 0 shows that the size alone
    // refuses it.
    const std::vector<Case> cases{
        {"a texel flipped in the second picture",
         [&](std::string& b) { b[firstEnd + 40] = static_cast<char>(b[firstEnd + 40] ^ 1); }, 1, true},
        {"the second picture cut short by a kill", [&](std::string& b) { b.resize(firstEnd + 30); }, 1, true},
        {"the checksum of the first picture changed",
         [](std::string& b) {
             b[24 + RecordBytes("coin") - 1] = static_cast<char>(b[24 + RecordBytes("coin") - 1] ^ 0x40);
         },
         0, true},
        {"a shape length beyond the record", [](std::string& b) { b[24 + 5] = static_cast<char>(200); }, 0,
         true},
        {"garbage after the pictures", [](std::string& b) { b += "garbage"; }, 2, true},
        {"not a file of this game", [](std::string& b) { b[0] = 'X'; }, 0, true},
        {"a header cut short", [](std::string& b) { b.resize(10); }, 0, true},
        {"an empty file", [](std::string& b) { b.clear(); }, 0, true},
        {"pictures of another size", [](std::string&) {}, 0, true, kVersion, kTexels * 2},
        {"drawn by another build", [](std::string&) {}, 0, false, "pictures 1, build 1234"},
        {"larger than the pictures it may hold",
         [](std::string& b) { b.resize(24 + KeptIcons::kMaxPictures * (24 + 64 + kTexels * 4 + 8) + 1); }, 0,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::TempFolder folder("kept-icons");
        {
            KeptIcons writer(folder.Path(), kVersion, kTexels);
            writer.Keep(KeyOf("coin", 1), Picture(10));
            writer.Keep(KeyOf("gift", 2), Picture(20));
        }
        std::string bytes = folder.Read(KeptIcons::FileName);
        // Guards the offsets used by the damage functions: if the format changes, this stops the
        // test before bytes with another meaning are edited.
        ASSERT_EQ(bytes.size(), 24 + RecordBytes("coin") + RecordBytes("gift"));
        c.damage(bytes);
        folder.Write(KeptIcons::FileName, bytes);
        {
            TestSupport::LogCapture logs;
            KeptIcons reader(folder.Path(), c.version, c.texels);
            EXPECT_EQ(reader.Count(), c.good);
            // Find returns null for a refused picture, so the dereference needs the condition.
            if (c.good >= 1 && c.texels == kTexels) EXPECT_EQ(*reader.Find(KeyOf("coin", 1)), *Picture(10));
            if (c.good < 2) EXPECT_EQ(reader.Find(KeyOf("gift", 2)), nullptr);
            // Opening the file gives one line, a warning or an info, never both.
            EXPECT_EQ(logs.Count(Level::Warning), c.warned ? 1 : 0) << logs.Text();
            EXPECT_EQ(logs.Count(Level::Info), c.warned ? 0 : 1);
            EXPECT_EQ(logs.Count(Level::Error), 0);
            // Sized for this case's texel count, since a picture of another size would not be
            // kept.
            reader.Keep(KeyOf("star", 3), std::make_shared<KeptIcons::Texels>(c.texels));
        }
        KeptIcons again(folder.Path(), c.version, c.texels);
        // The surviving pictures plus the star: 3 after trailing garbage, 1 after a broken header.
        EXPECT_EQ(again.Count(), c.good + 1) << "the file is whole again";
        EXPECT_NE(again.Find(KeyOf("star", 3)), nullptr);
    }
}

TEST(KeptIconsTest, WhatCannotBeKeptIsLeftOut) {
    TestSupport::TempFolder folder("kept-icons");
    KeptIcons kept(folder.Path(), kVersion, kTexels);
    // Four refusals, each for a single reason: a texel too few, a name one character too long, an
    // empty name, and no picture.
    kept.Keep(KeyOf("coin", 1), std::make_shared<KeptIcons::Texels>(kTexels - 1));
    kept.Keep(KeyOf(std::string(KeptIcons::kMaxShapeLength + 1, 'x'), 1), Picture(1));
    kept.Keep(KeyOf("", 1), Picture(1));
    kept.Keep(KeyOf("coin", 2), nullptr);
    EXPECT_EQ(kept.Count(), 0u);
    EXPECT_FALSE(std::filesystem::exists(folder / KeptIcons::FileName)) << "nothing was written";

    // The loop runs one past the limit, so the last of its distinct keys has to be turned away.
    for (std::uint32_t i = 0; i <= KeptIcons::kMaxPictures; ++i)
        kept.Keep(KeyOf("coin", 100 + i), Picture(1));
    EXPECT_EQ(kept.Count(), KeptIcons::kMaxPictures);
    // Read back from disk, so the limit holds for the file and not just for the object in memory.
    EXPECT_EQ(KeptIcons(folder.Path(), kVersion, kTexels).Count(), KeptIcons::kMaxPictures);
}

TEST(KeptIconsTest, ALinkPlantedUnderTheFileNameIsNotWrittenThrough) {
    TestSupport::TempFolder folder("kept-icons");
    const auto target = folder.Write("elsewhere.txt", "the player's own file");
    std::filesystem::create_symlink(target, folder / KeptIcons::FileName);
    TestSupport::LogCapture logs;
    KeptIcons kept(folder.Path(), kVersion, kTexels);
    EXPECT_EQ(kept.Count(), 0u);
    kept.Keep(KeyOf("coin", 1), Picture(10));
    kept.Keep(KeyOf("coin", 2), Picture(10));
    EXPECT_EQ(TestSupport::ReadFile(target), "the player's own file");
    // A picture that could not be written is not counted as kept either.
    EXPECT_EQ(kept.Count(), 0u);
    EXPECT_EQ(logs.Count(Level::Error), 0);
    EXPECT_EQ(logs.Count(Level::Warning), 2) << "one for the read, one for the first keep: " << logs.Text();
}

TEST(KeptIconsTest, APipeUnderTheFileNameDoesNotHoldUpTheStart) {
    TestSupport::TempFolder folder("kept-icons");
    // Opening a pipe for reading normally blocks until a writer appears, so a plain open would
    // hang this test instead of failing it.
    ASSERT_EQ(::mkfifo((folder / KeptIcons::FileName).c_str(), 0600), 0);
    TestSupport::LogCapture logs;
    KeptIcons kept(folder.Path(), kVersion, kTexels);
    kept.Keep(KeyOf("coin", 1), Picture(10));
    EXPECT_EQ(kept.Count(), 0u);
    EXPECT_EQ(logs.Count(Level::Warning), 2) << logs.Text();
    // The keep must leave the pipe in place, not put a regular file over it.
    EXPECT_EQ(std::filesystem::status(folder / KeptIcons::FileName).type(), std::filesystem::file_type::fifo);
}

} // namespace

} // namespace KeptIconsTest

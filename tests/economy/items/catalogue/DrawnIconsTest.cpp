/*
 * Checks the icon drawer in two ways: the texels it draws are compared with recorded hashes, and
 * its running work counters are compared before and after a request to tell whether a picture was
 * sampled, coloured or copied. Pictures and counters outlive a single request, so the counter
 * tests work from a snapshot and use colours that the rest of the tests do not ask for. Tests of
 * the kept file first point the engine's data path at a temporary folder, then either read what
 * the drawer wrote with KeptIcons or plant a file for the drawer to find.
 */
#include "economy/items/catalogue/DrawnIcons.h"

#include "base/hashing/StableHash.h"
#include "economy/items/catalogue/KeptIcons.h"
#include "platform/engine/loop/Application.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/Texture2D.h"
#include "tests/support/TempFolder.h"

#include <bit>
#include <cstdint>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <tuple>

namespace DrawnIconsTest {

namespace {

using Client::InventoryItems::DrawnIcons;
using Engine::Color;

// Reading the texels is also what makes a waiting icon get drawn, so the place of this call
// matters wherever the work counters are compared. The channels go in as r, g, b, a, texel after
// texel, which keeps the hash independent of byte order in memory; another order would invalidate
// the whole table of expected values.
std::uint64_t PixelHash(const Engine::Sprite& sprite) {
    KorvaneModules::Hashing::Fnv1a64 hash;
    for (const Engine::Color32 texel : sprite.texture()->texels())
        for (const std::uint8_t byte : {texel.r, texel.g, texel.b, texel.a})
            hash.Byte(byte);
    return hash.value;
}

// Colour index 0 in the expected table is kGoldish and index 1 is kBluish. The recorded hashes
// depend on these exact components, so a change to either colour needs new values for the rows
// with its index.
const Color kGoldish(1.0f, 0.8f, 0.2f);
const Color kBluish(0.3f, 0.5f, 0.9f);

// The pictures' texels as the drawer gave them before it cached anything or skipped any sample:
// every shape (and one the drawer does not know) in two colours, and timed in one.
const std::map<std::tuple<std::string, int, bool>, std::uint64_t>& Expected() {
    // The key is shape, colour index and timed. A shape has three rows: plain in both colours, and
    // timed in colour 0. The square rows repeat the circle hashes, because a shape the drawer does
    // not know is drawn as the disc.
    static const std::map<std::tuple<std::string, int, bool>, std::uint64_t> expected{
        {{"circle", 0, false}, 0x1d14461ac9ce9c61ull},    {{"circle", 0, true}, 0x134a0a4848856b7aull},
        {{"circle", 1, false}, 0x1212466a97049295ull},    {{"coin", 0, false}, 0x7f95be92b63e20bdull},
        {{"coin", 0, true}, 0x8a39e0c25f016e60ull},       {{"coin", 1, false}, 0x0bdd66f33ff80c68ull},
        {{"star", 0, false}, 0x147a5474db24deb6ull},      {{"star", 0, true}, 0xb385446808e53d36ull},
        {{"star", 1, false}, 0x2e7fcf939f328bc0ull},      {{"heart", 0, false}, 0x0b71dbb086fe612aull},
        {{"heart", 0, true}, 0xd5bd2b56998be61bull},      {{"heart", 1, false}, 0xc2b0976fdbc3e251ull},
        {{"rocket", 0, false}, 0xbc9549735dd3a75eull},    {{"rocket", 0, true}, 0xeff6fa39a17088c5ull},
        {{"rocket", 1, false}, 0x3de6760917aa65cdull},    {{"bomb", 0, false}, 0x07f1400a1d311bdbull},
        {{"bomb", 0, true}, 0x756cc6781934b9b4ull},       {{"bomb", 1, false}, 0x865170349a28a1dfull},
        {{"gem", 0, false}, 0x68796ca9306a2f19ull},       {{"gem", 0, true}, 0xda986dbd13989d2cull},
        {{"gem", 1, false}, 0x238b9e2b73642cd5ull},       {{"hammer", 0, false}, 0x3959cd9b7c0c3fdaull},
        {{"hammer", 0, true}, 0x3fc0aa802a520719ull},     {{"hammer", 1, false}, 0xf451e8dd437fdc62ull},
        {{"row", 0, false}, 0x79a055b7d583a4eaull},       {{"row", 0, true}, 0x833bb812e34a1101ull},
        {{"row", 1, false}, 0xdc010198b6095e85ull},       {{"column", 0, false}, 0x2c8f04ac4db2f32eull},
        {{"column", 0, true}, 0x71113aace63f32cdull},     {{"column", 1, false}, 0x5e441e73a9461c25ull},
        {{"lightning", 0, false}, 0x2190996ad62b571aull}, {{"lightning", 0, true}, 0x72ad545c26304150ull},
        {{"lightning", 1, false}, 0x9eb2fb4bf36fca0bull}, {{"shuffle", 0, false}, 0x8505bd3646534b10ull},
        {{"shuffle", 0, true}, 0x1d2daca7a3baeaa6ull},    {{"shuffle", 1, false}, 0xdedd06ff8f618c96ull},
        {{"noads", 0, false}, 0x2ef5c224f2e3e0e5ull},     {{"noads", 0, true}, 0x901a94d973c464d1ull},
        {{"noads", 1, false}, 0x6b5072a00110b397ull},     {{"clock", 0, false}, 0x9de50d3b5ebd38b7ull},
        {{"clock", 0, true}, 0x86fee8bb8e74ec97ull},      {{"clock", 1, false}, 0xd3a03eca80f70987ull},
        {{"energy", 0, false}, 0x913ef33e3d2b3086ull},    {{"energy", 0, true}, 0x7b37f6f65fc60855ull},
        {{"energy", 1, false}, 0xb97b0d0323a9b6c5ull},    {{"wheel", 0, false}, 0xf58c9318af1362e3ull},
        {{"wheel", 0, true}, 0x48938b88c06b6eb6ull},      {{"wheel", 1, false}, 0x245f1b64458023c4ull},
        {{"trophy", 0, false}, 0x101f4bebe6887a41ull},    {{"trophy", 0, true}, 0x3671e3bc0bd1c5bcull},
        {{"trophy", 1, false}, 0xa505af9fe2f21cc5ull},    {{"ticket", 0, false}, 0x0bd3be2369b84201ull},
        {{"ticket", 0, true}, 0xaa2c556d59f8c001ull},     {{"ticket", 1, false}, 0xde4ea5d98b380cadull},
        {{"mountain", 0, false}, 0xc91144eba52b6e90ull},  {{"mountain", 0, true}, 0x9173863c165bb972ull},
        {{"mountain", 1, false}, 0xa0243013d6168fd7ull},  {{"flag", 0, false}, 0xe9817c165ec9f018ull},
        {{"flag", 0, true}, 0xc4707cd81ec21d2dull},       {{"flag", 1, false}, 0x358ab6c53eef2d0full},
        {{"swords", 0, false}, 0x39a87b79e490a87bull},    {{"swords", 0, true}, 0x525f65c1ee0c2418ull},
        {{"swords", 1, false}, 0x74a4fa4f51681209ull},    {{"chest", 0, false}, 0x44bbade53bf9bcb8ull},
        {{"chest", 0, true}, 0xda81f37e3db0bcc2ull},      {{"chest", 1, false}, 0x9b36410f1f6efcedull},
        {{"pin", 0, false}, 0x5ee5e1a4185f4f0eull},       {{"pin", 0, true}, 0xe9343f8449ed4828ull},
        {{"pin", 1, false}, 0x665484c8e87468ddull},       {{"medal", 0, false}, 0x9823ced9e7dd54a3ull},
        {{"medal", 0, true}, 0xd4f2f17cd0eec853ull},      {{"medal", 1, false}, 0x52dafbcc550e52a7ull},
        {{"die", 0, false}, 0x863cc724bfbf59aaull},       {{"die", 0, true}, 0x750104f72134e765ull},
        {{"die", 1, false}, 0xbf1440df8ac08789ull},       {{"gift", 0, false}, 0x82d762de82e7dd40ull},
        {{"gift", 0, true}, 0x742ab97d20ebba0dull},       {{"gift", 1, false}, 0x9f05e6ffb32d84e6ull},
        {{"team", 0, false}, 0x10f6b696b6cf5220ull},      {{"team", 0, true}, 0x4cf756c153c4eb71ull},
        {{"team", 1, false}, 0x5fe4de2deda92612ull},      {{"podium", 0, false}, 0xc7b5a8790cc09752ull},
        {{"podium", 0, true}, 0x48e86fb7ddf2e87eull},     {{"podium", 1, false}, 0xa950fcce519dacbeull},
        {{"lives", 0, false}, 0x169af76c46a19adeull},     {{"lives", 0, true}, 0x0e4270087be4d957ull},
        {{"lives", 1, false}, 0x981a5cf03db0b609ull},     {{"square", 0, false}, 0x1d14461ac9ce9c61ull},
        {{"square", 0, true}, 0x134a0a4848856b7aull},     {{"square", 1, false}, 0x1212466a97049295ull},
    };
    return expected;
}

// The loop walks the drawer's own list of shapes, so a shape added to the drawer without rows in
// the table stops the test instead of going unchecked.
TEST(DrawnIconsTest, EveryPictureKeepsItsTexels) {
    std::vector<std::string> shapes = DrawnIcons::Shapes();
    // Stands for a name the drawer does not know; it has to come out with the texels of the
    // circle.
    shapes.push_back("square");
    for (const std::string& shape : shapes)
        for (int colour = 0; colour < 2; ++colour)
            for (const bool timed : {false, true}) {
                // The table has no rows for a timed picture in the second colour, so the lookup
                // below would fail for that combination.
                if (timed && colour == 1) continue;
                const auto found = Expected().find({shape, colour, timed});
                // Must end the test here, since found is dereferenced below and the end iterator
                // may not be.
                ASSERT_NE(found, Expected().end()) << shape;
                // Twice: the first may draw, the second copies what was drawn.
                for (int ask = 0; ask < 2; ++ask)
                    EXPECT_EQ(
                        PixelHash(*DrawnIcons::Draw("Icon", shape, colour == 0 ? kGoldish : kBluish, timed)),
                        found->second)
                        << shape << " in colour " << colour << (timed ? ", timed" : "") << ", ask " << ask;
            }
}

// The order of the steps carries the meaning: two icons are requested, one is read, then the same
// picture is requested again, and the second colour is read last. Moving a PixelHash call moves
// the drawing, and with it the counter values expected around it.
TEST(DrawnIconsTest, APictureIsDrawnOnceARunWhenFirstShownAndEachSpriteOwnsItsTexture) {
    // Both colours are used in this test alone. If another test had already drawn the medal in one
    // of them, that picture could be reused and the coloured counter would not rise.
    const Color teal(0.1f, 0.7f, 0.65f), orangeish(1.0f, 0.5f, 0.1f);
    // The counters run on across tests in the same process, so the checks compare with this
    // snapshot and not with zero.
    const DrawnIcons::Work made = DrawnIcons::WorkDone();
    const auto first = DrawnIcons::Draw("First", "medal", teal);
    const auto orange = DrawnIcons::Draw("Orange", "medal", orangeish);
    EXPECT_EQ(DrawnIcons::WorkDone().coloured, made.coloured) << "an icon not shown yet is not drawn";
    // The first read of the texels, so the teal medal is coloured here and not at the Draw call
    // above.
    const std::uint64_t drawn = PixelHash(*first);
    // A second snapshot, taken once the medal has been drawn in teal. From here on a repeat in
    // teal must add nothing, and orange must add one colouring but no sampling.
    const DrawnIcons::Work before = DrawnIcons::WorkDone();
    EXPECT_GE(before.coloured, made.coloured + 1) << "shown, it is drawn";
    const auto again = DrawnIcons::Draw("Again", "medal", teal);
    EXPECT_EQ(PixelHash(*again), drawn);
    EXPECT_EQ(DrawnIcons::WorkDone().sampled, before.sampled);
    EXPECT_EQ(DrawnIcons::WorkDone().coloured, before.coloured) << "the same picture in the same colour";
    // The orange icon was requested before the second teal one, but its texels are read here for
    // the first time, so its single colouring falls between the checks above and those below.
    EXPECT_NE(PixelHash(*orange), PixelHash(*again));
    EXPECT_EQ(DrawnIcons::WorkDone().sampled, before.sampled) << "another colour samples nothing again";
    EXPECT_EQ(DrawnIcons::WorkDone().coloured, before.coloured + 1);

    EXPECT_EQ(first->name(), "First");
    EXPECT_EQ(again->name(), "Again");
    // Compares the texture objects, not their contents, which are equal at this point. With one
    // shared texture the edit below would show in both icons.
    ASSERT_NE(first->texture(), again->texture());
    // The texel has to be one whose value is not already transparent black, otherwise the hash
    // would stay the same and the next check would fail.
    again->texture()->SetPixel(48, 48, Color(0, 0, 0, 0));
    EXPECT_NE(PixelHash(*again), drawn);
    EXPECT_EQ(PixelHash(*first), drawn) << "a change to one icon's texture reaches another";
    // A new request after the edit must still give the unedited picture, which shows that the edit
    // did not reach whatever the drawer copies from.
    EXPECT_EQ(PixelHash(*DrawnIcons::Draw("Later", "medal", teal)), drawn);
}

using Client::InventoryItems::KeptIcons;

// Colours are keyed by the exact bits of their floats, not by rounded channels: 1.0f becomes
// 0x3F800000, and two colours that differ in the last bit are two pictures. The key has to match
// the one the drawer builds, or Find returns null for a picture that is in the file.
KeptIcons::Key KeyOf(const std::string& shape, Color c, bool timed) {
    return {shape,
            timed,
            {std::bit_cast<std::uint32_t>(c.r), std::bit_cast<std::uint32_t>(c.g),
             std::bit_cast<std::uint32_t>(c.b), std::bit_cast<std::uint32_t>(c.a)}};
}

// The engine's data folder is this temporary folder while it lives.
class DataFolder {
public:
    // The old path is saved before the body replaces it, and folder_ is declared first, so the
    // folder exists by the time its path is handed to the engine.
    DataFolder() : previous_(Engine::Application::persistentDataPath()) {
        Engine::Application::SetPersistentDataPath(folder_.Path().string());
    }
    // The body runs before the members are destroyed, so the engine has left the temporary folder
    // by the time folder_ goes. Two of these may nest: the inner one puts back the outer one's
    // path, provided they end in reverse order, as local variables do.
    ~DataFolder() { Engine::Application::SetPersistentDataPath(previous_); }
    const std::filesystem::path& Path() const { return folder_.Path(); }

private:
    TestSupport::TempFolder folder_{"drawn-icons"};
    std::string previous_;
};

TEST(DrawnIconsTest, TheDataFolderKeepsEveryPictureAsItIsDrawn) {
    ASSERT_FALSE(DrawnIcons::KeptVersion().empty()) << "the program has a build id to check kept icons by";
    DataFolder data;
    std::vector<std::string> shapes = DrawnIcons::Shapes();
    shapes.push_back("square");
    std::map<std::tuple<std::string, int, bool>, std::vector<Engine::Color32>> drawn;
    for (const std::string& shape : shapes)
        for (int colour = 0; colour < 2; ++colour)
            for (const bool timed : {false, true}) {
                if (timed && colour == 1) continue;
                // Asking for the texels forces the drawing, and with it the keeping. They are
                // copied into the map because the sprite is a temporary that ends with this
                // statement.
                drawn[{shape, colour, timed}] =
                    DrawnIcons::Draw("Icon", shape, colour == 0 ? kGoldish : kBluish, timed)
                        ->texture()
                        ->texels();
            }
    // Opened after the last draw, because a KeptIcons reads the file when it is constructed.
    // Version and texel count must be those the drawer wrote with, or the pictures are refused.
    const KeptIcons kept(data.Path(), DrawnIcons::KeptVersion(), DrawnIcons::kSize * DrawnIcons::kSize);
    for (const auto& [key, texels] : drawn) {
        const auto& [shape, colour, timed] = key;
        // A shape the drawer does not know is kept as the disc it is drawn as.
        const auto found = kept.Find(KeyOf(DrawnIcons::IsKnownShape(shape) ? shape : "circle",
                                           colour == 0 ? kGoldish : kBluish, timed));
        ASSERT_NE(found, nullptr) << shape << " in colour " << colour << (timed ? ", timed" : "");
        EXPECT_EQ(*found, texels) << shape << " in colour " << colour << (timed ? ", timed" : "");
    }
    // The three square pictures share the circle's records, so they add nothing: ten known shapes
    // would give 30 records, not 33.
    EXPECT_EQ(kept.Count(), DrawnIcons::Shapes().size() * 3);
}

// Three files' worth of cases run in a row: an intact record, a damaged one beside it, and a
// record from another build in a second folder. The counters are compared with one snapshot
// throughout, so the expected sums grow from step to step.
TEST(DrawnIconsTest, AStartCopiesWhatAnEarlierStartOfThisBuildKept) {
    DataFolder data;
    // Colours no other test asks for, so that nothing of this run stands in for the file.
    const Color copied(0.123f, 0.456f, 0.789f), damaged(0.321f, 0.654f, 0.987f),
        foreign(0.111f, 0.222f, 0.333f);
    // One flat value over the whole picture, unlike anything the drawer makes of a trophy, so
    // equal texels prove that the picture came from the file.
    const auto planted = std::make_shared<KeptIcons::Texels>(DrawnIcons::kSize * DrawnIcons::kSize,
                                                             Engine::Color32(1, 2, 3, 4));
    {
        // The block closes the writer before the file's bytes are edited. The picture to be
        // damaged is kept second, so that its checksum ends the file.
        KeptIcons earlier(data.Path(), DrawnIcons::KeptVersion(), planted->size());
        earlier.Keep(KeyOf("trophy", copied, false), planted);
        earlier.Keep(KeyOf("trophy", damaged, false), planted);
    }
    // The last byte of the second picture's checksum.
    std::string bytes = TestSupport::ReadFile(data.Path() / KeptIcons::FileName);
    // Flipping a bit changes the byte whatever it holds, while writing a fixed value could happen
    // to leave it as it was.
    bytes.back() = static_cast<char>(bytes.back() ^ 1);
    TestSupport::WriteFile(data.Path() / KeptIcons::FileName, bytes);

    const DrawnIcons::Work before = DrawnIcons::WorkDone();
    EXPECT_EQ(DrawnIcons::Draw("Copied", "trophy", copied)->texture()->texels(), *planted);
    EXPECT_EQ(DrawnIcons::WorkDone().copied, before.copied + 1);
    EXPECT_EQ(DrawnIcons::WorkDone().coloured, before.coloured) << "a kept picture is not drawn again";

    // The damage costs one record, not the file: the picture before it was copied just above.
    EXPECT_NE(DrawnIcons::Draw("Damaged", "trophy", damaged)->texture()->texels(), *planted);
    EXPECT_EQ(DrawnIcons::WorkDone().coloured, before.coloured + 1) << "a damaged picture is drawn again";

    // Redirects the data path while the process runs, so the drawer has to look in the new folder
    // for the next picture.
    DataFolder otherBuild;
    // The temporary writer is gone at the end of the statement, before the drawer reads the file.
    // Its version text has to differ from DrawnIcons::KeptVersion() for this case to mean
    // anything.
    KeptIcons(otherBuild.Path(), "pictures 1, build 1", planted->size())
        .Keep(KeyOf("trophy", foreign, false), planted);
    EXPECT_NE(DrawnIcons::Draw("Foreign", "trophy", foreign)->texture()->texels(), *planted);
    // Two colourings since the snapshot: the damaged picture and this one.
    EXPECT_EQ(DrawnIcons::WorkDone().coloured, before.coloured + 2)
        << "another build's picture is drawn again";
    EXPECT_EQ(DrawnIcons::WorkDone().copied, before.copied + 1);
}

} // namespace

} // namespace DrawnIconsTest

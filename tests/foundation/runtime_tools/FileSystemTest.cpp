/*
 * Runs the file helpers against a real temporary folder and checks contents, error types and path
 * forms. FileSystem works on whole paths, while FileDirectory and the file objects it hands out
 * wrap one location each, and the two differ in whether a write creates folders and whether
 * deleting a missing folder is an error. Text encoding, SHA-1 hashing and texture loading are
 * covered next to them. Except for one global data path, each fixture test works inside its own
 * folder.
 */
#include "foundation/runtime_tools/FileSystem.h"

#include "foundation/runtime_tools/EngineWrappers.h"
#include "platform/engine/loop/Application.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/system/Digest.h"
#include "platform/system/Exceptions.h"
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace FileSystemTest {

using namespace KorvaneModules::RuntimeTools;
namespace fs = std::filesystem;
using ::testing::UnorderedElementsAre;

namespace {

// Copies the characters one to one without any re-encoding, so expected bytes are exactly those of
// the literal.
std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

class FileSystemTest : public ::testing::Test {
protected:
    std::string At(const std::string& relative) const { return (root_ / relative).string(); }
    // Goes around the FileSystem object, so tests of reading do not depend on its own writing
    // code.
    void Write(const std::string& relative, const std::string& text) const { root_.Write(relative, text); }

    TestSupport::TempFolder root_{"fs"};
    FileSystem files;
};

} // namespace

TEST_F(FileSystemTest, WritesCreateMissingParentsAndReadsRoundTrip) {
    // Neither a nor a/b exists yet; the write has to create both.
    files.WriteAllBytes(At("a/b/data.bin"), Bytes("xyz"));
    EXPECT_TRUE(files.DirectoryExists(At("a/b")));
    EXPECT_EQ(files.ReadAllBytes(At("a/b/data.bin")), Bytes("xyz"));

    files.WriteAllText(At("c/text.txt"), "héllo");
    EXPECT_EQ(files.ReadAllBytes(At("c/text.txt")), Bytes("héllo")); // no byte-order mark written
    EXPECT_EQ(files.ReadAllText(At("c/text.txt")), "héllo");
    files.WriteAllText(At("c/text.txt"), "x");
    EXPECT_EQ(files.ReadAllText(At("c/text.txt")), "x"); // replaced, not appended

    // A bare name has no folder part, and such a path is refused instead of being written to the
    // working directory.
    EXPECT_THROW(files.WriteAllText("bare-name.txt", "x"), System::ArgumentException);
}

TEST_F(FileSystemTest, ByteOrderMarksDecideTheEncoding) {
    Write("utf8.txt", "\xEF\xBB\xBFok");
    // The length is passed because the text contains zero bytes, and without it the string would
    // stop at the first one. Two mark bytes and two characters of two bytes each make 6.
    Write("utf16le.txt", std::string("\xFF\xFE"
                                     "o\0k\0",
                                     6));
    Write("utf16be.txt", std::string("\xFE\xFF\0o\0k", 6));
    EXPECT_EQ(files.ReadAllText(At("utf8.txt")), "ok");
    EXPECT_EQ(files.ReadAllText(At("utf16le.txt")), "ok");
    EXPECT_EQ(files.ReadAllText(At("utf16be.txt")), "ok");
}

TEST_F(FileSystemTest, MissingFilesAndNoThrowForms) {
    EXPECT_FALSE(files.ReadAllBytesNoThrow(At("missing.bin")).has_value());
    EXPECT_THROW(files.ReadAllBytes(At("missing.bin")), System::FileNotFoundException);
    // A missing parent folder is reported differently from a missing file in an existing folder,
    // so callers can tell the two apart.
    EXPECT_THROW(files.ReadAllText(At("nodir/missing.bin")), System::DirectoryNotFoundException);
    EXPECT_THROW(files.OpenRead(At("missing.bin")), System::IOException);
    EXPECT_FALSE(files.FileExists(At("missing.bin")));
    EXPECT_FALSE(files.DirectoryExists(At("missing")));

    Write("gone.txt", "x");
    files.DeleteFile(At("gone.txt"));
    EXPECT_FALSE(files.FileExists(At("gone.txt")));
    EXPECT_THROW(files.DeleteFile(At("nodir/x.txt")), System::DirectoryNotFoundException);
    // The same call that threw on the line above is silent in this form, even though the parent
    // folder does not exist.
    EXPECT_NO_THROW(files.DeleteFileNoThrow(At("nodir/x.txt")));
}

TEST_F(FileSystemTest, DirectoriesAndStreams) {
    files.CreateDirectory(At("d/e"));
    // Creating a folder that already exists is accepted, so callers need not check first.
    files.CreateDirectory(At("d/e"));
    Write("d/e/f.txt", "x");
    // Without the recursive flag a folder with contents is refused, and nothing is removed: the
    // recursive call that follows still finds it.
    EXPECT_THROW(files.DeleteDirectory(At("d"), false), System::IOException);
    files.DeleteDirectory(At("d"), true);
    EXPECT_FALSE(files.DirectoryExists(At("d")));
    EXPECT_THROW(files.DeleteDirectory(At("d"), true), System::DirectoryNotFoundException);

    {
        // The inner scope closes the stream, which flushes abc and releases the unshared handle
        // before the file is opened again.
        auto stream = files.CreateFileStream(At("s.bin"), FileMode::CreateNew, FileAccess::Write,
                                             FileShare::None, 4096);
        *stream << "abc";
    }
    // CreateNew insists on making the file, so the file left by the block above makes it fail.
    EXPECT_THROW(
        files.CreateFileStream(At("s.bin"), FileMode::CreateNew, FileAccess::Write, FileShare::None, 4096),
        System::IOException);
    {
        // Append keeps the existing abc and writes after it, which gives the abcd read below.
        auto stream =
            files.CreateFileStream(At("s.bin"), FileMode::Append, FileAccess::Write, FileShare::None, 4096);
        *stream << "d";
    }
    auto reader = files.OpenRead(At("s.bin"));
    std::string content;
    *reader >> content;
    EXPECT_EQ(content, "abcd");
    EXPECT_THROW(
        files.CreateFileStream(At("none.bin"), FileMode::Open, FileAccess::Read, FileShare::Read, 4096),
        System::FileNotFoundException);

    // Normally the difference is zero or slightly negative. The one second allowed upward absorbs
    // a file system clock that is coarser than or a little ahead of the process clock.
    EXPECT_LE((files.FileCreationTimeUtc(At("s.bin")) - System::DateTime::UtcNow()).TotalSeconds(), 1.0);
    EXPECT_EQ(files.GetLastWriteTime(At("s.bin")).Kind(), System::DateTimeKind::Local);
}

TEST_F(FileSystemTest, ListingsMatchWildcardsLazily) {
    Write("list/a.json", "");
    Write("list/b.txt", "");
    Write("list/ab.json", "");
    Write("list/sub/c.json", "");
    auto listing =
        files.EnumerateFiles(At("list"), "*.json", PathMode::NameOnly, SearchOption::TopDirectoryOnly);
    Write("list/late.json", ""); // read when enumerated, not when asked
    EXPECT_THAT(listing.ToList(), UnorderedElementsAre("a.json", "ab.json", "late.json"));
    // A question mark stands for exactly one character, so ab.json drops out, while the recursive
    // option brings in c.json from the subfolder.
    EXPECT_THAT(
        files.EnumerateFiles(At("list"), "?.json", PathMode::NameOnly, SearchOption::AllDirectories).ToList(),
        UnorderedElementsAre("a.json", "c.json"));
    EXPECT_THAT(
        files.EnumerateFiles(At("list"), "*", PathMode::FullPath, SearchOption::TopDirectoryOnly).ToList(),
        ::testing::Contains(At("list/b.txt")));
    EXPECT_THAT(files.EnumerateDirectories(At("list"), "s*", PathMode::NameOnly).ToList(),
                UnorderedElementsAre("sub"));

    // Asking for a listing of a missing folder succeeds. The error appears when the listing is
    // read, so a handler has to surround the reading and not just this call.
    auto missing = files.EnumerateFiles(At("nope"), "*", PathMode::NameOnly, SearchOption::TopDirectoryOnly);
    EXPECT_THROW(missing.ToList(), System::DirectoryNotFoundException);

    EXPECT_TRUE(FileSystem::MatchesPattern("report.final.json", "*.json"));
    // A star may match nothing, as the last one does here. The question mark in the next pattern
    // needs a character of its own, so two letters cannot satisfy it.
    EXPECT_TRUE(FileSystem::MatchesPattern("ab", "a*b*"));
    EXPECT_FALSE(FileSystem::MatchesPattern("ab", "a?b"));
}

TEST_F(FileSystemTest, PathModes) {
    // The data path is global to the process, so the old value is kept and put back for the tests
    // that follow.
    const std::string previous = Engine::Application::dataPath();
    Engine::Application::SetDataPath(At("game"));
    // A path below the data path has that prefix replaced by Assets. The path outside it, checked
    // next, comes back unchanged.
    EXPECT_EQ(FileSystem::GetPathForMode(At("game/Levels/one.json"), PathMode::EnginePath),
              "Assets/Levels/one.json");
    EXPECT_EQ(FileSystem::GetPathForMode(At("elsewhere/x.json"), PathMode::EnginePath),
              At("elsewhere/x.json"));
    EXPECT_EQ(FileSystem::GetPathForMode(At("game/x.json"), PathMode::NameOnly), "x.json");
    Engine::Application::SetDataPath(previous);

    try {
        // The cast makes a mode without a name. It has to raise an error that carries the number,
        // and FAIL ends the test if no exception arrives.
        FileSystem::GetPathForMode("x", static_cast<PathMode>(7));
        FAIL();
    } catch (const System::NotSupportedException& e) {
        EXPECT_STREQ(e.what(), "PathMode 7 is not supported");
    }
    EXPECT_EQ(FileSystem::NormalizeDirectorySeparators("a\\b\\c"), "a/b/c");
}

TEST_F(FileSystemTest, DirectoryAndFileWrappers) {
    EXPECT_THROW(FileDirectory(""), System::ArgumentException);
    auto directory = std::make_shared<FileDirectory>(At("w"));
    EXPECT_EQ(directory->GetPath("x.bin"), At("w/x.bin"));
    // An absolute name replaces the directory's path instead of being joined to it.
    EXPECT_EQ(directory->GetPath("/abs/x.bin"), "/abs/x.bin");

    auto file = directory->GetFile("x.bin");
    EXPECT_THROW(file->WriteAllBytes(Bytes("1")), System::IOException); // no parent creation here
    EXPECT_FALSE(fs::exists(At("w")));
    directory->Ensure();
    file->WriteAllBytes(Bytes("1"));
    EXPECT_TRUE(file->Exists());

    // Rename moves the file on disk and returns a new object for it. The old object keeps its old
    // name and from then on refers to a file that is not there.
    auto renamed = file->Rename("y.bin");
    EXPECT_EQ(renamed->Name(), "y.bin");
    EXPECT_EQ(file->Name(), "x.bin");
    EXPECT_FALSE(file->Exists());
    EXPECT_EQ(renamed->ReadAllBytes(), Bytes("1"));
    directory->GetFile("z.bin")->WriteAllBytes(Bytes("2"));
    // An existing target is not overwritten; the rename fails instead.
    EXPECT_THROW(directory->GetFile("z.bin")->Rename("y.bin"), System::IOException);

    std::vector<std::string> names;
    for (const auto& f : directory->IterateFiles("*.bin"))
        names.push_back(f->Name());
    EXPECT_THAT(names, UnorderedElementsAre("y.bin", "z.bin"));

    // Asking for a subdirectory just builds an object for the path and leaves the disk untouched.
    auto sub = directory->GetSubDirectory("deep");
    EXPECT_FALSE(fs::exists(sub->Path()));
    // The cast reaches Ensure on the concrete class and is unchecked, so it relies on the returned
    // object being a FileDirectory. Creating deep/er also creates deep, which is what lets sub
    // write its file on the next line.
    std::static_pointer_cast<FileDirectory>(directory->GetSubDirectory("deep/er"))->Ensure();
    sub->GetFile("f.txt")->WriteAllBytes(Bytes("x"));
    directory->Delete();
    EXPECT_FALSE(fs::exists(At("w")));
    // Deleting a directory that is already gone is quiet here, unlike FileSystem::DeleteDirectory.
    EXPECT_NO_THROW(directory->Delete());
}

TEST(EncodingAndHashing, Utf8BytesAndSha1) {
    KorvaneEncoding encoding;
    EXPECT_EQ(encoding.Utf8GetBytes("é"), (std::vector<std::uint8_t>{0xC3, 0xA9}));
    // These three bytes would encode a lone surrogate, which UTF-8 does not allow. A replacement
    // character takes 3 bytes, so the size stays a multiple of 3 whether the run gives one
    // replacement or several.
    EXPECT_EQ(encoding.Utf8GetBytes(std::string("\xED\xA0\x80", 3)).size() % 3,
              0u); // each bad byte run: U+FFFD
    EXPECT_EQ(encoding.Utf8GetBytes(std::string("a\xFF")),
              (std::vector<std::uint8_t>{'a', 0xEF, 0xBF, 0xBD}));

    KorvaneSha1CryptoServiceProvider sha1;
    // FIPS 180-4 example "abc".
    EXPECT_EQ(System::Digest::ToHex(sha1.ComputeHash(Bytes("abc"))),
              "a9993e364706816aba3e25717850c26c9cd0d89d");
    // Empty input still gives a full 160-bit digest, which is 20 bytes.
    EXPECT_EQ(sha1.ComputeHash({}).size(), 20u);
}

TEST_F(FileSystemTest, TextureLoaderDecodesFilesAndKeepsThePlaceholderForNonImages) {
    Engine::Texture2D source(3, 2);
    source.SetPixel(0, 0, Engine::Color(1, 0, 0, 1));
    // PNG is lossless, so the loaded pixel can be compared exactly with the source.
    Write("image.png", source.EncodeToPNG());
    Write("not-an-image.png", "text");

    TextureLoader loader;
    auto texture = loader.LoadTexture(At("image.png"), true);
    EXPECT_EQ(texture->width(), 3);
    EXPECT_EQ(texture->height(), 2);
    EXPECT_EQ(texture->GetPixel32(0, 0), source.GetPixel32(0, 0));

    // A file that exists but cannot be decoded gives a one-pixel-wide texture without an
    // exception. A missing file throws, as the last check shows.
    auto placeholder = loader.LoadTexture(At("not-an-image.png"), false);
    EXPECT_EQ(placeholder->width(), 1);
    EXPECT_THROW(loader.LoadTexture(At("missing.png"), false), System::FileNotFoundException);
}

} // namespace FileSystemTest

/*
 * Exercises the key-value store behind PlayerPrefs, from setting values in memory through saving
 * them to reading them back at the next open. A save replaces the main file through a temp file
 * and then refreshes a backup copy, and the tests damage, block or interrupt each of these steps.
 * The store, its notices and its hooks for reading, opening and syncing files are shared by the
 * whole process. Tests therefore work in temporary folders, close the store when done and put
 * replaced hooks back before they rely on normal file access.
 */
#include "platform/engine/storage/PlayerPrefs.h"

#include "platform/engine/storage/PlayerPrefsFile.h"
#include "tests/support/EngineRestart.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <bit>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

namespace PlayerPrefsTest {

namespace {

using Engine::LogType;
using Engine::PlayerPrefs;
using TestSupport::LogCapture;
using TestSupport::ReadFile;
using TestSupport::TempFolder;
using TestSupport::WriteFile;
namespace fs = std::filesystem;

// Gives each test an open store in a folder of its own. Closing may still write pending changes,
// so it happens in TearDown, while the folder member is alive.
class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override { PlayerPrefs::Open(temp.Path()); }
    void TearDown() override { PlayerPrefs::Close(); }

    // Makes later reads come from disk. Closing writes pending changes as well, so a test that
    // wants to prove that Save worked must check Save's own result before calling this.
    void Reload() {
        PlayerPrefs::Close();
        PlayerPrefs::Open(temp.Path());
    }
    fs::path StoreFile() const { return temp.Path() / PlayerPrefs::FileName; }

    TempFolder temp;
};

// The explicit lengths keep the embedded nul bytes. The key has 11 bytes: five up to the newline,
// then a two-byte and a four-byte UTF-8 character. Cut at its nul it would be just "k", which the
// test below checks is not found.
const std::string kOddKey = std::string("k\0ey\n\xC3\xA9\xF0\x9F\x8E\x88", 11);
const std::string kOddValue = std::string("line1\nline2\0after-nul \xE2\x82\xAC", 25);

TEST_F(PlayerPrefsTest, EveryKindSurvivesAReload) {
    PlayerPrefs::SetInt("min", std::numeric_limits<std::int32_t>::min());
    PlayerPrefs::SetInt("max", std::numeric_limits<std::int32_t>::max());
    PlayerPrefs::SetFloat("third", 1.0f / 3.0f);
    PlayerPrefs::SetFloat("negzero", -0.0f);
    PlayerPrefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    PlayerPrefs::SetString(kOddKey, kOddValue);
    PlayerPrefs::SetString("empty", "");
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_FALSE(fs::exists(temp.Path() / PlayerPrefs::TempFileName));

    Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("min"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(PlayerPrefs::GetInt("max"), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(PlayerPrefs::GetFloat("third"), 1.0f / 3.0f);
    // -0.0 compares equal to 0.0, so only the sign bit shows that it survived. The default is
    // positive, so a lost record would fail here too. NaN likewise needs isnan, because it never
    // equals itself.
    EXPECT_TRUE(std::signbit(PlayerPrefs::GetFloat("negzero", 1.0f)));
    EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nan")));
    EXPECT_EQ(PlayerPrefs::GetString(kOddKey), kOddValue);
    EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
    // An empty text is a stored value and must not be mistaken for a missing key, which would
    // return the default.
    EXPECT_EQ(PlayerPrefs::GetString("empty", "default"), "");
    EXPECT_FALSE(PlayerPrefs::HasKey(std::string("k")));
}

TEST_F(PlayerPrefsTest, AKeyKeepsOneKindAndOtherKindsReadAsTheDefault) {
    PlayerPrefs::SetInt("k", 7);
    // Setting a key again replaces the record together with its kind. The earlier 7 is gone, and
    // reading an int yields the default rather than a conversion of the text.
    PlayerPrefs::SetString("k", "seven");
    ASSERT_TRUE(PlayerPrefs::Save());
    Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("k", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetFloat("k", -1.0f), -1.0f);
    EXPECT_EQ(PlayerPrefs::GetString("k"), "seven");

    PlayerPrefs::SetFloat("k", 2.5f);
    EXPECT_EQ(PlayerPrefs::GetString("k", "none"), "none");
    EXPECT_EQ(PlayerPrefs::GetInt("k", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetFloat("k"), 2.5f);
    EXPECT_EQ(PlayerPrefs::GetInt("absent", 42), 42);
}

// A record read as another kind (a text kept with the int kind) reads as the default, which once
// reset it without a word: the line names the key and both kinds, once.
TEST_F(PlayerPrefsTest, AKeyReadAsAnotherKindSaysSoOnce) {
    PlayerPrefs::SetInt("kind-check", 7);
    LogCapture log;
    // Three mismatched reads produce one warning. The reads after the loop, one of the right kind
    // and one of an absent key, must add none.
    for (int read = 0; read < 3; ++read)
        EXPECT_EQ(PlayerPrefs::GetString("kind-check", "default"), "default");
    EXPECT_EQ(PlayerPrefs::GetInt("kind-check"), 7);
    EXPECT_EQ(PlayerPrefs::GetInt("kind-check-absent", 3), 3);
    ASSERT_EQ(log.Count(Engine::LogType::Warning), 1) << log.Text();
    EXPECT_NE(log.Text().find("PlayerPrefs: the record \"kind-check\" is kept as an int and read as a text; "
                              "it reads as its default"),
              std::string::npos)
        << log.Text();
    // The warning is kept back per kind asked for, not per key: reading the same int as a float is
    // a new mismatch and raises the count from 1 to 2.
    EXPECT_EQ(PlayerPrefs::GetFloat("kind-check", 1.5f), 1.5f);
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 2) << "another kind read is told too";
}

TEST_F(PlayerPrefsTest, DeletionsPersist) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::DeleteKey("a");
    ASSERT_TRUE(PlayerPrefs::Save());
    Reload();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);

    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    ASSERT_TRUE(PlayerPrefs::Save());
    Reload();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
}

TEST_F(PlayerPrefsTest, ChangesReachTheDiskOnlyOnSaveOrClose) {
    PlayerPrefs::SetInt("a", 1);
    EXPECT_FALSE(fs::exists(StoreFile()));
    PlayerPrefs::Flush();
    ASSERT_TRUE(fs::exists(StoreFile()));

    PlayerPrefs::SetInt("a", 2);
    // The bytes are taken while the new value exists only in memory, so a difference after Close
    // proves that closing wrote it without a call to Save.
    const std::string before = ReadFile(StoreFile());
    PlayerPrefs::Close(); // the quit path
    EXPECT_NE(ReadFile(StoreFile()), before);
    PlayerPrefs::Open(temp.Path());
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 2);
}

// A crash after the temp file was written but before the rename leaves both files behind: the
// store must come back as it was, whatever the temp file holds.
TEST_F(PlayerPrefsTest, ATempFileLeftByACrashIsIgnored) {
    PlayerPrefs::SetString("level", "old");
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Close();

    // The newer store is produced in a second folder, which gives the bytes of a complete file
    // without changing the store under test.
    TempFolder other;
    PlayerPrefs::Open(other.Path());
    PlayerPrefs::SetString("level", "new");
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Close();
    const std::string completeNewStore = ReadFile(other.Path() / PlayerPrefs::FileName);

    // The leftover is tried both as a complete store and as its first 9 bytes. Even the complete
    // one must not win, because it never took the store's place.
    for (const std::string& leftover : {completeNewStore, completeNewStore.substr(0, 9)}) {
        WriteFile(temp.Path() / PlayerPrefs::TempFileName, leftover);
        LogCapture log;
        PlayerPrefs::Open(temp.Path());
        EXPECT_EQ(PlayerPrefs::GetString("level"), "old");
        EXPECT_TRUE(log.Empty()) << log.Text();
        // Saving has to work with the leftover still around, so that a stale temp file cannot
        // block later saves.
        PlayerPrefs::SetInt("next", 1);
        ASSERT_TRUE(PlayerPrefs::Save());
        PlayerPrefs::Close();
        PlayerPrefs::Open(temp.Path());
        EXPECT_EQ(PlayerPrefs::GetString("level"), "old");
        EXPECT_EQ(PlayerPrefs::GetInt("next"), 1);
        // Removing the key again brings the store back to its first state for the second leftover;
        // the Close below writes the removal.
        PlayerPrefs::DeleteKey("next");
        PlayerPrefs::Close();
    }
}

// One way to spoil a store file: apply takes the file's bytes and returns the damaged ones, and
// name labels the test case.
struct Damage {
    const char* name;
    std::function<std::string(std::string)> apply;
};

// GoogleTest finds this through the parameter's namespace and prints the name; without it a
// failure would show the struct as raw bytes.
void PrintTo(const Damage& damage, std::ostream* os) {
    *os << damage.name;
}

using Notices = std::vector<PlayerPrefs::Notice>;

// Starts each case from a closed store whose main file and backup copy are both good. The tests
// then damage one or both on disk and open the store again.
class DamagedStoreTest : public ::testing::TestWithParam<Damage> {
protected:
    void SetUp() override {
        PlayerPrefs::Open(temp.Path());
        PlayerPrefs::SetInt("coins", 1234);
        PlayerPrefs::SetString("name", "player one");
        PlayerPrefs::Close();
    }
    void TearDown() override { PlayerPrefs::Close(); }

    // Replaces the named file with its damaged form and returns those bytes, so that a test can
    // compare them with the file set aside later. The store must be closed at this point, or its
    // next write could replace the damage.
    std::string DamageFile(const char* name) {
        const std::string damaged = GetParam().apply(ReadFile(temp.Path() / name));
        WriteFile(temp.Path() / name, damaged);
        return damaged;
    }

    TempFolder temp;
};

TEST_P(DamagedStoreTest, IsReplacedByItsLastGoodCopyAndKeptAside) {
    const std::string damaged = DamageFile(PlayerPrefs::FileName);
    {
        LogCapture log;
        PlayerPrefs::Open(temp.Path());
        EXPECT_EQ(PlayerPrefs::GetInt("coins"), 1234);
        EXPECT_EQ(PlayerPrefs::GetString("name"), "player one");
        // A recovery from the copy loses nothing, so it is reported with warnings and must not log
        // an error.
        EXPECT_GE(log.Count(LogType::Warning), 1) << log.Text();
        EXPECT_EQ(log.Count(LogType::Error), 0) << log.Text();
    }
    // Taking the notices also clears them, which is why the later open can expect an empty list.
    EXPECT_EQ(PlayerPrefs::TakeNotices(), Notices{PlayerPrefs::Notice::RestoredFromBackup});
    EXPECT_EQ(ReadFile(temp.Path() / PlayerPrefs::CorruptFileName), damaged);

    // The next save writes the main file back from the copy, without any change by the game.
    EXPECT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Close();
    LogCapture log;
    PlayerPrefs::Open(temp.Path());
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 1234);
    // A silent second open shows that the main file is good again; if it were still missing or
    // damaged, the values would come from the copy with a warning.
    EXPECT_TRUE(log.Empty()) << log.Text();
    EXPECT_TRUE(PlayerPrefs::TakeNotices().empty());
}

// With neither file usable the store opens empty, with a warning for each file and the notice of a
// lost save instead of a restored one. Both damaged files are kept under separate names, so
// neither overwrites the other.
TEST_P(DamagedStoreTest, WithItsCopyDamagedTooStartsEmptyAndKeepsBothAside) {
    const std::string damaged = DamageFile(PlayerPrefs::FileName);
    const std::string damagedCopy = DamageFile(PlayerPrefs::BackupFileName);
    {
        LogCapture log;
        PlayerPrefs::Open(temp.Path());
        EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
        EXPECT_FALSE(PlayerPrefs::HasKey("name"));
        EXPECT_GE(log.Count(LogType::Warning), 2) << log.Text();
    }
    EXPECT_EQ(PlayerPrefs::TakeNotices(), Notices{PlayerPrefs::Notice::DamagedSaveLost});
    EXPECT_EQ(ReadFile(temp.Path() / PlayerPrefs::CorruptFileName), damaged);
    EXPECT_EQ(ReadFile(temp.Path() / PlayerPrefs::BackupCorruptFileName), damagedCopy);

    // The store is usable again at once.
    PlayerPrefs::SetInt("coins", 5);
    EXPECT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Close();
    PlayerPrefs::Open(temp.Path());
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 5);
    EXPECT_EQ(ReadFile(temp.Path() / PlayerPrefs::BackupCorruptFileName), damagedCopy);
}

// Inverts one bit and leaves the size unchanged, so only the content can give the damage away. An
// index past the end throws from at instead of writing outside the string.
std::string FlipBit(std::string s, std::size_t index) {
    s.at(index) = static_cast<char>(s.at(index) ^ 0x10);
    return s;
}

// The positions follow the 20-byte header that WithValidHeader builds. Cutting at 11 ends inside
// the length field, 17 is a checksum byte, 8 the low byte of the length and 5 a byte of the
// version. Dropping three bytes or adding three makes the payload disagree with its stated length,
// while the flip two bytes before the end can only be caught by the checksum. A change to the
// header layout has to be followed here.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedStoreTest,
    ::testing::Values(Damage{"Empty", [](std::string) { return std::string(); }},
                      Damage{"HeaderCut", [](std::string s) { return s.substr(0, 11); }},
                      Damage{"Truncated", [](std::string s) { return s.substr(0, s.size() - 3); }},
                      Damage{"TrailingBytes", [](std::string s) { return s + "xyz"; }},
                      Damage{"PayloadBitFlip", [](std::string s) { return FlipBit(s, s.size() - 2); }},
                      Damage{"ChecksumBitFlip", [](std::string s) { return FlipBit(s, 17); }},
                      Damage{"LengthBitFlip", [](std::string s) { return FlipBit(s, 8); }},
                      Damage{"WrongMagic", [](std::string s) { return "XXXX" + s.substr(4); }},
                      Damage{"FutureVersion", [](std::string s) { return FlipBit(s, 5); }},
                      Damage{"TextGarbage", [](std::string) { return std::string("coins=1234\n"); }}),
    [](const ::testing::TestParamInfo<Damage>& info) { return info.param.name; });

// Payloads that pass the checksum but do not parse: a hostile or buggy writer, not a torn file.
std::string WithValidHeader(const std::string& payload) {
    // The header holds the magic at offset 0, the version at 4, the payload length at 8 and the
    // CRC-32 at 16, with the payload starting at 20.
    std::string out = "BVPF";
    // Writes the low byte first, whatever the machine's own byte order: a length of 14 in 8 bytes
    // is 0E followed by seven zeros.
    auto put = [&out](std::uint64_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    put(Engine::PlayerPrefsFile::Version, 4);
    put(payload.size(), 8);
    // The checksum covers the payload only. It has to match, otherwise Decode would reject the
    // bytes before it reached the malformed entries.
    put(crc32(0, reinterpret_cast<const Bytef*>(payload.data()), static_cast<uInt>(payload.size())), 4);
    return out + payload;
}

TEST(PlayerPrefsFileTest, RejectsMalformedPayloadsWithAValidChecksum) {
    using namespace std::string_literals;
    // The s suffix keeps the nul bytes inside the literal; a plain character pointer would end the
    // entry at the first one.
    const std::string intEntry = "\x01\x01\0\0\0k\x05\0\0\0"s;
    const struct {
        const char* name;
        std::string payload;
    } cases[] = {
        {"no count", ""},
        {"count beyond the entries", "\xFF\xFF\xFF\x7F"s + intEntry},
        {"unknown kind", "\x01\0\0\0\x09\x01\0\0\0k\0\0\0\0"s},
        {"key length past the end", "\x01\0\0\0\x01\xFF\xFF\xFF\xFFk"s},
        {"string length past the end", "\x01\0\0\0\x03\x01\0\0\0k\x40\0\0\0abc"s},
        {"repeated key", "\x02\0\0\0"s + intEntry + intEntry},
        {"bytes after the last entry", "\x01\0\0\0"s + intEntry + "!"},
    };
    // Decode must report each malformed payload through its result, with a reason, and not by
    // throwing or by returning the entries read so far as good.
    for (const auto& c : cases) {
        const auto result = Engine::PlayerPrefsFile::Decode(WithValidHeader(c.payload));
        EXPECT_FALSE(result.ok) << c.name;
        EXPECT_FALSE(result.error.empty()) << c.name;
    }
    // This is the counterpart to the rejected cases: the same entry with a matching count is
    // accepted, so they fail because of their own flaw and not because of the shared entry or
    // header.
    const auto good = Engine::PlayerPrefsFile::Decode(WithValidHeader("\x01\0\0\0"s + intEntry));
    ASSERT_TRUE(good.ok) << good.error;
    EXPECT_EQ(std::get<std::int32_t>(good.entries.at("k")), 5);
}

// A store file that cannot be read may still be whole (a permission mix-up, a passing I/O
// error, something else under its name): nothing the game saves afterwards may destroy it.
struct Unreadable {
    const char* name;
    // Damages the saved store at `file`; returns the reader Open should use (empty: the real one).
    std::function<PlayerPrefs::FileReader(const fs::path& file)> make;
};

void PrintTo(const Unreadable& unreadable, std::ostream* os) {
    *os << unreadable.name;
}

// Builds a reader that fails for one path and passes others to the real one, so the backup copy
// can still be read. The file itself is untouched, which lets tests compare its bytes afterwards.
// The path is captured by value because the reader is used after this function has returned.
PlayerPrefs::FileReader PermissionDenied(const fs::path& file) {
    return [file](const fs::path& path) {
        if (path != file) return Engine::DataFile::Read(path);
        return Engine::DataFile::Result{.status = Engine::DataFile::Status::Unreadable,
                                        .bytes = {},
                                        .error = "cannot open it: Permission denied"};
    };
}

// Saves coins = 1234 and closes the store, so that both the file and its backup exist before a
// case makes the main file unreadable. The saved bytes are read after Close, once the file has its
// final content.
class UnreadableStoreTest : public ::testing::TestWithParam<Unreadable> {
protected:
    void SetUp() override {
        PlayerPrefs::Open(temp.Path());
        PlayerPrefs::SetInt("coins", 1234);
        PlayerPrefs::Close();
        saved = ReadFile(file);
    }
    void TearDown() override { PlayerPrefs::Close(); }

    TempFolder temp;
    // Both paths are built from temp, so temp must stay declared before them: members are
    // initialised in declaration order.
    const fs::path file = temp.Path() / PlayerPrefs::FileName;
    const fs::path aside = temp.Path() / PlayerPrefs::UnreadableFileName;
    std::string saved;
};

TEST_P(UnreadableStoreTest, IsMovedAsideWithAnErrorAndItsLastGoodCopyIsRead) {
    const bool injected = static_cast<bool>(PlayerPrefs::SetFileReader(GetParam().make(file)));
    // The type is read after the case has changed the file, so it describes what was planted: a
    // regular file, a folder or a FIFO. Asking for the status does not open the entry, which for a
    // FIFO without a writer could block.
    const fs::file_type kind = fs::symlink_status(file).type();
    {
        LogCapture log;
        PlayerPrefs::Open(temp.Path());
        EXPECT_EQ(PlayerPrefs::GetInt("coins"), 1234);
        EXPECT_EQ(log.Count(LogType::Error), 1) << log.Text();
        EXPECT_EQ(log.Count(LogType::Warning), 1) << log.Text();
    }
    EXPECT_EQ(PlayerPrefs::TakeNotices(), Notices{PlayerPrefs::Notice::RestoredFromBackup});
    // What was in the way is moved aside as it is: a folder stays a folder and a FIFO stays a
    // FIFO.
    EXPECT_EQ(fs::symlink_status(aside).type(), kind);
    if (injected) EXPECT_EQ(ReadFile(aside), saved);

    PlayerPrefs::SetInt("coins", 5);
    EXPECT_TRUE(PlayerPrefs::Save());
    // The real reader has to be back before the store is opened again. The injected one refuses
    // this path whatever lies there, so it would refuse the newly saved file too.
    PlayerPrefs::SetFileReader(nullptr);
    PlayerPrefs::Close();
    PlayerPrefs::Open(temp.Path());
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 5);
    EXPECT_EQ(fs::symlink_status(aside).type(), kind);
    if (injected) EXPECT_EQ(ReadFile(aside), saved);
}

INSTANTIATE_TEST_SUITE_P(Files, UnreadableStoreTest,
                         ::testing::Values(Unreadable{"PermissionDenied", PermissionDenied},
                                           Unreadable{"FolderInItsPlace",
                                                      [](const fs::path& file) {
                                                          // The regular file must go first, because neither a
                                                          // folder nor a FIFO can be created under a name
                                                          // already in use.
                                                          fs::remove(file);
                                                          WriteFile(file / "inside", "kept");
                                                          return PlayerPrefs::FileReader();
                                                      }},
                                           Unreadable{"Fifo",
                                                      [](const fs::path& file) {
                                                          fs::remove(file);
                                                          EXPECT_EQ(::mkfifo(file.c_str(), 0600), 0);
                                                          return PlayerPrefs::FileReader();
                                                      }},
                                           Unreadable{"SparseFileOverTheCap",
                                                      [](const fs::path& file) {
                                                          // Growing the file by resizing takes it one byte
                                                          // over the cap without writing that much data.
                                                          fs::resize_file(file,
                                                                          Engine::DataFile::MaxBytes + 1);
                                                          return PlayerPrefs::FileReader();
                                                      }}),
                         [](const ::testing::TestParamInfo<Unreadable>& info) { return info.param.name; });

// An older unreadable copy already aside is not replaced: the file stays put and is not saved over.
TEST_F(UnreadableStoreTest, StaysInPlaceAndUnwrittenWhenItCannotBeMovedAside) {
    // Occupies the name an unreadable store is moved to, so the move has to be given up. This test
    // runs without a parameter, although its fixture accepts one, so it must not call GetParam.
    WriteFile(aside, "an older unreadable store");
    PlayerPrefs::SetFileReader(PermissionDenied(file));
    {
        LogCapture log;
        PlayerPrefs::Open(temp.Path());
        EXPECT_EQ(log.Count(LogType::Error), 1) << log.Text();
        EXPECT_EQ(PlayerPrefs::GetInt("coins"), 1234) << "read from the last good copy";
        PlayerPrefs::SetInt("coins", 5);
        EXPECT_FALSE(PlayerPrefs::Save());
        // The second attempt fails without a further log line: one error came from opening and one
        // from the first failed save, two in total. The notices likewise hold a single SaveFailed,
        // since nothing changed between the attempts.
        EXPECT_FALSE(PlayerPrefs::Save());
        EXPECT_EQ(log.Count(LogType::Error), 2) << log.Text();
        EXPECT_EQ(PlayerPrefs::TakeNotices(),
                  (Notices{PlayerPrefs::Notice::RestoredFromBackup, PlayerPrefs::Notice::SaveFailed}));
        EXPECT_EQ(PlayerPrefs::GetInt("coins"), 5);
        PlayerPrefs::Close();
    }
    EXPECT_EQ(ReadFile(file), saved);
    EXPECT_EQ(ReadFile(aside), "an older unreadable store");

    // Once it can be read again, nothing was lost.
    PlayerPrefs::SetFileReader(nullptr);
    PlayerPrefs::Open(temp.Path());
    // The value is 1234 and not 5, because the change made while the file was blocked lived only
    // in memory and was never written.
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 1234);
}

// The store is never written larger than it may be read back.
TEST_F(PlayerPrefsTest, AStoreOverTheReadCapIsNotSaved) {
    PlayerPrefs::SetInt("coins", 7);
    ASSERT_TRUE(PlayerPrefs::Save());
    const std::string saved = ReadFile(StoreFile());

    // The value alone is as large as the cap, so with its key and the header the encoded store
    // must exceed it.
    PlayerPrefs::SetString("huge", std::string(Engine::DataFile::MaxBytes, 'x'));
    {
        LogCapture log;
        EXPECT_FALSE(PlayerPrefs::Save());
        EXPECT_EQ(log.Count(LogType::Error), 1) << log.Text();
    }
    EXPECT_EQ(ReadFile(StoreFile()), saved);
    // Removing the large value is enough for saving to work again; the refused save left both the
    // memory and the file on disk intact.
    PlayerPrefs::DeleteKey("huge");
    EXPECT_TRUE(PlayerPrefs::Save());
    Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 7);
}

TEST(PlayerPrefsSaveTest, AFailedWriteIsReportedAndRetried) {
    TempFolder temp;
    const fs::path folder = temp.Path() / "data";
    // A regular file takes the folder's name, so nothing can be created beneath it and the save
    // must fail.
    WriteFile(folder, "a file where the data folder should be");
    PlayerPrefs::Open(folder);
    PlayerPrefs::SetInt("coins", 9);
    {
        LogCapture log;
        EXPECT_FALSE(PlayerPrefs::Save());
        EXPECT_EQ(log.Count(LogType::Error), 1) << log.Text();
    }
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 9);

    fs::remove(folder);
    // No value is set between the two saves, so success here shows that the failed change stayed
    // pending. The folder does not exist at this moment and is created by the save.
    EXPECT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Close();
    PlayerPrefs::Open(folder);
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 9);
    PlayerPrefs::Close();
}

TEST(PlayerPrefsSaveTest, WithoutAFolderChangesAreNotClaimedSaved) {
    PlayerPrefs::Close();
    // With the store closed the value is still accepted and can be read back from memory. Save
    // must return false all the same, so that a caller does not take it as stored.
    PlayerPrefs::SetInt("coins", 1);
    LogCapture log;
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_EQ(log.Count(LogType::Warning), 1) << log.Text();
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 1);
    PlayerPrefs::Close();
}

// What a kill leaves on disk at each point of a save (and of an open that replaced a damaged
// store): whatever the point, the store reads whole, as the last save that finished left it.
TEST(PlayerPrefsKillTest, AKillAtAnyPointLeavesAWholeStore) {
    using Engine::PlayerPrefsFile::Encode;
    // Encode yields store bytes without touching a disk, so each row can plant exactly the files
    // that an interrupted save would leave.
    const std::string before = Encode({{"level", std::int32_t{1}}});
    const std::string after = Encode({{"level", std::int32_t{2}}});
    const std::string torn = after.substr(0, after.size() / 2);
    // The rows follow the order of a save: write the temp file, rename it over the store, then do
    // the same for the backup copy. The rename of the main file is the turning point: before it
    // the old level 1 is read, after it the new level 2, even while the copy still holds the old
    // one.
    const struct {
        const char* point;
        std::map<std::string, std::string> files;
        std::int32_t level; // 0: a fresh store
    } cases[] = {
        {"first save, writing the temp file", {{PlayerPrefs::TempFileName, torn}}, 0},
        {"first save, writing the copy",
         {{PlayerPrefs::FileName, after}, {PlayerPrefs::BackupTempFileName, torn}},
         2},
        {"writing the temp file",
         {{PlayerPrefs::FileName, before},
          {PlayerPrefs::TempFileName, torn},
          {PlayerPrefs::BackupFileName, before}},
         1},
        {"before the rename",
         {{PlayerPrefs::FileName, before},
          {PlayerPrefs::TempFileName, after},
          {PlayerPrefs::BackupFileName, before}},
         1},
        {"after the rename", {{PlayerPrefs::FileName, after}, {PlayerPrefs::BackupFileName, before}}, 2},
        {"writing the copy",
         {{PlayerPrefs::FileName, after},
          {PlayerPrefs::BackupTempFileName, torn},
          {PlayerPrefs::BackupFileName, before}},
         2},
        {"done", {{PlayerPrefs::FileName, after}, {PlayerPrefs::BackupFileName, after}}, 2},
        {"a damaged store set aside, not yet saved again",
         {{PlayerPrefs::CorruptFileName, torn}, {PlayerPrefs::BackupFileName, before}},
         1},
    };
    for (const auto& c : cases) {
        TempFolder temp;
        for (const auto& [name, bytes] : c.files)
            WriteFile(temp.Path() / name, bytes);
        {
            LogCapture log;
            PlayerPrefs::Open(temp.Path());
            EXPECT_EQ(PlayerPrefs::GetInt("level"), c.level) << c.point;
            EXPECT_EQ(PlayerPrefs::HasKey("level"), c.level != 0) << c.point;
            EXPECT_EQ(log.Count(LogType::Error), 0) << c.point << "\n" << log.Text();
        }
        // This includes the row whose main file was already set aside: the copy is read, but
        // setting the file aside happened in an earlier run and is not announced again.
        EXPECT_TRUE(PlayerPrefs::TakeNotices().empty()) << c.point;
        // Opening clears away leftover temp files by itself; no save has been made at this point.
        EXPECT_FALSE(fs::exists(temp.Path() / PlayerPrefs::TempFileName)) << c.point;
        EXPECT_FALSE(fs::exists(temp.Path() / PlayerPrefs::BackupTempFileName)) << c.point;
        PlayerPrefs::Close();
    }
}

// Writes that fail as they do on a read-only folder or a full disk; root writes anywhere, so the
// temp file's opening is where they are made to fail.
struct WriteFault {
    const char* name;
    // Opens a temp file in place of the real call: it returns a descriptor, or -1 with errno set.
    PlayerPrefs::TempFileOpener opener;
};

void PrintTo(const WriteFault& fault, std::ostream* os) {
    *os << fault.name;
}

// Saves level 4 through the real file system first and keeps its bytes, so the tests can show that
// failing saves leave them alone.
class FailingSaveTest : public ::testing::TestWithParam<WriteFault> {
protected:
    void SetUp() override {
        PlayerPrefs::Open(temp.Path());
        PlayerPrefs::SetInt("level", 4);
        ASSERT_TRUE(PlayerPrefs::Save());
        saved = ReadFile(temp.Path() / PlayerPrefs::FileName);
    }
    void TearDown() override {
        // The hook is shared by the process, so it is reset even if a test stopped early. It comes
        // before Close, which would otherwise try to write pending changes through the failing
        // opener.
        PlayerPrefs::SetTempFileOpener(nullptr);
        PlayerPrefs::Close();
    }

    TempFolder temp;
    std::string saved;
};

// Notices and log lines follow different rules. Levels 5, 6 and 7 are three lost changes and give
// three notices, the retry without a change gives none, and the whole run of failures logs one
// error.
TEST_P(FailingSaveTest, IsToldAtEachLostChangeLoggedOnceKeepsWhatWasSavedAndIsRetried) {
    PlayerPrefs::SetTempFileOpener(GetParam().opener);
    {
        LogCapture log;
        // The game saves after every change; each level won is progress that is not kept.
        for (int level = 5; level <= 7; ++level) {
            PlayerPrefs::SetInt("level", level);
            EXPECT_FALSE(PlayerPrefs::Save());
            EXPECT_EQ(PlayerPrefs::TakeNotices(), Notices{PlayerPrefs::Notice::SaveFailed}) << level;
            EXPECT_TRUE(PlayerPrefs::SaveFailing());
        }
        // The frames after it retry the same changes: nothing new to tell.
        EXPECT_FALSE(PlayerPrefs::Save());
        EXPECT_TRUE(PlayerPrefs::TakeNotices().empty());
        EXPECT_EQ(log.Count(LogType::Error), 1) << log.Text();
    }
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 7);
    EXPECT_EQ(ReadFile(temp.Path() / PlayerPrefs::FileName), saved);
    EXPECT_EQ(ReadFile(temp.Path() / PlayerPrefs::BackupFileName), saved);
    EXPECT_FALSE(fs::exists(temp.Path() / PlayerPrefs::TempFileName));

    // Writable again: the next save writes what was kept in memory.
    PlayerPrefs::SetTempFileOpener(nullptr);
    // Level 7 was set while saving failed and is not set again, so this save can only write what
    // was still pending.
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_FALSE(PlayerPrefs::SaveFailing());
    PlayerPrefs::Close();
    PlayerPrefs::Open(temp.Path());
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 7);

    // A later failure is news again.
    PlayerPrefs::SetTempFileOpener(GetParam().opener);
    // The successful save in between ended the first run of failures, so this one is announced
    // anew.
    PlayerPrefs::SetInt("level", 8);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_EQ(PlayerPrefs::TakeNotices(), Notices{PlayerPrefs::Notice::SaveFailed});
}

// A failing disk is the run's: the next start of the game writes through the real file system.
TEST_P(FailingSaveTest, TheNextStartOfTheGameWritesAgain) {
    PlayerPrefs::SetTempFileOpener(GetParam().opener);
    {
        LogCapture log;
        PlayerPrefs::SetInt("level", 5);
        EXPECT_FALSE(PlayerPrefs::Save());
        // Closing happens with the failing opener still in place, so level 5 is lost and the next
        // start reads 4.
        PlayerPrefs::Close();
    }
    // The test never resets the opener itself; the save of level 6 below works only if the restart
    // removes it.
    TestSupport::RestartEngine();
    PlayerPrefs::Open(temp.Path());
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 4);
    PlayerPrefs::SetInt("level", 6);
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_FALSE(PlayerPrefs::SaveFailing());
}

// The two faults strike at different steps. The first cannot open the temp file at all, while
// /dev/full opens normally and then refuses the data with ENOSPC, so the failure appears only when
// writing.
INSTANTIATE_TEST_SUITE_P(Faults, FailingSaveTest,
                         ::testing::Values(WriteFault{"ReadOnlyFolder",
                                                      [](const fs::path&) {
                                                          errno = EROFS;
                                                          return -1;
                                                      }},
                                           WriteFault{"DiskFull",
                                                      [](const fs::path&) {
                                                          return ::open("/dev/full", O_WRONLY | O_CLOEXEC);
                                                      }}),
                         [](const ::testing::TestParamInfo<WriteFault>& info) { return info.param.name; });

// The store is saved but its copy could not be: nothing for the player, and the copy catches up at
// the next save even when nothing changed.
TEST(PlayerPrefsSaveTest, ACopyThatFailedIsWrittenAtTheNextSave) {
    TempFolder temp;
    PlayerPrefs::Open(temp.Path());
    PlayerPrefs::SetInt("level", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    const std::string before = ReadFile(temp.Path() / PlayerPrefs::BackupFileName);

    // Fails just for the copy's temp file and opens others for real, so the main store is saved
    // while its backup is not.
    PlayerPrefs::SetTempFileOpener([](const fs::path& path) {
        if (path.filename() == PlayerPrefs::BackupTempFileName) {
            errno = ENOSPC;
            return -1;
        }
        return ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    });
    {
        LogCapture log;
        PlayerPrefs::SetInt("level", 2);
        EXPECT_TRUE(PlayerPrefs::Save());
        PlayerPrefs::SetInt("level", 3);
        EXPECT_TRUE(PlayerPrefs::Save());
        // Both saves fail to refresh the copy, yet only the first says so, and as a warning
        // because the store itself was written.
        EXPECT_EQ(log.Count(LogType::Warning), 1) << log.Text();
        EXPECT_EQ(log.Count(LogType::Error), 0) << log.Text();
    }
    EXPECT_TRUE(PlayerPrefs::TakeNotices().empty());
    EXPECT_EQ(ReadFile(temp.Path() / PlayerPrefs::BackupFileName), before);

    PlayerPrefs::SetTempFileOpener(nullptr);
    // Nothing has changed since the last save, but a copy that is behind counts as work to do.
    // Before this call the store holds level 3 and the copy level 1.
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(ReadFile(temp.Path() / PlayerPrefs::BackupFileName),
              ReadFile(temp.Path() / PlayerPrefs::FileName));
    PlayerPrefs::Close();
}

// Counts the syncs the store makes, for as long as it lives.
class SyncCount {
public:
    SyncCount() {
        // Installing a syncer returns the one it replaces, which is kept for the destructor. The
        // lambda points at this object, so the object must stay in place for as long as the hook
        // is installed. The real sync still runs and its result is passed on, so saves behave as
        // usual while being counted.
        previous_ = PlayerPrefs::SetSyncer([this](int fd) {
            ++count;
            return ::fsync(fd);
        });
    }
    ~SyncCount() { PlayerPrefs::SetSyncer(std::move(previous_)); }
    // A copy would put the previous syncer back a second time, and too early if it were destroyed
    // first, while the lambda would still count into the original.
    SyncCount(const SyncCount&) = delete;
    SyncCount& operator=(const SyncCount&) = delete;

    int count = 0;

private:
    PlayerPrefs::Syncer previous_;
};

// A store and its copy, each file and folder synced.
constexpr int kSyncsPerSave = 4;

TEST_F(PlayerPrefsTest, HeldSavesAreWrittenOnceWhenTheLastHoldEnds) {
    SyncCount syncs;
    {
        auto outer = PlayerPrefs::HoldSaves();
        {
            auto inner = PlayerPrefs::HoldSaves();
            for (int level = 1; level <= 5; ++level) {
                PlayerPrefs::SetInt("level", level);
                // During a hold Save returns true although nothing is on disk yet, so its result
                // then only means that the save was accepted.
                EXPECT_TRUE(PlayerPrefs::Save());
            }
        }
        // The inner hold has ended here, but the outer one still counts, so nothing has been
        // written.
        EXPECT_TRUE(PlayerPrefs::SavesHeld());
        EXPECT_EQ(syncs.count, 0);
        EXPECT_FALSE(fs::exists(StoreFile()));
    }
    EXPECT_FALSE(PlayerPrefs::SavesHeld());
    // Five saves inside the holds cost one write of 4 syncs instead of 20.
    EXPECT_EQ(syncs.count, kSyncsPerSave);
    EXPECT_EQ(ReadFile(StoreFile()), ReadFile(temp.Path() / PlayerPrefs::BackupFileName));

    // After the hold every save is on disk before it returns again.
    PlayerPrefs::SetInt("level", 6);
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(syncs.count, 2 * kSyncsPerSave);
    Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 6);
}

TEST_F(PlayerPrefsTest, WhatMustNotWaitIsWrittenThroughAHold) {
    // Declared before the holds, so it is destroyed after them and still counts anything they
    // write at their end.
    SyncCount syncs;
    auto hold = PlayerPrefs::HoldSaves();
    PlayerPrefs::SetInt("purchase", 1);
    EXPECT_TRUE(PlayerPrefs::SaveNow());
    EXPECT_EQ(syncs.count, kSyncsPerSave);
    PlayerPrefs::SetInt("level", 2);
    // This save is held back, so the count would stay at 4; the Flush after it writes level 2 and
    // brings it to 8.
    PlayerPrefs::Save();
    PlayerPrefs::Flush();
    EXPECT_EQ(syncs.count, 2 * kSyncsPerSave) << "a pause writes what is held";
    // A hold without saves asked for writes nothing at its end; one outliving its store neither.
    auto unused = PlayerPrefs::HoldSaves();
    PlayerPrefs::SetInt("level", 3);
    Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 3) << "closing writes what is held";
    // Two hold objects are still in scope, but closing the store ended their effect. They must not
    // hold back the newly opened store.
    EXPECT_FALSE(PlayerPrefs::SavesHeld());
    // The count is taken after the reload because closing has just synced level 3; from here on
    // the end of the old hold must add nothing.
    const int afterReload = syncs.count;
    { auto gone = std::move(unused); }
    EXPECT_EQ(syncs.count, afterReload);
}

// A real kill (no destructors, no exit handlers) in a child process: what the folder holds after.
template <class Body> void RunKilled(const fs::path& folder, Body body) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        PlayerPrefs::Open(folder);
        body();
        ::raise(SIGKILL);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Checks that the child really died from SIGKILL. A normal exit would mean that the kill did
    // not happen, and the folder would prove nothing.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
}

TEST(PlayerPrefsKillTest, AKillKeepsTheLastSaveMadeOutsideAHoldOrAtItsEnd) {
    const struct {
        const char* when;
        std::function<void()> body;
        std::int32_t level; // read at the next start; 0 when absent
    } cases[] = {
        {"after the hold ended",
         [] {
             {
                 // The inner braces end the hold before the kill, and that end writes level 2.
                 // Without them the hold would still close when the body returns, but the case
                 // would no longer show where it ends.
                 auto hold = PlayerPrefs::HoldSaves();
                 PlayerPrefs::SetInt("level", 1);
                 PlayerPrefs::Save();
                 PlayerPrefs::SetInt("level", 2);
                 PlayerPrefs::Save();
             }
         },
         2},
        {"after a save past the hold",
         [] {
             { auto hold = PlayerPrefs::HoldSaves(); }
             PlayerPrefs::SetInt("level", 3);
             PlayerPrefs::Save();
         },
         3},
        {"during the hold, after a save made at once",
         [] {
             // This body kills itself while the hold is alive, because returning would end the
             // hold and write level 5. SaveNow has put 4 on disk, and the later Save was only
             // held.
             auto hold = PlayerPrefs::HoldSaves();
             PlayerPrefs::SetInt("level", 4);
             PlayerPrefs::SaveNow();
             PlayerPrefs::SetInt("level", 5);
             PlayerPrefs::Save();
             ::raise(SIGKILL);
         },
         4},
        {"during the hold",
         [] {
             // The only save is held when the kill comes, so no store was ever written and the
             // next start reads the default of 0.
             auto hold = PlayerPrefs::HoldSaves();
             PlayerPrefs::SetInt("level", 6);
             PlayerPrefs::Save();
             ::raise(SIGKILL);
         },
         0},
    };
    for (const auto& c : cases) {
        TempFolder temp;
        RunKilled(temp.Path(), c.body);
        // The store is opened in the parent for the first time here, so the level comes from the
        // files and not from memory shared before the fork.
        PlayerPrefs::Open(temp.Path());
        EXPECT_EQ(PlayerPrefs::GetInt("level"), c.level) << c.when;
        EXPECT_TRUE(PlayerPrefs::TakeNotices().empty()) << c.when;
        PlayerPrefs::Close();
    }
}

} // namespace

} // namespace PlayerPrefsTest

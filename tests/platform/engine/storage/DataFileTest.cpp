#include "platform/engine/storage/DataFile.h"

#include "tests/support/TempFolder.h"

#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace DataFileTest {

namespace {

using Engine::DataFile::Status;
using TestSupport::TempFolder;
using TestSupport::WriteFile;
namespace fs = std::filesystem;

TEST(DataFileTest, ReadsASmallRegularFileWhole) {
    TempFolder temp;
    const std::string bytes("a\0b\xFF\n", 5);
    WriteFile(temp.Path() / "f", bytes);
    const auto result = Engine::DataFile::Read(temp.Path() / "f");
    EXPECT_EQ(result.status, Status::Read) << result.error;
    EXPECT_EQ(result.bytes, bytes);

    WriteFile(temp.Path() / "empty", "");
    EXPECT_EQ(Engine::DataFile::Read(temp.Path() / "empty").status, Status::Read);
    EXPECT_EQ(Engine::DataFile::Read(temp.Path() / "absent").status, Status::Missing);
}

// What may sit under a data file's name. None of them may block, throw or be read into memory.
TEST(DataFileTest, RefusesWhatIsNotASmallRegularFile) {
    const struct {
        const char* name;
        // Makes what is read and answers its path.
        std::function<fs::path(const fs::path&)> make;
        Status expected;
        std::uint64_t cap = Engine::DataFile::MaxBytes;
    } cases[] = {
        {"folder",
         [](const fs::path& p) {
             fs::create_directory(p);
             return p;
         },
         Status::NotAFile},
        {"FIFO without a writer",
         [](const fs::path& p) {
             EXPECT_EQ(::mkfifo(p.c_str(), 0600), 0);
             return p;
         },
         Status::NotAFile},
        {"endless device", [](const fs::path&) { return fs::path("/dev/zero"); }, Status::NotAFile},
        {"sparse file over the cap",
         [](const fs::path& p) {
             WriteFile(p, "");
             fs::resize_file(p, Engine::DataFile::MaxBytes + 1);
             return p;
         },
         Status::TooLarge},
        {"one byte over the cap",
         [](const fs::path& p) {
             WriteFile(p, std::string(9, 'x'));
             return p;
         },
         Status::TooLarge, 8},
        // Kernel files report a size of 0 and then yield data: the cap holds while reading too.
        {"file larger than its reported size", [](const fs::path&) { return fs::path("/proc/self/status"); },
         Status::TooLarge, 16},
        {"dangling link",
         [](const fs::path& p) {
             fs::create_symlink("nowhere", p);
             return p;
         },
         Status::Missing},
        // Links out of the folder are refused, whatever they lead to.
        {"link to a device",
         [](const fs::path& p) {
             fs::create_symlink("/dev/zero", p);
             return p;
         },
         Status::Refused},
        {"link up out of the folder",
         [](const fs::path& p) {
             // Up and back in is up all the same.
             WriteFile(p.parent_path() / "real.json", "{}");
             fs::create_symlink("../" + p.parent_path().filename().string() + "/real.json", p);
             return p;
         },
         Status::Refused},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder temp;
        const fs::path path = c.make(temp.Path() / "settings.json");
        const auto result = Engine::DataFile::Read(path, c.cap);
        EXPECT_EQ(result.status, c.expected) << result.error;
        EXPECT_TRUE(result.bytes.empty());
        EXPECT_FALSE(result.error.empty());
    }
    TempFolder temp;
    WriteFile(temp.Path() / "f", std::string(8, 'x'));
    EXPECT_EQ(Engine::DataFile::Read(temp.Path() / "f", 8).status, Status::Read);
}

} // namespace

} // namespace DataFileTest

/*
 * Checks how a data folder keeps its device id: the first load writes a new id to a file, later
 * loads return the same one, and whatever else stands in the file's place is logged and not used
 * as the id.
 */
#include "platform/android/DesktopDeviceId.h"

#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace DesktopDeviceIdTest {

namespace {

using Android::DesktopDeviceId;
using ::testing::HasSubstr;
namespace fs = std::filesystem;

TEST(DesktopDeviceIdTest, OneFolderKeepsOneIdAndTwoFoldersHaveTwo) {
    // Both folders get the same name hint, so differing ids must come from the folders being
    // separate.
    const TestSupport::TempFolder first("data"), second("data");
    const std::string id = DesktopDeviceId::LoadOrCreate(first.Path());
    EXPECT_TRUE(DesktopDeviceId::IsValid(id)) << id;
    EXPECT_EQ(first.Read(DesktopDeviceId::FileName), id + "\n");
    // No temporary file may remain once the id is in place.
    EXPECT_FALSE(fs::exists(first / DesktopDeviceId::TempFileName));
    {
        TestSupport::LogCapture log;
        EXPECT_EQ(DesktopDeviceId::LoadOrCreate(first.Path()), id) << "the next start";
        EXPECT_TRUE(log.Warnings().empty()) << log.Text();
    }
    const std::string other = DesktopDeviceId::LoadOrCreate(second.Path());
    EXPECT_TRUE(DesktopDeviceId::IsValid(other));
    EXPECT_NE(other, id);
}

// What may stand in the id's place: each is replaced by a new id, logged, and that id is kept.
TEST(DesktopDeviceIdTest, ADamagedIdFileGivesAFreshIdWithALogLine) {
    const TestSupport::TempFolder outside("outside");
    // Well formed as an id, so in the link case it can be turned down only because it is reached
    // through a link.
    const std::string someoneElses(32, 'a');
    const fs::path elsewhere = outside.Write("device-id", someoneElses + "\n");
    const struct {
        const char* name;
        std::function<void(const fs::path&)> make;
        // False where the new id cannot be stored, as with a folder occupying the file's name.
        bool kept = true;
    } cases[] = {
        {"empty", [](const fs::path& p) { TestSupport::WriteFile(p, ""); }},
        {"cut short", [](const fs::path& p) { TestSupport::WriteFile(p, "0123456789abcdef0123\n"); }},
        {"not hex", [](const fs::path& p) { TestSupport::WriteFile(p, std::string(31, '0') + "g\n"); }},
        {"upper case", [](const fs::path& p) { TestSupport::WriteFile(p, std::string(32, 'A') + "\n"); }},
        {"too long", [](const fs::path& p) { TestSupport::WriteFile(p, std::string(4096, 'a')); }},
        {"link to an id elsewhere", [&](const fs::path& p) { fs::create_symlink(elsewhere, p); }},
        {"folder", [](const fs::path& p) { fs::create_directory(p); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TestSupport::TempFolder data("data");
        const fs::path file = data / DesktopDeviceId::FileName;
        // The damage must be in place before the load, which then finds it as a start of the game
        // would.
        c.make(file);
        TestSupport::LogCapture log;
        const std::string id = DesktopDeviceId::LoadOrCreate(data.Path());
        EXPECT_TRUE(DesktopDeviceId::IsValid(id)) << id;
        EXPECT_NE(id, someoneElses);
        EXPECT_THAT(log.Text(), HasSubstr("is no device id"));
        if (c.kept) {
            // The link itself was replaced by a plain file, and the second load reads the new id
            // back from it.
            EXPECT_FALSE(fs::is_symlink(file));
            EXPECT_EQ(DesktopDeviceId::LoadOrCreate(data.Path()), id);
        } else {
            EXPECT_THAT(log.Text(), HasSubstr("serves this run only"));
        }
    }
    // Had the new id been written through the link, this outside file would have changed.
    EXPECT_EQ(TestSupport::ReadFile(elsewhere), someoneElses + "\n") << "the linked file is left alone";
}

} // namespace

} // namespace DesktopDeviceIdTest

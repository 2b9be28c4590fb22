#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/storage/PlayerPrefs.h"
#include "platform/engine/storage/Resources.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace ConfinedFilesTest {

namespace {

using Engine::AssetBundle;
using Engine::PlayerPrefs;
using ::testing::HasSubstr;
namespace fs = std::filesystem;

std::string BundleBytes(const std::string& text) {
    const auto bytes = AssetBundle::Write({{"levels.json", text}});
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// A store whose one key tells where it was read from.
std::string StoreBytes(const std::string& origin) {
    TestSupport::TempFolder folder("store");
    PlayerPrefs::Open(folder.Path());
    PlayerPrefs::SetString("origin", origin);
    PlayerPrefs::Save();
    PlayerPrefs::Close();
    return folder.Read(PlayerPrefs::FileName);
}

enum class Kind { Bundle, Store };

// What the game opens, planted as a link to a file of the same kind elsewhere: it is refused with
// a log line and the link is kept (moved aside at most); the same file in place still loads.
TEST(ConfinedFilesTest, AFileLinkedOutOfItsFolderIsRefusedAndAPlainOneLoads) {
    const struct {
        const char* name;
        Kind kind;
        const char* relative; // in the folder
        const char* aside;    // where a refused store goes; empty for a bundle, which stays
        const char* logged;
    } cases[] = {
        {"level bundle under the resource root", Kind::Bundle, "resources/Levels/main.assetbundle", "",
         "Asset bundle 'main.assetbundle' refused: a link out of "},
        {"bundle in a folder of its own", Kind::Bundle, "consequences/consequences.assetbundle", "",
         "Asset bundle 'consequences.assetbundle' refused: a link out of "},
        {"store", Kind::Store, "data/PlayerPrefs.dat", "data/PlayerPrefs.dat.unreadable",
         "(it leads outside its folder)); kept as "},
        {"last good copy of the store", Kind::Store, "data/PlayerPrefs.dat.bak",
         "data/PlayerPrefs.dat.bak.corrupt", "(it leads outside its folder)); kept as "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::TempFolder outside("outside");
        TestSupport::ResourceRoot root;
        TestSupport::TempFolder base("base");
        fs::create_directories(root.Path() / "Levels");
        fs::create_directories(base / "consequences");
        fs::create_directories(base / "data");
        const fs::path place = std::string(c.relative).starts_with("resources/")
                                   ? root.Path() / fs::path(c.relative).lexically_relative("resources")
                                   : base / c.relative;
        const std::string elsewhere =
            c.kind == Kind::Bundle ? BundleBytes("elsewhere") : StoreBytes("elsewhere");
        const fs::path target = outside.Write("file", elsewhere);
        fs::create_symlink(target, place);

        auto load = [&]() -> std::string {
            if (c.kind == Kind::Bundle) {
                const auto bundle = AssetBundle::LoadFromFile(place.string());
                return bundle ? bundle->LoadAssetText("levels.json").value_or("?") : "";
            }
            PlayerPrefs::Open(base / "data");
            const std::string origin = PlayerPrefs::GetString("origin");
            PlayerPrefs::Close();
            return origin;
        };
        {
            TestSupport::LogCapture log;
            EXPECT_EQ(load(), "");
            EXPECT_THAT(log.Text(), HasSubstr(c.logged));
        }
        EXPECT_EQ(TestSupport::ReadFile(target), elsewhere) << "the file the link led to is left alone";
        const fs::path kept = *c.aside != '\0' ? base / c.aside : place;
        EXPECT_TRUE(fs::is_symlink(kept)) << kept;
        EXPECT_EQ(fs::read_symlink(kept), target);

        fs::remove(kept);
        fs::remove(place);
        TestSupport::WriteFile(place, c.kind == Kind::Bundle ? BundleBytes("here") : StoreBytes("here"));
        EXPECT_EQ(load(), "here");
    }
}

// Links that stay in their folder are followed as before: the resource root may share a bundle
// between two names.
TEST(ConfinedFilesTest, ALinkThatStaysUnderTheResourceRootIsFollowed) {
    TestSupport::ResourceRoot root;
    root.Write("Shared/main.assetbundle", BundleBytes("shared"));
    fs::create_directories(root.Path() / "Levels");
    fs::create_symlink("../Shared/main.assetbundle", root.Path() / "Levels/main.assetbundle");
    const auto bundle = AssetBundle::LoadFromFile((root.Path() / "Levels/main.assetbundle").string());
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->LoadAssetText("levels.json"), "shared");
}

} // namespace

} // namespace ConfinedFilesTest

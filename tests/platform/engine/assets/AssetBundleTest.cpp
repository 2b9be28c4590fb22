/*
 * Tests bundles that pack named texts into one compressed block of bytes. Write checks the names
 * and throws on bad ones, since they come from the caller, while loading treats the bytes as
 * outside input and answers null for whatever it cannot read. The cases show the layout inside the
 * gzip data: a header line, a count, one line of size, tab and name per asset, then the contents
 * in a row.
 */
#include "platform/engine/assets/AssetBundle.h"

#include "platform/system/Exceptions.h"
#include "platform/system/Gzip.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <string_view>

namespace AssetBundleTest {
using Engine::AssetBundle;

// Wraps raw text in gzip, so a case gets past decompression and fails on the layout it is meant to
// test.
std::vector<std::uint8_t> Gz(const std::string& text) {
    return System::Gzip::Compress(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

TEST(AssetBundle, WritesLoadsAndUnloads) {
    const auto bytes = AssetBundle::Write({{"LevelDatabase", "{}"}, {"levels/a", "alpha"}, {"empty", ""}});
    auto bundle = AssetBundle::LoadFromMemory(bytes, "main.assetbundle");
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->name(), "main.assetbundle");
    // Names come back in the order they were written, not sorted.
    EXPECT_EQ(bundle->GetAllAssetNames(), (std::vector<std::string>{"LevelDatabase", "levels/a", "empty"}));
    EXPECT_EQ(bundle->LoadAssetText("levels/a"), "alpha");
    // An empty asset gives an empty text and a missing one gives nullopt, so callers must test the
    // optional and not the text.
    EXPECT_EQ(bundle->LoadAssetText("empty"), "");
    EXPECT_EQ(bundle->LoadAssetText("missing"), std::nullopt);
    bundle->Unload(true);
    EXPECT_FALSE(bundle->IsLoaded());
    // After Unload the bundle object can still be asked; it behaves as if it held nothing.
    EXPECT_FALSE(bundle->Contains("levels/a"));
    EXPECT_EQ(bundle->LoadAssetText("levels/a"), std::nullopt);
}

TEST(AssetBundle, RefusesNamesThatLeaveTheBundle) {
    for (const char* bad :
         {"", "../x", "a/../b", "/abs", ".hidden", "a//b", "a\\b", "c:d", "a/", "tab\tname"}) {
        EXPECT_FALSE(AssetBundle::IsValidAssetName(bad)) << bad;
        EXPECT_THROW(AssetBundle::Write({{bad, "x"}}), System::ArgumentException) << bad;
    }
    EXPECT_TRUE(AssetBundle::IsValidAssetName("levels/level 1.json"));
    // A name given twice is refused on writing too, as a lookup by name could not tell the two
    // apart.
    EXPECT_THROW(AssetBundle::Write({{"a", "1"}, {"a", "2"}}), System::ArgumentException);
}

TEST(AssetBundle, HostileFilesAreRefusedWithoutThrowing) {
    const std::string head = "BRVBUNDLE 1\n";
    const std::pair<const char*, std::vector<std::uint8_t>> cases[] = {
        {"not gzip", {1, 2, 3}},
        {"no magic", Gz("hello")},
        {"bad count", Gz(head + "x\n")},
        {"count past the manifest", Gz(head + "2\n1\ta\n")},
        {"size past the end", Gz(head + "1\n99\ta\nabc")},
        {"huge size", Gz(head + "1\n999999999999\ta\nabc")},
        {"trailing bytes", Gz(head + "1\n1\ta\nabc")},
        {"climbing name", Gz(head + "1\n1\t../a\nx")},
        {"duplicate", Gz(head + "2\n1\ta\n1\ta\nxy")},
        {"too many assets", Gz(head + "70000\n")},
    };
    for (const auto& [what, bytes] : cases) {
        std::shared_ptr<AssetBundle> bundle;
        // Checked apart from the null result: bundle starts out null, so a throw would otherwise
        // look like a proper refusal.
        EXPECT_NO_THROW(bundle = AssetBundle::LoadFromMemory(bytes, "x"));
        EXPECT_EQ(bundle, nullptr) << what;
    }
}

TEST(AssetBundle, LoadsFromFileSynchronouslyAndByPolling) {
    const TestSupport::TempFolder folder("bundle");
    const auto bytes = AssetBundle::Write({{"x", "1"}});
    // The length is passed explicitly because compressed bytes may contain zeros, where a C string
    // would end.
    const auto path = folder
                          .Write("b.assetbundle",
                                 std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()))
                          .string();
    auto sync = AssetBundle::LoadFromFile(path);
    ASSERT_TRUE(sync);
    // The bundle is named after the file, without its folder.
    EXPECT_EQ(sync->name(), "b.assetbundle");
    auto request = Engine::LoadAssetBundleFromFileAsync(path);
    // Has to be checked before isDone: the request has no bundle until it is polled, and here a
    // single poll finishes the load.
    EXPECT_EQ(request->assetBundle(), nullptr);
    EXPECT_TRUE(request->isDone());
    ASSERT_TRUE(request->assetBundle());
    EXPECT_EQ(request->assetBundle()->LoadAssetText("x"), "1");
    EXPECT_EQ(AssetBundle::LoadFromFile((folder / "missing").string()), nullptr);
}

} // namespace AssetBundleTest

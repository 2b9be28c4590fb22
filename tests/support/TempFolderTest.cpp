/*
 * Checks the lifetime of the two folder types: what they hold while in scope and what is left once
 * the block closes. Paths are copied out of the block because the objects that own them are gone
 * by the time removal is checked.
 */
#include "tests/support/TempFolder.h"

#include "platform/engine/storage/Resources.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <optional>

namespace TempFolderTest {
namespace {

namespace fs = std::filesystem;

TEST(TempFolder, EachIsFreshAndGoesWithEverythingInIt) {
    fs::path kept;
    {
        const TestSupport::TempFolder first("temp-test");
        // The same prefix on purpose: only the generated ending can make the two paths differ.
        const TestSupport::TempFolder second("temp-test");
        EXPECT_NE(first.Path(), second.Path());
        EXPECT_TRUE(fs::is_directory(first.Path()));
        EXPECT_TRUE(fs::is_empty(first.Path()));
        // The explicit length 3 keeps the zero byte and the "y"; built from the literal alone, the
        // string would end after "x".
        const fs::path file = first.Write("a/b/c.bin", std::string("x\0y", 3));
        EXPECT_EQ(file, first / "a/b/c.bin");
        EXPECT_EQ(first.Read("a/b/c.bin"), std::string("x\0y", 3));
        EXPECT_EQ(first.Read("missing"), "");
        kept = first.Path();
    }
    EXPECT_FALSE(fs::exists(kept));
}

TEST(ResourceRoot, StandsAsTheRootWithCopiesOfTheGameFilesAndGivesTheOldRootBack) {
    const fs::path before = Engine::Resources::Root();
    fs::path root;
    {
        const TestSupport::ResourceRoot resources("root-test", {"GameBoard/PieceDefinitions.json"});
        root = resources.Path();
        EXPECT_EQ(Engine::Resources::Root(), root);
        EXPECT_EQ(TestSupport::ReadFile(root / "GameBoard/PieceDefinitions.json"),
                  TestSupport::ReadFile(TestSupport::ResourceRoot::GameResources() /
                                        "GameBoard/PieceDefinitions.json"));
        // ReadFile answers "" for a missing file, so two failed reads would pass the comparison
        // above; this rules that out.
        EXPECT_FALSE(TestSupport::ReadFile(root / "GameBoard/PieceDefinitions.json").empty());
    }
    EXPECT_EQ(Engine::Resources::Root(), before);
    EXPECT_FALSE(fs::exists(root));
}

} // namespace
} // namespace TempFolderTest

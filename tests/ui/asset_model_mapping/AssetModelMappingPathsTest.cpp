/*
 * Checks that setting the mapping entries replaces the whole list, keeps its order, and treats a
 * missing list as an empty one.
 */
#include "ui/asset_model_mapping/AssetModelMappingPaths.h"

#include <gtest/gtest.h>

namespace AssetModelMappingPathsTest {

using Client::AssetModelMapping::AssetModelMappingPaths;

TEST(AssetModelMappingPaths, SetEntriesReplacesInOrderAndNoneLeavesAnEmptyList) {
    AssetModelMappingPaths paths;
    EXPECT_TRUE(paths.Entries().empty());
    paths.SetEntries(std::vector<AssetModelMappingPaths::Entry>{{"g1", "a/M1.asset", "M1", "f1", "a"},
                                                                {"g2", "b/M2.asset", "M2", "f2", "b"}});
    ASSERT_EQ(paths.Entries().size(), 2u);
    EXPECT_EQ(paths.Entries()[1].manifestName, "M2");
    EXPECT_EQ(paths.Entries()[0].sourceFolderPath, "a");
    // Two entries are still held here, so the empty result shows that nullopt clears them instead
    // of leaving the old list.
    paths.SetEntries(std::nullopt);
    EXPECT_TRUE(paths.Entries().empty());
}

} // namespace AssetModelMappingPathsTest

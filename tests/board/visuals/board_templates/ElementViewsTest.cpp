#include "board/visuals/board_templates/ElementViews.h"

#include "BuildPaths.h"
#include "board/assembly/BoardElementModules.h"
#include "board/visuals/board_templates/VisualBoardTemplates.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>

namespace ElementViewsTest {
namespace {

using namespace BoardEngine;

// Every element module whose folder has a view folder of the same name is in the list of views,
// and every view in the list lives in its folder: a new element's view that was not added would
// draw its pieces as plain placeholders.
TEST(ElementViews, EveryElementWithAViewFolderHasItsEntry) {
    const std::filesystem::path visuals = std::filesystem::path(BRISEVALE_SOURCE_DIR) / "board" / "visuals";
    std::set<std::string> listed;
    for (const ElementView& view : ElementViews()) {
        const std::string folder(view.folder);
        EXPECT_TRUE(listed.insert(folder).second) << folder << " is listed twice";
        EXPECT_TRUE(std::filesystem::is_directory(visuals / folder)) << folder;
        EXPECT_NE(view.registerTypes, nullptr) << folder;
    }
    for (const BoardElementModule& module : BoardElementModules()) {
        const std::string folder(module.folder);
        // The parts many views share; the placeholder art's templates register them.
        if (folder == "element_support") continue;
        if (std::filesystem::is_directory(visuals / folder))
            EXPECT_TRUE(listed.contains(folder)) << folder << " has a view folder but no entry";
    }
}

// Each catalogued piece finds at most one view, so the list's order never decides which view a
// piece gets.
TEST(ElementViews, NoTwoViewsClaimOnePiece) {
    std::map<std::string, std::string> claimedBy;
    for (const std::string& id : CataloguedPieceIds())
        for (const ElementView& view : ElementViews()) {
            if (view.builderFor == nullptr || !view.builderFor(id)) continue;
            const auto [at, added] = claimedBy.try_emplace(id, std::string(view.folder));
            EXPECT_TRUE(added) << id << " is claimed by " << at->second << " and " << view.folder;
        }
    EXPECT_TRUE(claimedBy.contains("Window"));
    EXPECT_TRUE(claimedBy.contains("frg"));
    EXPECT_FALSE(claimedBy.contains("n"));
}

} // namespace
} // namespace ElementViewsTest

#include "board/visuals/board_templates/ElementViews.h"

#include "BuildPaths.h"
#include "board/assembly/BoardElementModules.h"
#include "board/visuals/board_templates/VisualBoardTemplates.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>

namespace ElementViewsTest {
namespace {

using namespace BoardEngine;

// The list of views is every view folder's header, each folder once: a folder whose header lacks
// its entry fails to compile. Every element module with a view folder of the same name is in it:
// a view folder whose header is not found would draw its pieces as plain placeholders. A folder
// that holds only its looks (<Name>Looks.h) draws its pieces plain on purpose.
TEST(ElementViews, EveryElementWithAViewFolderHasItsEntry) {
    const std::filesystem::path visuals = std::filesystem::path(BRISEVALE_SOURCE_DIR) / "board" / "visuals";
    std::set<std::string> listed;
    for (const ElementView& view : BoardElementViews()) {
        const std::string folder(view.folder);
        EXPECT_TRUE(listed.insert(folder).second) << folder << " is listed twice";
        EXPECT_NE(view.registerTypes, nullptr) << folder;
    }
    std::set<std::string> withAHeader;
    for (const auto& folder : std::filesystem::directory_iterator(visuals)) {
        if (!folder.is_directory()) continue;
        for (const auto& file : std::filesystem::directory_iterator(folder.path()))
            if (file.path().filename().string().ends_with("PlaceholderTemplate.h"))
                withAHeader.insert(folder.path().filename().string());
    }
    EXPECT_EQ(listed, withAHeader);
    for (const BoardElementModule& module : BoardElementModules()) {
        const std::string folder(module.folder);
        // The parts many views share; the placeholder art's templates register them.
        if (folder == "element_support") continue;
        if (!std::filesystem::is_directory(visuals / folder)) continue;
        const bool onlyLooks =
            std::ranges::all_of(std::filesystem::directory_iterator(visuals / folder), [](const auto& file) {
                return file.path().filename().string().ends_with("Looks.h");
            });
        if (!onlyLooks)
            EXPECT_TRUE(listed.contains(folder)) << folder << " has a view folder but no view is found there";
    }
}

// Each catalogued piece finds at most one view, so the list's order never decides which view a
// piece gets.
TEST(ElementViews, NoTwoViewsClaimOnePiece) {
    std::map<std::string, std::string> claimedBy;
    for (const std::string& id : CataloguedPieceIds())
        for (const ElementView& view : BoardElementViews()) {
            if (view.builderFor == nullptr || !view.builderFor(id)) continue;
            const auto [at, added] = claimedBy.try_emplace(id, std::string(view.folder));
            EXPECT_TRUE(added) << id << " is claimed by " << at->second << " and " << view.folder;
        }
    EXPECT_TRUE(claimedBy.contains("Window"));
    EXPECT_TRUE(claimedBy.contains("frg"));
    EXPECT_FALSE(claimedBy.contains("n"));
}

// Each view with parts on the board itself has them once, right after the part it names (one of
// the board's own or another view's), and the board's own parts keep their order among them.
TEST(ElementViews, EachViewsBoardPartsComeAfterThePartTheyName) {
    const std::vector<std::string> order = VisualBoardPartOrder();
    for (const ElementView& view : BoardElementViews()) {
        const std::string folder(view.folder);
        EXPECT_EQ(view.addBoardParts == nullptr, view.boardPartsAfter == nullptr) << folder;
        if (view.addBoardParts == nullptr) continue;
        EXPECT_EQ(std::count(order.begin(), order.end(), folder), 1)
            << folder << " after " << view.boardPartsAfter << ", which is no part of the board";
    }
    const std::vector<std::string> expected{
        "board",
        "combo_systems",
        "booster_system",
        "window",
        "element_view_templates",
        "frog",
        "spawn_points",
        "drop_collector",
        "pendant",
        "overlay_piece",
        "background",
        "goals",
        "unlockable_area",
        "level_regions",
        "portals",
        "wobbler",
        "spreadable_blocker_system",
        "magic_rays",
        "background_highlight",
    };
    EXPECT_EQ(order, expected);
}

// A view is placed after the part it names, after the views placed there before it in the list, and
// a view whose part does not exist has no place.
TEST(ElementViews, AViewAfterAMissingPartHasNoPlace) {
    const auto add = [](Engine::GameObject&) {};
    const auto registerTypes = [] {};
    const ElementView views[] = {
        {{+registerTypes, nullptr, +add, "goals"}, "a"},
        {{+registerTypes, nullptr, +add, "a"}, "b"},
        {{+registerTypes, nullptr, +add, "goals"}, "c"},
        {{+registerTypes, nullptr, +add, "no_such_part"}, "d"},
    };
    const std::vector<std::string> order = VisualBoardPartOrder(views);
    const auto goals = std::find(order.begin(), order.end(), "goals");
    ASSERT_NE(goals, order.end());
    EXPECT_EQ(std::vector<std::string>(goals, goals + 5),
              (std::vector<std::string>{"goals", "a", "b", "c", "wobbler"}));
    EXPECT_EQ(std::count(order.begin(), order.end(), "d"), 0);
}

} // namespace
} // namespace ElementViewsTest

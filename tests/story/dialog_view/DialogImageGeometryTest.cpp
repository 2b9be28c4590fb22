/*
 * Checks the pure arithmetic behind the dialog banner with plain numbers and no scene: fitting,
 * slanted edges, border size and zoom growth. Expected values follow from the default
 * DialogImageZoomSettings, so changing a default changes them too.
 */
#include "story/dialog_view/DialogImageGeometry.h"

#include <gtest/gtest.h>

namespace DialogImageGeometryTest {

using namespace Client::StoryDialogView;
using G = DialogImageGeometry;

TEST(DialogImageGeometry, TheBannerFitsTheViewportAndReachesAboveItsWidget) {
    EXPECT_EQ(G::FitToWidth(1024, 512, G::TargetWidthInParentSpace(900, 1, 1)), Engine::Vector2(900, 450));
    EXPECT_FLOAT_EQ(G::TargetWidthInParentSpace(900, 2, 0.5f), 3600) << "four times the viewport";
    const DialogImageZoomSettings s;
    // With the root from -48.6 to 48.6 and the picture's centre at 3.6, the picture spans -46.4 to
    // 53.6: 5 above the root, and 2.2 short of its bottom.
    EXPECT_FLOAT_EQ(G::RootHeight(100, 1, s.topOverlapFraction, s.bottomGapFraction), 97.2f);
    EXPECT_FLOAT_EQ(G::MediaCenterYInWidgetSpace(100, 1, s.topOverlapFraction, s.bottomGapFraction), 3.6f);
}

TEST(DialogImageGeometry, EdgesRiseByTheirFractionOfTheWidthAndTheBorderHasItsOverscan) {
    const DialogImageZoomSettings s;
    const float rise = G::EdgeRise(900, s.edgeRisePerWidth);
    EXPECT_NEAR(rise, 102.13f, 0.01f);
    const Engine::Vector3 right(1, 0, 0), up(0, 1, 0);
    // Starts from the top-right corner and goes 900 left and one rise down, to about (-450,
    // 122.87).
    const auto top = G::TopEdge({450, 225, 0}, right, up * rise, 900);
    EXPECT_NEAR(top.start.x, -450, 1e-3f);
    EXPECT_NEAR(top.start.y, 225 - rise, 1e-3f) << "the top line starts below the top-left corner";
    EXPECT_EQ(top.end, Engine::Vector3(450, 225, 0));
    const auto bottom = G::BottomEdge({-450, -225, 0}, right, up * rise, 900);
    EXPECT_NEAR(bottom.end.y, -225 + rise, 1e-3f);
    // The length gains 60 of overscan, 100 to 160; the height 29 does not come from the length.
    EXPECT_EQ(G::BorderSize(100, s), Engine::Vector2(160, 29));
}

TEST(DialogImageGeometry, AZoomDoublesThePictureAndOpensTheColumnByHalfItsHeight) {
    const DialogImageZoomSettings s;
    EXPECT_EQ(G::ExpandedImageSize({900, 450}, s.zoomExpandPercent), Engine::Vector2(1800, 900));
    // The picture grows by 450 in height, and each side takes half of it.
    const float half = G::ExpandedShift(450, s.zoomExpandPercent) / 2;
    EXPECT_FLOAT_EQ(half, 225);
    EXPECT_FLOAT_EQ(G::ContentSpaceShift(half, 1), 225);
    EXPECT_EQ(G::ExpandedImageSize({900, 0}, s.zoomExpandPercent), Engine::Vector2(900, 0))
        << "no height: unchanged";
}

} // namespace DialogImageGeometryTest

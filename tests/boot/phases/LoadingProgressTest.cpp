/*
 * Checks how weighted trackers turn finished work into whole points, and how those points add up
 * to one fraction for the loading bar.
 */
#include "boot/phases/LoadingProgress.h"

#include <gtest/gtest.h>

namespace LoadingProgressTest {

using namespace KorvaneModules::BootFramework;

TEST(LoadingProgressTest, BarWeighsCompositionAndContentLoading) {
    LoadingProgressTrackers trackers;
    // With no trackers the total weight is zero, and the answer is 0 rather than a division by
    // zero.
    EXPECT_EQ(trackers.CalculateProgressPercent(), 0.0f);
    auto composition = std::make_shared<SimpleLoadingProgressTracker>(3, 25);
    auto content = std::make_shared<KorvaneModules::SystemContentLoader::SystemContentLoaderProgress>();
    content->TotalTaskWeight = 10;
    auto contentTracker = std::make_shared<SystemContentLoaderProgressTracker>(content, 100);
    trackers.AddTracker(composition);
    trackers.AddTracker(contentTracker);

    int announced = 0;
    contentTracker->SetProgressChanged([&](ILoadingProgressTracker&) { ++announced; });
    composition->SetNumTasksCompleted(2);
    EXPECT_EQ(composition->CalculateProgress(), 16); // floor(2/3 * 25)
    composition->SetNumTasksCompleted(7);            // clamped to 3
    // Composition gives its full 25 and content 0 of 100, so 25 / 125 = 0.2.
    EXPECT_FLOAT_EQ(trackers.CalculateProgressPercent(), 0.2f);
    content->SetCompletedTaskWeight(5);
    EXPECT_EQ(contentTracker->CalculateProgress(), 50);
    content->SetCompletedTaskWeight(12);
    // 12 of 10 would be 120 points; the result is capped at the tracker's weight of 100.
    EXPECT_EQ(contentTracker->CalculateProgress(), 100);
    EXPECT_FLOAT_EQ(trackers.CalculateProgressPercent(), 1.0f);
    // One call for each content update; changes to the composition tracker do not reach this
    // callback.
    EXPECT_EQ(announced, 2);
    EXPECT_EQ(SimpleLoadingProgressTracker(0, 25).CalculateProgress(), 0);
}

} // namespace LoadingProgressTest

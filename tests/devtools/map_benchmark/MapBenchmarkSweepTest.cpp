/*
 * Checks where the camera stops and which props belong to a map. An axis is a list of positions
 * along one direction; the layout combines two of them into stops, derived from the view size and
 * the map bounds. The catalog test covers the choice of regions and of each prop's latest stage.
 */
#include "devtools/map_benchmark/MapBenchmarkSweep.h"

#include "devtools/map_benchmark/MapBenchmarkPropCatalog.h"
#include "tests/devtools/map_benchmark/MapBenchmarkFakes.h"

#include <gtest/gtest.h>

namespace MapBenchmarkSweepTest {

using namespace MapBenchmarkFakes;
using Client::Map::MapBenchmarkGeometry;
using Client::Map::MapBenchmarkSweep;

struct AxisCase {
    float from, to, step, fallback;
    std::vector<float> expected;
};

TEST(MapBenchmarkAxis, StepsToTheEndOfTheRangeOrFallsBackToOnePosition) {
    // The end of the range is a position even when the step overshoots it: 0, 4, 8 would go on to
    // 12, so 10 is added. When a step lands on the end, as in 0 to 8, it is not listed twice. A
    // range or step that leads nowhere gives the fallback, here 5.
    const AxisCase cases[] = {
        {0, 10, 4, 5, {0, 4, 8, 10}}, {0, 8, 4, 5, {0, 4, 8}}, {10, 0, -4, 5, {10, 6, 2, 0}},
        {0, 3, 4, 5, {0, 3}},         {0, 0, 4, 5, {5}}, // empty range
        {0, 10, 0, 5, {5}},                              // no step
        {0, 10, -4, 5, {5}},                             // a step the wrong way
        {10, 0, 4, 5, {5}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MapBenchmarkSweep::BuildAxis(c.from, c.to, c.step, c.fallback), c.expected)
            << c.from << ".." << c.to << " by " << c.step;
}

struct LayoutCase {
    const char* name;
    MapBenchmarkGeometry geometry;
    std::vector<Engine::Vector2> stops;
};

TEST(MapBenchmarkSweepLayout, CoversTheCameraRangeInASerpentineFromTheTop) {
    // A view of 10 x 20 world units steps 8 across and 16 down.
    const LayoutCase cases[] = {
        {"smaller than the view both ways", {10, 20, {100, 200}, {6, 12}}, {{100, 200}}},
        {"exactly as wide as the view", {10, 20, {100, 200}, {10, 20}}, {{100, 200}}},
        {"one and a half views wide: both ends",
         {10, 20, {100, 200}, {15, 20}},
         {{97.5f, 200}, {102.5f, 200}}},
        {"three columns and two rows",
         {10, 20, {0, 0}, {26, 36}},
         {{-8, 8}, {0, 8}, {8, 8}, {8, -8}, {0, -8}, {-8, -8}}},
    };
    for (const auto& c : cases) {
        SteppedEnvironment env;
        MapBenchmarkSweep sweep(std::make_shared<BenchMap>(), env.environment);
        ASSERT_TRUE(sweep.InitializeFrom(c.geometry)) << c.name;
        // Must stop the test on a mismatch, since the loop below indexes the stops by the expected
        // count.
        ASSERT_EQ(sweep.Stops().size(), c.stops.size()) << c.name;
        for (std::size_t i = 0; i < c.stops.size(); ++i) {
            EXPECT_FLOAT_EQ(sweep.Stops()[i].x, c.stops[i].x) << c.name << " stop " << i;
            EXPECT_FLOAT_EQ(sweep.Stops()[i].y, c.stops[i].y) << c.name << " stop " << i;
        }
        // The steps come from the view alone and are set even when the map needs a single stop.
        EXPECT_FLOAT_EQ(sweep.StepX(), 8.0f);
        EXPECT_FLOAT_EQ(sweep.StepY(), 16.0f);
        EXPECT_EQ(sweep.Origin(), c.stops.front());
    }
}

TEST(MapBenchmarkSweepLayout, WithoutAMapViewThereIsNothingToSweep) {
    SteppedEnvironment env;
    // No geometry callback is passed, so the sweep has to look for the view on the map itself.
    MapBenchmarkSweep sweep(std::make_shared<BenchMap>(), env.environment);
    EXPECT_FALSE(sweep.Initialize()); // the fake map has no view
    EXPECT_EQ(sweep.StopCount(), 0);
    EXPECT_EQ(sweep.Origin(), Engine::Vector2());
}

TEST(MapBenchmarkPropCatalog, ListsTheMapsPropsWithTheirLatestStage) {
    using KorvaneModules::Map::MapPropAsset;
    auto database = std::make_shared<KorvaneModules::Map::MapPropDatabase>();
    // Only regions starting with "M001_" count, which leaves out M002_a and the bare M001. The
    // prop with an empty id is skipped, while the tree, listed in two regions, is kept twice.
    database->mapPropAssetsPerRegions = {
        {"M001_a",
         "",
         {MapPropAsset{"tree", "", "", {"", "a", "", "b", ""}}, MapPropAsset{"rock", "", "", {"", ""}}}},
        {"M002_a", "", {MapPropAsset{"elsewhere", "", "", {"x"}}}},
        {"M001", "", {MapPropAsset{"no-underscore", "", "", {"x"}}}},
        {"M001_b",
         "",
         {MapPropAsset{"", "", "", {"x"}}, MapPropAsset{"tree", "", "", {"a"}},
          MapPropAsset{"lamp", "", "", {}}}},
    };
    Client::Map::MapBenchmarkPropCatalog catalog(
        std::make_shared<Getter<KorvaneModules::Map::MapPropDatabase>>(database), "M001");
    EXPECT_EQ(catalog.PropIds(), (std::vector<std::string>{"tree", "rock", "tree", "lamp"}));
    // The first listing alone would give 3, the index of "b"; the later region's single stage
    // replaces it with 0.
    EXPECT_EQ(catalog.GetLatestStage("tree"), 0); // its last listing wins
    EXPECT_EQ(catalog.GetLatestStage("rock"), -1);
    EXPECT_EQ(catalog.GetLatestStage("lamp"), -1);
    EXPECT_EQ(catalog.GetLatestStage("unknown"), -1);
    // The result is the index of the last stage with a name, so blanks before and after it do not
    // matter.
    EXPECT_EQ(Client::Map::MapBenchmarkPropCatalog::LatestStage({"", "a", "", "b", ""}), 3);

    // A getter that yields no database gives an empty catalog instead of a failure.
    Client::Map::MapBenchmarkPropCatalog none(
        std::make_shared<Getter<KorvaneModules::Map::MapPropDatabase>>(nullptr), "M001");
    EXPECT_TRUE(none.PropIds().empty());
}

} // namespace MapBenchmarkSweepTest

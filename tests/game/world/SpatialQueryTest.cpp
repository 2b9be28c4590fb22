/*
 * Compares two ways of finding entities near a point: SpatialQuery, which measures full distance,
 * and GridSpatialQuery, which sorts entities into square cells on x and z and ignores y. Both work
 * over the same Entities container. The grid follows additions and removals by itself but has to
 * be told of moves. After tests of fixed cases, a randomised one checks that the two agree when y
 * is 0.
 */
#include "game/world/SpatialQuery.h"

#include "game/world/Entities.h"
#include "game/world/GridSpatialQuery.h"
#include "game/world/IEntity.h"

#include <algorithm>
#include <climits>
#include <gtest/gtest.h>
#include <random>
#include <set>

namespace SpatialQueryTest {

using namespace KorvaneModules::GameWorld;
using Engine::Vector3;

// An entity without a scene: a position, an id and a category.
class Point final : public IEntity {
public:
    Point(std::string id, Vector3 at, std::string category = "default")
        : at_(at), id_(std::move(id)), category_(std::move(category)) {}
    const std::string& Id() const override { return id_; }
    const std::string& Category() const override { return category_; }
    Vector3 Position() const override { return at_; }
    // Tests set this flag while the point stays in the container, so the queries themselves have
    // to skip it.
    bool IsRemoved() const override { return removed; }
    Engine::GameObject* SceneObject() const override { return nullptr; }
    EntityComponent* LookupComponent(std::type_index, Matcher) const override { return nullptr; }
    std::shared_ptr<EntityState> LookupState(std::type_index) const override { return nullptr; }

    Vector3 at_;
    bool removed = false;

private:
    std::string id_;
    std::string category_;
};

// Returns the concrete type so that a test can move the point or mark it removed while the
// container holds it too.
std::shared_ptr<Point> Add(Entities& entities, Vector3 at, std::string category = "default") {
    auto p = std::make_shared<Point>("p", at, std::move(category));
    entities.Add(p);
    return p;
}

// Compares by address, since points made by Add all have the id "p". A set also drops the order,
// in which the two queries may differ.
std::set<const IEntity*> Ids(const std::vector<EntityPtr>& list) {
    std::set<const IEntity*> out;
    for (const auto& e : list)
        out.insert(e.get());
    return out;
}

TEST(GridSpatialQueryTest, CellKeysAndTheGroundPlane) {
    auto entities = std::make_shared<Entities>();
    GridSpatialQuery grid(entities, 10.0f);
    // x fills the high 32 bits and z the low 32. The -1 becomes FFFFFFFF without its sign spilling
    // into the x half.
    EXPECT_EQ(GridSpatialQuery::CellKey(1, -1), 0x00000001FFFFFFFFULL);
    // -0.5 / 10 is -0.05, which rounds down to -1; truncating would give 0 and merge the cells on
    // both sides of the origin.
    EXPECT_EQ(grid.CellCoordinate(-0.5f), -1);
    EXPECT_EQ(grid.CellCoordinate(19.9f), 1);
    // Converting a float outside int's range is undefined in C++, so such values need a fixed
    // answer: INT_MIN, even for a huge positive one.
    EXPECT_EQ(grid.CellCoordinate(1e30f), INT_MIN);
    EXPECT_EQ(grid.CellCoordinate(std::numeric_limits<float>::infinity()), INT_MIN);

    const auto far = Add(*entities, {-0.5f, 30.0f, 19.9f});
    SpatialQuery brute(entities);
    EXPECT_EQ(grid.CountInRange({}, 20.0f), 1); // ground distance ~19.91: y is ignored
    // With y at 30 the full distance is about 36, outside the range of 20.
    EXPECT_EQ(brute.CountInRange({}, 20.0f), 0);
    far->at_.y = 0.0f;
    EXPECT_EQ(brute.CountInRange({}, 20.0f), 1);

    const auto edge = Add(*entities, {5, 0, 0});
    EXPECT_EQ(grid.CountInRange({0, 0, 0}, 5.0f), 1); // the boundary counts
    EXPECT_EQ(brute.CountInRange({0, 0, 0}, 5.0f), 1);
    EXPECT_TRUE(grid.FindInRange({0, 0, 0}, -1.0f).empty());
    EXPECT_EQ(grid.CountInRange({}, 50.0f, "none"), 0);
    EXPECT_EQ(brute.CountInRange({}, 50.0f, "none"), 0);
    EntityPtr closest;
    EXPECT_FALSE(brute.TryFindClosest({}, "none", closest));
}

TEST(GridSpatialQueryTest, MovesMustBeReportedAndTiesGoToTheFirstMet) {
    auto entities = std::make_shared<Entities>();
    GridSpatialQuery grid(entities, 10.0f);
    const auto a = Add(*entities, {3, 0, 0});
    // Both points are 3 away from the origin, so only the order in which they are met can decide.
    const auto b = Add(*entities, {-3, 0, 0});
    EntityPtr closest;
    ASSERT_TRUE(grid.TryFindClosest({}, closest));
    EXPECT_EQ(closest, a);
    SpatialQuery brute(entities);
    ASSERT_TRUE(brute.TryFindClosest({}, closest));
    EXPECT_EQ(closest, a);

    // A copy taken before the move: the grid needs the old position to find the cell to take the
    // point out of, here from x cell 0 to x cell 5.
    const Vector3 before = a->at_;
    a->at_ = {55, 0, 0};
    EXPECT_EQ(grid.CountInRange({55, 0, 0}, 1.0f), 0); // not reported: still in its old cell
    grid.UpdateEntityPosition(a, before);
    EXPECT_EQ(grid.CountInRange({55, 0, 0}, 1.0f), 1);

    const auto neighbours = grid.FindNeighbours(b, 100.0f);
    // a is 58 away and within range; b itself is left out of its own neighbours.
    EXPECT_EQ(Ids(neighbours), (std::set<const IEntity*>{a.get()}));
    b->removed = true;
    EXPECT_EQ(grid.CountInRange({-3, 0, 0}, 1.0f), 0);
    entities->Remove(a);
    EXPECT_EQ(grid.CountInRange({55, 0, 0}, 1.0f), 0);
    grid.Dispose();
    // About 1.41 from the origin, so it would be counted if the grid still followed the container.
    Add(*entities, {1, 0, 1});
    EXPECT_EQ(grid.CountInRange({}, 5.0f), 0); // no longer mirroring
}

// Both queries give the same neighbours on the ground plane, for any layout and any cell size.
TEST(SpatialQueryPropertyTest, GridAndBruteForceAgreeOnTheGround) {
    // The fixed seed repeats the same layouts on each run, so a failure can be reproduced.
    std::mt19937 rng(20241227);
    std::uniform_real_distribution<float> coord(-200.0f, 200.0f);
    std::uniform_real_distribution<float> rangeOf(0.0f, 80.0f);
    std::uniform_real_distribution<float> cellOf(1.0f, 60.0f);
    const char* categories[] = {"a", "b", "default"};
    for (int round = 0; round < 40; ++round) {
        auto entities = std::make_shared<Entities>();
        std::vector<std::shared_ptr<Point>> points;
        for (int i = 0; i < 60; ++i)
            points.push_back(Add(*entities, {coord(rng), 0.0f, coord(rng)}, categories[rng() % 3]));
        // Marks up to five points, as the same index may be drawn twice.
        for (int i = 0; i < 5; ++i)
            points[rng() % points.size()]->removed = true;
        // Built after the points were added, unlike in the tests above, so it must also take in
        // what the container already holds.
        GridSpatialQuery grid(entities, cellOf(rng));
        SpatialQuery brute(entities);
        for (int q = 0; q < 10; ++q) {
            const auto& who = points[rng() % points.size()];
            const float range = rangeOf(rng);
            EXPECT_EQ(Ids(grid.FindNeighbours(who, range)), Ids(brute.FindNeighbours(who, range)));
            EXPECT_EQ(Ids(grid.FindNeighbours(who, range, "a")), Ids(brute.FindNeighbours(who, range, "a")));
            const Vector3 at{coord(rng), 0.0f, coord(rng)};
            EXPECT_EQ(grid.CountInRange(at, range), brute.CountInRange(at, range));
            EntityPtr g;
            EntityPtr b;
            // At least 55 of the 60 points are still live, so both searches find one and the
            // pointers can be dereferenced below.
            ASSERT_EQ(grid.TryFindClosest(at, g), brute.TryFindClosest(at, b));
            // Compares distances, not entities, because equally close points may be met in a
            // different order.
            EXPECT_FLOAT_EQ(Vector3::Distance(g->Position(), at), Vector3::Distance(b->Position(), at));
        }
    }
}

} // namespace SpatialQueryTest

/*
 * Checks the spatial data records: the point test of a bounding box, the values a new record
 * starts with, and the conversion of a vector to its serializable form and back.
 */
#include "foundation/runtime_tools/GridRecords.h"
#include "foundation/runtime_tools/TrellumRecords.h"

#include <cmath>
#include <gtest/gtest.h>

namespace SpatialRecordsTest {

using namespace KorvaneModules::SpatialTranslation;
using namespace KorvaneModules::SpatialTranslation::Trellum;

TEST(TrellumBoundsData, ContainsPointIncludesFacesAndRejectsNaNAndInvertedBoxes) {
    const TrellumBoundsData box(0, 0, 0, 1, 2, 3);
    EXPECT_TRUE(box.ContainsPoint(0.5f, 1, 1));
    EXPECT_TRUE(box.ContainsPoint(1, 2, 3));    // corner
    EXPECT_TRUE(box.ContainsPoint(0, 1, 1.5f)); // face
    EXPECT_FALSE(box.ContainsPoint(1.0001f, 1, 1));
    // Comparisons with NaN are false, so a point with such a coordinate is outside.
    EXPECT_FALSE(box.ContainsPoint(0.5f, NAN, 1));

    // The minimum y is 2 and the maximum 1, so no y can satisfy both limits; 1.5 fails each of
    // them.
    const TrellumBoundsData inverted(0, 2, 0, 1, 1, 1);
    EXPECT_FALSE(inverted.ContainsPoint(0.5f, 1.5f, 0.5f));
    EXPECT_FALSE(inverted.ContainsPoint(0.5f, 1, 0.5f));
}

TEST(SpatialRecords, NewRecordsHaveTheirDefaults) {
    const GridQuery query;
    // Unset cells are -1 because 0 is a usable index, whereas Count starts at 0.
    EXPECT_EQ(query.Col, -1);
    EXPECT_EQ(query.Row, -1);
    EXPECT_EQ(query.TargetCol, -1);
    EXPECT_EQ(query.TargetRow, -1);
    EXPECT_EQ(query.Count, 0);
    EXPECT_EQ(query.ViewportX, 0.0f);
    EXPECT_FALSE(query.GridId.has_value());

    const WorldIRData world;
    EXPECT_FALSE(world.Anchors.has_value());

    const SerializableVector3 v(Engine::Vector3(1, 2, 3));
    const Engine::Vector3 back = v.ToVector3();
    EXPECT_EQ(back.x, 1);
    EXPECT_EQ(back.y, 2);
    EXPECT_EQ(back.z, 3);
}

} // namespace SpatialRecordsTest

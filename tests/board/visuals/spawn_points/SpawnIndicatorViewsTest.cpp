// The spawn mask and the blocked-spawn icons over a real board: which positions the mask covers,
// which spawners get an icon at which spawn point, how the icons of one spawn point are spread
// and how each kind of icon wears its spawner's preset states.

#include "board/engine/grid/ICell.h"
#include "board/visuals/spawn_points/VisualBlockedSpawnSystem.h"
#include "board/visuals/spawn_points/VisualBoardSpawnMask.h"
#include "board/visuals/spawn_points/VisualPieceIndicators.h"
#include "board/visuals/sprites/VisualSprite.h"
#include "board/visuals/surround/BoardSurroundMaskMesh.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/Mesh.h"
#include "platform/engine/render/MeshFilter.h"
#include "tests/board/visuals/element_support/LevelViewsBoard.h"
#include "tests/support/LogCapture.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace SpawnIndicatorViewsTest {
namespace {

using namespace LevelViewsTesting;

// Spawn points: the top cell of each column, (0, 2), (1, 2) and (2, 1) below the hole.
LevelPicture Picture() {
    // Rows run from the top down, so rows[0] is y = 2, and a space is a hole: here (2, 2) and (1,
    // 0).
    LevelPicture picture;
    picture.rows = {"ab ", "aaa", "a a"};
    // Each dsl entry is a cell where the spawner is disabled; its icon belongs at the spawn points
    // that remain. So "n", disabled at (1, 2), shows at (0, 2) and (2, 1), while "Bubble",
    // disabled at (0, 2) and (2, 1), shows at (1, 2) alone. The order of this list is also the
    // order of the icons within a group.
    picture.spawners = R"([
        {"pid":"n","dsl":[{"x":1,"y":2}],"sd":[{"_type_":"ColorableState","hp":1}],"si":true},
        {"pid":"h","dsl":[{"x":0,"y":2}],"sd":[{"_type_":"LineAttackFormationState","d":1}],"si":true},
        {"pid":"Box","dsl":[{"x":0,"y":2}],"sd":[{"_type_":"HealthState","hp":2}],"si":true},
        {"pid":"b","dsl":[],"sd":[],"si":true},
        {"pid":"Crate","dsl":[{"x":0,"y":2},{"x":1,"y":2}],"sd":[],"si":true},
        {"pid":"m","dsl":[{"x":0,"y":2}],"sd":[],"si":false},
        {"pid":"Bubble","dsl":[{"x":0,"y":2},{"x":2,"y":1}],"sd":[{"_type_":"ColorableState","hp":4}],"si":true}
    ])";
    return picture;
}

// Builds a fresh board from Picture() for each test and looks groups up by cell and icons by
// spawner id, so no test depends on the order in which the system lists its groups.
class SpawnIndicatorViews : public ::testing::Test {
protected:
    SpawnIndicatorViews() : b(Picture()) {}
    // A failed ASSERT in SetUp keeps the test body from running, so the tests can use system
    // without checking it again.
    void SetUp() override {
        ASSERT_TRUE(b.Ready());
        system = b.System<VisualBlockedSpawnSystem>();
        ASSERT_NE(system, nullptr);
    }
    // Finds the group by its place in the world, as it is not asked for its cell. The x and y may
    // be off by rounding, but z has to be exactly 0. Returns null when no group stands there,
    // which callers assert on first.
    VisualSpawnIndicator* GroupAt(Coord cell) const {
        const Engine::Vector2 at =
            b.visualBoard->BoardPosToWorldPos({static_cast<float>(cell.x), static_cast<float>(cell.y)});
        for (VisualSpawnIndicator* group : system->SpawnIndicators()) {
            const Engine::Vector3 p = group->transform()->position();
            if (std::abs(p.x - at.x) < 1e-4f && std::abs(p.y - at.y) < 1e-4f && p.z == 0.0f) return group;
        }
        return nullptr;
    }
    // Keeps the order of the icons, so comparing the result checks order as well as membership.
    static std::vector<std::string> Ids(const VisualSpawnIndicator& group) {
        std::vector<std::string> ids;
        for (const VisualPieceIndicator* icon : group.VisualPieceIndicators())
            ids.push_back(icon->Definition());
        return ids;
    }
    // Returns null both when no icon has the id and when the icon is of another kind, so one
    // ASSERT_NE in the caller covers presence and type.
    template <class T> static T* Icon(const VisualSpawnIndicator& group, const std::string& id) {
        for (VisualPieceIndicator* icon : group.VisualPieceIndicators())
            if (icon->Definition() == id) return dynamic_cast<T*>(icon);
        return nullptr;
    }

    // Declared before the board because members are built in this order: messages logged while the
    // board is being built can then be captured too.
    TestSupport::LogCapture log;
    LevelViewsBoard b;
    // Borrowed from the board in SetUp and not deleted here.
    VisualBlockedSpawnSystem* system = nullptr;
};

TEST_F(SpawnIndicatorViews, TheMaskCoversTheEmptyPositionsBelowCellsAndTheirEmptySides) {
    auto* mask = b.System<VisualBoardSpawnMask>();
    ASSERT_NE(mask, nullptr);
    ASSERT_NE(mask->boardSurround.get(), nullptr);
    EXPECT_TRUE(mask->boardSurround->gameObject()->activeSelf());
    // The order of the points is not part of the contract, so both lists are sorted by x, then y,
    // before they are compared. Comparing whole vectors also catches a point listed twice.
    std::vector<Coord> points = mask->MaskPoints();
    const auto order = [](Coord l, Coord r) { return std::pair(l.x, l.y) < std::pair(r.x, r.y); };
    std::sort(points.begin(), points.end(), order);
    // The hole at (1, 0) sits below a cell; its sides are cells, so only it enters. The hole at
    // (2, 2) has no cell above it. Nothing on a cell's position, and no point twice.
    std::vector<Coord> expected{{-1, -1}, {0, -1}, {1, -1}, {2, -1}, {3, -1}, {1, 0}};
    std::sort(expected.begin(), expected.end(), order);
    EXPECT_EQ(points, expected);
    // Right points are not enough: the surround must also have turned them into a mesh with
    // vertices.
    auto* filter = mask->boardSurround->gameObject()->GetComponent<Engine::MeshFilter>();
    ASSERT_NE(filter, nullptr);
    ASSERT_NE(filter->sharedMesh(), nullptr);
    EXPECT_FALSE(filter->sharedMesh()->vertices().empty());
}

TEST_F(SpawnIndicatorViews, OnlySpawnersLimitedElsewhereAndAskingForIconsAreShownAtEachSpawnPoint) {
    // One group for each of the three columns; with the count fixed, the loop below accounts for
    // every group.
    ASSERT_EQ(system->SpawnIndicators().size(), 3u);
    struct Case {
        Coord cell;
        std::vector<std::string> ids;
    };
    // "b" has no disabled location, "m" asks for no icon, "Crate" has no icon template.
    for (const Case& c :
         std::vector<Case>{{{0, 2}, {"n"}}, {{1, 2}, {"h", "Box", "Bubble"}}, {{2, 1}, {"n", "h", "Box"}}}) {
        SCOPED_TRACE(testing::Message() << c.cell.x << "," << c.cell.y);
        const VisualSpawnIndicator* group = GroupAt(c.cell);
        ASSERT_NE(group, nullptr) << "stands on the column's topmost enabled cell";
        EXPECT_EQ(Ids(*group), c.ids);
    }
    // "Crate" is disabled at two of the three spawn points, so its missing template is met once,
    // at (2, 1), and exactly one line is expected.
    EXPECT_EQ(log.LinesOf("ElementViews"),
              std::vector<std::string>{"ElementViews: Visual Piece Indicator prefab for 'Crate' is missing"});
}

// With n spawners in a group, icon i sits at x = (i + 1) / (n + 1) - 0.5 and z = -0.1 * i. For
// three, the first is at 0.25 - 0.5 = -0.25; for four, at 0.2 - 0.5 = -0.3. "Crate" comes last at
// (2, 1), so its place at x = 0.3 stays empty and the others do not close up.
TEST_F(SpawnIndicatorViews, IconsSpreadOverTheCellWidthAndASkippedSpawnerStillCountsInDepth) {
    struct Case {
        Coord cell;
        std::vector<Engine::Vector3> at;
    };
    for (const Case& c :
         std::vector<Case>{{{0, 2}, {{0.0f, 0.0f, 0.0f}}},
                           {{1, 2}, {{-0.25f, 0.0f, 0.0f}, {0.0f, 0.0f, -0.1f}, {0.25f, 0.0f, -0.2f}}},
                           // Four spawners, the fourth without an icon: steps of a fifth.
                           {{2, 1}, {{-0.3f, 0.0f, 0.0f}, {-0.1f, 0.0f, -0.1f}, {0.1f, 0.0f, -0.2f}}}}) {
        SCOPED_TRACE(testing::Message() << c.cell.x << "," << c.cell.y);
        const VisualSpawnIndicator* group = GroupAt(c.cell);
        ASSERT_NE(group, nullptr);
        // Fatal on purpose, since the loop indexes the icons by the expected count.
        ASSERT_EQ(group->VisualPieceIndicators().size(), c.at.size());
        for (std::size_t i = 0; i < c.at.size(); ++i) {
            const Engine::Transform* icon = group->VisualPieceIndicators()[i]->transform();
            // The expected positions are local ones, so they mean something only if the icon hangs
            // directly under the group's container.
            EXPECT_EQ(icon->parent(), group->piecesContainer.get());
            EXPECT_NEAR(icon->localPosition().x, c.at[i].x, 1e-5f);
            EXPECT_NEAR(icon->localPosition().y, c.at[i].y, 1e-5f);
            EXPECT_NEAR(icon->localPosition().z, c.at[i].z, 1e-5f);
            // The group's scale applies to x and y; z stays 1.
            EXPECT_FLOAT_EQ(icon->localScale().x, group->pieceScale.x);
            EXPECT_FLOAT_EQ(icon->localScale().y, group->pieceScale.y);
            EXPECT_FLOAT_EQ(icon->localScale().z, 1.0f);
            EXPECT_TRUE(icon->gameObject()->activeSelf());
        }
    }
}

TEST_F(SpawnIndicatorViews, EachIconWearsItsSpawnersColourHitPointsAndLine) {
    // Two groups are needed because neither holds all four kinds: "n" is disabled at (1, 2) and
    // "Bubble" at (2, 1).
    const VisualSpawnIndicator* top = GroupAt({1, 2});
    const VisualSpawnIndicator* side = GroupAt({2, 1});
    ASSERT_NE(top, nullptr);
    ASSERT_NE(side, nullptr);
    auto* normal = Icon<VisualNormalPieceIndicator>(*side, "n");
    ASSERT_NE(normal, nullptr);
    EXPECT_EQ(normal->mainSprite->SpriteName(), "Red");
    auto* rocket = Icon<VisualRocketIndicator>(*top, "h");
    ASSERT_NE(rocket, nullptr);
    EXPECT_FALSE(rocket->horizontalSprite->activeSelf());
    EXPECT_TRUE(rocket->verticalSprite->activeSelf());
    auto* box = Icon<VisualHealthObjectIndicator>(*top, "Box");
    ASSERT_NE(box, nullptr);
    // Stages count from zero, so the preset 2 hit points light stage 1 and leave the rest off.
    for (std::size_t i = 0; i < box->healthObjects.size(); ++i)
        EXPECT_EQ(box->healthObjects[i].ObjectsToEnable().front()->activeSelf(), i == 1) << "stage " << i;
    auto* bubble = Icon<VisualSpineIndicator>(*top, "Bubble");
    ASSERT_NE(bubble, nullptr);
    // The spine icon shows its colour as a skin, where the normal piece above uses a sprite name.
    EXPECT_EQ(bubble->spine->Skeleton().GetSkin()->Name, "Blue");
    EXPECT_FLOAT_EQ(bubble->spine->timeScale, 0.0f) << "held still";
    // The cast drops only the const added by the local pointer; GroupAt hands out a mutable group.
    // The icon is read again afterwards, so the reset has to restart its animation without
    // replacing it.
    const_cast<VisualSpawnIndicator*>(top)->ResetGoalPieces();
    EXPECT_FLOAT_EQ(bubble->spine->timeScale, 1.0f);
}

TEST(PieceIndicators, HitPointsOutsideTheStagesKeepOrHideTheLook) {
    // hit points, the box's active stage (-1 none), the sprite indicator's active pivot (-1 as built)
    struct Case {
        std::int32_t hitPoints;
        int boxStage;
        int pivot;
    };
    // The index is hit points minus one: 1 gives 0 and 3 gives 2, while 0 gives -1 and 4 gives 3,
    // both outside the three stages.
    for (const Case& c : std::vector<Case>{{0, -1, -1}, {1, 0, 0}, {3, 2, 2}, {4, -1, -1}}) {
        SCOPED_TRACE(c.hitPoints);
        // Built anew for each case, because an out-of-range value leaves the pivots as they were
        // and would otherwise show the result of the case before.
        Engine::GameObject* root = Engine::GameObject::Create("Icons");
        auto* box = root->AddComponent<VisualHealthObjectIndicator>();
        auto* sprites = root->AddComponent<VisualSpriteIndicator>();
        std::vector<Engine::GameObject*> stages;
        for (int i = 0; i < 3; ++i) {
            stages.push_back(Engine::GameObject::Create("Stage", root->transform()));
            box->healthObjects.push_back({{stages.back()}});
            Engine::GameObject* pivot = Engine::GameObject::Create("Pivot", root->transform());
            sprites->healthPivots.push_back(pivot->AddComponent<VisualSprite>());
        }
        box->InitializeHealth(c.hitPoints);
        sprites->InitializeHealth(c.hitPoints);
        for (int i = 0; i < 3; ++i) {
            // Out of range the two kinds differ: the box switches all its stages off, while the
            // sprite indicator leaves all three pivots on, as they were created.
            EXPECT_EQ(stages[i]->activeSelf(), i == c.boxStage) << i;
            EXPECT_EQ(sprites->healthPivots[i]->gameObject()->activeSelf(), c.pivot < 0 || i == c.pivot) << i;
        }
        // Stages and pivots are children of the root and go with it.
        Engine::Object::DestroyImmediate(root);
    }
}

TEST(PieceIndicators, TheSpriteIndicatorNamesTheMainSpriteOrElseTheFirstShownPivot) {
    Engine::GameObject* root = Engine::GameObject::Create("Icon");
    auto* indicator = root->AddComponent<VisualSpriteIndicator>();
    indicator->colorSprites = {{MatchColors::Red, "red"}, {MatchColors::Blue, "blue"}};
    for (int i = 0; i < 2; ++i)
        indicator->healthPivots.push_back(
            Engine::GameObject::Create("Pivot", root->transform())->AddComponent<VisualSprite>());
    // With the first pivot hidden and no main sprite set yet, the colour has to go to the second
    // pivot.
    indicator->healthPivots[0]->gameObject()->SetActive(false);
    indicator->InitializeColor(MatchColors::Blue);
    EXPECT_EQ(indicator->healthPivots[1]->SpriteName(), "blue");
    EXPECT_EQ(indicator->healthPivots[0]->SpriteName(), "");
    // A colour of two bits matches neither entry exactly. A lookup by shared bits would find red
    // first and change the name.
    indicator->InitializeColor(static_cast<MatchColors>(static_cast<std::int32_t>(MatchColors::Red) |
                                                        static_cast<std::int32_t>(MatchColors::Blue)));
    EXPECT_EQ(indicator->healthPivots[1]->SpriteName(), "blue") << "no exact entry: unchanged";
    indicator->mainColoredSprite =
        Engine::GameObject::Create("Main", root->transform())->AddComponent<VisualSprite>();
    // Once a main sprite is set it takes the colour alone, so the pivot keeps its earlier blue.
    indicator->InitializeColor(MatchColors::Red);
    EXPECT_EQ(indicator->mainColoredSprite->SpriteName(), "red");
    EXPECT_EQ(indicator->healthPivots[1]->SpriteName(), "blue");
    Engine::Object::DestroyImmediate(root);
}

} // namespace
} // namespace SpawnIndicatorViewsTest

// A locked area's cover and goal display over a real board: the background by size, the pieces
// it hides in place or holds out of the pool, the counter's steps, the flights' stagger and the
// opening that waits for them.

#include "board/engine/areas/UnlockableArea.h"
#include "board/engine/board/BoardClock.h"
#include "board/engine/grid/BoardLayers.h"
#include "board/engine/level_data/LevelRecords.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/play/GoalLogics.h"
#include "board/engine/play/GoalsTracker.h"
#include "board/visuals/goals/VisualCollectGoalsSystem.h"
#include "board/visuals/owl_nest/VisualOwlNest.h"
#include "board/visuals/quads/TextureQuad.h"
#include "board/visuals/sounds/SoundEffectSystem.h"
#include "board/visuals/sprites/VisualSprite.h"
#include "board/visuals/unlockable_area/UnlockableAreaPlaceholderTemplate.h"
#include "board/visuals/unlockable_area/VisualUnlockableArea.h"
#include "board/visuals/unlockable_area/VisualUnlockableAreaGoal.h"
#include "foundation/pooling/PersistentObjectPool.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/ui/Text.h"
#include "tests/board/visuals/element_support/ElementViewsBoard.h"
#include "tests/board/visuals/element_support/ViewRecorders.h"

#include <gtest/gtest.h>

namespace UnlockableAreaViewsTest {
namespace {

using namespace ElementViewsTesting;

TEST(UnlockableAreaGoalDisplay, TheRibbonShowsTheGoalsSingleColourAndGreenOtherwise) {
    // The whole value has to match a single colour. 1 | 4 is 5, which is none of the six, so a mix
    // gets green and not the ribbon of one of its parts. None and 64 end up there as well.
    const std::pair<MatchColors, const char*> cases[] = {{MatchColors::Red, "Ribbon_Red"},
                                                         {MatchColors::Purple, "Ribbon_Purple"},
                                                         {MatchColors::Blue, "Ribbon_Blue"},
                                                         {MatchColors::Yellow, "Ribbon_Yellow"},
                                                         {MatchColors::Pink, "Ribbon_Pink"},
                                                         {MatchColors::Orange, "Ribbon_Orange"},
                                                         {MatchColors::None, "Ribbon_Green"},
                                                         {static_cast<MatchColors>(1 | 4), "Ribbon_Green"},
                                                         {static_cast<MatchColors>(64), "Ribbon_Green"}};
    for (const auto& [colours, name] : cases)
        EXPECT_EQ(VisualUnlockableAreaGoal::GetRibbonSpriteName(colours), name) << static_cast<int>(colours);
}

// The step never goes past the target: 8 towards 7 stops at 7, and 7 towards 7 stays. It works in
// both directions and does not stop at zero, so 0 towards -3 gives -1.
TEST(UnlockableAreaGoalDisplay, TheCounterMovesOneStepTowardsItsTarget) {
    struct Case {
        std::int32_t current, target, expected;
    };
    for (const Case c : {Case{10, 7, 9}, Case{7, 10, 8}, Case{8, 7, 7}, Case{7, 7, 7}, Case{0, -3, -1}})
        EXPECT_EQ(VisualUnlockableAreaGoal::MoveTowards(c.current, c.target, 1), c.expected)
            << c.current << " to " << c.target;
}

class AreaViews : public ::testing::Test {
protected:
    // Normal pieces with an owl nest at (1, 0); the area covers columns 1 and 2 of the two bottom rows.
    AreaViews() : b({"nnnn", "nnnn", "nonn"}, {{'n', {NormalPiece()}}, {'o', {{"on"}}}}) {}
    void SetUp() override {
        ASSERT_TRUE(b.Ready());
        collect = b.root->GetComponent<VisualCollectGoalsSystem>();
        ASSERT_NE(collect, nullptr);
        // A shared pointer made with an empty owner only carries the address: it counts no
        // references and deletes nothing. The pool stays the visual board's, which must outlive
        // its use here.
        collect->InjectPool(std::shared_ptr<VisualCollectGoalsSystem::PersistentPool>(
            std::shared_ptr<void>(), b.visualBoard->GoalsPool()));
        // Sounds go to a list of names that the tests count.
        b.root->GetComponent<SoundEffectSystem>()->InjectDependencies(sounds);
    }
    void TearDown() override {
        // A view that has opened destroys itself, and the Ref then reads null, so only a view
        // still alive is destroyed here. This runs before the fixture's members go, among them the
        // logic that the view was given.
        if (VisualUnlockableArea* live = area.get()) Engine::Object::DestroyImmediate(live->gameObject());
    }
    // A view for an area of `width` × `height` cells at (1, 0), its goal `amount` normal pieces.
    VisualUnlockableArea& Make(std::int32_t width, std::int32_t height, std::int32_t amount = 10) {
        auto data = std::make_shared<UnlockableAreaData>();
        data->Left = 1;
        data->Bottom = 0;
        // The edges are inclusive. With Left at 1, a width of 2 gives Right = 1 + 2 - 1 = 2,
        // columns 1 and 2; with Bottom at 0, a height of 2 gives Top = 1.
        data->Right = width;
        data->Top = height - 1;
        data->UnlockGoal->PieceId = "n";
        data->UnlockGoal->Amount = amount;
        logic = std::make_unique<UnlockableArea>(data, nullptr, *b.board->Clock());
        logic->Initialize(*b.board->GetSystem<IGoalsTracker>());
        const auto* object =
            Engine::ObjectTemplates::Load(UnlockableAreaPlaceholderTemplate::UnlockableAreaPath);
        VisualUnlockableArea* view =
            Engine::Object::Instantiate(*object->GetComponent<VisualUnlockableArea>());
        view->transform()->SetParent(b.root->transform(), false);
        // Holds only the latest view, so a test that makes several must see to the earlier ones
        // itself.
        area = view;
        view->Initialize(*logic, collect, *b.visualBoard, b.board->Cells(), b.board->Pieces());
        return *view;
    }
    VisualPiece* ViewAt(std::int32_t x, std::int32_t y) const {
        return b.ViewOf(b.PieceAt(x, y, BoardLayer::Main));
    }
    // As the areas' system hands the board's collected pieces to each area goal.
    void Collect(std::int32_t x, std::int32_t y) {
        // The goal is reached through its consumer side. Consuming lowers the amount left at once,
        // while the shown number waits for the piece to land, so logic and display differ for a
        // while.
        auto* consumer = dynamic_cast<IGoalConsumer*>(logic->Goal());
        ASSERT_NE(consumer, nullptr);
        consumer->ConsumePieceToGoal(b.PieceAt(x, y, BoardLayer::Main));
    }
    // The number as shown, which can lag behind the goal's own amount.
    std::string Count() const { return area->visualGoal->goalText->text(); }

    // Members are destroyed in reverse order, so the area's logic goes before the board whose
    // clock it was given by reference.
    ElementViewsBoard b;
    VisualCollectGoalsSystem* collect = nullptr;
    std::unique_ptr<UnlockableArea> logic;
    Engine::Ref<VisualUnlockableArea> area;
    std::shared_ptr<SoundNames> sounds = std::make_shared<SoundNames>();
};

TEST_F(AreaViews, TheBackgroundBorderFollowsTheAreasShorterSide) {
    struct Case {
        std::int32_t width, height;
        float border;
    };
    // Template: a cell is 1, 0.2 × 0.3 added, borders 0.75 and 0.5, small areas × 0.7, wall 0.175.
    for (const Case c : {Case{1, 1, 0.35f}, Case{3, 2, 0.5f}, Case{3, 3, 0.75f}}) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        VisualUnlockableArea& view = Make(c.width, c.height);
        EXPECT_NEAR(view.BackgroundSize().x, static_cast<float>(c.width) + 0.2f, 1e-5f);
        EXPECT_NEAR(view.BackgroundSize().y, static_cast<float>(c.height) + 0.3f, 1e-5f);
        EXPECT_NEAR(view.SliceBorder(), c.border, 1e-5f);
        // The wall comes off the height only. For 3 by 2 the background is 3.2 by 2.3, and the
        // tiled part is 2.3 - 0.175 = 2.125 high.
        EXPECT_NEAR(view.backgroundTiledSprite->Size().y, view.BackgroundSize().y - view.wallHeight, 1e-5f);
        ASSERT_NE(view.TiledMaterial(), nullptr);
        EXPECT_FLOAT_EQ(view.TiledMaterial()->GetFloat(VisualUnlockableArea::ShineProperty), 0.0f);
        // Destroyed in each round, because the next Make overwrites the only reference TearDown
        // has.
        Engine::Object::DestroyImmediate(view.gameObject());
    }
}

TEST_F(AreaViews, EachAreaShinesOnAMaterialOfItsOwn) {
    VisualUnlockableArea& first = Make(2, 2);
    const auto firstMaterial = first.TiledMaterial();
    // The first view gets a Ref of its own before Make points `area` at the second; it is
    // destroyed by hand below, and TearDown takes the second. Both must be alive together for the
    // comparison of their materials to mean anything.
    Engine::Ref<VisualUnlockableArea> kept = &first;
    area = nullptr;
    VisualUnlockableArea& second = Make(2, 2);
    EXPECT_NE(second.TiledMaterial(), firstMaterial);
    Engine::Object::DestroyImmediate(kept->gameObject());
}

TEST_F(AreaViews, ALockedAreaHidesItsPiecesInPlaceOrHoldsThemOutOfThePool) {
    Make(2, 2);
    // The area covers columns 1 and 2 of rows 0 and 1, so (2, 0) and (1, 0) lie inside it and (0,
    // 0) just outside.
    VisualPiece* normal = ViewAt(2, 0);
    VisualPiece* nest = ViewAt(1, 0);
    VisualPiece* outside = ViewAt(0, 0);
    EXPECT_FALSE(normal->gameObject()->activeSelf());
    EXPECT_TRUE(nest->gameObject()->activeSelf()) << "the nest conceals itself";
    // The nest's object stays active and is hidden by a scale of zero, so showing it again means
    // restoring the scale and not the active flag.
    EXPECT_EQ(nest->gameObject()->GetComponent<VisualOwlNest>()->transform()->localScale(),
              Engine::Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_TRUE(outside->gameObject()->activeSelf());
    area->SetPiecesActive(true);
    EXPECT_TRUE(normal->gameObject()->activeSelf());
    EXPECT_EQ(nest->transform()->localScale(), Engine::Vector3(1.0f, 1.0f, 1.0f));
}

TEST_F(AreaViews, TheCounterLagsTheGoalInStepsOfThreeHundredthsOfASecond) {
    Make(2, 2, 10);
    EXPECT_EQ(Count(), "10");
    for (const auto& [x, y] : {std::pair{0, 2}, std::pair{1, 2}, std::pair{2, 2}})
        Collect(x, y);
    ASSERT_EQ(logic->Goal()->GoalAmountLeft(), 7);
    // From the first landing on, one step per 0.03 s, whatever lands meanwhile.
    std::vector<std::string> shown{Count()};
    // Negative means that no step has been seen yet; the first change of the text sets it to 0 and
    // the time of later frames is added from there.
    float sinceFirstStep = -1.0f;
    for (int frame = 0; frame < 300 && Count() != "7"; ++frame) {
        b.Frames();
        if (sinceFirstStep >= 0.0f) sinceFirstStep += 0.02f;
        // Only changes are recorded, so the list shows each number once and a jump from 10 to 8
        // would leave a gap in it.
        if (Count() == shown.back()) continue;
        if (shown.size() == 1) sinceFirstStep = 0.0f;
        shown.push_back(Count());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"10", "9", "8", "7"}));
    // Three steps have two pauses between them, 2 × 0.03 = 0.06 s. It is only a lower bound, since
    // a late landing can hold the count back; the small tolerance is for the sum of the frame
    // times.
    EXPECT_GE(sinceFirstStep, 2 * VisualUnlockableAreaGoal::CounterStepSeconds - 1e-4f);
}

TEST_F(AreaViews, FlightsAreStaggeredAndTheOpeningWaitsForTheLastToLand) {
    Make(2, 2, 3);
    VisualUnlockableAreaGoal& goal = *area->visualGoal;
    const float step = goal.perPieceDelay;
    Collect(0, 2);
    Collect(1, 2);
    Collect(2, 2);
    ASSERT_EQ(goal.CurrentlyAnimatedPieces(), 3);
    // Each collected piece adds one more delay, so three collected in the same frame leave it at
    // three steps.
    EXPECT_NEAR(goal.CurrentPerPieceDelay(), 3 * step, 1e-5f);
    EXPECT_EQ(Count(), "3") << "nothing counted before a landing";
    // The unlock is raised while all three pieces are in the air. The view counts as opening from
    // then on, but its pieces stay hidden until the last one has landed.
    logic->UnlockStarted.Raise();
    b.Frames();
    EXPECT_TRUE(area->IsOpening());
    EXPECT_FALSE(ViewAt(2, 0)->gameObject()->activeSelf()) << "still locked while pieces fly";
    int frames = 0;
    while (goal.CurrentlyAnimatedPieces() > 0 && frames++ < 300)
        b.Frames();
    ASSERT_TRUE(goal.IsDoneAnimating());
    EXPECT_NEAR(goal.CurrentPerPieceDelay(), 0.0f, 1e-5f);
    // One more frame lets the opening see that the flights are over and show the pieces.
    b.Frames();
    EXPECT_TRUE(ViewAt(2, 0)->gameObject()->activeSelf());
    for (int i = 0; i < 200 && area.get() != nullptr; ++i)
        b.Frames();
    EXPECT_EQ(area.get(), nullptr) << "the view removes itself once opened";
    // One sound for each of the three landings and a single one for the opening.
    EXPECT_EQ(std::count(sounds->names.begin(), sounds->names.end(), "UnlockableArea_GoalCollected"), 3);
    EXPECT_EQ(std::count(sounds->names.begin(), sounds->names.end(), "UnlockableArea_Opened"), 1);
}

TEST_F(AreaViews, AnOpeningWithoutItsSoundPlaysNone) {
    Make(2, 2);
    // Nothing was collected, so the opening has no flights to wait for and no landing sounds are
    // made: the list must stay wholly empty, and the view must still remove itself.
    area->areaRemovedSound = nullptr;
    logic->UnlockStarted.Raise();
    for (int i = 0; i < 200 && area.get() != nullptr; ++i)
        b.Frames();
    EXPECT_EQ(area.get(), nullptr);
    EXPECT_TRUE(sounds->names.empty());
}

} // namespace
} // namespace UnlockableAreaViewsTest

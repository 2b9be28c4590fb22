// The multi-colour blocker's flower over a real board: petals laid out by the colour order, the
// petal of each colour that goes folding away, the flower's hit, and the clear effect of the last.

#include "board/engine/grid/BoardLayers.h"
#include "board/rules/multi_color_blocker/MultiColorBlocker.h"
#include "board/visuals/board/BoardEffect.h"
#include "board/visuals/multi_color_blocker/VisualMultiColorBlocker.h"
#include "platform/engine/animation/BoneComponent.h"
#include "platform/engine/animation/Skeleton.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/animation/SkeletonData.h"
#include "platform/engine/animation/TrackEntry.h"
#include "tests/board/visuals/element_support/ElementViewsBoard.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace MultiColorBlockerViewTest {
namespace {

using namespace ElementViewsTesting;
using Petal = VisualMultiColorBlockerPetal;

// Drives the blocker's view mainly through its colour state and reads back petals, skeletons and
// effects. Place builds a one-cell board for a set of colours and keeps pointers to the view and
// its state; a test then changes the colours, which makes the view count and start its fold-aways
// at once, and runs frames until they end. Skeletons and bone followers are on only while
// something moves, so the tests also check that they go off again. The view, petal and state
// pointers belong to the current board and die with it.
constexpr std::int32_t Main = BoardLayer::Main;

// Joins colours as bit flags, which loses the order they are written in; the order of the petals
// therefore has to come from the view.
MatchColors operator|(MatchColors a, MatchColors b) {
    return static_cast<MatchColors>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}

Placed Blocker(MatchColors colors) {
    // The colours go into the layout's state JSON as the number of their combined flags, in a list
    // with one state.
    return {"mcb", R"([{"_type_":"MultiColorBlockerState","colors":)" +
                       std::to_string(static_cast<std::int32_t>(colors)) + "}]"};
}

std::string Playing(Engine::Skeletal::SkeletonAnimation& spine) {
    // Looks at track 0 only and gives an empty string when nothing is set there, so a check that
    // some animation is not playing also passes for an empty track.
    const auto entry = spine.AnimationState().GetCurrent(0);
    return entry != nullptr && entry->Animation() != nullptr ? entry->Animation()->Name() : "";
}

std::string Skin(Petal& petal) {
    const auto* skin = petal.skeletonAnimation->Skeleton().GetSkin();
    return skin != nullptr ? skin->Name : "";
}

// Active effects of one template under the board, by the name their instances carry.
std::vector<const Engine::GameObject*> ActiveEffects(const Engine::Transform& under,
                                                     const std::string& name) {
    std::vector<const Engine::GameObject*> found;
    for (int i = 0; i < under.childCount(); ++i) {
        const Engine::Transform* child = under.GetChild(i);
        const Engine::GameObject* object = child->gameObject();
        // rfind from position 0 is a prefix test, so an instance whose name has something added
        // after the template's still counts. The BoardEffect check keeps out child parts that
        // merely share the name.
        if (object->activeInHierarchy() && object->name().rfind(name, 0) == 0 &&
            object->GetComponent<BoardEffect>() != nullptr)
            found.push_back(object);
        // Goes on below a match as well, so effects nested in effects are found.
        for (const Engine::GameObject* deeper : ActiveEffects(*child, name))
            found.push_back(deeper);
    }
    return found;
}

class MultiColorBlockerView : public ::testing::Test {
protected:
    // Called by the test rather than from SetUp, because the colours are part of the board's
    // layout. Building again destroys the board before it, so petal pointers taken earlier must be
    // fetched anew.
    void Place(MatchColors colors) {
        b.emplace(std::vector<std::string>{"m"},
                  std::map<char, std::vector<Placed>>{{'m', {Blocker(colors)}}});
        ASSERT_TRUE(b->Ready());
        view = b->PartAt<VisualMultiColorBlocker>(0, 0, Main);
        ASSERT_NE(view, nullptr);
        state = view->GetVisualPiece()->Piece()->GetState<MultiColorBlockerState>();
        ASSERT_NE(state, nullptr);
        // Gives the view time to reach its resting pose, which the tests take as their starting
        // point.
        b->Frames(4);
    }
    // Keeps the formation's order, which the colour checks rely on. Needs an active formation, so
    // it must not be called once the formations are cleared.
    std::vector<Petal*> ShownPetals() const {
        std::vector<Petal*> shown;
        for (const auto& petal : view->ActiveFormation()->Petals())
            if (petal->gameObject()->activeSelf()) shown.push_back(petal.get());
        return shown;
    }
    // A petal that is folding away is still shown and keeps its colour, so it can be found after
    // its colour has left the state. Null when no shown petal has the colour.
    Petal* PetalOf(MatchColors color) const {
        for (Petal* petal : ShownPetals())
            if (petal->Color() == color) return petal;
        return nullptr;
    }
    bool AnyBoneFollowerOn() const {
        // Asks every petal of the formation, hidden ones too.
        for (const auto& petal : view->ActiveFormation()->Petals())
            if (petal->boneFollower->enabled()) return true;
        return false;
    }

    std::optional<ElementViewsBoard> b;
    VisualMultiColorBlocker* view = nullptr;
    MultiColorBlockerState* state = nullptr;
};

TEST_F(MultiColorBlockerView, PetalsFollowTheColourOrderAndRestPosedAndSwitchedOff) {
    Place(MatchColors::Red | MatchColors::Blue | MatchColors::Yellow);
    ASSERT_EQ(view->ActiveFormation()->Petals().size(), 3u);
    const std::vector<Petal*> shown = ShownPetals();
    ASSERT_EQ(shown.size(), 3u);
    // Red, Blue, Yellow in the call comes out as Yellow, Red, Blue: the view's own order.
    const MatchColors expected[] = {MatchColors::Yellow, MatchColors::Red, MatchColors::Blue};
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i], view->ActiveFormation()->Petals()[i].get()) << "petals are given in order";
        EXPECT_EQ(shown[i]->Color(), expected[i]);
        EXPECT_EQ(Skin(*shown[i]), Petal::ColorMapping().at(expected[i]));
        EXPECT_EQ(Playing(*shown[i]->skeletonAnimation), "Retract") << "posed at the fold-away's start";
        // The pose is set but the skeleton is off, so the petal holds still at the start of its
        // fold.
        EXPECT_FALSE(shown[i]->skeletonAnimation->enabled());
    }
    EXPECT_FALSE(AnyBoneFollowerOn());
    EXPECT_FALSE(view->skeletonAnimation->enabled());
    EXPECT_FALSE(view->seedSpine->enabled());
    EXPECT_FALSE(view->seedBoneFollower->enabled());
    EXPECT_EQ(Playing(*view->skeletonAnimation), VisualMultiColorBlocker::IDLE_ANIMATION_NAME);
}

TEST_F(MultiColorBlockerView, EachColourCountTakesItsFormationAndEachPetalItsSkin) {
    // One, two and six colours; three is tested above. The pair keeps the order that the six show,
    // Purple before Orange.
    const struct {
        MatchColors colors;
        std::vector<MatchColors> petals;
    } cases[] = {
        {MatchColors::Pink, {MatchColors::Pink}},
        {MatchColors::Orange | MatchColors::Purple, {MatchColors::Purple, MatchColors::Orange}},
        {MatchColors::Red | MatchColors::Purple | MatchColors::Blue | MatchColors::Yellow |
             MatchColors::Pink | MatchColors::Orange,
         {MatchColors::Yellow, MatchColors::Red, MatchColors::Blue, MatchColors::Purple, MatchColors::Pink,
          MatchColors::Orange}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.colors));
        b.reset();
        Place(c.colors);
        ASSERT_EQ(view->ActiveFormation()->Petals().size(), c.petals.size());
        const std::vector<Petal*> shown = ShownPetals();
        ASSERT_EQ(shown.size(), c.petals.size());
        for (std::size_t i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(shown[i]->Color(), c.petals[i]);
            EXPECT_EQ(Skin(*shown[i]), Petal::ColorMapping().at(c.petals[i]));
        }
    }
}

TEST_F(MultiColorBlockerView, AColourThatGoesFoldsItsPetalAwayWhileTheFlowerPlaysItsHit) {
    Place(MatchColors::Red | MatchColors::Blue | MatchColors::Yellow);
    state->SetColors(MatchColors::Red | MatchColors::Yellow);
    // Counted inside SetColors, before any frame has run.
    EXPECT_EQ(view->PetalsFoldingAway(), 1);
    EXPECT_TRUE(AnyBoneFollowerOn());
    b->Frames(2);
    Petal* blue = PetalOf(MatchColors::Blue);
    ASSERT_NE(blue, nullptr);
    EXPECT_TRUE(blue->skeletonAnimation->enabled());
    // Normal speed, because other colours are left; the last one folds at twice this.
    EXPECT_FLOAT_EQ(blue->skeletonAnimation->timeScale, 1.0f);
    EXPECT_TRUE(blue->IsAnimating());
    EXPECT_FALSE(PetalOf(MatchColors::Red)->IsAnimating());
    EXPECT_FALSE(PetalOf(MatchColors::Yellow)->IsAnimating());
    EXPECT_EQ(Playing(*view->skeletonAnimation), VisualMultiColorBlocker::HIT_ANIMATION_NAME);
    EXPECT_TRUE(view->seedSpine->enabled());
    // Long enough for both the fold and the hit to finish, after which the flower must be back in
    // its resting state.
    b->Frames(40);
    EXPECT_EQ(view->PetalsFoldingAway(), 0);
    EXPECT_FALSE(AnyBoneFollowerOn()) << "followers go off once every fold-away has finished";
    EXPECT_FALSE(blue->skeletonAnimation->enabled());
    EXPECT_FALSE(view->skeletonAnimation->enabled());
    EXPECT_FALSE(view->seedSpine->enabled());
    EXPECT_EQ(Playing(*view->skeletonAnimation), VisualMultiColorBlocker::IDLE_ANIMATION_NAME);
    EXPECT_TRUE(ActiveEffects(*b->root->transform(), "BlowApart").empty())
        << "no clear effect before the last";
}

TEST_F(MultiColorBlockerView, TheLastColourFoldsAwayTwiceAsFastAndClearsInFrontWithoutAHit) {
    Place(MatchColors::Blue);
    Petal* blue = PetalOf(MatchColors::Blue);
    ASSERT_NE(blue, nullptr);
    // With no colour left the view takes its other path, playing the clear effect in place of the
    // hit.
    state->SetColors(MatchColors::None);
    b->Frames(2);
    EXPECT_FLOAT_EQ(blue->skeletonAnimation->timeScale, 2.0f);
    EXPECT_NE(Playing(*view->skeletonAnimation), VisualMultiColorBlocker::HIT_ANIMATION_NAME);
    const auto effects = ActiveEffects(*b->root->transform(), "BlowApart");
    ASSERT_EQ(effects.size(), 1u);
    // Smaller z is nearer the viewer, so the effect lies 10 in front of the flower.
    EXPECT_FLOAT_EQ(effects[0]->transform()->localPosition().z, view->transform()->localPosition().z - 10.0f);
    // Waits the animation's own length, not the doubled speed's.
    b->Frames(10);
    EXPECT_TRUE(blue->IsAnimating());
    // After 12 frames the petal was still busy, after 32 it must be done, with its speed back at 1
    // for the next fold.
    b->Frames(20);
    EXPECT_FALSE(blue->IsAnimating());
    EXPECT_FLOAT_EQ(blue->skeletonAnimation->timeScale, 1.0f);
}

TEST_F(MultiColorBlockerView, TwoColoursGoingInARowFoldTheirOwnPetalsAndRestartTheHit) {
    Place(MatchColors::Red | MatchColors::Blue | MatchColors::Yellow);
    state->SetColors(MatchColors::Red | MatchColors::Yellow);
    // Three frames leave the first fold unfinished, so the second overlaps it and the count
    // reaches 2 instead of starting over.
    b->Frames(3);
    state->SetColors(MatchColors::Yellow);
    EXPECT_EQ(view->PetalsFoldingAway(), 2);
    b->Frames(2);
    EXPECT_TRUE(PetalOf(MatchColors::Blue)->IsAnimating());
    EXPECT_TRUE(PetalOf(MatchColors::Red)->IsAnimating());
    EXPECT_FALSE(PetalOf(MatchColors::Yellow)->IsAnimating());
    EXPECT_EQ(Playing(*view->skeletonAnimation), VisualMultiColorBlocker::HIT_ANIMATION_NAME);
    // Both folds have to end before the count is 0 and the followers may go off.
    b->Frames(40);
    EXPECT_EQ(view->PetalsFoldingAway(), 0);
    EXPECT_FALSE(AnyBoneFollowerOn());
}

TEST_F(MultiColorBlockerView, AnAddedColourOnlyPlaysTheHit) {
    Place(MatchColors::Red | MatchColors::Blue);
    // The new set holds both old colours, so nothing has gone and no fold starts, yet the change
    // still plays the hit.
    state->SetColors(MatchColors::Red | MatchColors::Blue | MatchColors::Pink);
    EXPECT_EQ(view->PetalsFoldingAway(), 0);
    b->Frames(2);
    EXPECT_EQ(Playing(*view->skeletonAnimation), VisualMultiColorBlocker::HIT_ANIMATION_NAME);
    for (Petal* petal : ShownPetals())
        EXPECT_FALSE(petal->IsAnimating());
}

TEST_F(MultiColorBlockerView, ARealHitTakesItsPetalAwayAndABoundAgainViewReactsOnce) {
    Place(MatchColors::Red | MatchColors::Blue);
    // Place has bound the view already. If a binding added its handler without dropping the old
    // one, the hit below would be answered more than once.
    view->Bind();
    view->Bind();
    b->Frames(4);
    b->Hit(0, 0);
    EXPECT_EQ(view->PetalsFoldingAway(), 1) << "one colour went, one reaction";
    // One of two colours is left, and the hit points say the same.
    EXPECT_EQ(state->HitPoints(), 1);
}

TEST_F(MultiColorBlockerView, AMissingFormationLogsAndUsesTheFirstAndNoneDrawsABareFlower) {
    Place(MatchColors::Red | MatchColors::Blue | MatchColors::Yellow);
    EXPECT_TRUE(view->LayoutErrors().empty()) << "the shipped template gives every part";
    // Index 2 holds the formation for three colours, so the next binding finds none for its count.
    view->formations.erase(view->formations.begin() + 2);
    {
        TestSupport::LogCapture log;
        view->Bind();
        EXPECT_TRUE(log.Logged("Could not find formation for count '3'"));
    }
    ASSERT_EQ(view->ActiveFormation(), &view->formations.front());
    // The first formation has a single petal, so of Yellow, Red and Blue only Yellow is drawn.
    EXPECT_EQ(ShownPetals().size(), 1u) << "a short formation shows the first colours of the order";
    EXPECT_EQ(ShownPetals()[0]->Color(), MatchColors::Yellow);
    view->formations.clear();
    // With no formations the active one is null, and a colour change must still reach the hit
    // animation without touching any petal.
    view->Bind();
    EXPECT_EQ(view->ActiveFormation(), nullptr);
    state->SetColors(MatchColors::Red);
    b->Frames(3);
    EXPECT_EQ(Playing(*view->skeletonAnimation), VisualMultiColorBlocker::HIT_ANIMATION_NAME);
    EXPECT_FALSE(view->LayoutErrors().empty());
}

} // namespace
} // namespace MultiColorBlockerViewTest

/*
 * Runs the UI animation routines as hand-stepped fibers and checks where they pass, where they end
 * and how many frames they take. The fixture's Run alternates between stepping the player, which
 * advances time, and stepping the fiber, which lets the routine react to it. Most tests use linear
 * curves, so progress equals elapsed time over duration and the expected values can be worked out
 * by hand. The interrupted fades step their fibers themselves, because they have to stop halfway.
 */
#include "core/fibers/Fiber.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "ui/element_animations/CurvedPositionAnimation.h"
#include "ui/element_animations/EngineAnimatorViewAnimation.h"
#include "ui/element_animations/FloatAwayEffect.h"
#include "ui/element_animations/SimpleScaleAnimation.h"
#include "ui/element_animations/UIFadeUtility.h"

#include <cmath>
#include <gtest/gtest.h>

namespace ElementAnimationsTest {

using namespace KorvaneModules::KorvaneUI;
using Engine::Vector3;

class ElementAnimationsTest : public testing::Test {
protected:
    // Created without a parent, so the world position set here is also the local one.
    Engine::Transform* Place(const std::string& name, Vector3 at) {
        auto* t = Engine::GameObject::Create(name)->transform();
        t->SetPosition(at);
        return t;
    }
    // Steps the routine once per frame of `frame` seconds until it ends; answers the frames.
    int Run(Fibers::Routine routine, float frame = 0.1f, int limit = 100, std::function<void()> each = {}) {
        // The manual bucket leaves the stepping to this function, so the frame count is exact.
        Fibers::Fiber fiber(std::move(routine), Fibers::FiberBucket::Manual);
        int frames = 0;
        // The first step comes before any time passes. A routine that finishes in it never enters
        // the loop and counts 0 frames.
        fiber.Step();
        // The limit keeps a routine that never ends from hanging the test; Run then answers the
        // limit itself.
        while (!fiber.IsTerminated() && frames < limit) {
            player.Step(frame);
            ++frames;
            fiber.Step();
            // Also called after the step that ends the routine, so the callback sees the final
            // state too.
            if (each) each();
        }
        return frames;
    }

    Engine::Player player;
};

TEST_F(ElementAnimationsTest, CurvedMoveWithoutBulgeFollowsTheStraightLine) {
    auto* element = Engine::GameObject::Create("Element")->AddComponent<CurvedPositionAnimation>();
    element->toAnimate = Place("Moving", {});
    element->pivotOut = Place("Out", {0, 0, 0});
    element->pivotIn = Place("In", {100, 50, 0});
    element->duration = 1.0f;
    element->curveIn = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    // A direction alone must not bend the path: the midpoint weight is still at its default here.
    // The chord runs from (0, 0) to (100, 50), so x = 40 has to come with y = 20.
    element->curveMidPointDirection = {0, 1, 0};
    Run(element->AnimateIn(), 0.1f, 100, [&] {
        const Vector3 p = element->toAnimate->position();
        EXPECT_NEAR(p.y, p.x / 2.0f, 1e-3f); // on the chord
    });
    EXPECT_EQ(element->toAnimate->position(), Vector3(100, 50, 0));

    // With a weight the same direction pushes the way back upwards. One frame more than a unit
    // above the chord is enough, and the move must still end exactly on the outer pivot.
    element->curveMidpointWeight = 0.5f;
    element->curveOut = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    bool bulged = false;
    Run(element->AnimateOut(), 0.1f, 100, [&] {
        const Vector3 p = element->toAnimate->position();
        bulged = bulged || p.y > p.x / 2.0f + 1.0f;
    });
    EXPECT_TRUE(bulged);
    EXPECT_EQ(element->toAnimate->position(), Vector3(0, 0, 0));
}

TEST_F(ElementAnimationsTest, AnOverrideDurationAboveZeroReplacesTheDuration) {
    auto* element = Engine::GameObject::Create("Element")->AddComponent<CurvedPositionAnimation>();
    element->toAnimate = Place("Moving", {});
    element->pivotOut = Place("Out", {});
    element->pivotIn = Place("In", {10, 0, 0});
    element->duration = 1.0f;
    element->curveIn = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    // Zero means no override: 1 s at 0.1 s a frame takes 10 frames, while an override of 0.5 s
    // takes 5.
    const struct {
        float overrideIn;
        int frames;
    } cases[] = {{0.0f, 10}, {0.5f, 5}};
    for (const auto& c : cases) {
        element->overrideDurationIn = c.overrideIn;
        EXPECT_EQ(Run(element->AnimateIn(), 0.1f), c.frames) << c.overrideIn;
    }
}

TEST_F(ElementAnimationsTest, ScaleAnimationRunsBetweenItsScales) {
    auto* element = Engine::GameObject::Create("Element")->AddComponent<SimpleScaleAnimation>();
    element->toAnimate = Place("Scaled", {});
    element->scaleOut = {0, 0, 0};
    element->scaleIn = {2, 2, 2};
    element->duration = 0.5f;
    element->curveIn = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    Run(element->AnimateIn());
    EXPECT_EQ(element->toAnimate->localScale(), Vector3(2, 2, 2));
    // Applies the outer scale at once, with no routine to step.
    element->SetInstantOut();
    EXPECT_EQ(element->toAnimate->localScale(), Vector3(0, 0, 0));
    // Being active follows the animated object's own state and not its scale: it still holds at
    // scale zero and ends when that object is switched off.
    EXPECT_TRUE(element->IsActive());
    element->toAnimate->gameObject()->SetActive(false);
    EXPECT_FALSE(element->IsActive());
}

TEST_F(ElementAnimationsTest, FadesEndWhereTheySayEvenWhenCutShort) {
    auto* canvas = Engine::GameObject::Create("Canvas")->AddComponent<Engine::UI::Canvas>();
    auto* image = Engine::GameObject::Create("Image", canvas->transform())->AddComponent<Engine::UI::Image>();
    auto* group = canvas->gameObject()->AddComponent<Engine::UI::CanvasGroup>();
    image->SetColor({0.2f, 0.4f, 0.6f, 1.0f});
    // A zero duration finishes in the first step, hence 0 frames, yet the end value must be
    // applied. The colour check also shows that red, green and blue are left alone.
    EXPECT_EQ(Run(UIFadeUtility::FadeAlpha(image, 1.0f, 0.0f, 0.0f, std::nullopt)), 0);
    EXPECT_EQ(image->color(), Engine::Color(0.2f, 0.4f, 0.6f, 0.0f));
    EXPECT_EQ(Run(UIFadeUtility::FadeCanvasGroup(group, 1.0f, 0.3f, 0.0f, std::nullopt)), 0);
    EXPECT_FLOAT_EQ(group->alpha(), 0.3f);

    {
        Fibers::Fiber fiber(UIFadeUtility::FadeCanvasGroup(group, 0.0f, 1.0f, 1.0f, std::nullopt),
                            Fibers::FiberBucket::Manual);
        Fibers::Fiber graphicFade(UIFadeUtility::FadeAlpha(image, 0.0f, 1.0f, 1.0f, std::nullopt),
                                  Fibers::FiberBucket::Manual);
        // The fibers step before the player, so the fifth step has seen four frames: 0.4 s of a 1
        // s fade from 0 to 1, which leaves the graphic at alpha 0.4.
        for (int i = 0; i < 5; ++i) {
            fiber.Step();
            graphicFade.Step();
            player.Step(0.1);
        }
        EXPECT_LT(group->alpha(), 1.0f);
        fiber.Terminate();
        graphicFade.Terminate();
        EXPECT_FLOAT_EQ(group->alpha(), 1.0f);      // the group lands at its end value
        EXPECT_NEAR(image->color().a, 0.4f, 1e-4f); // the graphic keeps its last one
    }
}

TEST_F(ElementAnimationsTest, FloatAwayMovesScalesAndFadesAtOnce) {
    auto* effect = Engine::GameObject::Create("Effect")->AddComponent<FloatAwayEffect>();
    effect->content = Place("Content", {0, 0, 0});
    auto* destination = Place("Destination", {10, 20, 0});
    // The destination supplies a scale as well as a position, and the content has to take on both.
    destination->SetLocalScale({0.5f, 0.5f, 0.5f});
    effect->destination = destination;
    effect->canvasGroup = effect->gameObject()->AddComponent<Engine::UI::CanvasGroup>();
    effect->SetOffset(5.0f);
    // Below any real alpha, so it marks that no frame has been recorded yet and the callback keeps
    // just the first value.
    float firstAlpha = -1.0f;
    Run(effect->Play(), 0.1f, 100, [&] {
        if (firstAlpha < 0.0f) firstAlpha = effect->canvasGroup->alpha();
    });
    EXPECT_LT(firstAlpha, 0.5f); // fading up from 0 with the default curve
    EXPECT_FLOAT_EQ(effect->canvasGroup->alpha(), 1.0f);
    // The offset is added to the destination's height: 20 + 5 = 25.
    EXPECT_EQ(effect->Content()->position(), Vector3(10, 25, 0));
    EXPECT_EQ(effect->Content()->localScale(), Vector3(0.5f, 0.5f, 0.5f));
}

TEST_F(ElementAnimationsTest, AnimatorRevealWithoutAStateEndsAtOnce) {
    auto* reveal = Engine::GameObject::Create("View")->AddComponent<EngineAnimatorViewAnimation>();
    reveal->inAnimation = "";
    // The routine has to finish in its first step, before any frame is played.
    EXPECT_EQ(Run(reveal->AnimateIn()), 0);
}

} // namespace ElementAnimationsTest

/*
 * Runs the board tutorial's visuals inside a HUD session: the speech bubble, the cut-outs of the
 * highlight overlay and the pointing finger. Tests hand a step to Initialize, which places
 * cut-outs and notes a target for the finger; showing the dialog then reveals bubble and finger.
 * Routines run on the session's tutorial fiber, and time moves in frames of 0.02 s, so typing and
 * fading are checked by counting frames. The overlay's state is also visible through a global
 * toggle of the highlights render pass. Most tests use a shipped level, while the HUD group uses a
 * generated one with three goals.
 */
#include "board/engine/level_data/TutorialRecords.h"
#include "core/fibers/FiberHelper.h"
#include "game/gameboard_core/tutorial/ITutorialBoosterButtons.h"
#include "platform/engine/render/HighlightsRenderFeature.h"
#include "platform/engine/render/RenderLayers.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/ui/RawImage.h"
#include "platform/engine/ui/Text.h"
#include "tests/game/gameboard_core/BoardHudHarness.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace TutorialVisualsTest {

using namespace BoardHudTesting;
using Visuals = BrisevaleGameboardGameCoreTutorialVisuals;

// How the board tutorials' steps with an overlay use the view: both routines made, then
// Initialize, then both run side by side, then a short settle.
Fibers::Routine ShowStep(std::shared_ptr<ITutorialVisuals> visuals, std::shared_ptr<TutorialStepData> data,
                         std::vector<Coord> highlighted, std::vector<Coord> input) {
    // Null for a step without an overlay. Both lists below then stay out, and only Initialize and
    // the settle remain.
    const auto* step = dynamic_cast<const TutorialStepWithOverlay*>(data.get());
    std::vector<Fibers::Routine> shows;
    // Steps without focused cells get no highlight routine, and those without a text no dialog.
    if (step != nullptr && !step->FocusedCells.empty())
        shows.push_back(visuals->ShowHighlightOverlay(step->FocusedCells));
    if (step != nullptr && step->Text)
        shows.push_back(visuals->ShowDialog(*step->Text, step->DialogPosition, step->TextAlignment));
    visuals->Initialize(TutorialVisualsData(data, std::move(highlighted), std::move(input)));
    co_yield Fibers::FiberHelper::RunParallel(std::move(shows));
    // 0.1 s is five frames, so a caller counting frames sees the step end a little after its last
    // routine.
    co_yield Fibers::FiberHelper::Wait(0.1f);
}

// Hides both at once. The overlay's fade may still be running when this ends, so a test that needs
// the pass switched off has to step more frames.
Fibers::Routine EndStep(std::shared_ptr<ITutorialVisuals> visuals) {
    co_yield Fibers::FiberHelper::RunParallel(visuals->HideDialog(), visuals->HideHighlightOverlay());
}

std::string LevelWithTutorial() {
    return ReadShippedLevel("Main/level_001.json");
}

Engine::Vector2 Flat(Engine::Vector3 v) {
    return {v.x, v.y};
}

class TutorialVisualsTest : public ::testing::Test {
protected:
    // The level is a parameter so that a derived fixture can swap it. The visuals are created only
    // if the session is ready, so each test asserts Ready before it touches Bubble or Overlay,
    // which dereference them.
    explicit TutorialVisualsTest(std::string level = LevelWithTutorial()) : s(world, level) {
        if (s.Ready()) visuals = s.CreateTutorialVisuals();
    }
    TutorialSpeechBubble& Bubble() const { return *visuals->speechBubble; }
    TutorialHighlightOverlay& Overlay() const { return *visuals->highlightOverlay; }
    // The text as displayed so far, which is a prefix of the message while it is being typed.
    const std::string& Shown() const { return Bubble().label->text(); }
    void Run(Fibers::Routine routine) { s.tutorialFiber.Start(std::move(routine)); }
    bool Running() const { return !s.tutorialFiber.IsTerminated(); }
    // Steps frames until the fiber ends and returns how many it took, counting from 1. It returns
    // -1 if the limit runs out, so a check for more than 0 means that the routine finished.
    int FramesUntilDone(int limit = 1000) {
        for (int i = 1; i <= limit; ++i) {
            s.Frame();
            if (!Running()) return i;
        }
        return -1;
    }

    // The session is built from the world, so the world has to be declared first, and it also
    // outlives the session.
    GoalVisualsWorld world;
    HudSession s;
    std::shared_ptr<Visuals> visuals;
};

// Plays one step from start to end: set-up, cut-outs, finger, typing, hiding and the overlay's
// fade-out.
TEST_F(TutorialVisualsTest, TheShippedTutorialStepShowsBubbleCutOutsAndFingerAndHidesThemAfter) {
    ASSERT_TRUE(s.Ready());
    ASSERT_TRUE(s.session->HasTutorial());
    const auto& steps = s.session->GetTutorialDefinition()->Steps;
    // The index 0 used from here on depends on the level having exactly one step.
    ASSERT_EQ(steps.size(), 1u);
    const auto* step = dynamic_cast<const TutorialStepWithOverlay*>(steps[0].get());
    ASSERT_NE(step, nullptr);
    ASSERT_TRUE(step->ShowFinger);
    EXPECT_EQ(visuals->GetComponent<Engine::UI::Canvas>()->sortingOrder(), Visuals::OVERLAY_SORTING_ORDER);
    EXPECT_TRUE(visuals->GetComponent<Engine::UI::Canvas>()->overrideSorting());

    Run(ShowStep(visuals, steps[0], step->FocusedCells, step->InputMask));
    s.Frame();
    // Cut-outs: one per focused cell, 2.4 board units wide, on the cell's visual centre.
    const std::vector<Engine::GameObject*> blobs = Overlay().Blobs();
    ASSERT_EQ(blobs.size(), step->FocusedCells.size());
    // Turns a size into world units. TransformVector applies the board's scale but not its
    // position, which is right for an extent.
    const Engine::Vector3 cellSize = s.visuals->RootTransform()->TransformVector({2.4f, 2.4f, 0});
    for (std::size_t i = 0; i < blobs.size(); ++i) {
        const Coord cell = step->FocusedCells[i];
        // The visual centre lies 0.15 board units above the cell's own coordinate.
        const Engine::Vector2 centre = s.visuals->SpaceTransformation().BoardPosToWorldPos(
            {static_cast<float>(cell.x), static_cast<float>(cell.y) + 0.15f});
        EXPECT_NEAR(blobs[i]->transform()->position().x, centre.x, 1e-3f);
        EXPECT_NEAR(blobs[i]->transform()->position().y, centre.y, 1e-3f);
        EXPECT_NEAR(blobs[i]->transform()->lossyScale().x, cellSize.x, 1e-3f);
        EXPECT_EQ(blobs[i]->layer(), Engine::RenderLayers::NameToLayer("TutorialHighlights"));
    }
    EXPECT_TRUE(Engine::HighlightsRenderFeature::RuntimeToggle());
    // The finger points at the first input cell, where the player is to tap.
    ASSERT_TRUE(visuals->finger->gameObject()->activeSelf());
    // The finger lives on the canvas and the cell on the board, so both are converted to screen
    // pixels before they are compared, within half a pixel.
    const Engine::Vector2 fingerOnScreen = s.CanvasToScreen(visuals->finger->transform()->position());
    const Engine::Vector2 cellOnScreen = s.BoardToScreen(visuals->BoardCellToWorld(step->InputMask.front()));
    EXPECT_NEAR(fingerOnScreen.x, cellOnScreen.x, 0.5f);
    EXPECT_NEAR(fingerOnScreen.y, cellOnScreen.y, 0.5f);

    // "Tap the group!" types at 40 characters a second: 0.35 s, 18 frames of 0.02 s.
    ASSERT_TRUE(Bubble().gameObject()->activeSelf());
    // The frame that opened the bubble typed nothing. Typing starts with the next one, so entry i
    // below is the text after i + 1 frames of typing.
    EXPECT_EQ(Shown(), "");
    std::vector<std::string> typed;
    for (int i = 0; i < 18; ++i) {
        s.Frame();
        typed.push_back(Shown());
    }
    // A started character counts as typed. One frame gives 0.02 * 40 = 0.8, rounded up to 1; four
    // frames give 3.2, so 4 characters; sixteen give 12.8, so 13.
    EXPECT_EQ(typed[0], "T");
    EXPECT_EQ(typed[3], "Tap ");
    EXPECT_EQ(typed[8], "Tap the ");
    EXPECT_EQ(typed[15], "Tap the group");
    // After 17 frames 13.6 rounds up to all 14 characters, although the 0.35 s are not over.
    // Progress reaches 1 only with the 18th frame.
    EXPECT_EQ(typed[16], "Tap the group!");
    EXPECT_FLOAT_EQ(Bubble().TypingProgress(), 1.0f);
    EXPECT_GT(FramesUntilDone(), 0);

    Run(EndStep(visuals));
    EXPECT_GT(FramesUntilDone(), 0);
    EXPECT_FALSE(Bubble().gameObject()->activeSelf());
    EXPECT_FALSE(visuals->finger->gameObject()->activeSelf());
    // One more frame for the cut-outs to be gone after the routine has ended.
    s.Frame();
    EXPECT_TRUE(Overlay().Blobs().empty());
    // The overlay fades out over 0.5 s and then switches the highlights pass off.
    s.Frames(26);
    EXPECT_LE(Overlay().FadeProgress(), 0.001f);
    EXPECT_FALSE(Engine::HighlightsRenderFeature::RuntimeToggle());
    EXPECT_FALSE(Overlay().GetComponent<Engine::UI::RawImage>()->enabled());
}

// The case sizes separate UTF-16 units from bytes and from code points. The text with the emoji
// has 22 units, so 0.55 s or 27.5 frames, rounded up to 28; 21 code points would take 27 frames
// and 24 bytes 30.
TEST_F(TutorialVisualsTest, TypingCountsUtf16UnitsAndATapCompletesTheText) {
    ASSERT_TRUE(s.Ready());
    struct Case {
        std::string text;
        int framesToComplete;
    };
    // 0.02 s frames: 120 units take 3 s; "é" is one unit (39 of them: 0.975 s), "😀" two; an empty
    // text needs one frame.
    const Case cases[] = {{std::string(120, 'a'), 150},
                          {"", 1},
                          {std::string(20, 'x') + "😀", 28},
                          {"ééééééééééééééééééééééééééééééééééééééé", 49}};
    for (const Case& c : cases) {
        // Each message restarts the progress from below 1 on the same bubble. Otherwise the loop
        // would end at once, with 0 frames counted.
        Bubble().ShowMessage(c.text, TutorialTextAlignment::TopLeft);
        int frames = 0;
        // The limit keeps a bubble that never finishes from hanging the test; the count then fails
        // the comparison.
        while (Bubble().TypingProgress() < 1.0f && frames < 1000) {
            s.Frame();
            ++frames;
        }
        EXPECT_EQ(frames, c.framesToComplete) << c.text;
        EXPECT_EQ(Shown(), c.text);
    }
    Bubble().ShowMessage(std::string(100, 'b'), TutorialTextAlignment::Center);
    s.Frames(11);
    // 11 frames are 0.22 s, or 8.8 characters, rounded up to 9.
    EXPECT_EQ(Shown(), std::string(9, 'b'));
    EXPECT_EQ(Bubble().label->alignment(), Engine::UI::TextAnchor::MiddleCenter);
    // Press and release arrive in separate frames. The press alone must leave the typing
    // unfinished, and the release completes it.
    Engine::Input::QueueMouseButton(0, true);
    s.Frame();
    EXPECT_LT(Bubble().TypingProgress(), 1.0f);
    Engine::Input::QueueMouseButton(0, false);
    s.Frame();
    EXPECT_EQ(Shown(), std::string(100, 'b'));
}

// ShowDialog returns before the text is complete, and WaitForMessageCompletion covers the rest on
// the same fiber.
TEST_F(TutorialVisualsTest, ShowDialogReturnsASettleAfterNinetyPercentNotAfterAll) {
    ASSERT_TRUE(s.Ready());
    // 100 characters type in 2.5 s: 90 % after 113 frames, the whole text after 125.
    Run(visuals->ShowDialog(std::string(100, 'c'), DialogPosition::Bottom, TutorialTextAlignment::TopLeft));
    // Both stay at -1 until their event is seen, so the first frame that qualifies is the one
    // recorded.
    int seenAt = -1;
    int doneAt = -1;
    for (int frame = 1; frame <= 200 && doneAt < 0; ++frame) {
        s.Frame();
        if (seenAt < 0 && Bubble().TypingProgress() >= 0.9f) seenAt = frame;
        if (!Running()) doneAt = frame;
    }
    ASSERT_GT(seenAt, 0);
    // One more than the 113 frames of typing, because the frame that opens the bubble types
    // nothing.
    EXPECT_EQ(seenAt, 114);
    // The settle lasts five or six frames, about 0.1 s. The range allows for the frame in which
    // the wait begins.
    EXPECT_GE(doneAt - seenAt, 5);
    EXPECT_LE(doneAt - seenAt, 6);
    EXPECT_LT(Bubble().TypingProgress(), 1.0f);

    Run(visuals->WaitForMessageCompletion());
    // Frames of both routines added up: 125 frames of typing plus the opening frame.
    EXPECT_EQ(FramesUntilDone() + doneAt, 126);
}

TEST_F(TutorialVisualsTest, TheBubbleRestsOnTheMessageAreasEdgesOrCentres) {
    ASSERT_TRUE(s.Ready());
    Bubble().ShowMessage("Hello", TutorialTextAlignment::TopCenter);
    auto* area = visuals->messageArea.get();
    auto* bubbleRect = Bubble().GetComponent<Engine::UI::RectTransform>();
    // Opens the dialog and steps the fiber directly instead of running a frame, so the corners are
    // read right after placement. It returns them by value, since the next call moves the bubble.
    const auto place = [&](DialogPosition position) {
        Run(visuals->ShowDialog("Hello", position, TutorialTextAlignment::TopCenter));
        s.tutorialFiber.Step();
        const auto bubble = bubbleRect->GetWorldCorners();
        const auto bounds = area->GetWorldCorners();
        return std::pair{bubble, bounds};
    };
    {
        const auto [bubble, bounds] = place(DialogPosition::Bottom);
        // Corner 0 is at the bottom and corner 1 at the top, so this compares bottom edges and the
        // next block top edges.
        EXPECT_NEAR(bubble[0].y, bounds[0].y, 1e-3f);
    }
    {
        const auto [bubble, bounds] = place(DialogPosition::Top);
        EXPECT_NEAR(bubble[1].y, bounds[1].y, 1e-3f);
    }
    {
        const auto [bubble, bounds] = place(DialogPosition::Off);
        // The sum of the bottom and top edges is twice the centre, so equal sums mean equal
        // centres.
        EXPECT_NEAR(bubble[0].y + bubble[1].y, bounds[0].y + bounds[1].y, 1e-3f);
    }
    {
        const auto [bubble, bounds] = place(DialogPosition::Middle);
        // Middle centres the bubble on the whole canvas, whereas Off centres it on the message
        // area.
        const auto screen = s.canvas->GetComponent<Engine::UI::RectTransform>()->GetWorldCorners();
        EXPECT_NEAR(bubble[0].y + bubble[1].y, screen[0].y + screen[1].y, 1e-3f);
    }
    EXPECT_EQ(Bubble().label->alignment(), Engine::UI::TextAnchor::UpperCenter);
    // A single short word must not shrink the bubble below its minimum height.
    EXPECT_GE(Bubble().Height(), Bubble().minHeight);
}

// Uses a generated level with three goals, so the HUD has goal slots to cut out.
class HudHighlightsTest : public TutorialVisualsTest {
protected:
    HudHighlightsTest() : TutorialVisualsTest(NineByNineWithGoals(3)) {}

    // Expects a square of 240 canvas units, converted to world units by the canvas scale and
    // centred on the given rectangle. The size does not depend on the rectangle, so large and
    // small HUD parts get the same cut-out.
    void ExpectHudCutout(const Engine::GameObject& blob, const Engine::UI::RectTransform& around) const {
        const auto corners = around.GetWorldCorners();
        // Corners 0 and 2 lie opposite each other, so their mean is the centre.
        const Engine::Vector3 centre = (corners[0] + corners[2]) * 0.5f;
        EXPECT_NEAR(blob.transform()->position().x, centre.x, 1e-3f);
        EXPECT_NEAR(blob.transform()->position().y, centre.y, 1e-3f);
        const float side = 240.0f * s.canvas->transform()->lossyScale().x;
        EXPECT_NEAR(blob.transform()->lossyScale().x, side, 1e-3f);
        EXPECT_NEAR(blob.transform()->lossyScale().y, side, 1e-3f);
    }
};

// Stands in for the booster bar. It knows one id and answers null for others, which is how the
// visuals learn that there is no button to point at.
struct BoosterButtons final : Engine::ScriptBehaviour, ITutorialBoosterButtons {
    BoosterButtons() = default;
    BoosterButtons(const BoosterButtons&) = default;
    Engine::Ref<Engine::UI::RectTransform> hammer;
    Engine::UI::RectTransform* GetBoosterButtonRect(const std::string& boosterId) const override {
        return boosterId == "hammer" ? hammer.get() : nullptr;
    }
};

// Goal slots come first, in child order, and the moves counter last, which gives 3 + 1 = 4
// cut-outs.
TEST_F(HudHighlightsTest, GoalAndMovesHighlightsCutOutSquaresAroundTheHudParts) {
    ASSERT_TRUE(s.Ready());
    auto step = std::make_shared<TutorialStepHighlightUI>();
    step->HighlightGoals = true;
    step->HighlightMoves = true;
    visuals->Initialize(TutorialVisualsData(step, {}, {}));
    const auto blobs = Overlay().Blobs();
    Engine::Transform* slots = s.hud->GoalsPivot()->transform();
    ASSERT_EQ(slots->childCount(), 3);
    ASSERT_EQ(blobs.size(), 4u);
    for (int i = 0; i < 3; ++i)
        ExpectHudCutout(*blobs[static_cast<std::size_t>(i)],
                        *slots->GetChild(i)->GetComponent<Engine::UI::RectTransform>());
    ExpectHudCutout(*blobs[3], *s.hud->MovesPivot());
    // HUD highlights alone give the finger no target.
    EXPECT_FALSE(visuals->PendingFingerWorldPosition());

    // A step without an overlay changes nothing.
    visuals->Initialize(
        TutorialVisualsData(std::make_shared<TutorialStepTriggerExternalTutorial>(), {}, {{1, 1}}));
    EXPECT_EQ(Overlay().Blobs().size(), 4u);

    // Clear removes the cut-outs within the call, without waiting for a frame or for the fade.
    visuals->Clear();
    EXPECT_TRUE(Overlay().Blobs().empty());
    // Goal slots gone: the anchor itself is cut out.
    while (slots->childCount() > 0)
        Engine::Object::DestroyImmediate(slots->GetChild(0)->gameObject());
    auto goalsOnly = std::make_shared<TutorialStepHighlightUI>();
    goalsOnly->HighlightGoals = true;
    visuals->Initialize(TutorialVisualsData(goalsOnly, {}, {}));
    ASSERT_EQ(Overlay().Blobs().size(), 1u);
    ExpectHudCutout(*Overlay().Blobs()[0], *s.hud->GoalsPivot());
}

// Covers the finger's targets other than the first input cell: a highlighted power piece and a
// booster's button.
TEST_F(HudHighlightsTest, TheFingerGoesToThePowerPieceOrTheBoosterButtonTheStepNames) {
    ASSERT_TRUE(s.Ready());
    auto tap = std::make_shared<TutorialStepTapPowerPiece>();
    tap->ShowFinger = true;
    // The two cells differ so that the test can tell them apart. For this step the finger takes
    // the highlighted cell 4,4 and not the input cell 2,2.
    visuals->Initialize(TutorialVisualsData(tap, {{4, 4}}, {{2, 2}}));
    ASSERT_TRUE(visuals->PendingFingerWorldPosition());
    EXPECT_EQ(*visuals->PendingFingerWorldPosition(), visuals->BoardCellToWorld({4, 4}));

    // Added to the HUD's parent after the visuals were created, so they have to look the provider
    // up when a step needs it.
    auto* buttons = s.hudParent->AddComponent<BoosterButtons>();
    Engine::GameObject* hammer =
        Client::ViewTemplates::Child(*s.hudParent, "Hammer", {0.2f, 0.1f}, {0.2f, 0.1f}, {120, 120});
    buttons->hammer = Engine::UI::RectTransform::Of(hammer);
    auto booster = std::make_shared<TutorialStepUseBooster>();
    // An id the provider does not know: no cut-out, no finger and no error.
    booster->BoosterId = "rocket";
    visuals->Initialize(TutorialVisualsData(booster, {}, {}));
    EXPECT_TRUE(Overlay().Blobs().empty());
    EXPECT_EQ(visuals->PendingFingerRect(), nullptr);
    EXPECT_FALSE(visuals->PendingFingerWorldPosition());

    // The same step object is changed and passed in again, so Initialize must read the id anew.
    booster->BoosterId = "hammer";
    visuals->Initialize(TutorialVisualsData(booster, {}, {}));
    ASSERT_EQ(Overlay().Blobs().size(), 1u);
    ExpectHudCutout(*Overlay().Blobs()[0], *buttons->hammer);
    // A button is kept as a rectangle, while a cell is kept as a world position, so the two
    // targets are read through separate accessors.
    EXPECT_EQ(visuals->PendingFingerRect(), buttons->hammer.get());
    // Initialize only noted the target. The finger appears once the dialog routine has taken its
    // first step.
    Run(visuals->ShowDialog("Use it", DialogPosition::Top, TutorialTextAlignment::TopLeft));
    s.tutorialFiber.Step();
    EXPECT_TRUE(visuals->finger->gameObject()->activeSelf());
    EXPECT_EQ(visuals->finger->transform()->position(), hammer->transform()->position());
}

// Reverses the fade halfway. It has to go down from the value reached, without jumping to full or
// to zero.
TEST_F(TutorialVisualsTest, ClearingWhileFadingInTurnsBackFromWhereTheFadeIs) {
    ASSERT_TRUE(s.Ready());
    Overlay().Show();
    s.Frames(10);
    const float reached = Overlay().FadeProgress();
    EXPECT_GT(reached, 0.0f);
    EXPECT_LT(reached, 1.0f);
    Overlay().Clear();
    // After 13 frames, 0.26 s, the fade is still on its way down. With 14 more, 0.54 s in all, it
    // has ended.
    s.Frames(13);
    EXPECT_GT(Overlay().FadeProgress(), 0.0f);
    EXPECT_LT(Overlay().FadeProgress(), reached);
    // The render pass stays on while the overlay is partly visible and goes off only when the fade
    // reaches zero.
    EXPECT_TRUE(Engine::HighlightsRenderFeature::RuntimeToggle());
    s.Frames(14);
    EXPECT_FLOAT_EQ(Overlay().FadeProgress(), 0.0f);
    EXPECT_FALSE(Engine::HighlightsRenderFeature::RuntimeToggle());
}

// Samples the generated cut-out texture along a row from the centre to the edge. The distances r
// are fractions of the half width of 32 pixels, measured to pixel centres: 10.5 / 32 is about
// 0.33.
TEST(TutorialHighlightBlob, IsSolidInsideAndFadesToNothingAtItsEdge) {
    const auto& sprite = TutorialHighlightOverlay::BlobSprite();
    // Asking twice must give the same sprite, so it is built once and shared by the cut-outs.
    ASSERT_EQ(sprite, TutorialHighlightOverlay::BlobSprite());
    const Engine::Texture2D& texture = *sprite->texture();
    ASSERT_EQ(texture.width(), 64);
    EXPECT_EQ(texture.wrapMode(), Engine::TextureWrapMode::Clamp);
    EXPECT_EQ(texture.GetPixel32(32, 32).a, 255);
    EXPECT_EQ(texture.GetPixel32(32 + 10, 32).a, 255); // r ≈ 0.33
    EXPECT_EQ(texture.GetPixel32(0, 32).a, 0);         // r ≈ 0.98
    // The corner lies beyond the circle, at r of about 1.39, and must be fully clear too.
    EXPECT_EQ(texture.GetPixel32(0, 0).a, 0);
    const int mid = texture.GetPixel32(32 + 21, 32).a; // r ≈ 0.67: halfway through the fade
    // A wide band around half of 255, so the test fixes that there is a soft edge but not its
    // exact curve.
    EXPECT_GT(mid, 40);
    EXPECT_LT(mid, 215);
    // 64 pixels at 64 per unit make the sprite one unit wide, so a cut-out's scale equals its size
    // in the world. The size checks in the tests above rely on this.
    EXPECT_FLOAT_EQ(sprite->pixelsPerUnit(), 64.0f);
}

} // namespace TutorialVisualsTest

/*
 * Drives progress bars, touch areas and button visuals under a canvas and checks what each one
 * leaves on its image, mask, text or child objects. The fixture owns a headless player and a
 * canvas, and the tests build their widgets beneath that canvas. Bar tests set a progress and then
 * step the player, because the visuals are read after a frame. Pointer, animator and gradient
 * tests call the component directly and read the result at once.
 */
#include "ui/small_widgets/SmallWidgets.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Time.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/VertexHelper.h"
#include "ui/luma_gradients/LumaImage.h"
#include "ui/mesh_widgets/FillModifier.h"
#include "ui/progress_bars/ProgressBar.h"

#include <gtest/gtest.h>

namespace SmallWidgetsTest {

namespace {

using namespace KorvaneModules::KorvaneUI;
using Engine::Vector2;
using Engine::UI::RectTransform;

class SmallWidgetsTest : public ::testing::Test {
protected:
    // The time scale is static engine state that outlives a test, so the 0.25 set below has to be
    // undone before another test runs.
    ~SmallWidgetsTest() override { Engine::Time::SetTimeScale(1.0f); }
    // Parents the new object to the canvas unless a parent is given. The size goes in as a size
    // delta, which equals the rect's width and height while its anchors coincide; the width
    // expectations below depend on that.
    Engine::GameObject* Child(const std::string& name, Vector2 size, Engine::Transform* parent = nullptr) {
        auto* go = Engine::GameObject::Create(name, parent != nullptr ? parent : canvas->transform());
        RectTransform::Of(go)->SetSizeDelta(size);
        return go;
    }
    // Builds a 500 x 40 bar with a fill of the same size and a label. The fill image comes back
    // through the out parameter so that a test can read what the bar wrote to it. Smoothing and
    // the fill modifier are left for the test to choose.
    FilledProgressBar* FilledBar(Engine::UI::Image** image) {
        auto* bar = Child("Bar", {500, 40});
        auto* fill = Child("Fill", {500, 40}, bar->transform());
        *image = fill->AddComponent<Engine::UI::Image>();
        auto* progress = bar->AddComponent<FilledProgressBar>();
        progress->filledImage = *image;
        progress->text = Child("Label", {100, 40}, bar->transform())->AddComponent<Engine::UI::Text>();
        return progress;
    }

    // Declared before the canvas because members are initialised in declaration order: the player
    // has to exist when the canvas object is created.
    Engine::Player player;
    Engine::UI::Canvas* canvas = Engine::GameObject::Create("Canvas")->AddComponent<Engine::UI::Canvas>();
};

TEST_F(SmallWidgetsTest, SmoothedBarMovesOnUnscaledTimeWithClampedTargets) {
    Engine::UI::Image* image = nullptr;
    FilledProgressBar* bar = FilledBar(&image);
    bar->smoothingEnabled = true;
    // A quarter-speed game would show up here: 0.125 s of real time at four units a second gives
    // 0.5, while scaled time would give just 0.125.
    Engine::Time::SetTimeScale(0.25f);
    bar->SetProgress(1.5f);
    EXPECT_EQ(bar->TargetProgress(), 1.0f);
    EXPECT_EQ(bar->CurrentProgress(), 0.0f);
    player.Step(0.125);
    EXPECT_NEAR(bar->CurrentProgress(), 0.5f, 1e-5f);
    EXPECT_FALSE(bar->IsAtTarget());
    player.Step(0.125);
    EXPECT_EQ(bar->CurrentProgress(), 1.0f) << "four units a second reach 1 after 0.25 s";
    EXPECT_NEAR(image->fillAmount(), 1.0f, 1e-6f);
    // The target clamps to 0 while the bar has not stepped down from 1 yet, so arrival is judged
    // by direction and not by equality.
    bar->SetProgress(-1.0f);
    EXPECT_EQ(bar->TargetProgress(), 0.0f);
    EXPECT_TRUE(bar->IsAtTarget()) << "a bar moving down counts as arrived";
}

TEST_F(SmallWidgetsTest, FilledBarShowsCountsAsFillTextAndSlicedWidth) {
    Engine::UI::Image* image = nullptr;
    FilledProgressBar* bar = FilledBar(&image);
    struct Case {
        int completed, possible;
        const char* text;
        float fill;
    };
    // A possible count of zero or less gives an empty bar instead of a division, and 9/4 = 2.25 is
    // clamped to a full one. The text keeps the raw counts in all four cases.
    const Case cases[] = {
        {3, 4, "3/4", 0.75f}, {5, 0, "5/0", 0.0f}, {2, -1, "2/-1", 0.0f}, {9, 4, "9/4", 1.0f}};
    for (const Case& c : cases) {
        bar->SetProgressAndText(c.completed, c.possible);
        player.Step(1.0 / 60.0);
        EXPECT_EQ(bar->text->text(), c.text);
        EXPECT_FLOAT_EQ(image->fillAmount(), c.fill) << c.text;
    }
    // A sliced image shows progress through its width instead of its fill amount. With a padding
    // of 10 at both ends, 500 - 20 = 480 units remain, and 0.75 of them is 360.
    image->SetType(Engine::UI::Image::Type::Sliced);
    bar->horizontalFillPadding = 10;
    bar->SetProgress(0.75f);
    player.Step(1.0 / 60.0);
    EXPECT_FLOAT_EQ(RectTransform::Of(image->gameObject())->rect().width, 360.0f);
}

TEST_F(SmallWidgetsTest, FilledBarPrefersItsFillModifier) {
    Engine::UI::Image* image = nullptr;
    FilledProgressBar* bar = FilledBar(&image);
    // Starts the image full so that a write from the bar would be noticed: once a modifier is set,
    // 0.3 must go there and the image must stay at 1.
    image->SetFillAmount(1.0f);
    bar->fillModifier = image->gameObject()->AddComponent<FillModifier>();
    bar->SetProgress(0.3f);
    player.Step(1.0 / 60.0);
    EXPECT_FLOAT_EQ(bar->fillModifier->FillAmount(), 0.3f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);
}

TEST_F(SmallWidgetsTest, MaskedBarCutsFromTheRightAndKeepsItsProportionWhileScaled) {
    auto* bar = Child("Masked", {400, 40});
    // The bar stays inactive while its mask, padding and label are wired, so the component first
    // becomes active with all its references in place.
    bar->SetActive(false);
    auto* mask = bar->AddComponent<Engine::UI::RectMask2D>();
    mask->SetPadding({5, 6, 0, 7});
    auto* masked = bar->AddComponent<MaskedProgressBar>();
    masked->rectMask2D = mask;
    masked->progressText = Child("Label", {100, 40}, bar->transform())->AddComponent<Engine::UI::Text>();
    bar->SetActive(true);
    masked->SetProgressAndText(3, 4);
    player.Step(1.0 / 60.0);
    EXPECT_EQ(masked->progressText->text(), "3 / 4");
    // One quarter is missing, so 400 * 0.25 = 100 is cut through z. The other three paddings keep
    // the values they had before activation.
    EXPECT_EQ(mask->padding(), Engine::Vector4(5, 6, 100, 7));
    // An animation doubling the bar's scale leaves the cut where it was in the bar's own units.
    bar->transform()->SetLocalScale({2, 2, 1});
    player.Step(1.0 / 60.0);
    // No new progress was set: the step alone has to notice the scale and turn the cut of 100 into
    // 100 * 2.
    EXPECT_FLOAT_EQ(mask->padding().z, 200.0f);
    masked->SetProgressAndText(1, 0);
    player.Step(1.0 / 60.0);
    EXPECT_EQ(masked->progressText->text(), "1 / 0");
    // A possible count of zero reads as no progress, so the whole width is cut: 400 * 2 = 800 at
    // the doubled scale.
    EXPECT_FLOAT_EQ(mask->padding().z, 800.0f);
}

TEST_F(SmallWidgetsTest, TouchableDrawsNothingButIsHit) {
    auto* area = Child("Touch", {200, 200})->AddComponent<Touchable>();
    Engine::UI::VertexHelper vh;
    area->FillMesh(vh);
    EXPECT_EQ(vh.currentVertCount(), 0);
    // The canvas is updated first so that the corners reflect the current layout. Corners 0 and 2
    // lie diagonally opposite, so their midpoint is the centre of the area.
    canvas->UpdateRoot();
    const auto corners = RectTransform::Of(area->gameObject())->GetWorldCorners();
    EXPECT_TRUE(area->Raycast((corners[0] + corners[2]) * 0.5f));
}

TEST_F(SmallWidgetsTest, TouchAreaForwardsToALiveButtonOnly) {
    // The button and the area are siblings of different sizes, and the events are handed to the
    // area alone. Any state change or click seen on the button has therefore been forwarded.
    auto* button = Child("Button", {50, 50})->AddComponent<Engine::UI::Button>();
    auto* area = Child("Area", {300, 300})->AddComponent<ButtonTouchArea>();
    area->targetButton = button;
    int clicks = 0;
    auto clicked = button->onClick().AddListener([&] { ++clicks; });
    Engine::UI::PointerEventData press;
    area->OnPointerEnter(press);
    area->OnPointerDown(press);
    EXPECT_TRUE(button->isPressed());
    EXPECT_TRUE(button->isHighlighted());
    area->OnPointerUp(press);
    area->OnPointerClick(press);
    area->OnPointerExit(press);
    EXPECT_FALSE(button->isPressed());
    EXPECT_FALSE(button->isHighlighted());
    EXPECT_EQ(clicks, 1);

    // Disabling happens after a full press and release, so the button starts this part unpressed
    // and with one click counted.
    button->SetEnabled(false);
    area->OnPointerDown(press);
    area->OnPointerClick(press);
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(clicks, 1) << "a disabled button receives nothing";
}

TEST_F(SmallWidgetsTest, ButtonAnimatorShowsTheUpLookWhenWokenEnabledAndReleased) {
    auto* host = Child("Animated", {10, 10});
    host->SetActive(false);
    auto* animator = host->AddComponent<KorvaneModules::Account::SimpleButtonAnimator>();
    auto* up = Child("Up", {10, 10}, host->transform());
    auto* down = Child("Down", {10, 10}, host->transform());
    // Up is switched off before the host wakes, so finding it on afterwards proves that waking set
    // the look and that it was not just left over.
    up->SetActive(false);
    animator->pointerUpVisual = up;
    animator->pointerDownVisual = down;
    host->SetActive(true);
    EXPECT_TRUE(up->activeSelf());
    EXPECT_FALSE(down->activeSelf());
    animator->OnPointerDown();
    EXPECT_FALSE(up->activeSelf());
    EXPECT_TRUE(down->activeSelf());
    // The host goes off while the down look is showing and gets no pointer-up. Enabling it again
    // must restore the up look by itself.
    host->SetActive(false);
    host->SetActive(true);
    EXPECT_TRUE(up->activeSelf());
    EXPECT_FALSE(down->activeSelf());
}

TEST_F(SmallWidgetsTest, GradientSwapperSetsEitherGradient) {
    auto* image = Child("Luma", {10, 10})->AddComponent<LumaImage>();
    auto* swapper = image->gameObject()->AddComponent<KorvaneModules::Account::ButtonPressGradientSwapper>();
    swapper->targetImage = image;
    // One colour key and one alpha key make each gradient uniform, so sampling at 0.5 is enough to
    // tell which one the image holds.
    swapper->normalGradient.SetKeys({{Engine::Color(1, 0, 0, 1), 0.0f}}, {{1.0f, 0.0f}});
    swapper->pressedGradient.SetKeys({{Engine::Color(0, 0, 1, 1), 0.0f}}, {{1.0f, 0.0f}});
    // Pressed is applied first, so the later switch to normal has to replace a gradient that is
    // really there.
    swapper->SetPressedGradient();
    EXPECT_EQ(image->Gradient().Evaluate(0.5f), Engine::Color(0, 0, 1, 1));
    swapper->SetNormalGradient();
    EXPECT_EQ(image->Gradient().Evaluate(0.5f), Engine::Color(1, 0, 0, 1));
}

} // namespace

} // namespace SmallWidgetsTest

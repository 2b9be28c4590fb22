/*
 * Runs story dialogs frame by frame in a test world and checks how the view answers taps,
 * skipping, slow loads, scrolling and zooming. The fixture builds a view, hands it a dialog and
 * fake loaders through Initialize, then alternates SetupNextStep or queued taps with a number of
 * frames, since most effects show only after frames have run. The fake loaders count what they
 * opened and released, which shows whether an interrupted dialog gives everything back. The tests
 * after the fixture's leave the view out and drive single components: the pop-in animation, the
 * porthole renderer and its animator, the delayed layer setter and the asset path rules.
 */
#include "story/dialog_view/DialogView.h"

#include "boot/canvas_view_presentation/CanvasViewLayer.h"
#include "core/fibers/FiberCtrl.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Input.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RawImage.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "tests/story/StoryTestSupport.h"
#include "tests/support/LogCapture.h"
#include "ui/luma_gradients/GradientTexture.h"
#include "ui/luma_gradients/LumaImage.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace DialogViewTest {

using namespace Client::StoryDialogView;
using Client::StoryDialog::DialogNarration;
using StoryTestSupport::Frame;

// Characters that arrive after a set number of frames, counting what is still held.
class SlowCharacters final : public IDialogCharacterAssetLoader {
public:
    // Each yield waits one frame, so the asset arrives after the set number of frames, or at once
    // when that is 0. The held count rises only after the asset is handed over, so a load cut
    // short before then is not counted.
    Fibers::Routine Load(std::string, CharacterResult result) override {
        for (int i = 0; i < frames; ++i)
            co_yield nullptr;
        result->value = asset;
        ++held;
    }
    // Gives everything back in one go however many loads were made. The call count is what lets a
    // test see that closing releases exactly once.
    Fibers::Routine ReleaseAndUnloadAllAssets() override {
        held = 0;
        ++releases;
        co_return;
    }
    int frames = 0;
    int held = 0;
    int releases = 0;
    std::shared_ptr<StoryDialogCharacterAsset> asset;
};

// Gives each test a fresh view without an initial delay and one speaker asset, which answers for
// whatever character name a step asks for. A test calls Start with the steps it wants and then
// runs frames.
class DialogFixture : public ::testing::Test {
protected:
    DialogFixture() {
        // The templates have to be registered first, because both the view and the holder below
        // are made from them.
        RegisterDialogViewTemplates();
        view = AssetModel().CreateDialogView();
        view->initialDelay = 0;
        auto* holder = Engine::Object::Instantiate("DialogView");
        characterObject = holder; // a plain object to carry the character asset
        // Points at the component but shares ownership of the holder, so the asset stays valid for
        // as long as the loader keeps it.
        characters->asset = std::shared_ptr<StoryDialogCharacterAsset>(
            holder->shared_from_this(), holder->AddComponent<StoryDialogCharacterAsset>());
        characters->asset->color = Engine::Color(0.9f, 0.3f, 0.2f, 1);
        auto sprite = std::make_shared<Engine::Texture2D>(4, 4);
        // The key is "Happy" while the steps built below ask for "happy", so a flat face is found
        // only if case is ignored.
        characters->asset->spriteExpressions = {{"Happy", sprite}};
    }

    // Narrations come first whatever the order of the arguments suggests: Steps(6, 1) is one
    // narration followed by six messages.
    std::shared_ptr<Dialog> Steps(int messages, int narrations) {
        auto dialog = std::make_shared<Dialog>();
        for (int i = 0; i < narrations; ++i) {
            auto n = std::make_shared<DialogNarration>();
            n->Text = "Long ago";
            dialog->DialogSteps.push_back(n);
        }
        for (int i = 0; i < messages; ++i) {
            auto m = std::make_shared<DialogMessage>();
            m->Character = "Ada";
            m->Text = "Hello there";
            m->Expression = "happy";
            dialog->DialogSteps.push_back(m);
        }
        return dialog;
    }
    // The picture loader is null, so this is only for dialogs without a picture step; tests with
    // pictures call Initialize themselves. The callback counts closings, so a second one would
    // show.
    void Start(std::shared_ptr<Dialog> dialog) {
        view->Initialize({dialog, [this] { ++closed; }, characters, nullptr});
    }
    void Frames(int n) { world.Frames(static_cast<float>(n) * Frame); }

    // Declared first, so it is built before the view and the loader and destroyed after them.
    StoryTestSupport::StoryWorld world;
    std::shared_ptr<DialogView> view;
    Engine::GameObject* characterObject = nullptr;
    std::shared_ptr<SlowCharacters> characters = std::make_shared<SlowCharacters>();
    int closed = 0;
};

TEST_F(DialogFixture, TapsAddOneStepEachAndTheTapAfterTheLastClosesAndReleasesOnce) {
    Start(Steps(1, 1));
    Frames(3);
    ASSERT_EQ(view->StepWidgets().size(), 1u); // the narration, set up after the initial delay
    Frames(30);
    // The narration is step one and this tap adds the message as step two. The next tap finds no
    // step left and closes, and the one after that arrives while the view is closing and must
    // change nothing.
    view->SetupNextStep();
    Frames(60);
    ASSERT_EQ(view->StepWidgets().size(), 2u);
    auto* message = dynamic_cast<DialogMessageWidget*>(view->StepWidgets().back());
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->characterImage->texture(), characters->asset->spriteExpressions[0].texture)
        << "the expression matches its sprite ignoring case";
    EXPECT_EQ(message->name->text(), "Ada");
    view->SetupNextStep();
    EXPECT_TRUE(view->IsClosing());
    view->SetupNextStep();
    Frames(60);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(characters->releases, 1);
    EXPECT_EQ(view->StepWidgets().size(), 2u) << "taps while closing add no step";
}

// "Skip" reads wherever the dialog stands: its label stands out from its face as body text must
// (a contrast ratio of at least 4.5 to 1, the face laid over the dimmed screen).
TEST_F(DialogFixture, TheSkipButtonsLabelStandsOutFromItsFace) {
    auto* skip = view->skipButton.get();
    ASSERT_NE(skip, nullptr);
    auto* face = skip->gameObject()->GetComponent<Engine::UI::Image>();
    auto* label = skip->gameObject()->GetComponentInChildren<Engine::UI::Text>();
    ASSERT_NE(face, nullptr);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "Skip");
    // The relative luminance of the web accessibility guidelines: each sRGB channel is made linear
    // and then weighted. White gives 1 and black 0, so with the 0.05 added below their ratio is
    // 1.05 / 0.05 = 21.
    auto luminance = [](Engine::Color c) {
        auto channel = [](float v) {
            return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
        };
        return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
    };
    const Engine::Color under(0.4f, 0.4f, 0.4f, 1); // the map under the dim, at its brightest
    // Ordinary alpha blending onto an opaque ground. White at alpha 0.5 over the 0.4 grey gives
    // 0.5 + 0.4 * 0.5 = 0.7 in each channel.
    auto over = [](Engine::Color top, Engine::Color bottom) {
        return Engine::Color(top.r * top.a + bottom.r * (1 - top.a), top.g * top.a + bottom.g * (1 - top.a),
                             top.b * top.a + bottom.b * (1 - top.a), 1);
    };
    const float faceLight = luminance(over(face->color(), under));
    // The label is blended over the face that already lies on the ground, so the two colours
    // compared are those that reach the eye.
    const float textLight = luminance(over(label->color(), over(face->color(), under)));
    // The lighter of the two always goes on top of the fraction, so the check holds for light text
    // on a dark face and the reverse.
    const float ratio = (std::max(faceLight, textLight) + 0.05f) / (std::min(faceLight, textLight) + 0.05f);
    EXPECT_GE(ratio, 4.5f);
}

// The dialog is a column that scrolls: the newest step stands whole at its bottom, and the steps
// before it move up and out under the column's top edge, cut off there rather than piling up over
// the rest of the screen.
TEST_F(DialogFixture, OldStepsScrollOutUnderTheColumnsTopEdge) {
    Start(Steps(6, 1));
    Frames(3);
    for (int i = 0; i < 6; ++i) {
        // Run before the tap, so that the step on show has finished appearing. A tap that came too
        // early would be used up on finishing the bubble, and the count of seven widgets would
        // fall short.
        Frames(40);
        view->SetupNextStep();
    }
    Frames(60);
    ASSERT_EQ(view->StepWidgets().size(), 7u);
    // The corners are read directly below, so any layout still pending has to be carried out
    // first.
    Engine::UI::Canvas::ForceUpdateCanvases();
    auto bounds = [](Engine::GameObject* object) {
        const auto corners = Engine::UI::RectTransform::Of(object)->GetWorldCorners();
        return std::pair{corners[0].y, corners[2].y}; // bottom, top
    };
    auto widget = [&](std::size_t i) {
        return dynamic_cast<Engine::Component*>(view->StepWidgets()[i])->gameObject();
    };
    // Climbs from the first step's parent to the nearest object with a rectangular mask. Starting
    // at the parent keeps a mask on the step itself from being mistaken for the column's.
    const Engine::UI::RectMask2D* clip = nullptr;
    for (auto* t = widget(0)->transform()->parent(); t != nullptr && clip == nullptr; t = t->parent())
        clip = t->gameObject()->GetComponent<Engine::UI::RectMask2D>();
    ASSERT_NE(clip, nullptr) << "nothing cuts the column off at its edges";
    const auto [clipBottom, clipTop] = bounds(clip->gameObject());
    const auto [newestBottom, newestTop] = bounds(widget(6));
    // Half a unit of slack is allowed on every edge. The newest step must lie between the mask's
    // bottom and top, while the first step's bottom must be at or above the mask's top, which puts
    // it wholly out of sight.
    EXPECT_GE(newestBottom, clipBottom - 0.5f);
    EXPECT_LE(newestTop, clipTop + 0.5f) << "the newest step is not whole in view";
    EXPECT_GE(bounds(widget(0)).first, clipTop - 0.5f) << "the first step has not scrolled out";
}

// A player who dragged the column up to reread gets the newest step brought back into view.
TEST_F(DialogFixture, TheNextStepScrollsTheColumnBackToItsBottom) {
    Start(Steps(6, 1));
    Frames(3);
    // Five taps show six of the seven steps, which leaves one for the tap under test.
    for (int i = 0; i < 5; ++i) {
        Frames(40);
        view->SetupNextStep();
    }
    Frames(60);
    auto* scroll = view->scrollRect.get();
    ASSERT_NE(scroll, nullptr);
    Engine::UI::Canvas::ForceUpdateCanvases();
    // The position runs from 0 at the bottom to 1 at the top, so 0.8 is a column dragged most of
    // the way up. The check after it needs content taller than the viewport, since otherwise there
    // is nothing to scroll.
    scroll->SetVerticalNormalizedPosition(0.8f);
    ASSERT_GT(scroll->verticalNormalizedPosition(), 0.5f) << "the column is not taller than its view";
    view->SetupNextStep();
    Frames(2);
    // Taken two frames after the tap, when an eased scroll is still above 0 and a jump would
    // already have arrived.
    const float midway = scroll->verticalNormalizedPosition();
    Frames(60);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-3f);
    EXPECT_GT(midway, 0.0f) << "the column jumps instead of easing down";
}

TEST_F(DialogFixture, DecorationsTakeTheSpeakersColourOrGradient) {
    Engine::Gradient authored;
    authored.SetKeys({{Engine::Color(0.1f, 0.5f, 0.9f, 1), 0}, {Engine::Color(1, 1, 1, 1), 1}},
                     {{1, 0}, {1, 1}});
    auto texture = std::make_shared<KorvaneModules::KorvaneUI::GradientTexture>();
    // One row per source of colour. The expected order of preference is a gradient texture, then
    // an authored gradient, then a gradient made from the flat colour. An untouched default
    // gradient counts as not authored and falls through to the flat colour.
    struct Case {
        const char* name;
        std::optional<Engine::Gradient> gradient;
        std::shared_ptr<KorvaneModules::KorvaneUI::GradientTexture> texture;
    };
    const Case cases[] = {{"no gradient", std::nullopt, nullptr},
                          {"the default white gradient", Engine::Gradient(), nullptr},
                          {"an authored gradient", authored, nullptr},
                          {"a texture over a gradient", authored, texture}};
    // The alpha of 0.5 is there to show that transparency is carried over as well; with an opaque
    // colour a lost alpha would go unnoticed.
    const Engine::Color colour(0.9f, 0.3f, 0.2f, 0.5f);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        characters->asset->color = colour;
        characters->asset->gradient = c.gradient;
        characters->asset->gradientTexture = c.texture;
        characters->asset->shift = 3;
        // A new view for each row, made after the asset is changed, so no bubble coloured for the
        // row before is left in the column.
        view = AssetModel().CreateDialogView();
        view->initialDelay = 0;
        Start(Steps(1, 0));
        Frames(30);
        ASSERT_EQ(view->StepWidgets().size(), 1u);
        auto* message = dynamic_cast<DialogMessageWidget*>(view->StepWidgets().back());
        // The bubble has two images to colour: a plain one first and a luma image second. The
        // plain one takes the flat colour in every row, even when the asset has a gradient or a
        // texture.
        ASSERT_EQ(message->imagesToColor.size(), 2u);
        EXPECT_EQ(message->imagesToColor[0]->color(), colour) << "a plain image takes the flat colour";
        auto* luma = dynamic_cast<KorvaneModules::KorvaneUI::LumaImage*>(message->imagesToColor[1].get());
        ASSERT_NE(luma, nullptr);
        EXPECT_EQ(luma->Shift(), 3);
        if (c.texture) {
            EXPECT_EQ(luma->GradientTextureAsset(), texture);
        } else if (c.gradient && c.gradient->colorKeys() == authored.colorKeys()) {
            EXPECT_EQ(luma->Gradient().colorKeys(), authored.colorKeys());
        } else {
            // Black to the colour, at the colour's alpha.
            EXPECT_TRUE(luma->Gradient().Evaluate(0).Equals(Engine::Color(0, 0, 0, 0.5f)));
            // The upper end is the speaker's colour itself, (0.9, 0.3, 0.2, 0.5), so only the
            // colour channels run up from black while the alpha stays level.
            EXPECT_TRUE(luma->Gradient().Evaluate(1).Equals(colour));
        }
    }
}

TEST_F(DialogFixture, ATapWhileTheTextIsUnreadableOnlyFinishesTheBubbleAndALaterOneAdvances) {
    Start(Steps(2, 0));
    // Few enough frames that the bubble is up but still appearing, which the assertion on
    // IsAppearing confirms before the tap.
    Frames(3);
    ASSERT_EQ(view->StepWidgets().size(), 1u);
    auto* message = dynamic_cast<DialogMessageWidget*>(view->StepWidgets().back());
    ASSERT_TRUE(message->IsAppearing());
    view->SetupNextStep();
    EXPECT_FALSE(message->IsAppearing());
    EXPECT_FLOAT_EQ(message->text->color().a, 1.0f) << "cut short, the text ends opaque";
    // Frames are run before counting, so a step wrongly started by that tap would have had time to
    // show up.
    Frames(2);
    EXPECT_EQ(view->StepWidgets().size(), 1u) << "that tap was used up";
    // The same call now finds a finished bubble and therefore goes on to the second message.
    view->SetupNextStep();
    Frames(3);
    EXPECT_EQ(view->StepWidgets().size(), 2u);
}

TEST_F(DialogFixture, ATapWhileACharacterLoadsIsDroppedAndSkipShowsNoWidgetForIt) {
    // The load takes 30 frames and both the tap and the skip come after 5, so both fall in the
    // middle of it.
    characters->frames = 30;
    Start(Steps(1, 0));
    Frames(5);
    view->SetupNextStep();
    EXPECT_TRUE(view->IsSettingUpStep());
    view->Close(true);
    // Longer than the 25 or so frames the load still needed, so a widget made by a late arrival
    // would be seen here.
    Frames(60);
    EXPECT_TRUE(view->StepWidgets().empty());
    EXPECT_EQ(closed, 1);
}

// A loader whose load is cut short half-way leaks what it opened; the guarded one gives back a
// load that arrives after everything was released.
class CountingImages final : public Client::StoryDialog::IDialogImageLoader {
public:
    Fibers::Routine Load(std::string, TextureResult result) override {
        ++open; // the bundle is opened first, its use counted only once the picture is in
        for (int i = 0; i < 10; ++i)
            co_yield nullptr;
        result->value = std::make_shared<Engine::Texture2D>(8, 4);
        ++counted;
    }
    // Only loads that have finished are subtracted. With one load still running, open is 1 and
    // counted 0, so a release changes nothing and open stays at 1 until a later release finds the
    // load counted.
    Fibers::Routine ReleaseAndUnloadAllAssets() override {
        open -= counted;
        counted = 0;
        co_return;
    }
    int open = 0;
    int counted = 0;
};

TEST_F(DialogFixture, APictureStillLoadingWhenTheDialogIsSkippedIsGivenBackWhenItArrives) {
    auto images = std::make_shared<CountingImages>();
    // The view sees only the guarding loader, while the test keeps the inner one to read its
    // counts.
    auto guarded = std::make_shared<GuardedDialogImageLoader>(images);
    auto dialog = std::make_shared<Dialog>();
    auto picture = std::make_shared<Client::StoryDialog::DialogImage>();
    picture->ImageName = "OldHouse";
    dialog->DialogSteps.push_back(picture);
    view->Initialize({dialog, [this] { ++closed; }, characters, guarded});
    // The picture needs 10 frames, so after these 3 it is opened but not yet counted.
    Frames(3);
    view->Close(true); // the step's routine is cut short, the load is not
    Frames(3);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(images->open, 1) << "still on its way";
    // Enough frames for the rest of the load. Once it arrives it is counted, and the guard has to
    // release again to bring open from 1 back to 0.
    Frames(20);
    EXPECT_EQ(images->open, 0) << "the late picture was given back";
    EXPECT_TRUE(view->StepWidgets().empty());
}

// Hands over a 16 by 9 picture without waiting a frame, so the zoom test does not depend on load
// times.
class ReadyImages final : public Client::StoryDialog::IDialogImageLoader {
public:
    Fibers::Routine Load(std::string, TextureResult result) override {
        result->value = std::make_shared<Engine::Texture2D>(16, 9);
        co_return;
    }
    Fibers::Routine ReleaseAndUnloadAllAssets() override { co_return; }
};

// As the game shows it: the view on a layer of its own, its canvas drawn by the layer's camera, and
// taps coming in as screen points through the event system.
TEST_F(DialogFixture, OnACamerasCanvasATapOnThePictureZoomsItAndTheNextTapClosesItAndGoesOn) {
    // Queued taps reach the buttons through the event system, so the scene needs one; the other
    // tests call SetupNextStep directly and do without it.
    Engine::GameObject::Create("EventSystem")->AddComponent<Engine::UI::EventSystem>();
    // The fixture's character holder is a copy of the view too, whose screen-wide button would
    // take the taps.
    characterObject->SetActive(false);
    KorvaneModules::CanvasViewPresentation::CanvasViewLayer layer(view, 20);
    auto* canvas = view->gameObject()->GetComponent<Engine::UI::Canvas>();
    ASSERT_EQ(canvas->renderMode(), Engine::UI::RenderMode::ScreenSpaceCamera);
    // The message is step one and the picture step two, which makes the picture the last step and
    // the tap after the zoom the closing one.
    auto dialog = Steps(1, 0);
    auto picture = std::make_shared<Client::StoryDialog::DialogImage>();
    picture->ImageName = "OldHouse";
    dialog->DialogSteps.push_back(picture);
    view->Initialize({dialog, [this] { ++closed; }, characters, std::make_shared<ReadyImages>()});
    Frames(40);
    view->SetupNextStep();
    Frames(60);
    ASSERT_EQ(view->StepWidgets().size(), 2u);
    auto* banner = dynamic_cast<DialogImageWidget*>(view->StepWidgets().back());
    ASSERT_NE(banner, nullptr);

    // A tap is only queued here and takes effect when frames run, hence the two frames with every
    // tap.
    const auto tap = [this](Engine::Vector2 at) {
        Engine::Input::QueueTap(at);
        Frames(2);
    };
    // The canvas root is brought up to date before the corners are read and turned into screen
    // points, because the tap has to land where the picture is drawn.
    canvas->UpdateRoot();
    const auto corners = Engine::UI::RectTransform::Of(banner->image->gameObject())->GetWorldCorners();
    const Engine::Vector2 low = canvas->CanvasWorldToScreen(corners[0]);
    const Engine::Vector2 high = canvas->CanvasWorldToScreen(corners[2]);
    // Corners 0 and 2 lie diagonally opposite, so the mean of their screen points is the picture's
    // middle.
    const Engine::Vector2 centre{(low.x + high.x) / 2, (low.y + high.y) / 2};
    ASSERT_GT(centre.y, 0.0f);
    ASSERT_LT(centre.y, static_cast<float>(Engine::Screen::height())) << "the picture is on screen";
    tap(centre);
    // Two frames after the tap the zoom may still be under way, so either state will do; after 90
    // more frames it must be complete.
    EXPECT_TRUE(banner->IsExpanded() || banner->IsTransitioning()) << "the tap on the picture zooms it";
    Frames(90);
    EXPECT_TRUE(banner->IsExpanded());
    // Both steps were set up before the tap, so the index is 2 already and must stay there.
    EXPECT_EQ(view->CurrentStepIndex(), 2) << "the zoom takes the tap: no step is added";

    // The next tap, anywhere, closes the zoom and goes on: the picture was the last step, so the
    // dialog ends ("Tap anywhere to continue" holds on a picture too).
    const Engine::Vector2 corner{static_cast<float>(Engine::Screen::width()) / 2, 10};
    tap(corner);
    Frames(90);
    EXPECT_FALSE(banner->IsExpanded());
    EXPECT_TRUE(view->IsClosing()) << "the tap that closed the picture went on";
}

namespace {

// A porthole template whose model has the named states, each a clip of `length` seconds.
CharacterAnimator& AddAnimator(Engine::GameObject& model, const std::vector<std::string>& states,
                               float length = 1.0f) {
    // Builds a controller with a single layer, layer 0, which is the one the tests read states
    // from. Every state gets a clip of its own name and the same length, so the moment of each
    // change can be worked out from the length alone.
    auto controller = std::make_shared<Engine::AnimatorController>();
    controller->layers.emplace_back();
    for (const auto& state : states)
        controller->layers.front().states.push_back(
            {state, std::make_shared<Engine::AnimationClip>(state, length), 1.0f, {}});
    model.AddComponent<Engine::Animator>()->SetRuntimeAnimatorController(std::move(controller));
    return *model.AddComponent<CharacterAnimator>();
}

// The state info can only be asked whether it has a given name, so the candidates are tried in
// turn. An empty result means that none of them is playing.
std::string CurrentState(const CharacterAnimator& animator, const std::vector<std::string>& states) {
    const Engine::AnimatorStateInfo info = animator.EngineAnimator()->GetCurrentAnimatorStateInfo(0);
    for (const auto& state : states)
        if (info.IsName(state)) return state;
    return "";
}

} // namespace

// A second pop-in while one runs starts again from nothing towards the authored scale, not towards
// the scale the first had reached.
TEST(BounceScale, ASecondPopInWhileOneRunsEndsAtTheAuthoredScale) {
    StoryTestSupport::StoryWorld world;
    auto& object = *Engine::GameObject::Create("Picture");
    object.transform()->SetLocalScale({1, 1, 1});
    auto* bounce = object.AddComponent<BounceScaleAnimation>();
    bounce->duration = 0.5f;
    bounce->AnimateIn();
    // Half of the 0.5 second pop-in, so the scale is still short of 1. If the second pop-in took
    // this smaller value as its goal, it would end too small.
    world.Frames(0.25f);
    ASSERT_LT(object.transform()->localScale().x, 0.9f) << "the first pop-in is still growing";
    bounce->AnimateIn();
    // Twice the duration, so the second pop-in has ended even though it started from nothing.
    world.Frames(1.0f);
    EXPECT_FALSE(bounce->IsAnimating());
    EXPECT_FLOAT_EQ(object.transform()->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(object.transform()->localScale().y, 1.0f);
}

TEST(Porthole, FreezingCopiesTheDrawnFrameBeforeTheInstanceGoesAndASecondFreezeFindsNothing) {
    StoryTestSupport::StoryWorld world;
    RegisterDialogViewTemplates();
    auto& templateObject = *Engine::GameObject::Create("Porthole");
    auto* character = templateObject.AddComponent<PortholeCharacter>();
    // The size and the colour return in the checks on the still: it must be 8 wide, and its blue
    // must be the model's 0.9.
    character->size = 8;
    character->modelColor = Engine::Color(0.2f, 0.6f, 0.9f, 1);
    const std::vector<std::string> states{"Wave", "Idle", "Other"};
    CharacterAnimator& animator = AddAnimator(templateObject, states);
    // The first two expressions differ only in case and so name the same one. The states tell
    // which was taken: "Wave" from the first, "Other" from the second.
    animator.characterAnimationMappings = {
        {"happy", {"Wave", "Idle"}, "", ""}, {"HAPPY", {"Other"}, "", ""}, {"sad", {}, "", ""}};
    EXPECT_TRUE(animator.HasMapping("Happy"));
    EXPECT_FALSE(animator.HasMapping("sad")) << "a mapping without states is ignored";
    EXPECT_FALSE(animator.HasMapping(""));

    auto& holder = *Engine::GameObject::Create("Renderer");
    auto* renderer = holder.AddComponent<PortholeCharacterRenderer>();
    renderer->image = holder.AddComponent<Engine::UI::RawImage>();
    renderer->Initialize({character, "happy", 5, true});
    ASSERT_NE(renderer->Character(), nullptr);
    CharacterAnimator* own = renderer->Character()->Animator();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, &animator) << "the copy plays on its own animator";
    EXPECT_EQ(CurrentState(*own, states), "Wave") << "the first mapping wins and starts at once";
    // Fetched now because the renderer has no character once it is frozen, and the drawn frames
    // are counted after that.
    auto target = renderer->Character()->RenderTexture();
    world.Frames(3 * Frame);
    // Freezing returns the still, puts it on the image in place of the live texture and lets the
    // character go. A second call therefore has nothing to copy and returns null.
    auto still = renderer->FreezeToSnapshot();
    ASSERT_NE(still, nullptr);
    EXPECT_EQ(still->width(), 8);
    EXPECT_NEAR(still->GetPixel(3, 3).b, 0.9f, 0.01f) << "the copy holds the drawn frame, not a blank";
    EXPECT_GT(target->FramesDrawn(), 1);
    EXPECT_EQ(renderer->image->texture(), still);
    EXPECT_EQ(renderer->Character(), nullptr);
    EXPECT_EQ(renderer->FreezeToSnapshot(), nullptr);
}

// Each state plays for its clip's length (plus the blending time once cross-faded in) before the
// next is cross-faded in; the last one is cross-faded in and stays.
TEST(Porthole, AnExpressionPlaysItsStatesInTurnAndTheLastOneStays) {
    StoryTestSupport::StoryWorld world;
    const std::vector<std::string> states{"A", "B", "C", "D"};
    // A row names the states mapped to the expression, whether the first one is blended in, and
    // the state expected at each check.
    struct Case {
        std::vector<std::string> mapped;
        bool blending;
        // The state expected at each check, the checks half a second apart.
        std::vector<std::string> seen;
    };
    // Clips of 1 s and a blending time of 0.5 s.
    const Case cases[] = {
        {{"A"}, false, {"A", "A", "A", "A", "A"}},
        {{"A", "B"}, false, {"A", "A", "B", "B", "B"}},
        {{"A", "B", "C", "D"}, false, {"A", "A", "B", "B", "B", "C", "C", "C", "D", "D"}},
        {{"A", "B"}, true, {"A", "A", "A", "B", "B"}},
    };
    // The checks fall at 0.25 s, 0.75 s, 1.25 s and so on. In the four-state row A plays from 0 to
    // 1 s, B for 1 + 0.5 s up to 2.5 s and C likewise up to 4 s, which gives two checks of A,
    // three of B, three of C and then D. In the blended row A itself lasts 1.5 s, so it is seen
    // three times.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.mapped) + (c.blending ? " blended" : ""));
        auto& model = *Engine::GameObject::Create("Model");
        CharacterAnimator& animator = AddAnimator(model, states);
        animator.blendingTime = 0.5f;
        animator.characterAnimationMappings = {{"Talk", c.mapped, "", ""}};
        // Asked for in lower case while the mapping says "Talk", so the lookup has to ignore case
        // here too.
        animator.PlayAnimation("talk", c.blending, false);
        std::vector<std::string> seen;
        for (std::size_t i = 0; i < c.seen.size(); ++i) {
            // Checked a quarter into each half second, clear of the changes themselves.
            world.Frames(i == 0 ? 0.25f : 0.5f);
            seen.push_back(CurrentState(animator, states));
        }
        EXPECT_EQ(seen, c.seen);
        // Each row has a model of its own, removed before the next row begins.
        Engine::Object::DestroyImmediate(&model);
    }
}

TEST(Porthole, ACharacterWithoutAnAnimatorIsLoggedAndGetsNoTexture) {
    StoryTestSupport::StoryWorld world;
    RegisterDialogViewTemplates();
    auto& templateObject = *Engine::GameObject::Create("Porthole");
    auto* character = templateObject.AddComponent<PortholeCharacter>();
    // The capture must exist before Initialize runs, or the error would be logged without being
    // recorded.
    TestSupport::LogCapture log;
    character->Initialize("Happy", false);
    EXPECT_EQ(log.Console(Engine::LogType::Error),
              std::vector<std::string>{"PortholeCharacter is missing animator reference."});
    EXPECT_EQ(character->RenderTexture(), nullptr);
}

// The effects are looked up on the copy the renderer makes, so each row also shows that a copied
// porthole turns on its own effect objects and not the template's.
TEST(Porthole, AnExpressionTurnsOnItsEffectAndAMirroredSpeakerItsMirroredOneWhenItHasOne) {
    StoryTestSupport::StoryWorld world;
    RegisterDialogViewTemplates();
    auto& templateObject = *Engine::GameObject::Create("Porthole");
    auto* character = templateObject.AddComponent<PortholeCharacter>();
    // All effects start switched on, so a copy has to turn off the ones that do not belong to its
    // expression as well as keep the right one.
    for (const char* name : {"Sparkles", "SparklesMirrored", "Tears"})
        Engine::GameObject::Create(name, templateObject.transform())->SetActive(true);
    CharacterAnimator& animator = AddAnimator(templateObject, {"Smile", "Frown", "Idle"});
    // The last two entries are the effect and its mirrored form. "Sad" has no mirrored form, so a
    // mirrored speaker falls back to "Tears", and "Calm" has no effect at all.
    animator.characterAnimationMappings = {{"Happy", {"Smile"}, "Sparkles", "SparklesMirrored"},
                                           {"Sad", {"Frown"}, "Tears", ""},
                                           {"Calm", {"Idle"}, "", ""}};
    animator.vfxs = {"Sparkles", "SparklesMirrored", "Tears"};
    struct Case {
        const char* expression;
        bool mirrored;
        const char* shown; // none when empty
    };
    // "Angry" has no mapping, so every effect must be off, just as for "Calm", which is mapped but
    // names none.
    for (const Case& c : {Case{"happy", false, "Sparkles"}, Case{"Happy", true, "SparklesMirrored"},
                          Case{"Sad", true, "Tears"}, Case{"Calm", false, ""}, Case{"Angry", true, ""}}) {
        SCOPED_TRACE(std::string(c.expression) + (c.mirrored ? " mirrored" : ""));
        auto& holder = *Engine::GameObject::Create("Renderer");
        auto* renderer = holder.AddComponent<PortholeCharacterRenderer>();
        renderer->image = holder.AddComponent<Engine::UI::RawImage>();
        renderer->Initialize({character, c.expression, 0, c.mirrored});
        ASSERT_NE(renderer->Character(), nullptr);
        for (const auto& effect : animator.vfxs) {
            // Looked up by name under the copy, since the template has children with the same
            // names.
            auto* own = renderer->Character()->transform()->Find(effect);
            ASSERT_NE(own, nullptr);
            EXPECT_EQ(own->gameObject()->activeSelf(), effect == c.shown) << effect;
        }
        Engine::Object::DestroyImmediate(&holder);
    }
    for (const auto& effect : animator.vfxs)
        EXPECT_TRUE(templateObject.transform()->Find(effect)->gameObject()->activeSelf())
            << "the template's own effects are left alone";
}

TEST(LateLayer, TheObjectAndItsDescendantsTakeTheLayerOnlyAfterTheDelayAndNotOnceTheSetterIsGone) {
    StoryTestSupport::StoryWorld world;
    // Three levels deep, so the grandchild shows that the layer goes down the whole tree and not
    // just to direct children.
    auto& root = *Engine::GameObject::Create("Model");
    auto& child = *Engine::GameObject::Create("Arm", root.transform());
    auto& grandChild = *Engine::GameObject::Create("Hand", child.transform());
    auto* setter = root.AddComponent<LateLayerSetter>();
    setter->layer = 9;
    setter->delayFrames = 3;
    // With a delay of 3 frames nothing may have changed after 2. The 3 frames that follow make 5
    // in all, which is past the delay.
    world.Frames(2 * Frame);
    EXPECT_EQ(grandChild.layer(), 0) << "still waiting";
    world.Frames(3 * Frame);
    EXPECT_EQ(root.layer(), 9);
    EXPECT_EQ(child.layer(), 9);
    EXPECT_EQ(grandChild.layer(), 9);

    auto& other = *Engine::GameObject::Create("Other");
    auto& otherChild = *Engine::GameObject::Create("Part", other.transform());
    auto* early = other.AddComponent<LateLayerSetter>();
    early->layer = 4;
    early->delayFrames = 5;
    world.Frames(2 * Frame);
    // Only the setter is destroyed, after 2 of its 5 frames, and the object and its child stay.
    // The 10 frames that follow go well past the delay, so a wait that was still running would
    // have changed the child's layer.
    Engine::Object::Destroy(early);
    world.Frames(10 * Frame);
    EXPECT_EQ(otherChild.layer(), 0) << "destroying the setter ends its wait";
}

TEST(CharacterPolicy, TheEditorPathAndAssetNameComeFromTheEntry) {
    // The path is built from the folder and the whole entry with the ".asset" ending added, while
    // the asset name is only the part of the entry after the slash.
    EXPECT_EQ(DialogCharacterAssetDeliveryPolicy::EditorPath("Characters/", "Hero/HeroCharacter"),
              "Assets/ModulesAssets/StoryDialog/AssetBundle/Characters/Hero/HeroCharacter.asset");
    EXPECT_EQ(DialogCharacterAssetDeliveryPolicy::AssetName("Hero/HeroCharacter"), "HeroCharacter");
}

} // namespace DialogViewTest

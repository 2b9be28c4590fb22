// An offscreen picture of the story dialog with the shipped speakers and a picture: narration,
// a live porthole on each side, the picture banner with its slanted edges, and a thought whose
// expression only the flat faces have. The actual picture goes to the build folder's "screenshots".

#include "boot/canvas_view_presentation/ClientUISystemComposer.h"
#include "core/fibers/FiberCtrl.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RawImage.h"
#include "platform/engine/ui/ScrollRect.h"
#include "story/dialog_view/DialogView.h"
#include "story/dialog_view/ShippedDialogCharacters.h"
#include "story/story_dialogs/ShippedDialogImages.h"
#include "tests/support/ScreenshotCompare.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace DialogViewScreenshotTest {

using namespace Client::StoryDialogView;
using Client::StoryDialog::Dialog;

// The same size goes to the offscreen screen and to the picture comparison at the end, so the two
// cannot drift apart. Changing it changes the layout and calls for a new reference picture.
constexpr int kWidth = 270;
constexpr int kHeight = 585;

// The shipped speakers, straight from their templates.
class ShippedCharacters final : public IDialogCharacterAssetLoader {
public:
    // Finishes without yielding a frame. A name with no template, or a template without the asset
    // component, leaves the result's value as it was handed in.
    Fibers::Routine Load(std::string character, CharacterResult result) override {
        auto* root =
            Engine::ObjectTemplates::Load(std::string(ShippedDialogCharacters::BundleId) + "/" + character);
        // The shared pointer points at the component but shares ownership of the root object, so
        // whoever holds the asset also keeps the object it sits on alive.
        if (auto* asset = root ? root->GetComponent<StoryDialogCharacterAsset>() : nullptr)
            result->value = std::shared_ptr<StoryDialogCharacterAsset>(root->shared_from_this(), asset);
        co_return;
    }
    Fibers::Routine ReleaseAndUnloadAllAssets() override { co_return; }
};

// The requested name is ignored and every load gives the old house picture, so the ImageName a
// step carries does not choose what is drawn here.
class ShippedPictures final : public Client::StoryDialog::IDialogImageLoader {
public:
    Fibers::Routine Load(std::string, TextureResult result) override {
        auto* root = Engine::ObjectTemplates::Load(
            std::string(Client::StoryDialog::ShippedDialogImages::ChapterBundleId) + "/old_house");
        if (auto* image = root ? root->GetComponent<Engine::UI::RawImage>() : nullptr)
            result->value = image->texture();
        co_return;
    }
    Fibers::Routine ReleaseAndUnloadAllAssets() override { co_return; }
};

class DialogViewScreenshotTest : public ::testing::Test {
protected:
    DialogViewScreenshotTest() {
        // The last argument of 0 keeps a video driver that is already set in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Engine::Screen::SetResolution(kWidth, kHeight);
        // The player is a member, so it exists by the time this body runs. The destructor detaches
        // the fibers before the members go, while the player is still there.
        Fibers::FiberCtrl::AttachTo(player);
        ShippedDialogCharacters::RegisterTemplates();
        Client::StoryDialog::ShippedDialogImages::RegisterTemplates();
    }
    ~DialogViewScreenshotTest() override { Fibers::FiberCtrl::Detach(); }
    // Frames as the window runs them: each one drawn, so the canvas is laid out as it shows.
    void Frames(float seconds) {
        // One step of the player and one draw for each sixtieth of a second, so 0.6 seconds comes
        // to about 36 frames.
        for (float t = 0; t < seconds; t += 1.0f / 60) {
            player.Step(1.0 / 60);
            (void)Engine::DrawList::Build();
        }
    }

    // Declared before the composer so that it is built first and destroyed last.
    Engine::Player player;
    ScreenManagement::ClientUISystemComposer ui{nullptr};
};

TEST_F(DialogViewScreenshotTest, SpeakersOnBothSidesAPictureBannerAndAThoughtWithAFlatFace) {
    auto dialog = std::make_shared<Dialog>();
    auto narration = std::make_shared<Client::StoryDialog::DialogNarration>();
    narration->Text = "The old gate has not closed in years.";
    auto mira = std::make_shared<DialogMessage>();
    mira->Character = "Mira";
    mira->Text = "This gate squeaks like a goose.";
    mira->Expression = "Happy";
    auto tobin = std::make_shared<DialogMessage>();
    tobin->Character = "Tobin";
    tobin->Text = "Then let us paint it!";
    tobin->Expression = "Surprised";
    tobin->IsRightSide = true;
    auto picture = std::make_shared<Client::StoryDialog::DialogImage>();
    picture->ImageName = "OldHouse";
    auto thought = std::make_shared<DialogMessage>();
    thought->Character = "Mira";
    thought->Text = "I miss how it was.";
    thought->Expression = "Sad";
    thought->BubbleType = 1;
    dialog->DialogSteps = {narration, mira, tobin, picture, thought};

    auto view = AssetModel().CreateDialogView();
    ASSERT_NE(view, nullptr);
    // Must be set before Initialize, so that the first step does not have to wait.
    view->initialDelay = 0;
    // The view is shown and drawn once before it gets its dialog, so the steps are added to a
    // column that is already laid out.
    ui.viewPresenter->ShowInstantly(view);
    (void)Engine::DrawList::Build();
    view->Initialize(
        {dialog, [] {}, std::make_shared<ShippedCharacters>(), std::make_shared<ShippedPictures>()});
    Frames(0.6f);
    // Initialize brings up the first step by itself, so four taps make five widgets. The frames
    // run before each tap let the current step settle, because a tap on a bubble that is still
    // appearing only finishes that bubble.
    for (int step = 1; step < 5; ++step) {
        view->SetupNextStep();
        Frames(0.6f);
    }
    ASSERT_EQ(view->StepWidgets().size(), 5u);
    auto* banner = dynamic_cast<DialogImageWidget*>(view->StepWidgets()[3]);
    ASSERT_NE(banner, nullptr);
    // Corners 1 and 2 are the top left and top right, so their difference in x is the width along
    // the top edge. Picture and viewport may differ by half a unit.
    const auto pictureCorners = banner->Rects().Image()->GetWorldCorners();
    const auto viewportCorners = view->scrollRect->viewport()->GetWorldCorners();
    EXPECT_NEAR(pictureCorners[2].x - pictureCorners[1].x, viewportCorners[2].x - viewportCorners[1].x, 0.5f)
        << "the picture spans the column";
    auto* sad = dynamic_cast<DialogMessageWidget*>(view->StepWidgets().back());
    ASSERT_NE(sad, nullptr);
    EXPECT_TRUE(sad->characterImage->gameObject()->activeSelf()) << "no live \"Sad\": the flat face shows";
    TestSupport::ExpectScreenMatches("story/screenshots", "dialog_view.png", kWidth, kHeight);
}

// A shipped speaker's live porthole reacts first and then keeps the expression's idle, sparkling
// while happy.
TEST_F(DialogViewScreenshotTest, AShippedPortholeReactsAndThenKeepsItsIdle) {
    auto* root = Engine::ObjectTemplates::Load(std::string(ShippedDialogCharacters::BundleId) + "/Mira");
    auto* asset = root ? root->GetComponent<StoryDialogCharacterAsset>() : nullptr;
    ASSERT_TRUE(asset && asset->porthole);
    auto& holder = *Engine::GameObject::Create("Renderer");
    auto* renderer = holder.AddComponent<PortholeCharacterRenderer>();
    // The renderer puts its texture on this image, so the image is assigned before Initialize.
    renderer->image = holder.AddComponent<Engine::UI::RawImage>();
    renderer->Initialize({asset->porthole.get(), "Happy", 0, false});
    ASSERT_NE(renderer->Character(), nullptr);
    // While talking the speaker's live frame shows, not a blank picture until the next line.
    ASSERT_NE(renderer->image->texture(), nullptr);
    const Engine::Color shown = renderer->image->texture()->GetPixel(0, 0);
    const Engine::Color model = renderer->Character()->modelColor;
    // The model's colour must not be white, or a blank white picture would also pass the channel
    // checks below.
    EXPECT_NE(model, (Engine::Color{1, 1, 1, 1}));
    // The tolerance is one step of an 8-bit channel, which allows for rounding when the colour is
    // stored in the texture.
    for (int c = 0; c < 4; ++c)
        EXPECT_NEAR(shown[c], model[c], 1.0f / 255) << "channel " << c;
    CharacterAnimator* animator = renderer->Character()->Animator();
    ASSERT_TRUE(animator && animator->EngineAnimator());
    // Asks the animator again at each call, so every check below sees the state of that moment.
    const auto state = [&] { return animator->EngineAnimator()->GetCurrentAnimatorStateInfo(0); };
    EXPECT_TRUE(state().IsName("React_Happy"));
    EXPECT_TRUE(renderer->Character()->transform()->Find("Sparkles")->gameObject()->activeSelf());
    // The reaction has to be over within this second. The three further seconds show that the idle
    // neither ends nor falls back to the reaction.
    Frames(1.0f);
    EXPECT_TRUE(state().IsName("Idle_Happy"));
    Frames(3.0f);
    EXPECT_TRUE(state().IsName("Idle_Happy")) << "the last state stays";
    Engine::Object::DestroyImmediate(&holder);
}

} // namespace DialogViewScreenshotTest

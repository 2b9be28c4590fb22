// An avatar slot of the battle royale: its picture through the user-image layer, the water line
// that hides a fallen avatar from the bottom up, and the fall into the water.

#include "liveops/battle_royale/game/BattleRoyaleAvatarWidget.h"

#include "core/fibers/Fiber.h"
#include "core/fibers/FiberCtrl.h"
#include "liveops/battle_royale/game/BattleRoyaleMainView.h"
#include "platform/engine/animation/Animation.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "ui/view_templates/TemplateBuilding.h"

#include <gtest/gtest.h>

namespace BattleRoyaleAvatarWidgetTest {

namespace {

using namespace Client::BattleRoyale;
namespace UI = KorvaneModules::UserImages;

// Tests one avatar slot, from the water line's arithmetic up to the animated fall. A table of
// cases calls VisibleHeight as a plain function, with no engine running. The AvatarSlotTest
// fixture builds a canvas with one inactive slot and steps a player, so that a test decides when
// the slot becomes active. Updater records what the user-image layer is asked for and told to
// forget, and the last test plays the fall and reads the clip value and the image's fill.
struct VisibleCase {
    Engine::Rect image;
    // How much of the reference height stays dry: 1 leaves all of it, and at 0.55 the line stands
    // at 100 − 55 = 45.
    float clip;
    // The height left above the line. Within 0..1 it is capped by the image's own height: an image
    // from 60 to 100 with the line at 50 keeps its 40, not 50.
    float visible;
};

// The reference rect is 100 high from y 0; the water line is 100 − trunc(100 × clip) above its bottom.
TEST(BattleRoyaleAvatarWidgetTest, TheWaterLineHidesWhatIsBelowIt) {
    const Engine::Rect tallest(0, 0, 100, 100);
    const VisibleCase cases[] = {
        {{0, 0, 100, 100}, 1.0f, 100},  // dry
        {{0, 0, 100, 100}, 0.5f, 50},   // half under
        {{0, 60, 100, 40}, 0.5f, 40},   // wholly above the line
        {{0, 0, 100, 40}, 0.5f, 0},     // wholly under it
        {{0, 40, 100, 20}, 0.55f, 15},  // line at 45: 5 of 20 under
        {{0, 0, 100, 100}, 0.333f, 33}, // the line is truncated: 100 − 33 = 67
        {{0, 0, 100, 40}, 1.5f, 60},    // outside 0..1: the height times the value
        {{0, 0, 100, 40}, -0.2f, 0},    // and never below nothing
    };
    for (const VisibleCase& c : cases)
        EXPECT_FLOAT_EQ(BattleRoyaleAvatarWidget::VisibleHeight(c.image, tallest, c.clip), c.visible)
            << "y " << c.image.y << " h " << c.image.height << " clip " << c.clip;
}

class AvatarSlotTest : public ::testing::Test {
protected:
    void SetUp() override { Fibers::FiberCtrl::AttachTo(player); }
    // Destroy is deferred, so a step follows it while the fibers are still attached. The slot is a
    // child of the canvas and goes with it.
    void TearDown() override {
        if (canvas != nullptr) Engine::Object::Destroy(canvas);
        player.Step(1.0 / 60);
        Fibers::FiberCtrl::Detach();
    }
    BattleRoyaleAvatarWidget* MakeSlot() {
        canvas = Engine::GameObject::Create("Canvas");
        canvas->AddComponent<Engine::UI::Canvas>();
        slot = Client::ViewTemplates::Child(*canvas, "Slot", {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100});
        Client::ViewTemplates::Panel(*slot, Engine::Color(1, 1, 1));
        BattleRoyaleAvatarWidget* widget = AddAvatarWidget(*slot);
        // Left inactive on purpose: UpdateAvatars shows the slot in the container tests, and the
        // fall test activates it itself.
        slot->SetActive(false);
        return widget;
    }

    Engine::Player player;
    Engine::GameObject* canvas = nullptr;
    // Owned by the canvas. A test that destroys the slot itself sets this to null so that no
    // dangling pointer stays behind.
    Engine::GameObject* slot = nullptr;
};

// Writes each request as type/id/frame. A missing part becomes "-", so "game/7/" proves that the
// frame was given and empty, not left out.
class Updater final : public UI::IUserImagesUpdater {
public:
    void UpdateUserImageWidget(UI::UserImageUpdateParameters parameters,
                               UI::IUserImageWidget* widget) override {
        asked.push_back(parameters.ImageType.value_or("-") + "/" + parameters.ImageId.value_or("-") + "/" +
                        parameters.ImageFrameId.value_or("-"));
        last = widget;
    }
    void NotifyUserImageWidgetRemoved(UI::IUserImageWidget* widget) override { removed.push_back(widget); }

    std::vector<std::string> asked;
    std::vector<UI::IUserImageWidget*> removed;
    UI::IUserImageWidget* last = nullptr;
};

TEST_F(AvatarSlotTest, ASlotShowsItsAvatarThroughTheUserImageLayerOnceItComesToLife) {
    auto updater = std::make_shared<Updater>();
    // Never called by the test: while it lives, it connects the slots that come to life with the
    // updater.
    BattleRoyaleAvatarContainerLifecycleHandler handler(updater);
    BattleRoyaleAvatarWidget* widget = MakeSlot();
    BattleRoyaleAvatarContainer container;
    container.slots.emplace_back(slot);
    container.UpdateAvatars({{"7", "game"}}, 1);
    EXPECT_EQ(updater->asked, (std::vector<std::string>{"game/7/"})) << "type, id and an empty frame";
    EXPECT_EQ(updater->last, widget);
    ASSERT_EQ(container.userImages.size(), 1u);
    EXPECT_TRUE(slot->activeSelf());
    Engine::Object::Destroy(slot);
    slot = nullptr;
    // The destruction takes effect in this step, and only then is the updater told that the widget
    // is gone.
    player.Step(1.0 / 60);
    EXPECT_EQ(updater->removed, (std::vector<UI::IUserImageWidget*>{widget})) << "the layer forgets the slot";
}

TEST_F(AvatarSlotTest, WithoutTheLayerASlotStillTellsItsAvatarByColour) {
    BattleRoyaleAvatarWidget* widget = MakeSlot();
    // No handler exists in this test, so nothing loads a picture and the colour has to depend on
    // the avatar's id.
    BattleRoyaleAvatarContainer container;
    container.slots.emplace_back(slot);
    container.UpdateAvatars({{"7", "game"}}, 1);
    const Engine::Color seven = widget->picture->color();
    widget->ShowAvatarId("8");
    EXPECT_NE(widget->picture->color(), seven);
}

TEST_F(AvatarSlotTest, TheFallSinksThePictureThenBobsAtTheWaterLine) {
    BattleRoyaleAvatarWidget* widget = MakeSlot();
    slot->SetActive(true);
    player.Step(1.0 / 60);
    Fibers::Fiber fiber;
    fiber.Start(widget->PlayDeathAnimation());
    // Starts at 1, the dry value, so if the routine ended before the sample was taken the check
    // for less than 1 would fail.
    float halfway = 1;
    // At most 120 steps, two seconds, so a routine that never ends fails the assertion below
    // instead of hanging the test.
    for (int i = 0; i < 120 && !fiber.IsTerminated(); ++i) {
        player.Step(1.0 / 60);
        // Sampled after the 28th step, about 0.47 seconds in, while the enter clip should still be
        // running.
        if (i == 27) halfway = widget->clipValue;
    }
    ASSERT_TRUE(fiber.IsTerminated()) << "the routine ends once the idle clip starts";
    EXPECT_LT(halfway, 1.0f);
    EXPECT_GT(halfway, widget->sunkClipValue) << "the enter clip lowers the line over its length";
    EXPECT_TRUE(widget->animator->IsPlaying("WaterIdle"));
    EXPECT_FALSE(widget->animator->IsPlaying("EnterWater"));
    player.Step(1.0 / 60);
    // The idle clip moves the value around the sunk one by at most idleBob; the small extra is for
    // float rounding.
    EXPECT_NEAR(widget->clipValue, widget->sunkClipValue, widget->idleBob + 1e-4f);
    auto* image = slot->GetComponent<Engine::UI::Image>();
    EXPECT_EQ(image->type(), Engine::UI::Image::Type::Filled);
    EXPECT_EQ(image->fillMethod(), Engine::UI::Image::FillMethod::Vertical);
    EXPECT_EQ(image->fillOrigin(), 1) << "filled from the top: the bottom goes under first";
    // VisibleHeight cuts to whole units, so on this 100-high slot a fill taken from it may differ
    // from the clip value by up to 0.01. The tolerance leaves room for that.
    EXPECT_NEAR(image->fillAmount(), widget->clipValue, 0.02f);
}

} // namespace

} // namespace BattleRoyaleAvatarWidgetTest

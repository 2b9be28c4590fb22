// The wheel screen mid-spin, drawn offscreen and compared with a fixture within a tolerance; the
// actual picture goes to the build folder's "screenshots".

#include "boot/canvas_view_presentation/ClientUISystemComposer.h"
#include "core/fibers/FiberCtrl.h"
#include "economy/items/catalogue/InventoryItemCatalogue.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "liveops/daily_spin_wheel/DailySpinWheelViews.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/player/Player.h"
#include "tests/liveops/daily_spin_wheel/DailySpinWheelTestSupport.h"
#include "tests/support/ScreenshotCompare.h"
#include "tests/support/economy/RewardScene.h"
#include "tests/ui/support/FixedTranslations.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace DailySpinWheelTests {

namespace DailySpinWheelScreenshotTest {
namespace {

// Used for both the rendering and the comparison, so a change here needs a fixture picture of the
// same size.
constexpr int kWidth = 270;
constexpr int kHeight = 585;

// Answers any item id with metadata that holds just that id, so the reward widgets can be built
// without a catalogue.
class PlainItems final : public Client::InventoryItems::IInventoryItemDataProvider {
public:
    Client::InventoryItems::InventoryItemMetaData GetItemData(const std::string& itemId) override {
        Client::InventoryItems::InventoryItemMetaData data;
        data.ItemId = itemId;
        return data;
    }
};

TEST(DailySpinWheelScreenshotTest, TheWheelTurningToItsPrize) {
    // Set before the player exists, so that SDL finds it when it picks a video driver. The final 0
    // leaves a driver already chosen in the environment in place.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    TestSupport::GameResources resources;
    UiWidgetTests::ScopedTranslations translations;
    {
        Engine::Player player;
        // Lets the player's steps drive the fibers. It is paired with the Detach at the end, which
        // must run before the player goes out of scope.
        Fibers::FiberCtrl::AttachTo(player);
        Engine::Screen::SetResolution(kWidth, kHeight);
        RegisterDailySpinWheelTemplates();
        WheelRules rules;
        std::vector<DailySpinWheelRewardEntry> slots;
        // Slot 5 is left empty so that the picture also covers a slot without a prize. The others
        // run from 50 coins in slot 0 to 400 in slot 7.
        for (int i = 0; i < 8; ++i)
            slots.push_back(i == 5 ? Slot("", 0) : Slot("Inventory|Coin", 50 * (i + 1)));
        rules.config->config->Rewards = slots;
        auto random = std::make_shared<QueuedRandom>();
        // Each slot weighs 1, so the running totals are 1, 2, 3, 4 and 3.5 is first reached at
        // index 3, the slot with 200 coins.
        random->floats.push_back(3.5F); // the fourth slot
        auto assets = std::make_shared<AssetModel>();
        ScreenManagement::ClientUISystemComposer ui{nullptr};
        auto presenter = ui.viewPresenter;
        std::vector<DailySpinWheelView*> shown;
        // The presenter reports every view it shows; the cast keeps just the wheel, which gives
        // the test a pointer to click on.
        auto shownSubscription =
            presenter->ViewShown().Subscribe([&](KorvaneModules::ViewFramework::IView* v) {
                if (auto* wheel = dynamic_cast<DailySpinWheelView*>(v)) shown.push_back(wheel);
            });
        auto gatherer = std::make_shared<DailySpinWheelViewDataGatherer>(
            rules.config, std::make_shared<DailySpinWheelRewardSelector>(random), rules.usage, rules.cooldown,
            nullptr);
        auto info = std::make_shared<DailySpinWheelInfoViewDisplayer>(
            std::make_shared<DailySpinWheelInfoViewInstantiator>(assets),
            std::make_shared<DailySpinWheelInfoViewControllerFactory>(presenter));
        auto controllers =
            std::make_shared<DailySpinWheelViewControllerFactory>(DailySpinWheelViewControllerServices{
                rules.dailyReward, gatherer, info,
                std::make_shared<DailySpinWheelRewardGiver>(std::make_shared<RecordingRewardGiver>()),
                rules.close, presenter, rules.usage, nullptr, nullptr, rules.clock});
        DailySpinWheelViewDisplayer displayer(std::make_shared<DailySpinWheelViewInstantiator>(
                                                  assets, std::make_shared<DailySpinWheelRewardWidgetFactory>(
                                                              assets, std::make_shared<PlainItems>())),
                                              controllers);
        Fibers::Fiber fiber(displayer.Display());
        // Two frames give the display routine time to create and show its view. The ASSERT below
        // guards the front() call.
        player.Step(1.0 / 60);
        player.Step(1.0 / 60);
        ASSERT_EQ(shown.size(), 1U);
        DailySpinWheelView* view = shown.front();
        view->SimulateSpinClick();
        // The picture depends on how far the wheel has turned, so this time and the fixture belong
        // together. IsSpinning confirms that the wheel has not yet stopped.
        TestSupport::StepSeconds(player, 1.5);
        EXPECT_TRUE(view->IsSpinning());
        TestSupport::ExpectScreenMatches("economy/screenshots", "daily_spin_wheel_mid_spin.png", kWidth,
                                         kHeight);
        // The view is closed through its own button and given a moment to react; Terminate then
        // ends the display routine if it is still running.
        view->SimulateCloseClick();
        TestSupport::StepSeconds(player, 0.2);
        fiber.Terminate();
        Fibers::FiberCtrl::Detach();
    }
}

} // namespace
} // namespace DailySpinWheelScreenshotTest

} // namespace DailySpinWheelTests

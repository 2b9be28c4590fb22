/*
 * Tests the picture shown behind the story, from choosing its bundle and crop to fading, swapping
 * and releasing it. The fixture composes the real system around a recording presenter, a story
 * that runs staging and step handlers, the shipped database and a bundle handler that counts
 * references. Tests run a handler's routine frame by frame and then look at the controller's view,
 * and raising TaskEnded sets off the clean-up. The last test builds its own controller on a slow
 * loader, so that a task can end while a picture is loading and the next can begin during the
 * release.
 */
#include "story/story_background/StoryBackground.h"

#include "boot/assets/StreamingMode.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/FiberCtrl.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/ui/RawImage.h"
#include "services/assets/AssetLoader.h"
#include "story/story_background/ShippedStoryBackgrounds.h"
#include "story/story_content/StoryContentManifest.h"
#include "story/story_facade/StoryFacade.h"
#include "tests/support/views/RecordingViewPresenter.h"

#include <gtest/gtest.h>

namespace StoryBackgroundTest {

using namespace Client::StoryBackground;
using namespace KorvaneModules;
using KorvaneModules::ViewFramework::IView;

constexpr float Frame = 1.0f / 60;

using RecordingPresenter = TestSupport::RecordingViewPresenter;

// Each loader made here shares the one handler it was given, so the fixture's "bundles" sees the
// references taken through whichever loader the system uses.
class Delivery final : public IStoryBackgroundAssetDelivery {
public:
    explicit Delivery(std::shared_ptr<AssetDelivery::ShippedBundleHandler> handler)
        : handler_(std::move(handler)) {}
    std::shared_ptr<AssetDelivery::AssetLoader>
    CreateAssetLoader(std::shared_ptr<AssetDelivery::IAssetDeliveryPolicy> policy) override {
        return std::make_shared<AssetDelivery::AssetLoader>(
            std::move(policy), std::vector<std::shared_ptr<AssetDelivery::IAssetLocationHandler>>{handler_});
    }

private:
    std::shared_ptr<AssetDelivery::ShippedBundleHandler> handler_;
};

// Records the editor path but returns a bundle location, so a single lookup lets a test check both
// the path and the bundle.
class Locations final : public StreamingMode::IAssetLocationFactory {
public:
    std::shared_ptr<AssetDelivery::IAssetLocation> Create(const std::string& editorPath,
                                                          const std::string& assetName,
                                                          const std::string& bundleId) override {
        editorPaths.push_back(editorPath);
        return std::make_shared<AssetDelivery::AutomaticAssetBundleLocation>(assetName, bundleId,
                                                                             std::vector<std::string>{});
    }
    std::vector<std::string> editorPaths;
};

class StoryBackgroundFixture : public ::testing::Test {
protected:
    // Members are built before this body runs, so the composer exists before the database is
    // added. It can't read the database while it is being constructed. Add has to come before the
    // preload, and the player must be attached before frames are run.
    StoryBackgroundFixture() {
        Fibers::FiberCtrl::AttachTo(player);
        Engine::Screen::SetResolution(180, 390);
        ShippedStoryBackgrounds::RegisterTemplates();
        manifest->Add<StoryBackgroundDatabase>(ShippedStoryBackgrounds::Database());
        Run(manifest->PreloadDatabases());
    }
    // Runs before the members are destroyed, so the fibers are detached while the player still
    // exists.
    ~StoryBackgroundFixture() override { Fibers::FiberCtrl::Detach(); }

    // Steps the routine, then plays one frame, until it ends, and returns the simulated seconds
    // that took. A routine that ends in its first step returns 0. One that doesn't end is given up
    // after the limit and reported as a failure.
    float Run(Fibers::Routine routine, float limit = 20) {
        Fibers::Fiber fiber(std::move(routine), Fibers::FiberBucket::Manual);
        float elapsed = 0;
        while (fiber.Step() && elapsed < limit) {
            player.Step(Frame);
            elapsed += Frame;
        }
        EXPECT_TRUE(fiber.IsTerminated()) << "the routine did not end";
        return elapsed;
    }
    // Works for stagings and task steps alike, because the types it is used with have a
    // BackgroundImageName.
    template <class T> std::shared_ptr<const T> Named(std::string name) {
        auto authored = std::make_shared<T>();
        authored->BackgroundImageName = std::move(name);
        return authored;
    }
    std::shared_ptr<StoryBackgroundController> Controller() {
        return std::dynamic_pointer_cast<StoryBackgroundController>(composer.storyBackgroundFacade);
    }
    // Needs a view to be up. View() is null after a task has ended, so tests check the view before
    // they come here.
    Engine::UI::RawImage* Backdrop() { return Controller()->View()->backdropImage.get(); }

    // Declared first and so destroyed last, after the members that were used with it.
    Engine::Player player;
    std::shared_ptr<Client::Story::InMemoryStoryContentManifest> manifest =
        std::make_shared<Client::Story::InMemoryStoryContentManifest>();
    std::shared_ptr<AssetDelivery::ShippedBundleHandler> bundles =
        std::make_shared<AssetDelivery::ShippedBundleHandler>(
            std::set<std::string>{ShippedStoryBackgrounds::ChapterBundleId});
    std::shared_ptr<RecordingPresenter> presenter = std::make_shared<RecordingPresenter>();
    std::shared_ptr<Client::Story::EndOfContentStory> story =
        std::make_shared<Client::Story::EndOfContentStory>();
    // Declared last because its initialiser reads presenter, story, manifest and bundles, and
    // members are built in the order they are declared.
    StoryBackgroundSystemComposer composer{presenter, story, manifest, std::make_shared<Delivery>(bundles)};
};

TEST(StoryBackgroundAspectFill, ThePictureFillsAnyScreenCentredWithoutDistortion) {
    struct Case {
        float textureWidth, textureHeight, screenWidth, screenHeight;
        Engine::Rect uv;
    };
    // The visible share of the texture's width is the screen's aspect over the texture's: 0.5625 /
    // 1.3333 is about 0.42. Centring it leaves about 0.29 cut off on each side.
    const float tallSide = (1080.0f / 1920.0f) / (4.0f / 3.0f);
    // The second row works the other way: a texture aspect of 0.5 on a screen aspect of 2 shows
    // 0.25 of the height, starting at (1 - 0.25) / 2 = 0.375. A zero height on either side must
    // give the whole picture and not a division by zero.
    const std::vector<Case> cases = {
        {400, 300, 1080, 1920, {(1 - tallSide) * 0.5f, 0, tallSide, 1}}, // 4:3 on a tall phone: sides cropped
        {100, 200, 200, 100, {0, 0.375f, 1, 0.25f}}, // tall on wide: top and bottom cropped
        {90, 160, 180, 320, {0, 0, 1, 1}},           // same shape
        {100, 0, 180, 320, {0, 0, 1, 1}},            // no texture height
        {100, 100, 180, 0, {0, 0, 1, 1}},            // no screen height
    };
    for (const auto& c : cases) {
        const auto uv = AspectFillUvRect(c.textureWidth, c.textureHeight, c.screenWidth, c.screenHeight);
        EXPECT_NEAR(uv.x, c.uv.x, 1e-5f);
        EXPECT_NEAR(uv.y, c.uv.y, 1e-5f);
        EXPECT_NEAR(uv.width, c.uv.width, 1e-5f);
        EXPECT_NEAR(uv.height, c.uv.height, 1e-5f);
    }
}

TEST_F(StoryBackgroundFixture, TheFirstChapterListingAnImageProvidesIt) {
    auto database = std::make_shared<StoryBackgroundDatabase>();
    database->rootPath = "Images/";
    // "Kitchen" is listed in both chapters under different asset names, so the name that comes
    // back tells which chapter was used.
    database->assetBundlesDataPerChapters = {
        {"Chapter1", "One/", {{"Kitchen", "kitchen_a"}}},
        {"Chapter2", "Two/", {{"Porch", "porch"}, {"Kitchen", "kitchen_b"}}},
    };
    // A separate manifest, because the fixture's own one already holds the shipped database.
    auto own = std::make_shared<Client::Story::InMemoryStoryContentManifest>();
    own->Add<StoryBackgroundDatabase>(database);
    Run(own->PreloadDatabases());
    auto locations = std::make_shared<Locations>();
    StoryBackgroundAssetDeliveryPolicy policy(own->CreateDatabaseGetter<StoryBackgroundDatabase>("unused"),
                                              locations);

    auto kitchen = std::dynamic_pointer_cast<AssetDelivery::AutomaticAssetBundleLocation>(
        policy.GetLocationForAsset("Kitchen"));
    ASSERT_NE(kitchen, nullptr);
    EXPECT_EQ(kitchen->BundleId(), "Chapter1");
    EXPECT_EQ(kitchen->AssetName(), "kitchen_a");
    // The path joins a fixed folder, rootPath "Images/", the chapter's "One/", the asset name and
    // ".png". The slashes between the parts come from the data, so entries need their trailing
    // slash.
    EXPECT_EQ(locations->editorPaths.back(),
              "Assets/ModulesAssets/StoryBackground/AssetBundle/Images/One/kitchen_a.png");
    // The first chapter doesn't list "Porch", so the search has to go on to the second.
    auto porch = std::dynamic_pointer_cast<AssetDelivery::AutomaticAssetBundleLocation>(
        policy.GetLocationForAsset("Porch"));
    ASSERT_NE(porch, nullptr);
    EXPECT_EQ(porch->BundleId(), "Chapter2");
    EXPECT_EQ(policy.GetLocationForAsset("kitchen"), nullptr) << "names match case-sensitively";
    EXPECT_EQ(policy.GetLocationForAsset("Attic"), nullptr);
}

TEST_F(StoryBackgroundFixture, AStagingPutsThePictureUpAtOnceAndAnEmptyChangeFadesBackToTheMap) {
    // Three frames are 0.05 seconds, far less than one fade of 0.35, so a staging can't be fading
    // the picture in.
    EXPECT_LE(Run(story->Handlers().Run(Named<SetBackgroundStaging>("Garden"))), 3 * Frame);
    auto controller = Controller();
    ASSERT_NE(controller->View(), nullptr);
    EXPECT_EQ(presenter->showing.size(), 1u);
    EXPECT_EQ(controller->View()->SortOrder(), CanvasViewPresentation::CanvasViewSortOrder::Bottom);
    ASSERT_TRUE(Backdrop()->enabled());
    ASSERT_NE(Backdrop()->texture(), nullptr);
    EXPECT_EQ(Backdrop()->texture()->name(), "garden");
    EXPECT_LT(Backdrop()->uvRect().width, 1.0f) << "a wider picture than the screen loses its sides";
    EXPECT_FLOAT_EQ(controller->View()->FadeAlpha(), 0.0f);

    float darkest = 0;
    // Stepped here rather than through Run, because the fade has to be sampled on each frame to
    // catch its darkest point. The empty name asks for no picture.
    Fibers::Fiber change(story->Handlers().Run(Named<ChangeBackgroundTaskStep>("")),
                         Fibers::FiberBucket::Manual);
    float took = 0;
    while (change.Step() && took < 10) {
        darkest = std::max(darkest, controller->View()->FadeAlpha());
        player.Step(Frame);
        took += Frame;
    }
    // Sampled between frames: the step that reaches black also starts the reveal.
    EXPECT_GT(darkest, 0.98f) << "the change passes through black";
    // Two fades and the hold, give or take the frames where one part hands over to the next.
    EXPECT_NEAR(took, 2 * 0.35f + ChangeBackgroundTaskStepActionHandler::HoldSeconds, 3 * Frame);
    EXPECT_FALSE(Backdrop()->enabled()) << "the map shows through again";
    EXPECT_FLOAT_EQ(controller->View()->FadeAlpha(), 0.0f);
}

TEST_F(StoryBackgroundFixture, AnEndedTaskTakesItsViewAwayAndReleasesItsPictures) {
    Run(story->Handlers().Run(Named<SetBackgroundStaging>("LivingRoom")));
    Run(story->Handlers().Run(Named<ChangeBackgroundTaskStep>("Garden")));
    // Two pictures from the same bundle hold one reference each. The living room keeps its
    // reference after the garden has replaced it; pictures are released when the task ends, not
    // when they are swapped.
    EXPECT_EQ(bundles->BundleReferences(ShippedStoryBackgrounds::ChapterBundleId), 2);
    // Kept so the old view can still be asked whether it is alive once the controller has let go
    // of it.
    auto first = Controller()->View();

    story->TaskEnded().Raise(Client::Story::TaskAsset{});
    EXPECT_TRUE(presenter->showing.empty()) << "the view goes at once";
    EXPECT_EQ(Controller()->View(), nullptr);
    // The presenter and the controller drop the view within the event itself, but its destruction
    // and the release of the bundle are checked after one more frame.
    player.Step(Frame);
    EXPECT_FALSE(first->IsAlive());
    EXPECT_EQ(bundles->BundleReferences(ShippedStoryBackgrounds::ChapterBundleId), 0);
    EXPECT_FALSE(bundles->IsLoadedIntoMemory(ShippedStoryBackgrounds::ChapterBundleId));

    // Staging again after the release shows that the bundle can be loaded a second time and that
    // the ended task doesn't block the next one.
    Run(story->Handlers().Run(Named<SetBackgroundStaging>("Garden")));
    ASSERT_NE(Controller()->View(), nullptr);
    EXPECT_NE(Controller()->View(), first) << "each task has a view of its own";
    EXPECT_TRUE(Backdrop()->enabled());
}

TEST_F(StoryBackgroundFixture, AnUnknownImageLeavesTheMapShowing) {
    // The routine has to end normally even though no picture is found; if it hung, Run would
    // report it. The view is still created, with its backdrop switched off.
    Run(story->Handlers().Run(Named<SetBackgroundStaging>("Attic")));
    ASSERT_NE(Controller()->View(), nullptr);
    EXPECT_FALSE(Backdrop()->enabled());
}

// A release that takes a few frames, as a real bundle unload would.
class SlowImages final : public IStoryBackgroundImageLoader {
public:
    // Two yields before the texture arrives leave room for a task to end in the middle of a load.
    // The name is ignored, so any name gets a 4 by 4 texture.
    Fibers::Routine
    Load(std::string,
         std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<Engine::Texture2D>>> result) override {
        co_yield nullptr;
        co_yield nullptr;
        result->value = std::make_shared<Engine::Texture2D>(4, 4);
    }
    // The flag is set after the tenth yield, so it marks the end of the release and not its start.
    Fibers::Routine ReleaseAndUnloadAllAssets() override {
        for (int i = 0; i < 10; ++i)
            co_yield nullptr;
        released = true;
    }
    bool released = false;
};

TEST_F(StoryBackgroundFixture, ATaskEndingWhileAPictureLoadsKeepsItOffAndTheNextTaskWaitsForTheRelease) {
    auto images = std::make_shared<SlowImages>();
    StoryBackgroundController controller(std::make_shared<AssetModel>(), presenter, images, story);
    {
        Fibers::Fiber staging(controller.SetImmediate("Any"), Fibers::FiberBucket::Manual);
        // Load yields twice and delivers on a later step, so two steps bring the view up with its
        // picture still on the way.
        for (int i = 0; i < 2; ++i) {
            staging.Step();
            player.Step(Frame);
        }
        ASSERT_NE(controller.View(), nullptr);
        // Kept from before the event, because the check below is about the old task's view and the
        // controller may no longer return it.
        auto view = controller.View();
        story->TaskEnded().Raise(Client::Story::TaskAsset{});
        // Lets the load finish after its task has ended. The late picture must not be switched on
        // in the old view.
        staging.StepUntilTerminated();
        EXPECT_FALSE(view->backdropImage->enabled()) << "the picture arrived after its task";
    }
    // No player frame has run since the event, so the slow release is still under way when the
    // next staging is requested.
    EXPECT_TRUE(controller.IsReleasing());
    Fibers::Fiber next(controller.SetImmediate("Any"), Fibers::FiberBucket::Manual);
    while (next.Step()) {
        // Looked at before each frame: as long as the release runs, the second staging has to wait
        // without creating a view.
        if (!images->released) EXPECT_EQ(controller.View(), nullptr) << "no new view before the release ends";
        player.Step(Frame);
    }
    // The wait has to end with a view whose picture is on, so the ended task must not leave the
    // controller refusing pictures for the next one.
    EXPECT_TRUE(images->released);
    ASSERT_NE(controller.View(), nullptr);
    EXPECT_TRUE(controller.View()->backdropImage->enabled());
}

} // namespace StoryBackgroundTest

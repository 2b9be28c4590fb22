/*
 * Drives composed story dialogs frame by frame and checks what reaches the presenter, the asset
 * loader and the log. Story steps enter through the story's handler registry, direct calls through
 * the facade or the runner, and all of them end at the registered presenter. Pictures take another
 * path: an id is looked up in a chapter database, becomes a bundle location and is loaded into a
 * box under a reference count. The fixture shares one world, story and manifest among these parts
 * and preloads the shipped database before a test body starts.
 */
#include "story/story_dialogs/StoryDialogs.h"

#include "boot/assets/StreamingMode.h"
#include "core/fibers/Fiber.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/render/Texture2D.h"
#include "services/assets/AssetLoader.h"
#include "story/story_background/StoryBackground.h"
#include "story/story_content/TaskAsset.h"
#include "story/story_dialogs/ShippedDialogImages.h"
#include "story/story_facade/StoryFacade.h"
#include "tests/story/StoryTestSupport.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace StoryDialogsTest {

using namespace Client::StoryDialog;
using namespace KorvaneModules;
using StoryTestSupport::Frame;

// Holds the dialog for a number of frames, then ends; remembers what it was shown.
class HoldingPresenter final : public IDialogPresenter {
public:
    explicit HoldingPresenter(int frames) : frames_(frames) {}
    // Each yield gives up one frame, so frames_ = 10 keeps the dialog up for about ten frames. The
    // dialog comes in by value because a coroutine keeps its parameters across yields, which holds
    // the dialog alive while it shows. The presenter is reached through this and must outlive the
    // routine.
    Fibers::Routine Present(std::shared_ptr<const Dialog> dialog) override {
        presented.push_back(dialog);
        ++showing;
        for (int i = 0; i < frames_; ++i)
            co_yield nullptr;
        --showing;
    }
    std::vector<std::shared_ptr<const Dialog>> presented;
    int showing = 0;

private:
    int frames_;
};

// Builds loaders that know a single location handler, whatever policy they are given. It keeps the
// loader it made last so that tests can ask for reference counts; the pointer is null until
// CreateAssetLoader has run.
class Delivery final : public Client::StoryBackground::IStoryBackgroundAssetDelivery {
public:
    explicit Delivery(std::shared_ptr<AssetDelivery::ShippedBundleHandler> handler)
        : handler_(std::move(handler)) {}
    std::shared_ptr<AssetDelivery::AssetLoader>
    CreateAssetLoader(std::shared_ptr<AssetDelivery::IAssetDeliveryPolicy> policy) override {
        loader = std::make_shared<AssetDelivery::AssetLoader>(
            std::move(policy), std::vector<std::shared_ptr<AssetDelivery::IAssetLocationHandler>>{handler_});
        return loader;
    }
    std::shared_ptr<AssetDelivery::AssetLoader> loader;

private:
    std::shared_ptr<AssetDelivery::ShippedBundleHandler> handler_;
};

// Notes the requested editor path and still returns a real location, so a test can compare the
// path and the bundle data of the same lookup. The list grows with each Create, which makes back()
// the latest one.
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

class StoryDialogsFixture : public ::testing::Test {
protected:
    // The members are built before this body runs, so the composer receives the manifest while it
    // still lacks the image database. Composed parts can therefore find the database only at a
    // later lookup. Add comes before the preload, which can cover only what the manifest already
    // holds.
    StoryDialogsFixture() {
        ShippedDialogImages::RegisterTemplates();
        manifest->Add<StoryDialogImageDatabase>(ShippedDialogImages::Database());
        world.Run(manifest->PreloadDatabases());
    }

    std::shared_ptr<DialogRunner> Runner() {
        // The handler the composer registered reaches the runner; the facade's Run goes through it too.
        return runner;
    }

    StoryTestSupport::StoryWorld world;
    std::shared_ptr<Client::Story::InMemoryStoryContentManifest> manifest =
        std::make_shared<Client::Story::InMemoryStoryContentManifest>();
    std::shared_ptr<Client::Story::EndOfContentStory> story =
        std::make_shared<Client::Story::EndOfContentStory>();
    std::shared_ptr<Delivery> delivery =
        std::make_shared<Delivery>(std::make_shared<AssetDelivery::ShippedBundleHandler>(
            std::set<std::string>{ShippedDialogImages::ChapterBundleId}));
    // Must stay declared after story, manifest and delivery, because members are initialised in
    // declaration order and the composer takes all three.
    StoryDialogSystemComposer composer{story, manifest, delivery};
    // The presenter registry and the runner are one object seen through two types. The cast gives
    // tests RunAsync and IsRunning, and would yield null if the composer stored another kind of
    // registry.
    std::shared_ptr<DialogRunner> runner =
        std::dynamic_pointer_cast<DialogRunner>(composer.dialogPresenterRegistry);
};

TEST_F(StoryDialogsFixture, AStoryStepWaitsForTheDialogAndTheHooksRunTogetherFirst) {
    auto presenter = std::make_shared<HoldingPresenter>(10);
    composer.dialogPresenterRegistry->RegisterPresenter(std::make_shared<HoldingPresenter>(1));
    composer.dialogPresenterRegistry->RegisterPresenter(presenter); // the later one replaces it
    std::vector<std::string> hookLog;
    auto hook = [&](std::string name, int frames) {
        // The closure is itself a coroutine, so name, frames and presenter live in the closure
        // object and not in the coroutine frame. Whoever stores the hook must keep it until its
        // routine ends.
        return [&hookLog, name, frames, presenter](std::shared_ptr<const Dialog>) -> Fibers::Routine {
            // Checked as each hook starts. The presenter fills its list at the start of Present,
            // so a dialog shown before a hook begins would be noticed here.
            EXPECT_EQ(presenter->presented.size(), 0u) << "hooks run before the presenter";
            hookLog.push_back(name + " starts");
            for (int i = 0; i < frames; ++i)
                co_yield nullptr;
            hookLog.push_back(name + " ends");
        };
    };
    composer.storyDialogFacade->SubscribeAboutToStart(hook("slow", 20));
    composer.storyDialogFacade->SubscribeAboutToStart(hook("quick", 2));

    auto dialog = std::make_shared<Dialog>();
    const float took =
        world.Run(story->Handlers().Run(std::shared_ptr<const Client::Story::TaskStepAction>(dialog)));
    // Hooks run one after the other would log slow starts, slow ends, quick starts, quick ends.
    // The nested order shows that both advance together, the 2-frame hook finishing inside the
    // 20-frame one.
    EXPECT_EQ(hookLog, (std::vector<std::string>{"slow starts", "quick starts", "quick ends", "slow ends"}));
    ASSERT_EQ(presenter->presented.size(), 1u) << "an empty dialog is still presented";
    EXPECT_EQ(presenter->presented[0], dialog);
    // The slow hook takes 20 frames and the dialog 10, which makes 30; one frame is left as slack
    // for where counting starts and stops.
    EXPECT_GE(took, 29 * Frame) << "the step waits for the slowest hook and then the dialog";
}

TEST_F(StoryDialogsFixture, RunIsIgnoredWhileItsDialogShowsButAStoryStepStillRuns) {
    auto presenter = std::make_shared<HoldingPresenter>(30);
    composer.dialogPresenterRegistry->RegisterPresenter(presenter);
    auto first = std::make_shared<Dialog>();
    composer.storyDialogFacade->Run(first);
    // Three frames bring the first dialog to the presenter and stay well inside its 30-frame hold,
    // so the next Run falls in the busy period.
    world.Frames(3 * Frame);
    ASSERT_TRUE(runner->IsRunning());
    // This dialog is dropped, not queued. Had it been queued, the final count would be 4 and not
    // 3.
    composer.storyDialogFacade->Run(std::make_shared<Dialog>());
    auto step = std::make_shared<Dialog>();
    // The handler path does not apply the facade's busy check. world.Run returns when the step's
    // own routine ends, so its dialog has been presented by then.
    world.Run(story->Handlers().Run(std::shared_ptr<const Client::Story::TaskStepAction>(step)));
    ASSERT_EQ(presenter->presented.size(), 2u);
    EXPECT_EQ(presenter->presented[0], first);
    EXPECT_EQ(presenter->presented[1], step);
    // 40 frames exceed the 30-frame hold, so whatever is left of either dialog is over before the
    // idle check.
    world.Frames(40 * Frame);
    EXPECT_FALSE(runner->IsRunning());
    composer.storyDialogFacade->Run(std::make_shared<Dialog>());
    world.Frames(3 * Frame);
    EXPECT_EQ(presenter->presented.size(), 3u) << "once idle, Run starts a dialog again";
}

TEST_F(StoryDialogsFixture, WithoutAPresenterTheDialogIsSkippedWithTheErrorLine) {
    TestSupport::LogCapture logs;
    const float took = world.Run(runner->RunAsync(std::make_shared<Dialog>()));
    // With nobody to present, the routine ends within a frame, so a story step waiting for it
    // would go on instead of hanging.
    EXPECT_LE(took, Frame);
    EXPECT_EQ(logs.Console(Engine::LogType::Error),
              (std::vector<std::string>{"DialogRunner has no registered IDialogPresenter."}));
}

TEST(StoryDialogImagePathTest, PathsGetTheDefaultExtensionOnlyWhenTheyHaveNoSupportedOne) {
    struct Case {
        std::string path;
        bool supported;
        std::string resolved;
    };
    // The extension check ignores case, as hall.JPG shows, and the resolved name keeps its
    // spelling. An unsupported ending counts as part of the name, so hall.gif becomes
    // hall.gif.png. The bare word png has no dot and is treated as a name.
    const std::vector<Case> cases = {
        {"", false, ".png"},
        {"hall", false, "hall.png"},
        {"hall.png", true, "hall.png"},
        {"hall.JPG", true, "hall.JPG"},
        {"hall.jpeg", true, "hall.jpeg"},
        {"hall.gif", false, "hall.gif.png"},
        {"png", false, "png.png"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StoryDialogImagePath::HasSupportedFileExtension(c.path), c.supported) << c.path;
        EXPECT_EQ(StoryDialogImagePath::ResolveFileName(c.path), c.resolved) << c.path;
    }
    // Root and chapter folder are joined as given, each bringing its own trailing slash, and the
    // file name gets its extension: Images/ + Chapter1/ + hall.png.
    EXPECT_EQ(StoryDialogImagePath::BuildEditorPath("Images/", "Chapter1/", "hall"),
              "Assets/ModulesAssets/StoryDialog/AssetBundle/Images/Chapter1/hall.png");
}

TEST_F(StoryDialogsFixture, APictureResolvesToTheFirstChapterListingIt) {
    auto database = std::make_shared<StoryDialogImageDatabase>();
    database->rootPath = "Images/";
    // A chapter entry holds the bundle id, the folder, and pairs of picture id and stored file
    // name. Hall is listed in both chapters; the search goes in list order, so hall_b is not
    // reached.
    database->assetBundlesDataPerChapters = {
        {"Chapter1", "One/", {{"Hall", "hall"}}},
        {"Chapter2", "Two/", {{"Porch", "porch.JPG"}, {"Hall", "hall_b"}}},
    };
    // A separate manifest keeps the fixture's shipped database out of this lookup.
    auto own = std::make_shared<Client::Story::InMemoryStoryContentManifest>();
    own->Add<StoryDialogImageDatabase>(database);
    world.Run(own->PreloadDatabases());
    auto locations = std::make_shared<Locations>();
    DialogImageAssetDeliveryPolicy policy(own->CreateDatabaseGetter<StoryDialogImageDatabase>("unused"),
                                          locations);

    auto hall = std::dynamic_pointer_cast<AssetDelivery::AutomaticAssetBundleLocation>(
        policy.GetLocationForAsset("Hall"));
    ASSERT_NE(hall, nullptr);
    EXPECT_EQ(hall->BundleId(), "Chapter1");
    EXPECT_EQ(hall->AssetName(), "hall") << "the asset name stays as stored";
    // The folder One/ and the bundle id Chapter1 come from different fields. The editor path gains
    // the .png that the asset name does without.
    EXPECT_EQ(locations->editorPaths.back(),
              "Assets/ModulesAssets/StoryDialog/AssetBundle/Images/One/hall.png");
    auto porch = std::dynamic_pointer_cast<AssetDelivery::AutomaticAssetBundleLocation>(
        policy.GetLocationForAsset("Porch"));
    ASSERT_NE(porch, nullptr);
    EXPECT_EQ(porch->BundleId(), "Chapter2");
    EXPECT_EQ(locations->editorPaths.back(),
              "Assets/ModulesAssets/StoryDialog/AssetBundle/Images/Two/porch.JPG");
    // In Chapter1, hall is the stored file name and Hall the id, so asking by file name gives
    // null.
    EXPECT_EQ(policy.GetLocationForAsset("hall"), nullptr) << "ids match exactly";
}

TEST_F(StoryDialogsFixture, PicturesLoadOnceIntoTheirBoxAreReleasedTogetherAndAnUnknownIdIsLogged) {
    using Box = Fibers::EnumeratorResult<std::shared_ptr<Engine::Texture2D>>;
    auto first = std::make_shared<Box>();
    world.Run(composer.dialogImageLoader->Load(ShippedDialogImages::PictureIds().front(), first));
    ASSERT_NE(first->value, nullptr);
    const auto held = first->value;
    // The filled box stops the load before a reference is taken, which leaves the second id at 0.
    // This needs two different shipped ids: with a single one, front and back would be the same
    // picture and its count would be 1.
    world.Run(composer.dialogImageLoader->Load(ShippedDialogImages::PictureIds().back(), first));
    EXPECT_EQ(first->value, held) << "a box that holds a picture is not loaded again";
    EXPECT_EQ(delivery->loader->References(ShippedDialogImages::PictureIds().back()), 0);

    TestSupport::LogCapture logs;
    auto unknown = std::make_shared<Box>();
    world.Run(composer.dialogImageLoader->Load("NoSuchPicture", unknown));
    // An unknown id ends the load normally and leaves the box empty, so callers have to check
    // value before using the picture.
    EXPECT_EQ(unknown->value, nullptr);
    ASSERT_EQ(logs.Console(Engine::LogType::Error).size(), 1u);
    EXPECT_NE(logs.Console(Engine::LogType::Error)[0].find("NoSuchPicture"), std::string::npos);

    EXPECT_EQ(delivery->loader->References(ShippedDialogImages::PictureIds().front()), 1);
    world.Run(composer.dialogImageLoader->ReleaseAndUnloadAllAssets());
    EXPECT_EQ(delivery->loader->References(ShippedDialogImages::PictureIds().front()), 0);
}

TEST(StoryDialogRecords, ADialogStepDecodesFromTheTaskScriptWithItsThreeKinds) {
    // The decoder finds classes by their _type_ names, so the dialog types must be registered
    // before Decode runs.
    RegisterStoryDialogTaskTypes();
    Client::Story::TaskAsset asset;
    asset.name = "c0t1";
    // Keys depend on the object they stand in: s is the action list of a step group but the
    // right-side flag of a message. Here sg becomes Steps, ds becomes DialogSteps, and bt 1
    // becomes THOUGHT.
    asset.json = R"({"sg":[{"s":[{"_type_":"Dialog","ds":[
        {"_type_":"DialogMessage","c":"Mira","t":"Hello!","e":"Happy","s":true,"bt":1},
        {"_type_":"DialogImage","in":"Hall"},
        {"_type_":"DialogNarration","t":"Later..."}]}]}]})";
    auto task = Client::Story::Decode(asset);
    ASSERT_EQ(task->Steps.size(), 1u);
    auto dialog = std::dynamic_pointer_cast<Dialog>(task->Steps[0]->Actions.at(0));
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->DialogSteps.size(), 3u);
    auto message = std::dynamic_pointer_cast<DialogMessage>(dialog->DialogSteps[0]);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->Character, "Mira");
    EXPECT_EQ(message->Text, "Hello!");
    EXPECT_EQ(message->Expression, "Happy");
    EXPECT_TRUE(message->IsRightSide);
    EXPECT_EQ(message->BubbleType, DialogBubbleTypeValues::THOUGHT);
    auto image = std::dynamic_pointer_cast<DialogImage>(dialog->DialogSteps[1]);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->ImageName, "Hall");
    auto narration = std::dynamic_pointer_cast<DialogNarration>(dialog->DialogSteps[2]);
    ASSERT_NE(narration, nullptr);
    EXPECT_EQ(narration->Text, "Later...");
}

} // namespace StoryDialogsTest

/*
 * Checks the shipped story content and the code that reads it: which manifest is used, how task
 * texts decode, whether chapters name only things that ship, and where a chapter's asset is found.
 * The manifest tests share a fixture that points the persistent data path at a temporary folder,
 * so a test chooses the source by writing a downloaded manifest before it builds the composer.
 * Getters are created first, the preload then runs in the StoryWorld, and the databases are read
 * last. The shipped story test walks chapters, tasks and steps in order and compares what it
 * collects with the prop-changes log.
 */
#include "boot/assets/StreamingMode.h"
#include "core/assets/AssetBundle.h"
#include "core/json/JsonSerializer.h"
#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/loop/Application.h"
#include "platform/system/Exceptions.h"
#include "story/decoration_map/shipped/ShippedMainMap.h"
#include "story/dialog_view/ShippedDialogCharacters.h"
#include "story/story_assets/ChapterAssets.h"
#include "story/story_background/StoryBackground.h"
#include "story/story_content/StoryContentManifest.h"
#include "story/story_content/StoryContentRecords.h"
#include "story/story_content/StoryPrerequisites.h"
#include "story/story_content/TaskScript.h"
#include "story/story_dialogs/ShippedDialogImages.h"
#include "story/story_dialogs/StoryDialogs.h"
#include "story/story_map/StoryMapProps.h"
#include "story/story_map/StoryMapSteps.h"
#include "story/story_map/StoryMapSystemComposer.h"
#include "story/story_runner/StoryRunner.h"
#include "tests/story/StoryTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace StoryContentTest {

using namespace Client::Story;
using StoryTestSupport::StoryWorld;

// The bytes are returned as a string so that a test can write them to disk as they are or cut them
// with substr. Embedded zero bytes survive, because the string is built from an iterator range and
// not from a C string.
std::string Bundle(const std::vector<std::pair<std::string, std::string>>& assets) {
    const auto bytes = Engine::AssetBundle::Write(assets);
    return std::string(bytes.begin(), bytes.end());
}

// Only a bundle that fails to load is reported here. An asset missing from a loaded bundle yields
// an empty text with no failure, so callers that decode the text check the decoded result
// themselves.
std::string ShippedText(const std::string& bundleId, const std::string& asset) {
    auto bundle = Engine::AssetBundle::LoadFromFile(ShippedStoryBundles::FilePath(bundleId));
    EXPECT_NE(bundle, nullptr) << bundleId;
    auto text = bundle ? bundle->LoadAssetText(asset) : std::nullopt;
    return text.value_or("");
}

// Gives each manifest test its own persistent data folder and puts the process-wide path back
// afterwards, so a downloaded manifest written by one test is not seen by the next.
class ManifestFixture : public ::testing::Test {
protected:
    // The members are already initialised when this body runs, so the old path has been stored in
    // previous before it is replaced here.
    ManifestFixture() { Engine::Application::SetPersistentDataPath(data.Path().string()); }
    // This body runs before the members are destroyed, so the path stops pointing at the temporary
    // folder while that folder's object still exists.
    ~ManifestFixture() override { Engine::Application::SetPersistentDataPath(previous); }

    // The path lies under the folder set in the constructor. A test makes a download visible
    // simply by writing this file.
    std::filesystem::path DownloadedPath() const {
        return data / "DownloadedContent" / "StoryContentManifest.assetbundle";
    }
    // A newer manifest: the shipped one with the story's last chapter left out.
    std::string NewerManifest() {
        auto story = DecodeContentOrFail<StoryDatabase>("StoryDatabase");
        // Dropping one chapter leaves two of the shipped three, and that difference lets
        // ChapterCount tell which manifest was loaded.
        story->stories[0].chaptersAssetBundleData.pop_back();
        // Only the story database is encoded again. The other two are copied as text from the
        // shipped bundle, so the new bundle still carries all three databases.
        return Bundle(
            {{"StoryDatabase", JsonSerializer::Encode(*story)},
             {"StoryAssetBundleIdsDatabase",
              ShippedText("StoryContentManifest", "StoryAssetBundleIdsDatabase")},
             {"StoryTaskPreviewDatabase", ShippedText("StoryContentManifest", "StoryTaskPreviewDatabase")}});
    }
    // The decoder's error text goes into the failure message. The expectation is not fatal, so the
    // function still returns whatever the decoder gave.
    template <class T> std::shared_ptr<T> DecodeContentOrFail(const std::string& name) {
        std::string error;
        auto decoded = DecodeContent<T>(ShippedText("StoryContentManifest", name), error);
        EXPECT_NE(decoded, nullptr) << error;
        return decoded;
    }
    // Loads through the composer's facade and counts the chapters of Main. The same preload fills
    // getters that a test created earlier, which is why the shipped manifest test calls this
    // before it reads its ids. The result is -1 when there is no database or no Main story, so a
    // failed load cannot pass for a story with zero chapters.
    int ChapterCount(StoryContentManifestSystemComposer& composer) {
        auto getter = composer.facade->CreateDatabaseGetter<StoryDatabase>(StoryConstants::DatabasePath());
        world.Run(composer.facade->PreloadDatabases());
        auto database = getter->Get();
        return database && database->Find("Main")
                   ? static_cast<int>(database->Find("Main")->chaptersAssetBundleData.size())
                   : -1;
    }

    StoryWorld world;
    TestSupport::TempFolder data{"story-manifest"};
    // Read in the initialiser, before the constructor body changes the path; assigning it after
    // that call would store the temporary folder instead.
    std::string previous = Engine::Application::persistentDataPath();
};

TEST_F(ManifestFixture, TheShippedManifestIsTheEmbeddedSourceAndHoldsTheStory) {
    StoryContentManifestSystemComposer composer;
    EXPECT_FALSE(composer.manifest->HasPendingSourceChange());
    auto ids = composer.facade->CreateDatabaseGetter<StoryAssetBundleIdsDatabase>("");
    auto again = composer.facade->CreateDatabaseGetter<StoryAssetBundleIdsDatabase>("");
    EXPECT_EQ(ChapterCount(composer), 3);
    ASSERT_NE(ids->Get(), nullptr);
    // Comparing shared pointers compares addresses, so this proves one shared object and not
    // merely two equal copies.
    EXPECT_EQ(ids->Get(), again->Get()) << "two getters of one type share the loaded database";
    std::vector<std::size_t> tasks;
    // Collects one number per chapter: how many tasks have an entry in the bundle id mapping.
    for (const auto& chapter : ids->Get()->Find("Main")->chapterAssetBundleIdsMappings)
        tasks.push_back(chapter.assetBundleIdsPerTask.size());
    // 4 + 5 + 6 gives 15, the same total that the shipped story test reaches by decoding the
    // chapters themselves.
    EXPECT_EQ(tasks, (std::vector<std::size_t>{4, 5, 6}));
    EXPECT_EQ(composer.manifest->GetCurrentSource().Type, ManifestSourceType::Embedded);
    EXPECT_EQ(composer.manifest->GetCurrentSource().Filename, "StoryContentManifest.assetbundle");
    EXPECT_EQ(composer.sourceInfo->GetManifestSourceDescription(), "Embedded");
}

// Follows one change of source from start to end: the file is reported as pending before the
// preload, and after the preload it is the current source and nothing is pending any more.
TEST_F(ManifestFixture, ADownloadedManifestIsAPendingChangeAndTakesOver) {
    TestSupport::WriteFile(DownloadedPath(), NewerManifest());
    StoryContentManifestSystemComposer composer;
    EXPECT_TRUE(composer.manifest->HasPendingSourceChange());
    // Three shipped chapters less the one NewerManifest removed.
    EXPECT_EQ(ChapterCount(composer), 2);
    EXPECT_EQ(composer.manifest->GetCurrentSource().Type, ManifestSourceType::Downloaded);
    EXPECT_FALSE(composer.manifest->HasPendingSourceChange());
    EXPECT_EQ(composer.sourceInfo->GetManifestSourceDescription(), "StoryContentManifest.assetbundle");
}

// Breaks the download at a different layer in each case: bytes that are no bundle, half of a real
// bundle, a good bundle whose JSON stops midway, and complete JSON with a string where the list of
// stories belongs. In each case the embedded manifest with its three chapters must be used.
TEST_F(ManifestFixture, AHostileOrTruncatedDownloadedManifestIsRefusedAndTheShippedOneStays) {
    const std::string newer = NewerManifest();
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"not a bundle", "\x1f\x8b garbage"},
        {"truncated", newer.substr(0, newer.size() / 2)},
        {"a database cut short", Bundle({{"StoryDatabase", R"({"stories":[{"id":"Main","chaptersAsse)"}})},
        {"a database of the wrong shape", Bundle({{"StoryDatabase", R"({"stories":"Main"})"}})},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        // Each round replaces the same file and then builds a new composer, so no loaded state
        // passes from one case to the next.
        TestSupport::WriteFile(DownloadedPath(), bytes);
        // Capturing starts before the composer exists, so errors logged during its construction
        // would count too.
        TestSupport::LogCapture log;
        StoryContentManifestSystemComposer composer;
        EXPECT_EQ(ChapterCount(composer), 3);
        EXPECT_EQ(composer.manifest->GetCurrentSource().Type, ManifestSourceType::Embedded);
        // A refusal must leave a trace in the log. The number of error lines may differ between
        // cases, so only the lower bound is fixed.
        EXPECT_GE(log.Count(TestSupport::LogCapture::Level::Error), 1);
    }
}

TEST(ManifestSources, TheEmbeddedBundleHasNoSynchronousLoadAndSourcesDescribeThemselves) {
    AssetBundleProviderBundleLoader loader(nullptr, "StoryContentManifest.assetbundle");
    EXPECT_THROW(loader.LoadBundleSynchronousLegacy(), System::NotSupportedException);
    // The description of this source is the last segment of its address with the leading slash
    // kept, not the file name m.bundle.
    EXPECT_EQ(ContentManifestSourceInfo::Describe(
                  {ManifestSourceType::Downloaded, "m.bundle", "https://content.example/story/manifest_7"}),
              "/manifest_7");
    EXPECT_EQ(ContentManifestSourceInfo::Describe({ManifestSourceType::Downloaded, "m.bundle", ""}),
              "m.bundle");
}

// ---- the task script ----------------------------------------------------------------------------

TEST(TaskScript, DecodesStepsAndStagingsAndRefusesBadTexts) {
    // Makes the background types known to the decoder; the second text below names one of them in
    // its _type_ field.
    Client::StoryBackground::RegisterStoryBackgroundTaskTypes();
    TaskAsset asset;
    asset.name = "Porch";
    // The same short key means different things by depth: the outer s is the action list of a
    // step, the inner s is the wait in seconds. This text gives one step with one action of 1.5
    // seconds, and since it has no ss list the stagings come out empty.
    asset.json = R"({"sg":[{"s":[{"_type_":"WaitTaskStep","s":1.5}]}]})";
    auto task = Decode(asset);
    EXPECT_TRUE(task->StartingStagings.empty());
    EXPECT_TRUE(task->EndingStagings.empty());
    ASSERT_EQ(task->Steps.size(), 1u);
    ASSERT_EQ(task->Steps[0]->Actions.size(), 1u);
    // The cast yields null for any other action type, so the check below proves the concrete type.
    // The task keeps ownership, and the raw pointer is valid only while task lives.
    auto* wait = dynamic_cast<WaitTaskStep*>(task->Steps[0]->Actions[0].get());
    ASSERT_NE(wait, nullptr);
    EXPECT_FLOAT_EQ(wait->Seconds, 1.5f);

    // Here ss fills StartingStagings, and bn becomes BackgroundImageName.
    asset.json = R"({"ss":[{"_type_":"SetBackgroundStaging","bn":"Garden"}]})";
    auto staged = Decode(asset);
    ASSERT_EQ(staged->StartingStagings.size(), 1u);
    auto* background =
        dynamic_cast<Client::StoryBackground::SetBackgroundStaging*>(staged->StartingStagings[0].get());
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->BackgroundImageName, "Garden");

    // The four texts are cut off inside a value, name an unknown type, hold null where an action
    // belongs, and have an array as the root.
    for (const char* bad :
         {R"({"sg":[{"s":[{"_type_":"WaitTaskStep","s":)", R"({"sg":[{"s":[{"_type_":"Teleport"}]}]})",
          R"({"sg":[{"s":[null]}]})", "[1,2]"}) {
        SCOPED_TRACE(bad);
        asset.json = bad;
        try {
            Decode(asset);
            // Reached only when Decode returned instead of throwing; the loop then goes on to the
            // next text.
            ADD_FAILURE() << "decoded";
        } catch (const System::Exception& e) {
            // Searching backwards from position 0 can match only at the start, so a result of 0
            // means the message begins with this prefix, including the name of the asset.
            EXPECT_EQ(std::string(e.what()).rfind("Task Porch failed to deserialize ", 0), 0u) << e.what();
        }
    }
}

// Decodes each shipped chapter and follows the references inside it, so a task that names a
// missing speaker, picture, prop or handler fails here with its name in the message.
TEST(ShippedStory, EveryTaskDecodesAndEveryTypeHasTheGamesHandler) {
    StoryWorld world;
    Client::StoryBackground::RegisterStoryBackgroundTaskTypes();
    Client::StoryDialog::RegisterStoryDialogTaskTypes();
    Client::Story::RegisterStoryMapTaskTypes();
    // The handlers the game registers for the steps the shipped chapters use.
    class Nothing final : public ITaskStagingHandler, public ITaskStepActionHandler {
    public:
        // Both interfaces declare Run with different parameters, so one object can serve as
        // staging handler and as step handler. Each coroutine ends at once, as this test looks
        // only at the registration.
        Fibers::Routine Run(std::shared_ptr<const TaskStaging>) override { co_return; }
        Fibers::Routine Run(std::shared_ptr<const TaskStepAction>) override { co_return; }
    };
    auto nothing = std::make_shared<Nothing>();
    TaskHandlerRegistry handlers;
    // Nothing derives from both handler interfaces, so passing it directly would leave the
    // overload of Register ambiguous. The cast picks the step or the staging registration.
    handlers.Register(typeid(WaitTaskStep), std::static_pointer_cast<ITaskStepActionHandler>(nothing));
    handlers.Register(typeid(Client::StoryBackground::ChangeBackgroundTaskStep),
                      std::static_pointer_cast<ITaskStepActionHandler>(nothing));
    handlers.Register(typeid(Client::StoryBackground::SetBackgroundStaging),
                      std::static_pointer_cast<ITaskStagingHandler>(nothing));
    // The types are wrapped in type_index because type_info objects cannot be copied into a list.
    for (std::type_index type : {std::type_index(typeid(Client::StoryDialog::Dialog)),
                                 std::type_index(typeid(Client::Story::CameraMovementTaskStep)),
                                 std::type_index(typeid(Client::Story::CameraZoomTaskStep)),
                                 std::type_index(typeid(Client::Story::PropSelectionTaskStep))})
        handlers.Register(type, std::static_pointer_cast<ITaskStepActionHandler>(nothing));

    std::string error;
    auto database = DecodeContent<StoryDatabase>(ShippedText("StoryContentManifest", "StoryDatabase"), error);
    ASSERT_NE(database, nullptr) << error;
    const auto* story = database->Find("Main");
    ASSERT_NE(story, nullptr);
    // What the steps name must be shipped: speakers, pictures, props and their stages, and each
    // prop step is in the prop-changes log at its place so its stage survives a restart.
    const auto characters = Client::StoryDialogView::ShippedDialogCharacters::CharacterIds();
    const auto pictures = Client::StoryDialog::ShippedDialogImages::PictureIds();
    const auto props = KorvaneModules::Map::ShippedMainMap::PropDatabase();
    // Filled in chapter, task and step order. The comparison at the end goes by position, so this
    // order matters.
    std::vector<Client::Story::PropStageChange> propSteps;
    int tasks = 0;
    int dialogs = 0;
    int chapterIndex = 0;
    for (const auto& chapter : story->chaptersAssetBundleData) {
        auto asset = DecodeChapterAsset(
            ShippedText(chapter.id, ChapterAssetDeliveryPolicy::AssetName(chapter)), error);
        ASSERT_NE(asset, nullptr) << chapter.id << ": " << error;
        // Starts again at 0 for each chapter, since a prop change is identified by the chapter and
        // the task's index within it.
        int taskIndex = 0;
        for (const auto& taskAsset : asset->taskAssets) {
            auto task = Decode(taskAsset);
            EXPECT_EQ(StoryRunner::FindUnhandled(handlers, *task), "") << taskAsset.name;
            for (const auto& step : task->Steps)
                for (const auto& action : step->Actions) {
                    if (auto* d = dynamic_cast<const Client::StoryDialog::Dialog*>(action.get())) {
                        ++dialogs;
                        // A dialog mixes kinds of lines. Messages are checked for their speaker
                        // and images for their picture; a line of another kind passes through both
                        // casts as null.
                        for (const auto& line : d->DialogSteps) {
                            if (auto* m = dynamic_cast<const Client::StoryDialog::DialogMessage*>(line.get()))
                                EXPECT_NE(std::find(characters.begin(), characters.end(), m->Character),
                                          characters.end())
                                    << m->Character;
                            if (auto* p = dynamic_cast<const Client::StoryDialog::DialogImage*>(line.get()))
                                EXPECT_NE(std::find(pictures.begin(), pictures.end(), p->ImageName),
                                          pictures.end())
                                    << p->ImageName;
                        }
                    }
                    if (auto* p = dynamic_cast<const Client::Story::PropSelectionTaskStep*>(action.get())) {
                        // Recorded before the prop is looked up, so an unknown prop still takes
                        // its place in the comparison with the log.
                        propSteps.push_back({chapterIndex, taskIndex, p->Id, p->StageIndex});
                        bool known = false;
                        // A prop may be in any region, so all of them are searched. The stage
                        // index must be below the number of stage entries: with three entries, 2
                        // is accepted and 3 is not.
                        for (const auto& region : props->mapPropAssetsPerRegions)
                            for (const auto& prop : region.mapPropAssets)
                                known = known ||
                                        (prop.id == p->Id &&
                                         p->StageIndex < static_cast<int>(prop.stagesPathExtension.size()));
                        EXPECT_TRUE(known) << p->Id << " " << p->StageIndex;
                    }
                }
            ++taskIndex;
            EXPECT_EQ(taskAsset.PreviewData.mapId, "MainMap");
            ++tasks;
        }
        // Each chapter also needs a second shipped bundle, whose id is the chapter id followed by
        // Localization. Only its path is looked up; the bundle is not opened.
        EXPECT_FALSE(ShippedStoryBundles::FilePath(chapter.id + "Localization").empty());
        ++chapterIndex;
    }
    EXPECT_EQ(tasks, 15);
    // Keeps the dialog checks above from passing merely because no dialog was met.
    EXPECT_GE(dialogs, 2);
    const auto log = Client::Story::ShippedMapPropStoryChanges();
    ASSERT_EQ(log->storyLogs.size(), 1u);
    // The equal size is asserted first because the loop below indexes both lists with the same i.
    ASSERT_EQ(log->storyLogs[0].changes.size(), propSteps.size());
    for (std::size_t i = 0; i < propSteps.size(); ++i) {
        const auto& a = propSteps[i];
        const auto& b = log->storyLogs[0].changes[i];
        // Tying the four fields compares them without needing an equality operator on the struct.
        EXPECT_EQ(std::tie(a.chapterIndex, a.taskIndex, a.propId, a.stageIndex),
                  std::tie(b.chapterIndex, b.taskIndex, b.propId, b.stageIndex))
            << i;
    }
}

// ---- chapter locations --------------------------------------------------------------------------

TEST(ChapterLocation, NamesTheChaptersBundleAndAssetAndRefusesAnUnknownStory) {
    // Gives the story two chapters, so 0 and 1 are the valid chapter indexes below.
    auto content = StoryTestSupport::TestContent({2, 2});
    // Hands the policy a ready database, so this test needs no manifest and no preload.
    class Getter final : public IDatabaseGetter<StoryDatabase> {
    public:
        explicit Getter(std::shared_ptr<const StoryDatabase> database) : database_(std::move(database)) {}
        std::shared_ptr<const StoryDatabase> Get() override { return database_; }
        std::shared_ptr<const StoryDatabase> database_;
    };
    // Records what the policy asks for as editor path, asset name and bundle id joined by bars,
    // and returns a real location so that the caller gets a non-null result.
    class Locations final : public KorvaneModules::StreamingMode::IAssetLocationFactory {
    public:
        std::shared_ptr<KorvaneModules::AssetDelivery::IAssetLocation>
        Create(const std::string& editorPath, const std::string& assetName,
               const std::string& bundleId) override {
            created.push_back(editorPath + "|" + assetName + "|" + bundleId);
            return std::make_shared<KorvaneModules::AssetDelivery::AutomaticAssetBundleLocation>(
                assetName, bundleId, std::vector<std::string>{});
        }
        std::vector<std::string> created;
    };
    auto locations = std::make_shared<Locations>();
    ChapterAssetDeliveryPolicy policy(std::make_shared<Getter>(content.story), locations);
    EXPECT_NE(policy.GetLocationForAsset(ChapterAssetIdentifier{"Main", 1}.ToAssetId()), nullptr);
    EXPECT_EQ(locations->created,
              (std::vector<std::string>{"Assets/ModulesAssets/Story/AssetBundle/Chapters/Chapter1/"
                                        "Chapter1Asset.asset|Chapter1Asset|Chapter1"}));
    // Index 2 is one past the last chapter. An index out of range on either side gives null,
    // whereas an unknown story throws.
    EXPECT_EQ(policy.GetLocationForAsset(ChapterAssetIdentifier{"Main", 2}.ToAssetId()), nullptr);
    // The text form of an id is the story, a hash sign and the chapter index, so a negative index
    // can be passed directly.
    EXPECT_EQ(policy.GetLocationForAsset("Main#-1"), nullptr);
    try {
        policy.GetLocationForAsset("Side#0");
        ADD_FAILURE();
    } catch (const System::ArgumentException& e) {
        EXPECT_STREQ(e.what(), "No story Side found in StoryDatabase");
    }
}

} // namespace StoryContentTest

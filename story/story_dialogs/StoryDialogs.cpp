/*
 * Plays story dialogs and loads the pictures they show. A Dialog decoded from a task's script
 * reaches the step action handler, which hands it to the runner; the runner waits for the
 * about-to-start hooks and then for the presenter. Pictures take a separate path: the loader asks
 * the delivery policy whether the image is listed, then tries to load it a limited number of
 * times. The composer joins these parts around one shared runner and one shared policy.
 */
#include "story/story_dialogs/StoryDialogs.h"

#include "base/reflection/AssemblyFilter.h"
#include "base/reflection/TypeRegistry.h"
#include "boot/assets/StreamingMode.h"
#include "core/fibers/FiberHelper.h"
#include "core/json/JsonSerializer.h"
#include "platform/engine/core/Debug.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/ui/RawImage.h"
#include "services/assets/AssetLoader.h"
#include "story/story_background/StoryBackground.h"
#include "story/story_content/StoryContentManifest.h"
#include "story/story_facade/StoryFacade.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace Client::StoryDialog {

using namespace KorvaneModules;
using KorvaneModules::JSON::RecordBuilder;

namespace {
// Compares backwards from the last characters, so ".JPG" matches ".jpg". The size test must come
// first, since std::equal reads as many characters of the text as the suffix has. The casts keep
// std::tolower defined for negative char values.
bool EndsWithIgnoringCase(const std::string& text, const std::string& suffix) {
    if (text.size() < suffix.size()) return false;
    return std::equal(suffix.rbegin(), suffix.rend(), text.rbegin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}
constexpr std::array<const char*, 3> SupportedFileExtensions{".png", ".jpg", ".jpeg"};
} // namespace

bool StoryDialogImagePath::HasSupportedFileExtension(const std::string& pathExtension) {
    if (pathExtension.empty()) return false;
    return std::any_of(SupportedFileExtensions.begin(), SupportedFileExtensions.end(),
                       [&](const char* extension) { return EndsWithIgnoringCase(pathExtension, extension); });
}

// Only a supported ending counts as an extension: "a.PNG" is kept as it is, while "old_house" and
// "old.house" both get the default one appended.
std::string StoryDialogImagePath::ResolveFileName(const std::string& pathExtension) {
    return HasSupportedFileExtension(pathExtension) ? pathExtension : pathExtension + DEFAULT_FILE_EXTENSION;
}

// The parts are joined without separators, so the root and folder must bring their own trailing
// slash, as "Images/" and "Chapter1/" do.
std::string StoryDialogImagePath::BuildEditorPath(const std::string& rootPath,
                                                  const std::string& folderPathExtension,
                                                  const std::string& pathExtension) {
    return std::string(StoryDialogConstants::ASSET_PATH) + rootPath + folderPathExtension +
           ResolveFileName(pathExtension);
}

// A dialog passed in while the previous one is still running on this fiber is dropped, not queued.
void DialogRunner::Run(std::shared_ptr<const Dialog> dialog) {
    if (!fiber_->IsTerminated()) return;
    fiber_->Start(RunAsync(std::move(dialog)));
}

// Ends when the presenter has finished, so whoever yields on it waits for the whole dialog. It
// does not look at the fiber that Run guards. The presenter is read only after the hooks are done,
// so one set while they run is still used. With no presenter an error is logged and the routine
// ends, which lets the story go on.
Fibers::Routine DialogRunner::RunAsync(std::shared_ptr<const Dialog> dialog) {
    if (!aboutToStart_.empty()) {
        // Copied: a hook may unsubscribe while the others run.
        auto hooks = aboutToStart_;
        // The copied hooks stay alive in this scope until the parallel run is over. A hook written
        // as a coroutine lambda depends on that, because its captures live in the closure and not
        // in the coroutine's frame. A hook subscribed meanwhile is first called for the next
        // dialog.
        std::vector<Fibers::Routine> routines;
        routines.reserve(hooks.size());
        for (auto& [token, hook] : hooks)
            routines.push_back(hook(dialog));
        co_yield Fibers::FiberHelper::RunParallel(std::move(routines));
    }
    if (auto presenter = presenter_) {
        co_yield presenter->Present(dialog);
        co_return;
    }
    Engine::Debug::LogError(NoPresenterError);
}

// Tokens count upwards and are not handed out again after Unsubscribe, so an old token cannot
// remove a newer hook.
int DialogRunner::Subscribe(DialogAboutToStartHandler handler) {
    const int token = nextToken_++;
    aboutToStart_.emplace_back(token, std::move(handler));
    return token;
}

// An unknown or already removed token changes nothing.
void DialogRunner::Unsubscribe(int token) {
    std::erase_if(aboutToStart_, [token](const auto& entry) { return entry.first == token; });
}

// Yields on RunAsync directly instead of calling Run, so the step lasts as long as its dialog. A
// null step, or one that is not a Dialog, ends at once.
Fibers::Routine DialogTaskStepActionHandler::Run(std::shared_ptr<const Story::TaskStepAction> step) {
    auto dialog = std::dynamic_pointer_cast<const Dialog>(step);
    if (dialog) co_yield runner_->RunAsync(std::move(dialog));
}

std::string DialogImageAssetDeliveryPolicy::EditorPath(const std::string& rootPath,
                                                       const std::string& folderPathExtension,
                                                       const std::string& pathExtension) const {
    return StoryDialogImagePath::BuildEditorPath(rootPath, folderPathExtension, pathExtension);
}

// The result is both input and output: a null holder or one that already has a texture ends the
// load at once. Failure is reported by leaving the value empty and logging an error, so callers
// must check it after waiting. An image the policy cannot locate is refused before any attempt.
Fibers::Routine DialogImageLoader::Load(
    std::string imageName,
    std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<Engine::Texture2D>>> result) {
    if (!result || result->value) co_return;
    if (!policy_ || !policy_->GetLocationForAsset(imageName)) {
        Engine::Debug::LogError("StoryDialog: no chapter lists the dialog image \"" + imageName + "\"");
        co_return;
    }
    for (int attempt = 0; attempt < MaxAttempts && !result->value; ++attempt) {
        // Each attempt gets a new holder, so nothing from a failed one carries over. A raw image
        // that arrives without a texture counts as a failure too.
        auto image = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<Engine::UI::RawImage>>>();
        co_yield static_cast<AssetDelivery::IAssetLoader&>(*loader_).LoadAsset<Engine::UI::RawImage>(
            imageName, image);
        if (image->value && image->value->texture()) result->value = image->value->texture();
    }
    if (!result->value)
        Engine::Debug::LogError("StoryDialog: the dialog image \"" + imageName + "\" could not be loaded");
}

Fibers::Routine DialogImageLoader::ReleaseAndUnloadAllAssets() {
    co_yield loader_->ReleaseAndUnloadAllAssets();
}

// The JSON types are registered first, as a task containing a Dialog can be decoded only after
// that. The step handler, the facade and the presenter registry share one runner, so they all work
// with the same presenter and hooks.
StoryDialogSystemComposer::StoryDialogSystemComposer(
    std::shared_ptr<Story::IStoryFacade> storyFacade,
    std::shared_ptr<Story::IStoryContentManifestFacade> storyContentManifestFacade,
    std::shared_ptr<StoryBackground::IStoryBackgroundAssetDelivery> assetDelivery) {
    RegisterStoryDialogTaskTypes();
    auto database = storyContentManifestFacade->CreateDatabaseGetter<StoryDialogImageDatabase>(
        StoryDialogConstants::IMAGE_DATABASE_PATH);
    auto policy = std::make_shared<DialogImageAssetDeliveryPolicy>(
        database, StreamingMode::StreamingModeEditorStrategy::Current()->CreateAssetLocationFactory());
    // The same policy goes to the asset loader and to the image loader, so the check made before
    // loading uses the same database as the load.
    dialogImageLoader = std::make_shared<DialogImageLoader>(assetDelivery->CreateAssetLoader(policy), policy);
    auto runner = std::make_shared<DialogRunner>();
    storyFacade->RegisterTaskStepActionHandler<Dialog>(std::make_shared<DialogTaskStepActionHandler>(runner));
    storyDialogFacade = std::make_shared<StoryDialogFacade>(runner);
    dialogPresenterRegistry = runner;
}

// DialogStep is left out because it has no JSON type id; only the concrete steps can be named in
// the data.
void RegisterStoryDialogTaskTypes() {
    JSON::JsonTypes::Register<Dialog>();
    JSON::JsonTypes::Register<DialogMessage>();
    JSON::JsonTypes::Register<DialogImage>();
    JSON::JsonTypes::Register<DialogNarration>();
}

void DescribeJson(RecordBuilder<DialogStep>& r) {
    r.Name("KorvaneModules.StoryDialog.DialogStep");
}
void DescribeJson(RecordBuilder<DialogMessage>& r) {
    r.Name("KorvaneModules.StoryDialog.DialogMessage")
        .JsonType("DialogMessage")
        .Base<DialogStep>()
        .Field("c", &DialogMessage::Character)
        .Field("t", &DialogMessage::Text)
        .Field("e", &DialogMessage::Expression)
        .Field("s", &DialogMessage::IsRightSide)
        .Field("bt", &DialogMessage::BubbleType);
}
void DescribeJson(RecordBuilder<DialogImage>& r) {
    r.Name("KorvaneModules.StoryDialog.DialogImage")
        .JsonType("DialogImage")
        .Base<DialogStep>()
        .Field("in", &DialogImage::ImageName);
}
void DescribeJson(RecordBuilder<DialogNarration>& r) {
    r.Name("KorvaneModules.StoryDialog.DialogNarration")
        .JsonType("DialogNarration")
        .Base<DialogStep>()
        .Field("t", &DialogNarration::Text);
}
// The TaskStepAction base is what lets a Dialog stand in a task step's list of actions beside
// steps such as WaitTaskStep.
void DescribeJson(RecordBuilder<Dialog>& r) {
    r.Name("KorvaneModules.StoryDialog.Dialog")
        .JsonType("Dialog")
        .Base<Story::TaskStepAction>()
        .Field("ds", &Dialog::DialogSteps);
}
void DescribeJson(RecordBuilder<DialogImagesAssetBundleData>& r) {
    r.Name("KorvaneModules.StoryDialog.DialogImagesAssetBundleData")
        .Field("id", &DialogImagesAssetBundleData::id)
        .Field("pathExtension", &DialogImagesAssetBundleData::pathExtension);
}
void DescribeJson(RecordBuilder<DialogImagesAssetBundleDataPerChapter>& r) {
    r.Name("KorvaneModules.StoryDialog.DialogImagesAssetBundleDataPerChapter")
        .Field("chapterId", &DialogImagesAssetBundleDataPerChapter::chapterId)
        .Field("folderPathExtension", &DialogImagesAssetBundleDataPerChapter::folderPathExtension)
        .Field("assetBundlesData", &DialogImagesAssetBundleDataPerChapter::assetBundlesData);
}
// Unlike the short keys of the dialog steps, these keys are the full field names. Stored databases
// use them, so renaming a member must leave its key alone.
void DescribeJson(RecordBuilder<StoryDialogImageDatabase>& r) {
    r.Name("KorvaneModules.StoryDialog.StoryDialogImageDatabase")
        .Field("rootPath", &StoryDialogImageDatabase::rootPath)
        .Field("assetBundlesDataPerChapters", &StoryDialogImageDatabase::assetBundlesDataPerChapters)
        .Field("localBundles", &StoryDialogImageDatabase::localBundles);
}

// The parameter names must stay in the order of the constructor's types. The three fields are the
// composer's results, filled in by its constructor.
void RegisterStoryDialogTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto package = registry.Assembly(ReflectionUtilities::GameAssemblySimpleName);
    package.Interface<IStoryDialogFacade>("KorvaneModules.StoryDialog.IStoryDialogFacade");
    package.Interface<IDialogImageLoader>("KorvaneModules.StoryDialog.IDialogImageLoader");
    package.Interface<IDialogPresenterRegistry>("KorvaneModules.StoryDialog.IDialogPresenterRegistry");
    package.Class<StoryDialogSystemComposer>("KorvaneModules.StoryDialog.StoryDialogSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<Story::IStoryFacade>,
                     std::shared_ptr<Story::IStoryContentManifestFacade>,
                     std::shared_ptr<StoryBackground::IStoryBackgroundAssetDelivery>>(
            {.Parameters = {"storyFacade", "storyContentManifestFacade", "assetDelivery"}})
        .Field("storyDialogFacade", &StoryDialogSystemComposer::storyDialogFacade)
        .Field("dialogImageLoader", &StoryDialogSystemComposer::dialogImageLoader)
        .Field("dialogPresenterRegistry", &StoryDialogSystemComposer::dialogPresenterRegistry);
}

} // namespace Client::StoryDialog

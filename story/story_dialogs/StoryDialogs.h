#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/Routine.h"
#include "core/json/Record.h"
#include "services/assets/AssetDeliveryPolicy.h"
#include "story/story_content/ChapterDatabaseDeliveryPolicy.h"
#include "story/story_facade/TaskHandlers.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Texture2D;
}
namespace KorvaneModules::AssetDelivery {
class AssetLoader;
}
namespace KorvaneModules::StreamingMode {
class IAssetLocationFactory;
}
namespace Client::Story {
class IStoryContentManifestFacade;
class IStoryFacade;
template <class T> class IDatabaseGetter;
} // namespace Client::Story
namespace Client::StoryBackground {
class IStoryBackgroundAssetDelivery;
}

namespace Client::StoryDialog {

struct StoryDialogConstants {
    static constexpr const char* ASSET_PATH = "Assets/ModulesAssets/StoryDialog/AssetBundle/";
    static constexpr const char* CHARACTER_DATABASE_PATH_EXTENSION =
        "Characters/StoryDialogCharacterDatabase.asset";
    static constexpr const char* IMAGE_DATABASE_PATH_EXTENSION = "Images/StoryDialogImageDatabase.asset";
    static constexpr const char* BUBBLE_TYPE_DATABASE_PATH =
        "Assets/ModulesAssets/StoryDialog/BubbleTypes/DialogBubbleTypeDatabase.asset";
    static constexpr const char* IMAGE_DATABASE_PATH =
        "Assets/ModulesAssets/StoryDialog/AssetBundle/Images/StoryDialogImageDatabase.asset";
};

struct DialogBubbleTypeValues {
    static constexpr std::int32_t SPEECH = 0;
    static constexpr std::int32_t THOUGHT = 1;
};

// One entry of a dialog; each kind carries its JSON type under "_type_".
class DialogStep {
public:
    virtual ~DialogStep() = default;
};

class DialogMessage final : public DialogStep {
public:
    std::string Character; // also the source text of the speaker's name
    std::string Text;
    std::string Expression;
    bool IsRightSide = false;
    std::int32_t BubbleType = DialogBubbleTypeValues::SPEECH;
};

class DialogImage final : public DialogStep {
public:
    std::string ImageName;
};

class DialogNarration final : public DialogStep {
public:
    std::string Text;
};

// A conversation played as one step of a story task.
class Dialog final : public Story::TaskStepAction {
public:
    std::vector<std::shared_ptr<DialogStep>> DialogSteps;
};

struct DialogImagesAssetBundleData {
    std::string id;
    std::string pathExtension;
};

// One chapter's pictures: `chapterId` is also the id of the bundle that holds them.
struct DialogImagesAssetBundleDataPerChapter {
    std::string chapterId;
    std::string folderPathExtension;
    std::vector<DialogImagesAssetBundleData> assetBundlesData;
};

struct StoryDialogImageDatabase {
    std::string rootPath;
    std::vector<DialogImagesAssetBundleDataPerChapter> assetBundlesDataPerChapters;
    std::vector<std::string> localBundles;
};

struct StoryDialogImagePath {
    static constexpr const char* DEFAULT_FILE_EXTENSION = ".png";
    static bool HasSupportedFileExtension(const std::string& pathExtension);
    static std::string ResolveFileName(const std::string& pathExtension);
    static std::string BuildEditorPath(const std::string& rootPath, const std::string& folderPathExtension,
                                       const std::string& pathExtension);
};

class IDialogPresenter {
public:
    virtual ~IDialogPresenter() = default;
    // Ends once the dialog has been shown and closed.
    virtual Fibers::Routine Present(std::shared_ptr<const Dialog> dialog) = 0;
};

class IDialogPresenterRegistry {
public:
    virtual ~IDialogPresenterRegistry() = default;
    virtual void RegisterPresenter(std::shared_ptr<IDialogPresenter> dialogPresenter) = 0;
};

using DialogAboutToStartHandler = std::function<Fibers::Routine(std::shared_ptr<const Dialog>)>;

// Runs the pre-dialog hooks side by side, then hands the dialog to the one presenter.
class DialogRunner final : public IDialogPresenterRegistry {
public:
    static constexpr const char* NoPresenterError = "DialogRunner has no registered IDialogPresenter.";

    void RegisterPresenter(std::shared_ptr<IDialogPresenter> dialogPresenter) override {
        presenter_ = std::move(dialogPresenter);
    }
    // Ignored while a dialog started here still runs.
    void Run(std::shared_ptr<const Dialog> dialog);
    Fibers::Routine RunAsync(std::shared_ptr<const Dialog> dialog);
    int Subscribe(DialogAboutToStartHandler handler);
    void Unsubscribe(int token);
    bool IsRunning() const { return !fiber_->IsTerminated(); }

private:
    std::shared_ptr<IDialogPresenter> presenter_;
    std::vector<std::pair<int, DialogAboutToStartHandler>> aboutToStart_;
    int nextToken_ = 1;
    std::shared_ptr<Fibers::Fiber> fiber_ = std::make_shared<Fibers::Fiber>(Fibers::FiberBucket::Update);
};

class IStoryDialogFacade {
public:
    virtual ~IStoryDialogFacade() = default;
    virtual int SubscribeAboutToStart(DialogAboutToStartHandler handler) = 0;
    virtual void UnsubscribeAboutToStart(int token) = 0;
    virtual void Run(std::shared_ptr<const Dialog> dialog) = 0;
};

class StoryDialogFacade final : public IStoryDialogFacade {
public:
    explicit StoryDialogFacade(std::shared_ptr<DialogRunner> runner) : runner_(std::move(runner)) {}
    int SubscribeAboutToStart(DialogAboutToStartHandler handler) override {
        return runner_->Subscribe(std::move(handler));
    }
    void UnsubscribeAboutToStart(int token) override { runner_->Unsubscribe(token); }
    void Run(std::shared_ptr<const Dialog> dialog) override { runner_->Run(std::move(dialog)); }

private:
    std::shared_ptr<DialogRunner> runner_;
};

// Story dialog steps run inside the story runner's routine, so the task waits for the dialog.
class DialogTaskStepActionHandler final : public Story::ITaskStepActionHandler {
public:
    explicit DialogTaskStepActionHandler(std::shared_ptr<DialogRunner> runner) : runner_(std::move(runner)) {}
    Fibers::Routine Run(std::shared_ptr<const Story::TaskStepAction> step) override;

private:
    std::shared_ptr<DialogRunner> runner_;
};

// Picture ids to places in the chapters' bundles; the first chapter listing an id wins.
class DialogImageAssetDeliveryPolicy final
    : public Story::ChapterDatabaseDeliveryPolicy<StoryDialogImageDatabase> {
public:
    using ChapterDatabaseDeliveryPolicy::ChapterDatabaseDeliveryPolicy;

protected:
    std::string EditorPath(const std::string& rootPath, const std::string& folderPathExtension,
                           const std::string& pathExtension) const override;
};

class IDialogImageLoader {
public:
    virtual ~IDialogImageLoader() = default;
    // A box that already holds a picture is left as it is.
    virtual Fibers::Routine
    Load(std::string imageName,
         std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<Engine::Texture2D>>> result) = 0;
    virtual Fibers::Routine ReleaseAndUnloadAllAssets() = 0;
};

// A chapter bundle's picture is a template holding a raw image; its texture is the picture. The
// load is tried a bounded number of times: a picture that never comes leaves the box empty and the
// dialog shows the step without it.
class DialogImageLoader final : public IDialogImageLoader {
public:
    static constexpr int MaxAttempts = 3;
    DialogImageLoader(std::shared_ptr<KorvaneModules::AssetDelivery::AssetLoader> loader,
                      std::shared_ptr<KorvaneModules::AssetDelivery::IAssetDeliveryPolicy> policy)
        : loader_(std::move(loader)), policy_(std::move(policy)) {}
    Fibers::Routine
    Load(std::string imageName,
         std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<Engine::Texture2D>>> result) override;
    Fibers::Routine ReleaseAndUnloadAllAssets() override;

private:
    std::shared_ptr<KorvaneModules::AssetDelivery::AssetLoader> loader_;
    std::shared_ptr<KorvaneModules::AssetDelivery::IAssetDeliveryPolicy> policy_;
};

// The story's dialog package: the runner, its step handler and the dialog pictures' loader.
class StoryDialogSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    StoryDialogSystemComposer(std::shared_ptr<Story::IStoryFacade> storyFacade,
                              std::shared_ptr<Story::IStoryContentManifestFacade> storyContentManifestFacade,
                              std::shared_ptr<StoryBackground::IStoryBackgroundAssetDelivery> assetDelivery);

    std::shared_ptr<IStoryDialogFacade> storyDialogFacade;
    std::shared_ptr<IDialogImageLoader> dialogImageLoader;
    std::shared_ptr<IDialogPresenterRegistry> dialogPresenterRegistry;
};

void RegisterStoryDialogTaskTypes();
void DescribeJson(KorvaneModules::JSON::RecordBuilder<DialogStep>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<DialogMessage>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<DialogImage>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<DialogNarration>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<Dialog>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<DialogImagesAssetBundleData>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<DialogImagesAssetBundleDataPerChapter>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<StoryDialogImageDatabase>& r);
void RegisterStoryDialogTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::StoryDialog

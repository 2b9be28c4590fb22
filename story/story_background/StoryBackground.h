#pragma once

#include "base/reflection/Forward.h"
#include "boot/canvas_view_presentation/CanvasView.h"
#include "boot/canvas_view_presentation/CanvasViewInterfaces.h"
#include "core/di/SystemComposition.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Fiber.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/math/Rect.h"
#include "platform/engine/ui/Forward.h"
#include "services/assets/AssetDeliveryPolicy.h"
#include "story/story_content/ChapterDatabaseDeliveryPolicy.h"
#include "story/story_facade/TaskHandlers.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Texture2D;
}
namespace KorvaneModules::AssetDelivery {
class AssetLoader;
}
namespace KorvaneModules::CanvasViewPresentation {
class IViewPresenter;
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

struct StoryBackgroundConstants {
    static constexpr const char* AssetBundlePath = "Assets/ModulesAssets/StoryBackground/AssetBundle/";
    static constexpr const char* DatabasePathExtension = "Images/StoryBackgroundDatabase.asset";
    static constexpr const char* DatabaseAssetPath =
        "Assets/ModulesAssets/StoryBackground/AssetBundle/Images/StoryBackgroundDatabase.asset";
    static constexpr const char* ImageExtension = ".png";
};

struct StoryBackgroundAssetBundleData {
    std::string id;
    std::string pathExtension;
};

// One chapter's pictures: `chapterId` is also the id of the bundle that holds them.
struct StoryBackgroundAssetBundleDataPerChapter {
    std::string chapterId;
    std::string folderPathExtension;
    std::vector<StoryBackgroundAssetBundleData> assetBundlesData;
};

struct StoryBackgroundDatabase {
    std::string rootPath;
    std::vector<StoryBackgroundAssetBundleDataPerChapter> assetBundlesDataPerChapters;
    std::vector<std::string> localBundles;
};

// A picture up at once while the task is still covered.
class SetBackgroundStaging final : public Story::TaskStaging {
public:
    static constexpr const char* Label = "Background image name";
    static constexpr const char* Hint =
        "Name of the fullscreen image shown behind dialog once the task fades in. "
        "Must be an id in the StoryBackgroundDatabase.";
    std::string BackgroundImageName;
};

// A change of picture through black during the task; no name fades back to the map.
class ChangeBackgroundTaskStep final : public Story::TaskStepAction {
public:
    static constexpr const char* Label = "Background image name";
    static constexpr const char* Hint =
        "Fades to this fullscreen image. Leave empty to fade back to the map.";
    std::string BackgroundImageName;
};

// The backdrop behind a task's dialogs, drawn below every other view, with a black cover over it.
class StoryBackgroundView final : public KorvaneModules::CanvasViewPresentation::CanvasView,
                                  public KorvaneModules::CanvasViewPresentation::ISortedCanvasView {
public:
    static constexpr const char* TemplatePath = "StoryBackgroundView";

    StoryBackgroundView() = default;
    StoryBackgroundView(const StoryBackgroundView&) = default;

    Engine::Ref<Engine::UI::RawImage> backdropImage;
    Engine::Ref<Engine::UI::Graphic> fadeImage;
    float fadeDuration = 0.35f;

    KorvaneModules::CanvasViewPresentation::CanvasViewSortOrder SortOrder() const override {
        return KorvaneModules::CanvasViewPresentation::CanvasViewSortOrder::Bottom;
    }
    float FadeAlpha() const;
    void SetFadeAlpha(float alpha);
    // Eases the cover from its alpha to `target` over `fadeDuration` of game time.
    Fibers::Routine FadeTo(float target);
    // No texture leaves the backdrop off, so the map shows through.
    void SetBackdrop(std::shared_ptr<Engine::Texture2D> texture, float screenWidth, float screenHeight);
};

// The part of a texture that fills a screen without distortion, centred.
Engine::Rect AspectFillUvRect(float textureWidth, float textureHeight, float screenWidth, float screenHeight);

class IAssetModel {
public:
    virtual ~IAssetModel() = default;
    virtual std::shared_ptr<StoryBackgroundView> CreateStoryBackgroundView() = 0;
    virtual Fibers::Routine CreateStoryBackgroundViewAsync(
        std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<StoryBackgroundView>>> result) = 0;
};

class AssetModel final : public IAssetModel {
public:
    std::shared_ptr<StoryBackgroundView> CreateStoryBackgroundView() override;
    Fibers::Routine CreateStoryBackgroundViewAsync(
        std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<StoryBackgroundView>>> result) override;
};

// Image names to places in the chapters' bundles; the first chapter listing a name wins.
class StoryBackgroundAssetDeliveryPolicy final
    : public Story::ChapterDatabaseDeliveryPolicy<StoryBackgroundDatabase> {
public:
    using ChapterDatabaseDeliveryPolicy::ChapterDatabaseDeliveryPolicy;

protected:
    std::string EditorPath(const std::string& rootPath, const std::string& folderPathExtension,
                           const std::string& pathExtension) const override;
};

class IStoryBackgroundImageLoader {
public:
    virtual ~IStoryBackgroundImageLoader() = default;
    // Leaves the box empty for a name no chapter lists or a picture that cannot be loaded.
    virtual Fibers::Routine
    Load(std::string imageName,
         std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<Engine::Texture2D>>> result) = 0;
    virtual Fibers::Routine ReleaseAndUnloadAllAssets() = 0;
};

// A chapter bundle's picture is a template holding a raw image; its texture is the picture.
class StoryBackgroundImageLoader final : public IStoryBackgroundImageLoader {
public:
    StoryBackgroundImageLoader(std::shared_ptr<KorvaneModules::AssetDelivery::AssetLoader> loader,
                               std::shared_ptr<KorvaneModules::AssetDelivery::IAssetDeliveryPolicy> policy)
        : loader_(std::move(loader)), policy_(std::move(policy)) {}
    Fibers::Routine
    Load(std::string imageName,
         std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<Engine::Texture2D>>> result) override;
    Fibers::Routine ReleaseAndUnloadAllAssets() override;

private:
    std::shared_ptr<KorvaneModules::AssetDelivery::AssetLoader> loader_;
    // Asked first, so that an unknown name is a logged error rather than the loader's exception.
    std::shared_ptr<KorvaneModules::AssetDelivery::IAssetDeliveryPolicy> policy_;
};

class IStoryBackgroundFacade {
public:
    virtual ~IStoryBackgroundFacade() = default;
    virtual Fibers::Routine SetImmediate(std::string imageName) = 0;
    virtual Fibers::Routine ChangeWithFade(std::string imageName, float holdSeconds) = 0;
};

// One view for at most one task: it goes when the task ends, and the next task's view waits until
// the pictures of the last one are released.
class StoryBackgroundController final : public IStoryBackgroundFacade {
public:
    StoryBackgroundController(
        std::shared_ptr<IAssetModel> assetModel,
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> presenter,
        std::shared_ptr<IStoryBackgroundImageLoader> imageLoader,
        std::shared_ptr<Story::IStoryFacade> storyFacade);

    Fibers::Routine SetImmediate(std::string imageName) override;
    Fibers::Routine ChangeWithFade(std::string imageName, float holdSeconds) override;

    const std::shared_ptr<StoryBackgroundView>& View() const { return view_; }
    bool IsReleasing() const { return !cleanupFiber_->IsTerminated(); }

private:
    Fibers::Routine EnsureView();
    Fibers::Routine ApplyBackdrop(std::string imageName);
    void OnTaskEnded();

    std::shared_ptr<IAssetModel> assetModel_;
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> presenter_;
    std::shared_ptr<IStoryBackgroundImageLoader> imageLoader_;
    std::shared_ptr<Fibers::Fiber> cleanupFiber_ =
        std::make_shared<Fibers::Fiber>(Fibers::FiberBucket::Update);
    std::shared_ptr<StoryBackgroundView> view_;
    // The story holds the handlers that hold this controller: only the subscription is kept.
    Engine::Subscription taskEnded_;
};

class SetBackgroundStagingHandler final : public Story::ITaskStagingHandler {
public:
    explicit SetBackgroundStagingHandler(std::shared_ptr<IStoryBackgroundFacade> background)
        : background_(std::move(background)) {}
    Fibers::Routine Run(std::shared_ptr<const Story::TaskStaging> staging) override;

private:
    std::shared_ptr<IStoryBackgroundFacade> background_;
};

class ChangeBackgroundTaskStepActionHandler final : public Story::ITaskStepActionHandler {
public:
    static constexpr float HoldSeconds = 0.6f;
    explicit ChangeBackgroundTaskStepActionHandler(std::shared_ptr<IStoryBackgroundFacade> background)
        : background_(std::move(background)) {}
    Fibers::Routine Run(std::shared_ptr<const Story::TaskStepAction> step) override;

private:
    std::shared_ptr<IStoryBackgroundFacade> background_;
};

// The asset delivery as the backgrounds use it: one loader per delivery policy.
class IStoryBackgroundAssetDelivery {
public:
    virtual ~IStoryBackgroundAssetDelivery() = default;
    virtual std::shared_ptr<KorvaneModules::AssetDelivery::AssetLoader>
    CreateAssetLoader(std::shared_ptr<KorvaneModules::AssetDelivery::IAssetDeliveryPolicy> policy) = 0;
};

class StoryBackgroundSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    StoryBackgroundSystemComposer(
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
        std::shared_ptr<Story::IStoryFacade> storyFacade,
        std::shared_ptr<Story::IStoryContentManifestFacade> storyContentManifestFacade,
        std::shared_ptr<IStoryBackgroundAssetDelivery> storyBackgroundAssetDelivery);

    std::shared_ptr<IStoryBackgroundFacade> storyBackgroundFacade;
};

void RegisterStoryBackgroundViewTemplate();
// The background's staging and step as task scripts write them ("SetBackgroundStaging",
// "ChangeBackgroundTaskStep", each with its picture under "bn").
void RegisterStoryBackgroundTaskTypes();
void DescribeJson(KorvaneModules::JSON::RecordBuilder<SetBackgroundStaging>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<ChangeBackgroundTaskStep>& r);
void RegisterStoryBackgroundTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::StoryBackground

#pragma once

#include "base/reflection/Forward.h"
#include "boot/canvas_view_presentation/CanvasView.h"
#include "core/di/SystemComposition.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Fiber.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/math/AnimationCurve.h"
#include "platform/engine/ui/Forward.h"
#include "story/story_content/StoryTransitionData.h"

#include <memory>

namespace KorvaneModules::CanvasViewPresentation {
class IViewPresenter;
}

namespace Client::Story {

class IStoryPrerequisitesFacade;

// The cover the story runner puts over the map while it prepares and stages a task. Every
// routine waits for what it starts.
class IStoryTransitionViewController {
public:
    virtual ~IStoryTransitionViewController() = default;
    virtual Fibers::Routine ShowView(StoryTransitionData data) = 0;
    virtual Fibers::Routine FadeIn(bool skipTransitionAnimation) = 0;
    // The new-chapter card, then the cover back over it.
    virtual Fibers::Routine TryRunNewChapterAnimation() = 0;
    // Reveals the map, then closes the view.
    virtual Fibers::Routine FadeOut() = 0;
    virtual bool IsAnimating() const = 0;
    // Opaque or transparent at once.
    virtual void Toggle(bool value) = 0;
    virtual void Close() = 0;
};

class IStoryTransitionViewControllerFactory {
public:
    virtual ~IStoryTransitionViewControllerFactory() = default;
    virtual std::shared_ptr<IStoryTransitionViewController> Create() = 0;
};

// A full-screen cover with the chapter's number, a new-chapter card and a download indicator.
// Fades change only the alpha of the cover's colour.
class StoryTransitionView final : public KorvaneModules::CanvasViewPresentation::CanvasView {
public:
    static constexpr const char* TemplatePath = "StoryTransitionView";
    // Stands for the chapter number in the chapter text.
    static constexpr const char* ChapterPlaceholder = "{0}";

    struct Data {
        int chapterIndex = 0;
        int taskIndex = 0;
        bool isEndOfContent = false;
        bool areNextTaskAssetsReady = false;
        bool isThereActiveDownloads = false;
    };

    StoryTransitionView() = default;
    StoryTransitionView(const StoryTransitionView& other);

    // Template settings.
    Engine::Ref<Engine::UI::Graphic> image;
    Engine::AnimationCurve fadeCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    float fadeDuration = 0.4f;
    Engine::Ref<Engine::UI::Text> chapterTextElement;
    // What the day's text stands on, so it stays readable over the map once the cover fades away
    // for the new day's card; hidden with the text.
    Engine::Ref<Engine::GameObject> chapterTextPlate;
    float animationDuration = 2.0f;
    Engine::Ref<Engine::GameObject> downloadIndicator;
    Engine::Ref<Engine::GameObject> animation;

    void Initialize(Data data);
    const Data& CurrentData() const { return data_; }
    bool IsAnimating() const { return isAnimating_; }

    Fibers::Routine FadeIn(bool skipTransitionAnimation);
    // Waits for a running chapter card first.
    Fibers::Routine FadeOut();
    // Nothing for the story's first chapter, a task inside a chapter or the end of the content.
    Fibers::Routine TryRunNewChapterAnimation(bool fadeAtEnd);
    void Toggle(bool value) { SetCoverAlpha(value ? 1.0f : 0.0f); }
    void SetDownloadIndicatorActive(bool active);
    float CoverAlpha() const;

protected:
    void OnDestroy() override { fiber_->Terminate(); }

private:
    Fibers::Routine Fade(bool in);
    Fibers::Routine Countdown();
    void SetCoverAlpha(float alpha);
    bool IsNewChapter() const;

    Data data_;
    bool isAnimating_ = false;
    std::unique_ptr<Fibers::Fiber> fiber_ = std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Update);
};

// Makes the transition view from its built-in template.
class IAssetModel {
public:
    virtual ~IAssetModel() = default;
    virtual std::shared_ptr<StoryTransitionView> CreateStoryTransitionView() = 0;
    virtual Fibers::Routine CreateStoryTransitionViewAsync(
        std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<StoryTransitionView>>> result) = 0;
};

class AssetModel final : public IAssetModel {
public:
    std::shared_ptr<StoryTransitionView> CreateStoryTransitionView() override;
    Fibers::Routine CreateStoryTransitionViewAsync(
        std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<StoryTransitionView>>> result) override;
};

// One controller and one view per use: the view follows the story's downloads until closed.
class StoryTransitionViewController final : public IStoryTransitionViewController {
public:
    StoryTransitionViewController(
        std::shared_ptr<IAssetModel> assetModel,
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> presenter,
        std::shared_ptr<IStoryPrerequisitesFacade> prerequisites);

    Fibers::Routine ShowView(StoryTransitionData data) override;
    Fibers::Routine FadeIn(bool skipTransitionAnimation) override;
    Fibers::Routine TryRunNewChapterAnimation() override;
    Fibers::Routine FadeOut() override;
    bool IsAnimating() const override;
    void Toggle(bool value) override;
    void Close() override;

    const std::shared_ptr<StoryTransitionView>& View() const { return view_; }

private:
    std::shared_ptr<IAssetModel> assetModel_;
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> presenter_;
    std::shared_ptr<IStoryPrerequisitesFacade> prerequisites_;
    std::shared_ptr<StoryTransitionView> view_;
    Engine::Subscription downloadsStarted_, downloadsCompleted_;
};

class StoryTransitionViewControllerFactory final : public IStoryTransitionViewControllerFactory {
public:
    StoryTransitionViewControllerFactory(
        std::shared_ptr<IAssetModel> assetModel,
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> presenter,
        std::shared_ptr<IStoryPrerequisitesFacade> prerequisites)
        : assetModel_(std::move(assetModel)), presenter_(std::move(presenter)),
          prerequisites_(std::move(prerequisites)) {}
    std::shared_ptr<IStoryTransitionViewController> Create() override {
        return std::make_shared<StoryTransitionViewController>(assetModel_, presenter_, prerequisites_);
    }

private:
    std::shared_ptr<IAssetModel> assetModel_;
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> presenter_;
    std::shared_ptr<IStoryPrerequisitesFacade> prerequisites_;
};

// The container hands this composer the story's destroy-on-hide presenter: each view shows once.
class StoryClientSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    StoryClientSystemComposer(
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
        std::shared_ptr<IStoryPrerequisitesFacade> storyPrerequisitesFacade);

    std::shared_ptr<IStoryTransitionViewControllerFactory> storyTransitionViewControllerFactory;
};

// The placeholder look until the art ships.
void RegisterStoryTransitionViewTemplate();
void RegisterStoryClientTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::Story

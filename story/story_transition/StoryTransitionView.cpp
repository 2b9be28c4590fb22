#include "story/story_transition/StoryTransitionView.h"

#include "base/logging/Log.h"
#include "base/reflection/AssemblyFilter.h"
#include "base/reflection/TypeRegistry.h"
#include "core/fibers/FiberAnimation.h"
#include "core/fibers/FiberHelper.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "story/story_content/StoryPrerequisites.h"
#include "story/story_transition/LogCategory.h"
#include "ui/view_templates/TemplateBuilding.h"
#include "ui/view_templates/ViewInstantiation.h"

#include <string>

namespace Client::Story {

using namespace KorvaneModules;
using KorvaneLogging::Log;

namespace {

std::string ReplaceAll(std::string text, const std::string& placeholder, const std::string& value) {
    for (auto at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + value.size()))
        text.replace(at, placeholder.size(), value);
    return text;
}

void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (auto* alive = object.get()) alive->SetActive(active);
}

} // namespace

StoryTransitionView::StoryTransitionView(const StoryTransitionView& other)
    : CanvasViewPresentation::CanvasView(other), image(other.image), fadeCurve(other.fadeCurve),
      fadeDuration(other.fadeDuration), chapterTextElement(other.chapterTextElement),
      chapterTextPlate(other.chapterTextPlate), animationDuration(other.animationDuration),
      downloadIndicator(other.downloadIndicator), animation(other.animation) {}

void StoryTransitionView::Initialize(Data data) {
    data_ = data;
    if (auto* label = chapterTextElement.get()) {
        const bool showsChapter =
            data_.taskIndex == 0 && !data_.isEndOfContent && data_.areNextTaskAssetsReady;
        if (showsChapter)
            label->SetText(
                ReplaceAll(label->text(), ChapterPlaceholder, std::to_string(data_.chapterIndex + 1)));
        else
            label->gameObject()->SetActive(false);
        if (!showsChapter) SetActive(chapterTextPlate, false);
    }
    if (!data_.isThereActiveDownloads) SetActive(downloadIndicator, false);
    SetActive(animation, false);
}

float StoryTransitionView::CoverAlpha() const {
    auto* cover = image.get();
    return cover ? cover->color().a : 0.0f;
}

void StoryTransitionView::SetCoverAlpha(float alpha) {
    if (auto* cover = image.get()) {
        auto color = cover->color();
        color.a = alpha;
        cover->SetColor(color);
    }
}

void StoryTransitionView::SetDownloadIndicatorActive(bool active) {
    SetActive(downloadIndicator, active);
}

Fibers::Routine StoryTransitionView::Fade(bool in) {
    // The routine may outlive the view's object: reach it through a handle.
    Engine::Ref<StoryTransitionView> self(this);
    co_yield FiberAnimation::Animate(
        fadeDuration, fadeCurve,
        [self, in](float v) {
            if (auto* view = self.get()) view->SetCoverAlpha(in ? v : 1.0f - v);
        },
        false);
}

Fibers::Routine StoryTransitionView::FadeIn(bool skipTransitionAnimation) {
    Engine::Ref<StoryTransitionView> self(this);
    co_yield Fade(true);
    if (!skipTransitionAnimation && self) co_yield TryRunNewChapterAnimation(false);
}

Fibers::Routine StoryTransitionView::FadeOut() {
    Engine::Ref<StoryTransitionView> self(this);
    while (self && self->isAnimating_)
        co_yield nullptr;
    if (self) co_yield Fade(false);
}

bool StoryTransitionView::IsNewChapter() const {
    return data_.chapterIndex != 0 && data_.taskIndex == 0 && !data_.isEndOfContent;
}

Fibers::Routine StoryTransitionView::Countdown() {
    isAnimating_ = true;
    co_yield Fibers::FiberHelper::Wait(animationDuration);
    isAnimating_ = false;
}

Fibers::Routine StoryTransitionView::TryRunNewChapterAnimation(bool fadeAtEnd) {
    if (!IsNewChapter()) co_return;
    Engine::Ref<StoryTransitionView> self(this);
    SetActive(animation, true);
    co_yield FadeOut();
    if (!self) co_return;
    // Its first step sets IsAnimating before this routine goes on.
    self->fiber_->Start(self->Countdown());
    if (!fadeAtEnd) co_return;
    while (self && self->isAnimating_)
        co_yield nullptr;
    if (!self) co_return;
    co_yield self->FadeIn(true);
    if (self) SetActive(self->animation, false);
}

namespace {

// The placeholder look: a deep dusk cover with the day's number, a ribbon card for a new day and a
// small badge while downloads run.
void BuildStoryTransitionView(Engine::GameObject& root) {
    using namespace Client::ViewTemplates;
    root.AddComponent<Engine::UI::Canvas>();
    Place(root, {0, 0}, {1, 1});

    Engine::GameObject* coverObject = Child(root, "Cover", {0, 0}, {1, 1});
    // Transparent until the first fade or toggle.
    auto* cover = Panel(*coverObject, Engine::Color(0.1f, 0.12f, 0.22f, 0.0f));
    cover->SetRaycastTarget(true);
    // The day's number on a plate of the cover's colour: the cover fades away while the new day's
    // card stands, and the plate keeps the number off the map's bright ground.
    Engine::GameObject* plate = Child(*coverObject, "ChapterText", {0.2f, 0.47f}, {0.8f, 0.59f});
    Panel(*plate, Engine::Color(0.1f, 0.12f, 0.22f, 0.92f));
    auto* chapter = Label(*plate, "Label", std::string("Day ") + StoryTransitionView::ChapterPlaceholder, 64,
                          Engine::Color(0.95f, 0.9f, 0.75f));

    Engine::GameObject* card = Child(root, "NewChapterCard", {0.1f, 0.3f}, {0.9f, 0.42f});
    Panel(*card, Engine::Color(0.85f, 0.55f, 0.25f));
    Label(*card, "Label", "A new day begins", 48, Engine::Color(1, 1, 1));

    Engine::GameObject* indicator = Child(root, "DownloadIndicator", {0.8f, 0.02f}, {0.98f, 0.08f});
    Panel(*indicator, Engine::Color(0.2f, 0.6f, 0.9f));
    Label(*indicator, "Label", "Downloading", 22, Engine::Color(1, 1, 1));

    auto* view = root.AddComponent<StoryTransitionView>();
    view->image = cover;
    view->chapterTextElement = chapter;
    view->chapterTextPlate = plate;
    view->downloadIndicator = indicator;
    view->animation = card;
    view->fadeCurve = Engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    view->fadeDuration = 0.4f;
    view->animationDuration = 2.0f;
}

} // namespace

void RegisterStoryTransitionViewTemplate() {
    if (!Engine::ObjectTemplates::Contains(StoryTransitionView::TemplatePath))
        Engine::ObjectTemplates::Register(StoryTransitionView::TemplatePath, &BuildStoryTransitionView);
}

std::shared_ptr<StoryTransitionView> AssetModel::CreateStoryTransitionView() {
    RegisterStoryTransitionViewTemplate();
    return ViewTemplates::InstantiateView<StoryTransitionView>(StoryTransitionView::TemplatePath);
}

Fibers::Routine AssetModel::CreateStoryTransitionViewAsync(
    std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<StoryTransitionView>>> result) {
    co_yield nullptr; // built-in templates load in a frame
    result->value = CreateStoryTransitionView();
}

StoryTransitionViewController::StoryTransitionViewController(
    std::shared_ptr<IAssetModel> assetModel,
    std::shared_ptr<CanvasViewPresentation::IViewPresenter> presenter,
    std::shared_ptr<IStoryPrerequisitesFacade> prerequisites)
    : assetModel_(std::move(assetModel)), presenter_(std::move(presenter)),
      prerequisites_(std::move(prerequisites)) {}

Fibers::Routine StoryTransitionViewController::ShowView(StoryTransitionData data) {
    auto result = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<StoryTransitionView>>>();
    co_yield assetModel_->CreateStoryTransitionViewAsync(result);
    view_ = result->value;
    if (!view_) {
        Log::Error(TransitionLogging::LogCategory::Instance(),
                   [] { return std::string("The story transition view could not be created"); });
        co_return;
    }
    co_yield presenter_->Show(view_);
    view_->Initialize({data.chapterIndex, data.taskIndex, data.isEndOfContent, data.areNextTaskAssetsReady,
                       data.isThereActiveDownloads});
    if (!prerequisites_) co_return;
    Engine::Ref<StoryTransitionView> view(view_.get());
    downloadsStarted_ = prerequisites_->DownloadsStarted().Subscribe([view] {
        if (auto* alive = view.get()) alive->SetDownloadIndicatorActive(true);
    });
    downloadsCompleted_ = prerequisites_->DownloadsCompleted().Subscribe([view] {
        if (auto* alive = view.get()) alive->SetDownloadIndicatorActive(false);
    });
}

Fibers::Routine StoryTransitionViewController::FadeIn(bool skipTransitionAnimation) {
    if (auto view = view_) co_yield view->FadeIn(skipTransitionAnimation);
}

Fibers::Routine StoryTransitionViewController::TryRunNewChapterAnimation() {
    if (auto view = view_) co_yield view->TryRunNewChapterAnimation(true);
}

Fibers::Routine StoryTransitionViewController::FadeOut() {
    if (auto view = view_) co_yield view->FadeOut();
    Close();
}

bool StoryTransitionViewController::IsAnimating() const {
    return view_ && view_->IsAlive() && view_->IsAnimating();
}

void StoryTransitionViewController::Toggle(bool value) {
    if (view_) view_->Toggle(value);
}

void StoryTransitionViewController::Close() {
    downloadsStarted_.Reset();
    downloadsCompleted_.Reset();
    if (view_) presenter_->HideInstantly(view_);
}

StoryClientSystemComposer::StoryClientSystemComposer(
    std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter,
    std::shared_ptr<IStoryPrerequisitesFacade> storyPrerequisitesFacade)
    : storyTransitionViewControllerFactory(std::make_shared<StoryTransitionViewControllerFactory>(
          std::make_shared<AssetModel>(), std::move(viewPresenter), std::move(storyPrerequisitesFacade))) {}

void RegisterStoryClientTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto package = registry.Assembly(ReflectionUtilities::GameAssemblySimpleName);
    package.Interface<IStoryTransitionViewControllerFactory>(
        "Client.Story.IStoryTransitionViewControllerFactory");
    package.Class<StoryClientSystemComposer>("Client.Story.StoryClientSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<CanvasViewPresentation::IViewPresenter>,
                     std::shared_ptr<IStoryPrerequisitesFacade>>(
            {.Parameters = {"viewPresenter", "storyPrerequisitesFacade"}})
        .Field("storyTransitionViewControllerFactory",
               &StoryClientSystemComposer::storyTransitionViewControllerFactory);
}

} // namespace Client::Story

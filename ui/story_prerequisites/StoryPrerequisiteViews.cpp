/*
 * Creates and runs the views shown while a story download is pending or the internet is required.
 * AssetModel instantiates a view from a registered template, and a controller then presents it.
 * The download controller also keeps a second fiber that refreshes the view at each step, and that
 * fiber must stop whenever the showing closes or is cut off.
 */
#include "ui/story_prerequisites/StoryPrerequisiteViews.h"

#include "core/assets/TypeQuery.h"
#include "core/fibers/FiberHelper.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"

namespace Client::StoryPrerequisites {

using KorvaneModules::CanvasViewPresentation::CanvasView;

void StoryDownloadProgressView::Awake() {
    // Hidden until Reveal has waited, so a view that closes before the delay is over does not show
    // its content.
    if (content) content->SetActive(false);
    revealFiber_->Start(Reveal());
}

Fibers::Routine StoryDownloadProgressView::Reveal() {
    co_yield Fibers::FiberHelper::WaitForRealtime(ContentRevealDelaySeconds);
    if (content) content->SetActive(true);
}

// The view and gatherer are copied rather than moved, because inner_ takes the same two objects
// and the refresh loop needs them as well.
StoryDownloadProgressViewController::StoryDownloadProgressViewController(
    std::shared_ptr<IStoryDownloadProgressView> view,
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> presenter,
    std::shared_ptr<StoryDownloadProgressViewDataGatherer> gatherer)
    : view_(view), gatherer_(gatherer), inner_(view, std::move(presenter), gatherer) {}

Fibers::Routine StoryDownloadProgressViewController::RefreshLoop() {
    // Has no exit of its own; it runs until its fiber is terminated.
    while (true) {
        view_->Refresh(gatherer_->Get());
        co_yield nullptr;
    }
}

Fibers::Routine StoryDownloadProgressViewController::ShowView() {
    // Stops a loop left from an earlier showing before the fiber is reused.
    refreshFiber_->Terminate();
    refreshFiber_->Start(RefreshLoop());
    // The fiber itself, not `this`: the exit may come after the controller is gone.
    co_yield Fibers::FiberOnExit{[fiber = std::weak_ptr<Fibers::Fiber>(refreshFiber_)] {
        if (auto alive = fiber.lock()) alive->Terminate();
    }};
    co_yield inner_.ShowView();
}

void StoryDownloadProgressViewController::CloseView() {
    // Refreshing stops before the close is asked for, so no new data is written while the view is
    // being hidden.
    refreshFiber_->Terminate();
    inner_.CloseView();
}

namespace {

// The views' placeholder look until their art ships: a dimmed screen while the download lasts.
void RegisterTemplates() {
    // A template registered earlier under this path wins, and the check also lets this function
    // run before every creation.
    if (!Engine::ObjectTemplates::Contains("StoryDownloadProgressView"))
        Engine::ObjectTemplates::Register("StoryDownloadProgressView", [](Engine::GameObject& root) {
            auto* content = Engine::GameObject::Create("Content", root.transform());
            auto* rect = Engine::UI::RectTransform::Of(content);
            // Anchors at (0, 0) and (1, 1) tie the content to the opposite corners of its parent,
            // so it follows the parent's size.
            rect->SetAnchorMin({0, 0});
            rect->SetAnchorMax({1, 1});
            content->AddComponent<Engine::UI::Image>()->SetColor({0, 0, 0, 0.6f});
            root.AddComponent<StoryDownloadProgressView>()->content = content;
        });
    if (!Engine::ObjectTemplates::Contains("InternetRequiredView"))
        Engine::ObjectTemplates::Register("InternetRequiredView", [](Engine::GameObject& root) {
            root.AddComponent<InternetRequiredView>();
        });
}

template <class Interface> std::shared_ptr<Interface> Create(const char* templatePath) {
    // Has to come before Instantiate, which looks the template up by its path.
    RegisterTemplates();
    auto* instance = Engine::Object::Instantiate(templatePath);
    if (!instance) return nullptr;
    auto* view =
        KorvaneModules::AssetDelivery::TypeQuery::FindImplementationOfTypeOnAsset<Interface>(instance);
    // A cross-cast from the interface to the component that implements it; a null view gives a
    // null component, so one check covers both failures.
    auto* component = dynamic_cast<Engine::Component*>(view);
    if (!component) return nullptr;
    // The aliasing constructor shares ownership with the component's existing control block while
    // pointing at the interface, so no second owner count arises.
    return std::shared_ptr<Interface>(component->shared_from_this(), view);
}
} // namespace

std::shared_ptr<IInternetRequiredView> AssetModel::CreateInternetRequiredView() {
    return Create<IInternetRequiredView>("InternetRequiredView");
}

Fibers::Routine AssetModel::CreateInternetRequiredViewAsync(
    std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<IInternetRequiredView>>> result) {
    co_yield nullptr; // built-in templates are ready in a frame
    result->value = CreateInternetRequiredView();
}

std::shared_ptr<IStoryDownloadProgressView> AssetModel::CreateStoryDownloadProgressView() {
    return Create<IStoryDownloadProgressView>("StoryDownloadProgressView");
}

Fibers::Routine AssetModel::CreateStoryDownloadProgressViewAsync(
    std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<IStoryDownloadProgressView>>> result) {
    co_yield nullptr;
    // Written after the yield, so the caller must let the routine finish before reading it. The
    // value is null if creation failed.
    result->value = CreateStoryDownloadProgressView();
}

Fibers::Routine InternetRequiredViewController::ShowView() {
    auto result = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<IInternetRequiredView>>>();
    co_yield assetModel_->CreateInternetRequiredViewAsync(result);
    view_ = result->value;
    // A view that could not be created is skipped, and the routine ends without showing anything.
    if (view_) co_yield presenter_->Show(view_);
}

Fibers::Routine InternetRequiredViewController::Close() {
    // Does nothing when no view was made. The pointer is kept after the hide, so the controller
    // goes on sharing ownership of the view.
    if (view_) co_yield presenter_->Hide(view_);
}

} // namespace Client::StoryPrerequisites

/*
 * Builds and drives two full-screen story views: one that dims the screen during a download, and
 * one that asks for a connection. The looks are templates built in code, registered on the first
 * request and instantiated into interface pointers that keep the component alive. The progress
 * view reveals its content from one fiber after a delay, while its controller feeds it data from a
 * second fiber until it is closed. The connection view's controller creates, shows and hides its
 * view through a presenter. A composer wires the factories together, and a registration function
 * describes them by name.
 */
#include "story/story_prerequisites/StoryPrerequisiteViews.h"

#include "base/reflection/AssemblyFilter.h"
#include "base/reflection/TypeRegistry.h"
#include "core/assets/TypeQuery.h"
#include "core/fibers/FiberHelper.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "ui/view_templates/TemplateBuilding.h"

namespace Client::StoryPrerequisites {

using KorvaneModules::CanvasViewPresentation::CanvasView;

// Hides the content before the fiber starts, so the delay begins with nothing drawn. Without
// content the wait still runs and then changes nothing.
void StoryDownloadProgressView::Awake() {
    if (content) content->SetActive(false);
    revealFiber_->Start(Reveal());
}

Fibers::Routine StoryDownloadProgressView::Reveal() {
    // The wait counts real time, so a paused or slowed game clock does not stretch it.
    co_yield Fibers::FiberHelper::WaitForRealtime(ContentRevealDelaySeconds);
    if (content) content->SetActive(true);
}

// The view and the gatherer are copied because each goes both to a member and to inner_; the
// presenter has a single use and can be moved.
StoryDownloadProgressViewController::StoryDownloadProgressViewController(
    std::shared_ptr<IStoryDownloadProgressView> view,
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> presenter,
    std::shared_ptr<StoryDownloadProgressViewDataGatherer> gatherer)
    : view_(view), gatherer_(gatherer), inner_(view, std::move(presenter), gatherer) {}

// Has no end of its own: it stops when its fiber is terminated, by ShowView, CloseView or the exit
// hook. The bare yield gives one refresh per step.
Fibers::Routine StoryDownloadProgressViewController::RefreshLoop() {
    while (true) {
        view_->Refresh(gatherer_->Get());
        co_yield nullptr;
    }
}

Fibers::Routine StoryDownloadProgressViewController::ShowView() {
    // Terminating first makes a repeated show restart the loop instead of starting a fiber that is
    // still busy.
    refreshFiber_->Terminate();
    refreshFiber_->Start(RefreshLoop());
    // The fiber itself, not `this`: the exit may come after the controller is gone.
    co_yield Fibers::FiberOnExit{[fiber = std::weak_ptr<Fibers::Fiber>(refreshFiber_)] {
        // lock() gives null once the controller has released the fiber, and then nothing is left
        // to stop.
        if (auto alive = fiber.lock()) alive->Terminate();
    }};
    // The hook has to be in place before this wait, or a show that is ended here would leave the
    // refresh loop running.
    co_yield inner_.ShowView();
}

void StoryDownloadProgressViewController::CloseView() {
    // Stops the loop before closing, so no refresh reaches a view that is on its way out.
    refreshFiber_->Terminate();
    inner_.CloseView();
}

namespace {

// The views' placeholder look until their art ships: a dimmed screen while the download lasts.
void RegisterTemplates() {
    // Create calls this on each request, so a name is tested before it is registered.
    if (!Engine::ObjectTemplates::Contains("StoryDownloadProgressView"))
        Engine::ObjectTemplates::Register("StoryDownloadProgressView", [](Engine::GameObject& root) {
            // The shade sits in a child object, so the view can switch it off while the root,
            // which carries the view component, stays active.
            auto* content = Engine::GameObject::Create("Content", root.transform());
            auto* rect = Engine::UI::RectTransform::Of(content);
            rect->SetAnchorMin({0, 0});
            rect->SetAnchorMax({1, 1});
            content->AddComponent<Engine::UI::Image>()->SetColor({0, 0, 0, 0.6f});
            root.AddComponent<StoryDownloadProgressView>()->content = content;
        });
    if (!Engine::ObjectTemplates::Contains("InternetRequiredView"))
        Engine::ObjectTemplates::Register("InternetRequiredView", [](Engine::GameObject& root) {
            using namespace Client::ViewTemplates;
            Place(root, {0, 0}, {1, 1});
            // Takes the taps beside the card: the screen beneath stays drawn and would answer them.
            Backdrop(root, {0, 0, 0, 0.6f}, BackdropOf::Background);
            // As fractions of the root, the card is 0.9 - 0.1 = 0.8 wide and 0.6 - 0.4 = 0.2 high,
            // and centred.
            Engine::GameObject* card = Child(root, "Card", {0.1f, 0.4f}, {0.9f, 0.6f});
            Panel(*card, {0.95f, 0.93f, 0.88f});
            Label(*card, "Message", "Connect to the internet to continue", 36, {0.2f, 0.2f, 0.25f});
            root.AddComponent<InternetRequiredView>();
        });
}

// Gives null when the template cannot be instantiated or has no component with the wanted
// interface, so callers have to test the result.
template <class Interface> std::shared_ptr<Interface> Create(const char* templatePath) {
    RegisterTemplates();
    auto* instance = Engine::Object::Instantiate(templatePath);
    if (!instance) return nullptr;
    auto* view =
        KorvaneModules::AssetDelivery::TypeQuery::FindImplementationOfTypeOnAsset<Interface>(instance);
    // Ownership lives in the component, not in the interface, hence the cross-cast. A null view
    // casts to null, so one test covers both cases.
    auto* component = dynamic_cast<Engine::Component*>(view);
    if (!component) return nullptr;
    // The aliasing constructor shares the component's ownership while pointing at its interface.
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
    result->value = CreateStoryDownloadProgressView();
}

Fibers::Routine InternetRequiredViewController::ShowView() {
    auto result = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<IInternetRequiredView>>>();
    co_yield assetModel_->CreateInternetRequiredViewAsync(result);
    // Stays null when the view could not be created; then nothing is shown and Close has nothing
    // to hide.
    view_ = result->value;
    if (view_) co_yield presenter_->Show(view_);
}

Fibers::Routine InternetRequiredViewController::Close() {
    if (view_) co_yield presenter_->Hide(view_);
}

StoryPrerequisitesClientSystemComposer::StoryPrerequisitesClientSystemComposer(
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter) {
    auto assetModel = std::make_shared<AssetModel>();
    internetRequiredViewControllerFactory =
        std::make_shared<InternetRequiredViewControllerFactory>(assetModel, viewPresenter);
    storyDownloadProgressViewInstantiator =
        std::make_shared<StoryDownloadProgressViewInstantiator>(assetModel);
    // The move belongs on the last use of viewPresenter, after the first factory has taken its
    // copy.
    storyDownloadProgressViewControllerFactory =
        std::make_shared<StoryDownloadProgressViewControllerFactory>(std::move(viewPresenter));
}

// The names given here are plain strings, so renaming a type, field or constructor parameter means
// changing its string as well.
void RegisterStoryPrerequisitesClientTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry) {
    using namespace KorvaneModules;
    auto package = registry.Assembly(ReflectionUtilities::GameAssemblySimpleName);
    package.Interface<IInternetRequiredViewControllerFactory>(
        "Client.StoryPrerequisites.IInternetRequiredViewControllerFactory");
    package.Interface<IStoryDownloadProgressViewInstantiator>(
        "Client.StoryPrerequisites.IStoryDownloadProgressViewInstantiator");
    package.Interface<IStoryDownloadProgressViewControllerFactory>(
        "Client.StoryPrerequisites.IStoryDownloadProgressViewControllerFactory");
    package
        .Class<StoryPrerequisitesClientSystemComposer>(
            "Client.StoryPrerequisites.StoryPrerequisitesClientSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<CanvasViewPresentation::IViewPresenter>>(
            {.Parameters = {"viewPresenter"}})
        .Field("internetRequiredViewControllerFactory",
               &StoryPrerequisitesClientSystemComposer::internetRequiredViewControllerFactory)
        .Field("storyDownloadProgressViewInstantiator",
               &StoryPrerequisitesClientSystemComposer::storyDownloadProgressViewInstantiator)
        .Field("storyDownloadProgressViewControllerFactory",
               &StoryPrerequisitesClientSystemComposer::storyDownloadProgressViewControllerFactory);
}

} // namespace Client::StoryPrerequisites

/*
 * Shows a prize on a full-screen view until the close button is tapped.
 * FinalPrizeViewController::ShowView looks up the prize's data, creates the view, initialises it
 * with a loader, shows it and waits for closeView_, which the view's close signal sets; then it
 * hides and destroys the view. The system composer registers the templates and wires up the
 * factories the controller depends on. The builders near the end make the view and a placeholder
 * prize in code, for use when no other template holds their paths.
 */
#include "economy/rewards/prize_presentation/FinalPrizeView.h"

#include "base/logging/Log.h"
#include "base/reflection/TypeRegistry.h"
#include "economy/rewards/prize_presentation/LogCategory.h"
#include "economy/rewards/prize_presentation/PrizeLoading.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "platform/engine/animation/Animation.h"
#include "platform/engine/animation/AnimationClip.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "ui/view_templates/ViewInstantiation.h"

namespace KorvaneModules::Prize3DModelPresentation {

void FinalPrizeView::Initialize(const ViewData& viewData) {
    viewData_ = viewData;
    // A view without a loader is allowed: it opens with no prize in it.
    if (viewData_.prizePresenterLoader == nullptr) return;
    // The callback holds a handle and not this, because the model may arrive after the view is
    // destroyed; get() then yields null and nothing is done.
    Engine::Ref<Engine::GameObject> self(gameObject());
    viewData_.prizePresenterLoader->ShowPrize(prizePresenterPivot.get(), [self](IPrize3DModelPresenter*) {
        // The model came in on its own layer: the whole view shares one.
        if (Engine::GameObject* root = self.get()) SetLayerRecursively(*root, root->layer());
    });
}

void FinalPrizeView::OnEnable() {
    // The listener exists only while the view is enabled, so disabling and enabling it again does
    // not stack a second one and raise the signal twice per tap.
    if (auto* button = closeButton.get())
        closeButtonClick_ = button->onClick().AddListener([this] { closeClicked_.Raise(); });
}

void FinalPrizeView::OnDisable() {
    // Replacing the subscription with an empty one drops the listener, which captures this and
    // must not outlive the view.
    closeButtonClick_ = {};
}

// Show and Hide both use the instant calls, so the controller has no transition to wait for and
// destroys the view straight after hiding it.
void Prize3DModelPresentationViewPresenter::Show(std::shared_ptr<ViewFramework::IView> view) {
    viewPresenter_->ShowInstantly(std::move(view));
}

void Prize3DModelPresentationViewPresenter::Hide(std::shared_ptr<ViewFramework::IView> view) {
    viewPresenter_->HideInstantly(std::move(view));
}

// Instantiates by path, so the templates have to be registered first; the system composer does
// that at the start of its constructor.
std::shared_ptr<IFinalPrizeView> AssetModel::CreateFinalPrizeView() {
    return Client::ViewTemplates::InstantiateView<IFinalPrizeView>(FinalPrizeViewPath);
}

// Passes a shared pointer into the coroutine so that its frame keeps the controller alive while
// the view is open, even if the caller lets go of it. The controller must already be owned by a
// shared_ptr, or shared_from_this throws.
Fibers::Routine FinalPrizeViewController::ShowView(std::string prizeId) {
    return ShowViewRoutine(shared_from_this(), std::move(prizeId));
}

Fibers::Routine FinalPrizeViewController::ShowViewRoutine(std::shared_ptr<FinalPrizeViewController> self,
                                                          std::string prizeId) {
    std::shared_ptr<PrizeAssetData> data = self->prizeAssetDataFactory_->CreatePrizeAssetData(prizeId);
    if (data == nullptr) {
        KorvaneLogging::Log::Warning(Logging::LogCategory::Instance(), [prizeId] {
            return "No prize asset provider supports the prize '" + prizeId +
                   "': the final prize is not shown";
        });
        // Leaves before any view exists, so there is nothing to hide or destroy.
        co_return;
    }
    // The loader is created from the identifier in the data, not from the prizeId argument.
    IFinalPrizeView::ViewData viewData{
        data->LocalizedPrizeLongName(), data->DescriptionForCelebrationView(),
        self->prizePresenterLoaderFactory_->CreateFinalPrizePresenterLoader(data->Identifier())};
    std::shared_ptr<IFinalPrizeView> view = self->assetModel_->CreateFinalPrizeView();
    view->Initialize(viewData);
    // A raw pointer is enough for the listener: self lives in the same coroutine frame as the
    // subscription and is destroyed after it.
    FinalPrizeViewController* controller = self.get();
    // Subscribed before Show, so that no tap on the visible view is missed. The listener only sets
    // the flag; closing is left to the loop below.
    Engine::Subscription closeClicked =
        view->CloseClicked().Subscribe([controller] { controller->closeView_ = true; });
    self->viewPresenter_->Show(view);
    // Checks the flag once per step. There is no time limit: without a tap the view stays open.
    while (!self->closeView_)
        co_yield nullptr;
    self->viewPresenter_->Hide(view);
    // Ends the subscription while the view and its signal still exist.
    closeClicked = {};
    // The controller made the view; nobody else holds it once it is hidden.
    if (Engine::GameObject* object = view->ViewGameObject()) Engine::Object::Destroy(object);
}

Prize3DModelPresentationSystemComposer::Prize3DModelPresentationSystemComposer(
    std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter) {
    // Comes first because AssetModel looks the view up by its template path.
    RegisterPrize3DModelPresentationTemplates();
    auto assetModel = std::make_shared<AssetModel>();
    // Created before the lifecycle handler, which is given this same instance.
    prize3DModelUISizeCalculator = std::make_shared<NullPrize3DModelUISizeCalculator>();
    prize3DModelPresentationViewPresenter =
        std::make_shared<Prize3DModelPresentationViewPresenter>(std::move(viewPresenter));
    presenterLifecycleHandler_ =
        std::make_shared<Prize3DModelPresenterLifecycleHandler>(prize3DModelUISizeCalculator);
    // The local and the public field point to one registry, so providers added through the field
    // reach the data factory built from it below.
    auto registry = std::make_shared<PrizeAssetProviderRegistry>();
    prizeAssetProviderRegistry = registry;
    prizeAssetDataFactory = std::make_shared<PrizeAssetDataFactory>(registry);
    prizePresenterLoaderFactory = std::make_shared<PrizePresenterLoaderFactory>(prizeAssetDataFactory);
    // The asset model is moved, as nothing else here needs it; the other arguments are copied
    // because they stay available as fields.
    prize3DModelPresentationControllerFactory = std::make_shared<Prize3DModelPresentationControllerFactory>(
        std::move(assetModel), prizeAssetDataFactory, prizePresenterLoaderFactory,
        prize3DModelPresentationViewPresenter);
}

namespace {

using Engine::Vector2;

// The size is added to the area between the anchors. Anchors {0, 0} and {1, 1} with the default
// size fill the parent, while two anchors at {0.5, 0.5} with {320, 320} give a centred square of
// 320 units.
Engine::UI::RectTransform* Place(Engine::GameObject& object, Vector2 anchorMin, Vector2 anchorMax,
                                 Vector2 size = {0, 0}) {
    auto* rect = Engine::UI::RectTransform::Of(&object);
    rect->SetAnchorMin(anchorMin);
    rect->SetAnchorMax(anchorMax);
    rect->SetSizeDelta(size);
    return rect;
}

// A dark screen, the prize in the middle, a close button at the top right.
void BuildFinalPrizeView(Engine::GameObject& root) {
    root.AddComponent<Engine::UI::Canvas>();
    Place(root, {0, 0}, {1, 1});
    auto* view = root.AddComponent<FinalPrizeView>();

    Engine::GameObject* backdrop = Engine::GameObject::Create("Backdrop", root.transform());
    Place(*backdrop, {0, 0}, {1, 1});
    // Alpha 0.85 lets a little of the screen behind show through.
    backdrop->AddComponent<Engine::UI::Image>()->SetColor(Engine::Color(0.04f, 0.02f, 0.1f, 0.85f));

    Engine::GameObject* pivot = Engine::GameObject::Create("PrizePresenterPivot", root.transform());
    // Equal anchors and no size make this a bare point at the centre; Initialize passes it to the
    // loader as the place for the prize.
    Place(*pivot, {0.5f, 0.5f}, {0.5f, 0.5f});
    view->prizePresenterPivot = pivot->transform();

    Engine::GameObject* close = Engine::GameObject::Create("CloseButton", root.transform());
    // Takes a tenth of the width and 0.06 of the height: on a canvas of 1000 by 2000 units the
    // button is 100 by 120.
    Place(*close, {0.86f, 0.9f}, {0.96f, 0.96f});
    close->AddComponent<Engine::UI::Image>()->SetColor(Engine::Color(0.8f, 0.25f, 0.2f));
    view->closeButton = close->AddComponent<Engine::UI::Button>();
    Engine::GameObject* cross = Engine::GameObject::Create("Label", close->transform());
    Place(*cross, {0, 0}, {1, 1});
    auto* label = cross->AddComponent<Engine::UI::Text>();
    label->SetText("X");
    label->SetFontSize(64);
    label->SetAlignment(Engine::UI::TextAnchor::MiddleCenter);
    // The label covers the whole button, so it must not catch taps meant for the image beneath it.
    label->SetRaycastTarget(false);
}

// A gold square whose clips fill a unit box standing on its origin.
void BuildPlaceholderPrizeModel(Engine::GameObject& root) {
    Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {320, 320});
    root.AddComponent<Engine::UI::Image>()->SetColor(Engine::Color(0.95f, 0.78f, 0.2f));
    auto* animation = root.AddComponent<Engine::Animation>();
    // Neither clip starts by itself; whoever presents the model has to play one.
    animation->playAutomatically = false;
    // Centre first, then size: x and z run from -0.5 to 0.5 and y from 0 to 1, so the box's base
    // lies at height 0.
    const Engine::Bounds bounds({0.0f, 0.5f, 0.0f}, {1.0f, 1.0f, 1.0f});
    auto idle = std::make_shared<Engine::AnimationClip>("Idle", 2.0f, Engine::WrapMode::Loop);
    idle->SetLocalBounds(bounds);
    auto reaction = std::make_shared<Engine::AnimationClip>("ShopReaction", 1.5f, Engine::WrapMode::Once);
    reaction->SetLocalBounds(bounds);
    animation->AddClip(idle, "Idle");
    animation->AddClip(reaction, "ShopReaction");
}

} // namespace

void RegisterPrize3DModelPresentationTemplates() {
    Engine::ComponentTypes::Register<FinalPrizeView>("FinalPrizeView");
    Engine::ComponentTypes::Register<Prize3DModelPresenter>("Prize3DModelPresenter");
    // A template already registered under this path is kept, so a real one registered earlier wins
    // over the placeholder and a repeated call changes nothing.
    if (!Engine::ObjectTemplates::Contains(FinalPrizeViewPath))
        Engine::ObjectTemplates::Register(FinalPrizeViewPath, &BuildFinalPrizeView);
    if (!Engine::ObjectTemplates::Contains(PlaceholderPrizeModelPath))
        Engine::ObjectTemplates::Register(PlaceholderPrizeModelPath, &BuildPlaceholderPrizeModel);
}

// Makes the interfaces and the composer known to the registry by name. The composer's fields are
// listed under their member names, so renaming a member means deciding whether its string changes
// too; presenterLifecycleHandler_ is left out and stays internal.
void RegisterPrize3DModelPresentationTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto assembly = registry.Assembly("com.zarozudidado.prize3dmodelpresentation");
    assembly.Interface<IFinalPrizeView>("KorvaneModules.Prize3DModelPresentation.IFinalPrizeView");
    assembly.Interface<IPrizeAssetProviderRegistry>(
        "KorvaneModules.Prize3DModelPresentation.IPrizeAssetProviderRegistry");
    assembly.Interface<IPrizeAssetDataFactory>(
        "KorvaneModules.Prize3DModelPresentation.IPrizeAssetDataFactory");
    assembly.Interface<IPrizePresenterLoaderFactory>(
        "KorvaneModules.Prize3DModelPresentation.IPrizePresenterLoaderFactory");
    assembly.Interface<IPrize3DModelPresentationControllerFactory>(
        "KorvaneModules.Prize3DModelPresentation.IPrize3DModelPresentationControllerFactory");
    assembly.Interface<IPrize3DModelUISizeCalculator>(
        "KorvaneModules.Prize3DModelPresentation.IPrize3DModelUISizeCalculator");
    assembly.Interface<IPrize3DModelPresentationViewPresenter>(
        "KorvaneModules.Prize3DModelPresentation.IPrize3DModelPresentationViewPresenter");
    assembly
        .Class<Prize3DModelPresentationSystemComposer>(
            "KorvaneModules.Prize3DModelPresentation.Prize3DModelPresentationSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<CanvasViewPresentation::IViewPresenter>>(
            {.Parameters = {"viewPresenter"}})
        .Field("prizeAssetProviderRegistry",
               &Prize3DModelPresentationSystemComposer::prizeAssetProviderRegistry)
        .Field("prizeAssetDataFactory", &Prize3DModelPresentationSystemComposer::prizeAssetDataFactory)
        .Field("prizePresenterLoaderFactory",
               &Prize3DModelPresentationSystemComposer::prizePresenterLoaderFactory)
        .Field("prize3DModelPresentationControllerFactory",
               &Prize3DModelPresentationSystemComposer::prize3DModelPresentationControllerFactory)
        .Field("prize3DModelUISizeCalculator",
               &Prize3DModelPresentationSystemComposer::prize3DModelUISizeCalculator)
        .Field("prize3DModelPresentationViewPresenter",
               &Prize3DModelPresentationSystemComposer::prize3DModelPresentationViewPresenter);
}

} // namespace KorvaneModules::Prize3DModelPresentation

#include "economy/deferred_purchases/DeferredPurchasesViews.h"

#include "foundation/view_framework/IViewPresenter.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/Debug.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "ui/view_templates/TemplateBuilding.h"

namespace KorvaneModules::DeferredPurchases {

namespace {

// The rewards view component of a live view object, sharing the object's ownership.
std::shared_ptr<DeferredPurchasesRewardsView> ViewOf(Engine::GameObject& root) {
    for (const auto& component : root.components()) {
        // The returned pointer addresses the view but shares the component's reference count. A
        // new shared_ptr made from the raw pointer would count separately and delete the view a
        // second time.
        if (auto* view = dynamic_cast<DeferredPurchasesRewardsView*>(component.get()))
            return std::shared_ptr<DeferredPurchasesRewardsView>(component, view);
    }
    return nullptr;
}

} // namespace

// Has to run after the template has set claimButton, as the listener is attached to whatever the
// reference holds now. The listener captures `this` and is kept in claimListener_ until CloseView.
void DeferredPurchasesRewardsView::Initialize() {
    if (auto* button = claimButton.get())
        claimListener_ = button->onClick().AddListener([this] { claimClicked_.Raise(); });
}

void DeferredPurchasesRewardsView::SetTitle(const std::string& title) {
    if (auto* label = titleLabel.get()) label->SetText(title);
}

void DeferredPurchasesRewardsView::CloseView() {
    claimListener_.Reset();
}

Engine::Transform* DeferredPurchasesRewardsView::RewardsContainer() const {
    // Null when the template has no container; Create tests for that and then adds no items.
    auto* container = rewardsContainer.get();
    return container != nullptr ? container->transform() : nullptr;
}

void DeferredPurchasesRewardItem::Initialize(std::shared_ptr<Engine::Sprite> sprite, std::int32_t amount) {
    // A missing sprite leaves the template's own image in place.
    if (auto* image = icon.get(); image != nullptr && sprite) image->SetSprite(std::move(sprite));
    // Always sets the text, so an amount below 1 clears the label instead of leaving an old
    // number.
    if (auto* label = amountLabel.get()) label->SetText(AmountText(amount));
}

Engine::GameObject* AssetModel::GetDeferredPurchasesRewardItem() {
    // Asked first so that a missing template is answered with null and never reaches Load.
    if (!Engine::ObjectTemplates::Contains(RewardItemPath)) return nullptr;
    Engine::GameObject* item = Engine::ObjectTemplates::Load(RewardItemPath);
    // A template without the reward component counts as missing, so a caller may take a non-null
    // result as usable.
    return item != nullptr && item->GetComponent<DeferredPurchasesRewardItem>() != nullptr ? item : nullptr;
}

Fibers::Routine AssetModel::GetDeferredPurchasesRewardItemAsync(
    std::shared_ptr<Fibers::EnumeratorResult<Engine::GameObject*>> result) {
    // Templates are built in place: the load is done on its first poll.
    result->value = GetDeferredPurchasesRewardItem();
    // This statement makes the function a coroutine; the value is already in the holder when it
    // ends, with no yield in between.
    co_return;
}

DeferredPurchasesRewardsView* AssetModel::GetDeferredPurchasesRewardsView() {
    if (!Engine::ObjectTemplates::Contains(RewardsViewPath)) return nullptr;
    Engine::GameObject* view = Engine::ObjectTemplates::Load(RewardsViewPath);
    // Null covers three cases: no template, a failed load, or a template without the view
    // component.
    return view != nullptr ? view->GetComponent<DeferredPurchasesRewardsView>() : nullptr;
}

Fibers::Routine AssetModel::GetDeferredPurchasesRewardsViewAsync(
    std::shared_ptr<Fibers::EnumeratorResult<DeferredPurchasesRewardsView*>> result) {
    result->value = GetDeferredPurchasesRewardsView();
    co_return;
}

RewardsViewInstance::RewardsViewInstance(std::shared_ptr<DeferredPurchasesRewardsView> view,
                                         std::shared_ptr<CanvasViewPresentation::IViewPresenter> presenter)
    : view_(std::move(view)), presenter_(std::move(presenter)) {
    // Uses view_ and not the parameter, which is empty after the move. Listeners subscribe to the
    // instance's own signal, so Close can cut them off from the view with a single reset.
    forward_ = view_->OnClaimButtonClicked().Subscribe([this] { claimed_.Raise(); });
}

void RewardsViewInstance::Show() {
    view_->gameObject()->SetActive(true);
    presenter_->ShowInstantly(view_);
}

void RewardsViewInstance::Close() {
    // Both links in the claim chain are cut before the view is hidden, so a late click cannot
    // raise a claim while it closes.
    forward_.Reset();
    view_->CloseView();
    presenter_->HideInstantly(view_);
    // The shared pointer keeps the component's memory, not the engine object, which may already
    // have been destroyed, for instance with its scene. The same check guards Destroy.
    if (view_->IsAlive()) view_->gameObject()->SetActive(false);
}

void RewardsViewInstance::Destroy() {
    if (view_->IsAlive()) Engine::Object::Destroy(view_->gameObject());
}

std::shared_ptr<IRewardsViewInstance>
DeferredPurchasesViewFactory::Create(const std::vector<RewardLine>& rewards, const std::string& title) {
    if (assets_->GetDeferredPurchasesRewardsView() == nullptr) {
        Engine::Debug::LogError(std::string("Deferred purchases: no rewards view template ") +
                                AssetModel::RewardsViewPath);
        return std::make_shared<NullRewardsViewInstance>();
    }
    Engine::GameObject* object = Engine::Object::Instantiate(AssetModel::RewardsViewPath);
    auto view = object != nullptr ? ViewOf(*object) : nullptr;
    if (!view) return std::make_shared<NullRewardsViewInstance>();
    view->Initialize();
    // An empty title keeps the text the template came with.
    if (!title.empty()) view->SetTitle(title);
    Engine::Transform* container = view->RewardsContainer();
    // Without an item template or a container the view is still returned and can be claimed; it
    // just lists no rewards.
    if (assets_->GetDeferredPurchasesRewardItem() != nullptr && container != nullptr) {
        for (const RewardLine& reward : rewards) {
            // The sprite source is optional: without it each item keeps its template image and
            // shows only its amount.
            auto sprite = sprites_ ? sprites_->GetSpriteForReward(reward) : nullptr;
            Engine::GameObject* item = Engine::Object::Instantiate(AssetModel::RewardItemPath, container);
            if (auto* line = item != nullptr ? item->GetComponent<DeferredPurchasesRewardItem>() : nullptr)
                line->Initialize(std::move(sprite), reward.Amount);
        }
    }
    // The instance takes over the view, while the presenter is shared with the other instances of
    // this factory.
    return std::make_shared<RewardsViewInstance>(std::move(view), presenter_);
}

namespace {

using Engine::Color;
using namespace Client::ViewTemplates;

// Sizes are in the canvas's reference resolution (1284 by 2778).
void BuildRewardsView(Engine::GameObject& root) {
    root.AddComponent<Engine::UI::Canvas>();
    Place(root, {0, 0}, {1, 1});
    auto* view = root.AddComponent<DeferredPurchasesRewardsView>();
    Backdrop(root, Color(0.05f, 0.05f, 0.1f, 0.7f));
    Engine::GameObject* frame = Child(root, "Frame", {0.5f, 0.5f}, {0.5f, 0.5f}, {1100, 1200});
    Panel(*frame, Color(0.93f, 0.89f, 0.78f));
    Engine::GameObject* header = Child(*frame, "Header", {0, 0.85f}, {1, 1});
    Panel(*header, Color(0.2f, 0.55f, 0.35f));
    // Left empty here; SetTitle fills it through this reference.
    view->titleLabel = Label(*header, "Title", "", 84, Color(1, 1, 1));

    Engine::GameObject* rewards = Child(*frame, "Rewards", {0.05f, 0.25f}, {0.95f, 0.8f});
    auto* grid = rewards->AddComponent<Engine::UI::GridLayoutGroup>();
    // The container spans 0.05 to 0.95 of the 1100 wide frame, so 990. Three cells and two gaps
    // take 3 * 300 + 2 * 40 = 980 and fit; a fourth would need 1320 and wraps to the next row.
    grid->cellSize = {300, 340};
    grid->spacing = {40, 40};
    grid->childAlignment = Engine::UI::TextAnchor::MiddleCenter;
    // The object that carries the grid, so items instantiated under it are arranged without
    // positions of their own.
    view->rewardsContainer = rewards;

    ButtonParts claim =
        Button(*frame, "ClaimButton", {520, 180}, {0, 0}, 0.12f, Color(0.95f, 0.62f, 0.15f), "Claim");
    view->claimButton = claim.button;
}

void BuildRewardItem(Engine::GameObject& root) {
    // The same size as the grid's cells in BuildRewardsView; change the two together, since the
    // parts below are placed for this shape.
    Place(root, {0, 0}, {0, 0}, {300, 340});
    auto* item = root.AddComponent<DeferredPurchasesRewardItem>();
    Engine::GameObject* icon = Child(root, "Icon", {0.5f, 0.6f}, {0.5f, 0.6f}, {240, 240});
    auto* image = icon->AddComponent<Engine::UI::Image>();
    // The icon is only a picture and must not catch touches.
    image->SetRaycastTarget(false);
    item->icon = image;
    // The label takes the lowest quarter, 0.25 * 340 = 85. The icon is centred at 0.6 * 340 = 204
    // and reaches down to 84, so the two just meet.
    Engine::GameObject* amount = Child(root, "Amount", {0, 0}, {1, 0.25f});
    item->amountLabel = Label(*amount, "Label", "", 72, Color(0.25f, 0.15f, 0.1f));
}

} // namespace

// Each registration is skipped when its name is already taken, so repeated calls do no harm and a
// template registered earlier under the same path keeps its look.
void RegisterDeferredPurchasesTemplates() {
    if (!Engine::ComponentTypes::Contains("KorvaneModules.DeferredPurchases.DeferredPurchasesRewardsView"))
        Engine::ComponentTypes::Register<DeferredPurchasesRewardsView>(
            "KorvaneModules.DeferredPurchases.DeferredPurchasesRewardsView");
    if (!Engine::ComponentTypes::Contains("KorvaneModules.DeferredPurchases.DeferredPurchasesRewardItem"))
        Engine::ComponentTypes::Register<DeferredPurchasesRewardItem>(
            "KorvaneModules.DeferredPurchases.DeferredPurchasesRewardItem");
    if (!Engine::ObjectTemplates::Contains(AssetModel::RewardsViewPath))
        Engine::ObjectTemplates::Register(AssetModel::RewardsViewPath, &BuildRewardsView);
    if (!Engine::ObjectTemplates::Contains(AssetModel::RewardItemPath))
        Engine::ObjectTemplates::Register(AssetModel::RewardItemPath, &BuildRewardItem);
}

} // namespace KorvaneModules::DeferredPurchases

#include "liveops/offers/canvas/OfferPlacements.h"

#include "foundation/view_framework/IViewPresenter.h"
#include "liveops/offers/PendingRewards.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/Debug.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "ui/view_templates/TemplateBuilding.h"

namespace KorvaneModules::OffersForCanvas {

Fibers::Routine OffersPopupPlacementRunnable::Run() {
    Offers::OfferDTO request;
    // Without a provider the request carries an empty location.
    request.Location = locationProvider_ ? locationProvider_->Value() : std::string();
    // Without a controller the placement ends at once and shows nothing.
    if (popupController_) co_yield popupController_->Run(std::move(request));
}

// Connects the button to the view's own signal. Until this has run, clicks reach nobody; without a
// button it does nothing.
void PendingRewardsView::Initialize() {
    if (auto* button = claimButton.get())
        claimClick_ = button->onClick().AddListener([this] { claimClicked_.Raise(); });
}

void PendingRewardsView::SetTitle(const std::string& title) {
    if (auto* label = titleLabel.get()) label->SetText(title);
}

Engine::Transform* PendingRewardsView::RewardsContainer() const {
    return rewardsContainer ? rewardsContainer->transform() : nullptr;
}

// Wraps a live view and passes its claim on through a signal of its own, so the controller never
// touches the view. The view is held by reference and may vanish first, which is why each method
// looks it up again and does nothing when it is gone.
class PendingRewardsViewFactory::RewardsViewInstance final : public IRewardsViewInstance {
public:
    RewardsViewInstance(PendingRewardsView* view,
                        std::shared_ptr<CanvasViewPresentation::IViewPresenter> presenter)
        : view_(view), presenter_(std::move(presenter)) {
        claim_ = view->OnClaimButtonClicked().Subscribe([this] { claimed_.Raise(); });
    }
    Engine::Signal<>& OnClaimButtonClicked() override { return claimed_; }
    void Show() override {
        auto* view = view_.get();
        if (view == nullptr) return;
        // Made active before the presenter gets it; Close goes the other way round and deactivates
        // after hiding.
        view->gameObject()->SetActive(true);
        if (presenter_) presenter_->ShowInstantly(CanvasViewPresentation::CanvasView::Shared(view));
    }
    void Close() override {
        // Dropped before anything else, so a click during closing raises no second claim. It also
        // runs when the view is already gone.
        claim_.Reset();
        auto* view = view_.get();
        if (view == nullptr) return;
        view->CloseView();
        if (presenter_) presenter_->HideInstantly(CanvasViewPresentation::CanvasView::Shared(view));
        view->gameObject()->SetActive(false);
    }
    void Destroy() override {
        // Destroys the whole game object, cells included, and not just the view component.
        if (auto* view = view_.get()) Engine::Object::Destroy(view->gameObject());
    }

private:
    Engine::Ref<PendingRewardsView> view_;
    std::shared_ptr<CanvasViewPresentation::IViewPresenter> presenter_;
    Engine::Signal<> claimed_;
    // Declared after claimed_ and therefore destroyed before it, so the signal that the callback
    // raises outlives the subscription.
    Engine::Subscription claim_;
};

// Takes the place of a view that could not be built. Its signal is never raised, so anyone who
// waits for a claim must first check for this type, as ShowView does.
class PendingRewardsViewFactory::NullRewardsViewInstance final : public IRewardsViewInstance {
public:
    Engine::Signal<>& OnClaimButtonClicked() override { return never_; }
    void Show() override {}
    void Close() override {}
    void Destroy() override {}

private:
    Engine::Signal<> never_;
};

std::shared_ptr<IRewardsViewInstance>
PendingRewardsViewFactory::Create(const std::vector<Offers::PendingRewardItemData>& rewards,
                                  const std::optional<std::string>& title) {
    // Checks the template before making a copy of it, so a missing one costs a logged error and no
    // object.
    if (!services_.viewAssets || services_.viewAssets->GetPendingRewardsView() == nullptr) {
        Engine::Debug::LogError("PendingRewardsView prefab is null");
        return std::make_shared<NullRewardsViewInstance>();
    }
    Engine::GameObject* object = Engine::Object::Instantiate(AssetModel::PendingRewardsViewPath, nullptr);
    auto* view = object != nullptr ? object->GetComponent<PendingRewardsView>() : nullptr;
    // Covers a copy that failed or that came without the view component.
    if (view == nullptr) {
        Engine::Debug::LogError("PendingRewardsView prefab is null");
        return std::make_shared<NullRewardsViewInstance>();
    }
    view->Initialize();
    // Without a title the label keeps the text from the template.
    if (title) view->SetTitle(*title);
    AddRewardCells(*view, rewards);
    return std::make_shared<RewardsViewInstance>(view, services_.viewPresenter);
}

void PendingRewardsViewFactory::AddRewardCells(PendingRewardsView& view,
                                               const std::vector<Offers::PendingRewardItemData>& rewards) {
    Engine::Transform* container = view.RewardsContainer();
    // Without a container or a cell template the view still opens, with its title and claim button
    // but no items.
    if (container == nullptr || services_.viewAssets->GetOfferRewardItem() == nullptr) return;
    for (const auto& item : rewards) {
        const std::string itemId = item.ItemId.value_or("");
        Offers::OfferReward reward;
        reward.ItemId = itemId;
        reward.Amount = item.Amount;
        // Timed items are those whose amount is a duration, so both the cell and the text below
        // differ for them.
        const bool timed = services_.inventoryItemDataProviderForOffers &&
                           services_.inventoryItemDataProviderForOffers->IsTimeFormatted(itemId);
        // The ribbon cell is used just when its template exists; otherwise a timed item falls back
        // to the plain cell.
        const bool ribbon = timed && services_.viewAssets->GetOfferRewardItemRibbon() != nullptr;
        Engine::GameObject* cellObject = Engine::Object::Instantiate(
            ribbon ? AssetModel::OfferRewardItemRibbonPath : AssetModel::OfferRewardItemPath, container);
        auto* cell = cellObject != nullptr ? cellObject->GetComponent<OfferRewardItem>() : nullptr;
        // Skips this one item and goes on, so a single bad cell doesn't cost the others.
        if (cell == nullptr) continue;
        // Three forms, with the currency tested first: 500 of the primary currency reads "500", a
        // timed item gets the shorthand time, and 3 of anything else reads "x3". A timed item
        // without a formatter also keeps the "x" form.
        std::string amount = "x" + std::to_string(item.Amount);
        if (services_.primaryCurrencyIdProvider && itemId == services_.primaryCurrencyIdProvider->Value())
            amount = std::to_string(item.Amount);
        else if (timed && services_.timeFormattingUtilityForOffers)
            amount = services_.timeFormattingUtilityForOffers->GetShorthandTimeWithNoZeroValues(item.Amount);
        auto sprite =
            services_.spriteProvider ? services_.spriteProvider->GetSpriteForReward(reward) : nullptr;
        // A missing icon is just logged; the cell is still filled, with an empty sprite and its
        // amount.
        if (!sprite) Engine::Debug::LogWarning("Offers: no icon for the reward item " + itemId);
        cell->Initialize(std::move(sprite), amount);
    }
}

// The parameters are taken by value because the coroutine outlives the call and needs its own
// copies across each suspension.
Fibers::Routine PendingRewardsViewController::ShowView(std::vector<Offers::PendingRewardItemData> rewards,
                                                       std::optional<std::string> title) {
    const auto instance = viewFactory_->Create(rewards, title);
    instance->Show();
    bool claimed = false;
    // Captures the flag by reference, which works because the flag lives in the coroutine frame as
    // long as the subscription does.
    auto claim = instance->OnClaimButtonClicked().Subscribe([&claimed] { claimed = true; });
    // The null view never raises a claim: the items are given already, so it ends at once.
    if (std::dynamic_pointer_cast<PendingRewardsViewFactory::NullRewardsViewInstance>(instance)) co_return;
    // Gives control back on each pass and looks at the flag again when resumed, so the claim is
    // noticed at the next resume and not inside the click itself.
    while (!claimed)
        co_yield nullptr;
    claim.Reset();
    instance->Close();
    instance->Destroy();
}

bool PendingRewardsFlow::HasPendingRewards() {
    return querier_ && querier_->HasPendingRewards();
}

Fibers::Routine PendingRewardsFlow::Run() {
    // Asked again here although the placement's WillRun already did, because Run can also be
    // called directly.
    if (!HasPendingRewards()) co_return;
    // Must come before Consume, which empties the list; the other way round there would be nothing
    // to show.
    Offers::RegisteredPendingRewardsDTO pending = getter_->Get();
    consumer_->Consume();
    // No title is passed, so the view keeps the template's "Your rewards".
    co_yield viewController_->ShowView(std::move(pending.rewards), std::nullopt);
}

Fibers::Routine PendingRewardsPlacementRunnable::Run() {
    co_yield flow_->Run();
}

namespace {

using Engine::Color;
using namespace Client::ViewTemplates;

// Builds the view in code: a backdrop over the full screen, a centred frame, a title bar, the grid
// for the items and the claim button. The three references set on the view are what Initialize,
// SetTitle and RewardsContainer work with later.
void BuildPendingRewardsView(Engine::GameObject& root) {
    root.AddComponent<Engine::UI::Canvas>();
    Place(root, {0, 0}, {1, 1});
    auto* view = root.AddComponent<PendingRewardsView>();
    Backdrop(root, Color(0.05f, 0.1f, 0.05f, 0.75f));
    Engine::GameObject* frame = Child(root, "Frame", {0.5f, 0.5f}, {0.5f, 0.5f}, {1000, 1100});
    Panel(*frame, Color(0.86f, 0.95f, 0.84f));
    Engine::GameObject* title = Child(*frame, "Title", {0, 0.82f}, {1, 1});
    Panel(*title, Color(0.2f, 0.55f, 0.35f));
    view->titleLabel = Label(*title, "Label", "Your rewards", 80, Color(1, 1, 1));
    Engine::GameObject* rewards = Child(*frame, "Rewards", {0.05f, 0.25f}, {0.95f, 0.78f});
    // Places the cells that AddRewardCells puts in. The area is 0.9 of the 1000 wide frame, so
    // 900: five cells need 5 * 140 + 4 * 16 = 764 and fit, while six would need 920.
    auto* grid = rewards->AddComponent<Engine::UI::GridLayoutGroup>();
    grid->cellSize = {140, 170};
    grid->spacing = {16, 16};
    grid->childAlignment = Engine::UI::TextAnchor::MiddleCenter;
    view->rewardsContainer = rewards;
    ButtonParts claim =
        Button(*frame, "ClaimButton", {420, 140}, {0, 0}, 0.12f, Color(0.95f, 0.7f, 0.2f), "Claim");
    view->claimButton = claim.button;
}

} // namespace

void RegisterPendingRewardsViewTemplate() {
    // Guards the type name against a second registration when this function is called again.
    if (!Engine::ComponentTypes::Contains("KorvaneModules.OffersForCanvas.PendingRewardsView"))
        Engine::ComponentTypes::Register<PendingRewardsView>(
            "KorvaneModules.OffersForCanvas.PendingRewardsView");
    RegisterOfferTemplate(AssetModel::PendingRewardsViewPath, &BuildPendingRewardsView);
}

PendingRewardsView* AssetModel::GetPendingRewardsView() {
    // Tests first so that an unregistered path gives a quiet null; Create turns that into its
    // logged error.
    if (!Engine::ObjectTemplates::Contains(PendingRewardsViewPath)) return nullptr;
    Engine::GameObject* root = Engine::ObjectTemplates::Load(PendingRewardsViewPath);
    return root != nullptr ? root->GetComponent<PendingRewardsView>() : nullptr;
}

} // namespace KorvaneModules::OffersForCanvas

/*
 * Declares the screen that shows deferred rewards: a canvas view with a title, a claim button and
 * a container, the line placed in it for one reward, and the chain that supplies their templates.
 * The factory takes reward lines and a title and returns an IRewardsViewInstance, keeping a
 * presenter, a template source and a sprite provider for the work. Template lookups pass from
 * IDeferredPurchasesViewAssets to IAssetModel, which also offers fiber variants. A claim click
 * travels from the view's signal to the instance's, so callers deal with the instance alone.
 */
#pragma once

#include "boot/canvas_view_presentation/CanvasView.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Routine.h"
#include "economy/deferred_purchases/DeferredPurchasesFlow.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/ui/Forward.h"
#include "platform/engine/ui/UIEvent.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Sprite;
} // namespace Engine
namespace KorvaneModules::CanvasViewPresentation {
// A declaration is enough because the presenter is only held through shared_ptr here; code that
// calls it needs its full header.
class IViewPresenter;
}

namespace KorvaneModules::DeferredPurchases {

// The rewards view of the template "DeferredPurchases/DeferredPurchasesRewardsView".
class DeferredPurchasesRewardsView final : public CanvasViewPresentation::CanvasView {
public:
    DeferredPurchasesRewardsView() = default;
    // Copies the base and the template settings, while the copy gets a claim signal and a listener
    // of its own, so nothing subscribed to the source hears the copy. A new template setting must
    // be added to this list too, or copies would get its default value.
    DeferredPurchasesRewardsView(const DeferredPurchasesRewardsView& other)
        : CanvasView(other), claimButton(other.claimButton), titleLabel(other.titleLabel),
          rewardsContainer(other.rewardsContainer) {}

    // The reference is valid only as long as this view, whose own member it names.
    Engine::Signal<>& OnClaimButtonClicked() { return claimClicked_; }
    void Initialize();
    void SetTitle(const std::string& title);
    void CloseView();
    Engine::Transform* RewardsContainer() const;

    // Template settings.
    Engine::Ref<Engine::UI::Button> claimButton;
    Engine::Ref<Engine::UI::Text> titleLabel;
    Engine::Ref<Engine::GameObject> rewardsContainer;

protected:
    // Destruction takes the same path as an explicit close, so CloseView can run a second time on
    // a view that was closed before.
    void OnDestroy() override { CloseView(); }

private:
    Engine::Signal<> claimClicked_;
    // Declared after claimClicked_, so it is destroyed before that signal.
    Engine::Subscription claimListener_;
};

// One reward line of the view: its icon and amount.
class DeferredPurchasesRewardItem final : public Engine::ScriptBehaviour {
public:
    DeferredPurchasesRewardItem() = default;
    // Memberwise copying is enough here: unlike the view, the item has no signal or subscription
    // that must stay with one object.
    DeferredPurchasesRewardItem(const DeferredPurchasesRewardItem&) = default;
    void Initialize(std::shared_ptr<Engine::Sprite> sprite, std::int32_t amount);

    Engine::Ref<Engine::UI::Text> amountLabel;
    Engine::Ref<Engine::UI::Image> icon;
};

class IAssetModel {
public:
    virtual ~IAssetModel() = default;
    virtual Engine::GameObject* GetDeferredPurchasesRewardItem() = 0;
    // The template arrives through `result`, because the return value is the routine for a fiber
    // to run. Sharing the result keeps it alive for the routine and the caller alike while the
    // routine is suspended.
    virtual Fibers::Routine GetDeferredPurchasesRewardItemAsync(
        std::shared_ptr<Fibers::EnumeratorResult<Engine::GameObject*>> result) = 0;
    virtual DeferredPurchasesRewardsView* GetDeferredPurchasesRewardsView() = 0;
    virtual Fibers::Routine GetDeferredPurchasesRewardsViewAsync(
        std::shared_ptr<Fibers::EnumeratorResult<DeferredPurchasesRewardsView*>> result) = 0;
};

// The view and item templates, as template objects (instantiate them for a live copy); null when
// a template is missing, or when the view's carries no rewards view.
class AssetModel final : public IAssetModel {
public:
    // Public, so that other code can name the template by this constant instead of repeating the
    // text.
    static constexpr const char* RewardsViewPath = "DeferredPurchases/DeferredPurchasesRewardsView";
    static constexpr const char* RewardItemPath = "DeferredPurchases/DeferredPurchasesRewardItem";

    Engine::GameObject* GetDeferredPurchasesRewardItem() override;
    Fibers::Routine GetDeferredPurchasesRewardItemAsync(
        std::shared_ptr<Fibers::EnumeratorResult<Engine::GameObject*>> result) override;
    DeferredPurchasesRewardsView* GetDeferredPurchasesRewardsView() override;
    Fibers::Routine GetDeferredPurchasesRewardsViewAsync(
        std::shared_ptr<Fibers::EnumeratorResult<DeferredPurchasesRewardsView*>> result) override;
};

// A narrower face of IAssetModel with the synchronous lookups alone, so that its users depend on
// neither fibers nor template paths.
class IDeferredPurchasesViewAssets {
public:
    virtual ~IDeferredPurchasesViewAssets() = default;
    virtual DeferredPurchasesRewardsView* GetDeferredPurchasesRewardsView() = 0;
    virtual Engine::GameObject* GetDeferredPurchasesRewardItem() = 0;
};

class DeferredPurchasesViewAssets final : public IDeferredPurchasesViewAssets {
public:
    // The model must not be null, as both lookups dereference it unchecked.
    explicit DeferredPurchasesViewAssets(std::shared_ptr<IAssetModel> model) : model_(std::move(model)) {}
    DeferredPurchasesRewardsView* GetDeferredPurchasesRewardsView() override {
        return model_->GetDeferredPurchasesRewardsView();
    }
    Engine::GameObject* GetDeferredPurchasesRewardItem() override {
        return model_->GetDeferredPurchasesRewardItem();
    }

private:
    std::shared_ptr<IAssetModel> model_;
};

// The icon of a reward line's item.
class IDeferredRewardSpriteProvider {
public:
    virtual ~IDeferredRewardSpriteProvider() = default;
    virtual std::shared_ptr<Engine::Sprite> GetSpriteForReward(const RewardLine& reward) = 0;
};

// A shown rewards view: forwards its claim click until closed.
class RewardsViewInstance final : public IRewardsViewInstance {
public:
    RewardsViewInstance(std::shared_ptr<DeferredPurchasesRewardsView> view,
                        std::shared_ptr<CanvasViewPresentation::IViewPresenter> presenter);
    // Hands out the instance's own signal, not the view's, so a subscriber is tied to the lifetime
    // of the instance.
    Engine::Signal<>& OnClaimButtonClicked() override { return claimed_; }
    void Show() override;
    void Close() override;
    void Destroy() override;

private:
    std::shared_ptr<DeferredPurchasesRewardsView> view_;
    std::shared_ptr<CanvasViewPresentation::IViewPresenter> presenter_;
    Engine::Signal<> claimed_;
    // Declared last and so destroyed first: the link is gone before claimed_, presenter_ and view_
    // are.
    Engine::Subscription forward_;
};

class DeferredPurchasesViewFactory final : public IDeferredPurchasesViewFactory {
public:
    DeferredPurchasesViewFactory(std::shared_ptr<CanvasViewPresentation::IViewPresenter> presenter,
                                 std::shared_ptr<IDeferredPurchasesViewAssets> assets,
                                 std::shared_ptr<IDeferredRewardSpriteProvider> sprites)
        : presenter_(std::move(presenter)), assets_(std::move(assets)), sprites_(std::move(sprites)) {}
    // What differs between views comes in as arguments, while the three collaborators stay fixed,
    // so one factory can serve repeated calls.
    std::shared_ptr<IRewardsViewInstance> Create(const std::vector<RewardLine>& rewards,
                                                 const std::string& title) override;

private:
    std::shared_ptr<CanvasViewPresentation::IViewPresenter> presenter_;
    std::shared_ptr<IDeferredPurchasesViewAssets> assets_;
    std::shared_ptr<IDeferredRewardSpriteProvider> sprites_;
};

// Registers the placeholder view and item templates and their component types, unless registered.
void RegisterDeferredPurchasesTemplates();

} // namespace KorvaneModules::DeferredPurchases

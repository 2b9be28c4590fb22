#pragma once

#include "boot/canvas_view_presentation/CanvasView.h"
#include "economy/shop/game/ShopViewData.h"
#include "foundation/view_framework/IContentRebuilding.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/ui/Forward.h"
#include "ui/simple_views/SimpleViews.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Sprite;
} // namespace Engine

// The shop popup (and the shop tab's page): bundle and coin-pack cards made anew at every render.
namespace Client::ShopClient {

class VisualShopItemDatabase;

class IShopView : public Client::SimpleViews::ISimpleView<ShopViewData> {
public:
    virtual Engine::Signal<std::string>& BuyPackPressed() = 0;
};

struct ShopCoinRewardWidgetData {
    std::int32_t Amount = 0;
    std::shared_ptr<Engine::Sprite> Pile;
};

class ShopCoinRewardWidget final : public Engine::ScriptBehaviour {
public:
    void Refresh(const ShopCoinRewardWidgetData& data);

    Engine::Ref<Engine::UI::Image> pile;
    Engine::Ref<Engine::UI::Text> amountLabel;
};

class ShopCardRibbon final : public Engine::ScriptBehaviour {
public:
    void Refresh(ShopCardTag tag);

    Engine::Ref<Engine::GameObject> popularLabel;
    Engine::Ref<Engine::GameObject> bestValueLabel;
};

class ShopPackCard : public Engine::ScriptBehaviour {
public:
    ShopPackCard() = default;
    ShopPackCard(const ShopPackCard& other)
        : Engine::ScriptBehaviour(other), rewardContainer(other.rewardContainer),
          rewardDisplayWidgetTemplate(other.rewardDisplayWidgetTemplate), priceLabel(other.priceLabel),
          visualShopItemDatabase(other.visualShopItemDatabase),
          coinRewardWidgetTemplate(other.coinRewardWidgetTemplate), buyButton(other.buyButton) {}

    Engine::Signal<std::string>& BuyPressed() { return buyPressed_; }
    void Refresh(const ShopPackViewData& data);
    const std::string& PackId() const { return packId_; }
    const std::vector<Engine::Ref<Engine::GameObject>>& SpawnedRewards() const { return spawnedRewards_; }
    const VisualShopItemDatabase* VisualShopItems() const;

    // Template settings; the two widget templates are object template paths.
    Engine::Ref<Engine::GameObject> rewardContainer;
    std::string rewardDisplayWidgetTemplate;
    Engine::Ref<Engine::UI::Text> priceLabel;
    std::string visualShopItemDatabase;
    std::string coinRewardWidgetTemplate;
    Engine::Ref<Engine::UI::Button> buyButton;

protected:
    void Awake() override;
    void OnDestroy() override;
    virtual void RefreshDetails(const ShopPackViewData& /*data*/) {}
    virtual void PrepareRewards(const ShopPackViewData& /*data*/) {}
    virtual Engine::GameObject* GetRewardContainer(const ShopRewardViewData& reward);
    virtual void RewardsCreated() {}

private:
    void ClearRewards();
    void CreateRewardWidget(const ShopRewardViewData& reward);

    void ShowBuyable(bool buyable);

    Engine::Signal<std::string> buyPressed_;
    Engine::Subscription buyClick_;
    std::vector<Engine::Ref<Engine::GameObject>> spawnedRewards_;
    std::string packId_;
    // The buy button's own face, taken at its first refresh; a card that cannot be bought greys it.
    std::optional<Engine::Color> buyFace_;
};

class ShopBundleCard : public ShopPackCard {
public:
    ShopBundleCard() = default;
    ShopBundleCard(const ShopBundleCard& other)
        : ShopPackCard(other), nameLabel(other.nameLabel), ribbonPlacement(other.ribbonPlacement) {}

    ShopCardRibbon* SpawnedRibbon() const { return spawnedRibbon_.get(); }

    Engine::Ref<Engine::UI::Text> nameLabel;
    Engine::Ref<Engine::GameObject> ribbonPlacement;

protected:
    void RefreshDetails(const ShopPackViewData& data) override;

private:
    void ShowName(const std::string& name);
    void ShowRibbon(const ShopBundleViewData& data);
    void ClearRibbon();

    Engine::Ref<ShopCardRibbon> spawnedRibbon_;
    std::string spawnedRibbonId_;
};

// A bundle card that shows its key reward large and the rest in up to three grids: in-game
// boosters, pre-level boosters and unlimited items.
class ShopGroupedBundleCard final : public ShopBundleCard {
public:
    static constexpr float EqualGroupFlexibleWidth = 1;
    static constexpr float InGameBoosterThreeGroupFlexibleWidth = 38;
    static constexpr float PreLevelBoosterThreeGroupFlexibleWidth = 38;
    static constexpr float UnlimitedThreeGroupFlexibleWidth = 24;
    static constexpr float MaximumRewardCellWidth = 110;
    static constexpr float MaximumRewardCellHeight = 136;

    ShopGroupedBundleCard() = default;
    ShopGroupedBundleCard(const ShopGroupedBundleCard& other)
        : ShopBundleCard(other), keyRewardContainer(other.keyRewardContainer),
          inGameBoosterContainer(other.inGameBoosterContainer),
          preLevelBoosterContainer(other.preLevelBoosterContainer),
          unlimitedContainer(other.unlimitedContainer), preLevelBoosterDivider(other.preLevelBoosterDivider),
          unlimitedDivider(other.unlimitedDivider) {}

    Engine::Ref<Engine::GameObject> keyRewardContainer;
    Engine::Ref<Engine::GameObject> inGameBoosterContainer;
    Engine::Ref<Engine::GameObject> preLevelBoosterContainer;
    Engine::Ref<Engine::GameObject> unlimitedContainer;
    Engine::Ref<Engine::GameObject> preLevelBoosterDivider;
    Engine::Ref<Engine::GameObject> unlimitedDivider;

    static const ShopRewardViewData* FindKeyReward(const std::vector<ShopRewardViewData>& rewards);
    // The cell size factor for a group `width` wide (0: no limit) in a row `availableHeight` high.
    static float GetCellScale(float width, int columns, int rows, float availableHeight);
    // Lays one group out as a grid of its active rewards, within `availableHeight` (0: no limit).
    static void ApplyGridLayout(Engine::GameObject* container, float availableHeight);

protected:
    void PrepareRewards(const ShopPackViewData& data) override;
    Engine::GameObject* GetRewardContainer(const ShopRewardViewData& reward) override;
    void RewardsCreated() override;

private:
    bool IsFilled(const Engine::Ref<Engine::GameObject>& container) const;
    void ApplyRewardsLayout();
    void ApplyGroupLayoutWeights();

    std::vector<Engine::GameObject*> filledContainers_;
    // A line of the data being refreshed: the container questions come within that refresh.
    const ShopRewardViewData* keyReward_ = nullptr;
};

class ShopView final : public KorvaneModules::CanvasViewPresentation::CanvasView,
                       public IShopView,
                       public KorvaneModules::ViewFramework::IContentRebuilding {
public:
    ShopView() = default;
    ShopView(const ShopView& other)
        : CanvasView(other), closeButton(other.closeButton), footerTabs(other.footerTabs),
          scrollRect(other.scrollRect), bundleContainer(other.bundleContainer),
          coinPackContainer(other.coinPackContainer), moreOffersButton(other.moreOffersButton),
          showLessButton(other.showLessButton), fallbackBundleCard(other.fallbackBundleCard),
          fallbackCoinPackCard(other.fallbackCoinPackCard), shopItemDatabase(other.shopItemDatabase) {}

    void Initialize();
    Engine::Signal<std::string>& BuyPackPressed() override { return buyPackPressed_; }
    Engine::Signal<>& CloseViewTriggered() override { return closeViewTriggered_; }
    // Raised after every rebuild of the pack cards (a refresh, a page switch).
    Engine::Signal<>& ContentRebuilt() override { return contentRebuilt_; }
    void Refresh(ShopViewData data) override;
    bool IsExtended() const { return isExtended_; }
    const std::vector<Engine::Ref<ShopPackCard>>& PackCards() const { return packCards_; }
    void SetExtended(bool value);

    // Template settings; the fallback cards and the database are object template paths.
    Engine::Ref<Engine::UI::Button> closeButton;
    Engine::Ref<Engine::GameObject> footerTabs;
    Engine::Ref<Engine::UI::ScrollRect> scrollRect;
    Engine::Ref<Engine::GameObject> bundleContainer;
    Engine::Ref<Engine::GameObject> coinPackContainer;
    Engine::Ref<Engine::UI::Button> moreOffersButton;
    Engine::Ref<Engine::UI::Button> showLessButton;
    std::string fallbackBundleCard;
    std::string fallbackCoinPackCard;
    std::string shopItemDatabase;

protected:
    void OnEnable() override { isExtended_ = false; }
    void OnDestroy() override;

private:
    void Render();
    void ClearPackCards();
    template <class Data>
    void CreatePackCards(const std::vector<Data>& packs, Engine::GameObject* container,
                         const std::string& fallback);
    void CreateCard(const ShopPackViewData& data, Engine::GameObject* container, const std::string& fallback);
    void ScrollToTop();

    Engine::Signal<std::string> buyPackPressed_;
    Engine::Signal<> closeViewTriggered_;
    Engine::Signal<> contentRebuilt_;
    std::vector<Engine::Subscription> buttonClicks_;
    std::vector<Engine::Ref<ShopPackCard>> packCards_;
    std::vector<Engine::Subscription> cardSubscriptions_;
    ShopViewData viewData_;
    bool isExtended_ = false;
};

// The "Store not available" text of a store card without a price (a build without a store).
std::string PriceText(const ShopPackViewData& data);
// Such a card cannot be bought: its buy button is off.
bool CanBeBought(const ShopPackViewData& data);

} // namespace Client::ShopClient

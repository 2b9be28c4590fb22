#pragma once

#include "core/di/SystemComposition.h"
#include "game/level_rewards/LevelRewards.h"
#include "game/stateful_parameters_client/StatefulParametersClient.h"
#include "liveops/local_notifications_for_features/LocalNotificationsForFeaturesRequirements.h"
#include "liveops/template_features/TemplateMiniGameFeature.h"
#include "ui/rich_text_utilities/RichTextUtilitiesSystem.h"

#include <memory>
#include <string>

namespace Client::InventoryItems {
class IInventoryItemDataProvider;
}
namespace KorvaneModules::LevelClimb {
class ILevelClimbConfigProvider;
}
namespace KorvaneModules::Lives {
class ILives;
}
namespace KorvaneModules::ReflectionUtilities {
class TypeRegistry;
}

namespace Code::BootStrapping {

// The UI toolkit sits below the economy, so what its widgets read of lives and items is adapted
// here, where the game composes both.

class LivesCountFromLives final : public Client::StatefulParametersClient::ILivesCount {
public:
    explicit LivesCountFromLives(std::shared_ptr<KorvaneModules::Lives::ILives> lives);
    std::int32_t GetLivesCount() override;

private:
    std::shared_ptr<KorvaneModules::Lives::ILives> lives_;
};

// An item's sprite asset is the one its catalogue entry names ("TmpSpriteAsset"), loaded from
// the resources.
class ItemSpriteAssetsFromCatalogue final : public KorvaneModules::RichTextUtilities::IItemSpriteAssets {
public:
    explicit ItemSpriteAssetsFromCatalogue(
        std::shared_ptr<Client::InventoryItems::IInventoryItemDataProvider> itemDataProvider);
    std::shared_ptr<Engine::UI::SpriteAsset> GetItemSpriteAsset(const std::string& itemId) override;

private:
    std::shared_ptr<Client::InventoryItems::IInventoryItemDataProvider> itemDataProvider_;
};

// Offers the adapters as products, for the composers that read them.
class GameAdaptersComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    GameAdaptersComposer(std::shared_ptr<KorvaneModules::Lives::ILives> lives,
                         std::shared_ptr<Client::InventoryItems::IInventoryItemDataProvider> itemDataProvider)
        : livesCount(std::make_shared<LivesCountFromLives>(std::move(lives))),
          itemSpriteAssets(std::make_shared<ItemSpriteAssetsFromCatalogue>(std::move(itemDataProvider))) {}

    std::shared_ptr<Client::StatefulParametersClient::ILivesCount> livesCount;
    std::shared_ptr<KorvaneModules::RichTextUtilities::IItemSpriteAssets> itemSpriteAssets;
};

// The mini-game template's energy joins the level rewards, which live above the feature.
class TemplateMiniGameLevelRewardsComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    TemplateMiniGameLevelRewardsComposer(
        std::shared_ptr<Client::TemplateMiniGameFeature::TemplateMiniGameLevelRewardsProvider> provider,
        std::shared_ptr<Client::LevelRewards::ILevelRewardsProviderRegistry> registry);
};

// The local notifications ask the level climb's switch without knowing the level climb.
class LevelClimbFeatureEnabledFromConfig final
    : public Client::LocalNotificationsForFeatures::ILevelClimbFeatureEnabled {
public:
    explicit LevelClimbFeatureEnabledFromConfig(
        std::shared_ptr<KorvaneModules::LevelClimb::ILevelClimbConfigProvider> configProvider)
        : configProvider_(std::move(configProvider)) {}
    bool FeatureEnabled() override;

private:
    std::shared_ptr<KorvaneModules::LevelClimb::ILevelClimbConfigProvider> configProvider_;
};

class LevelClimbAdaptersComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    explicit LevelClimbAdaptersComposer(
        std::shared_ptr<KorvaneModules::LevelClimb::ILevelClimbConfigProvider> configProvider)
        : levelClimbFeatureEnabled(
              std::make_shared<LevelClimbFeatureEnabledFromConfig>(std::move(configProvider))) {}

    std::shared_ptr<Client::LocalNotificationsForFeatures::ILevelClimbFeatureEnabled>
        levelClimbFeatureEnabled;
};

void RegisterGameAdapterTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Code::BootStrapping

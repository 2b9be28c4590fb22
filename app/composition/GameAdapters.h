#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "game/level_rewards/LevelRewards.h"
#include "game/login_actions/LoginActions.h"
#include "game/profile_avatars/ProfileAvatarsClient.h"
#include "game/stateful_parameters_client/StatefulParametersClient.h"
#include "liveops/battle_royale/game/BattleRoyaleClientSystem.h"
#include "liveops/level_climb/game/LevelClimbClientContracts.h"
#include "liveops/level_climb/game/LevelClimbFlows.h"
#include "liveops/local_notifications_for_features/LocalNotificationsForFeaturesRequirements.h"
#include "liveops/template_features/TemplateMiniGameFeature.h"
#include "social/profile_views/ProfileButtons.h"
#include "social/profile_views/ProfileEditViews.h"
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

// The features that need a public profile ask the profile views' creator, the one the profile
// button uses: it makes a default profile, opens the edit view on it, and says when that failed.
class FeatureProfileCreator final : public Client::LevelClimbClient::IProfileCreator,
                                    public Client::BattleRoyale::IProfileCreator {
public:
    explicit FeatureProfileCreator(std::shared_ptr<Client::ProfileViews::IProfileCreator> creator)
        : creator_(std::move(creator)) {}
    Fibers::Routine TryCreateProfile(std::shared_ptr<Fibers::EnumeratorResult<bool>> hasProfile) override;
    const std::shared_ptr<Client::ProfileViews::IProfileCreator>& Creator() const { return creator_; }

private:
    std::shared_ptr<Client::ProfileViews::IProfileCreator> creator_;
};

// The profile edit view offers an earned avatar only once it was awarded; the award state lives
// with the game's avatar catalogue, above the profile views.
class AvatarAwardStateFromAwards final : public Client::ProfileViews::IAvatarAwardState {
public:
    explicit AvatarAwardStateFromAwards(
        std::shared_ptr<Client::ProfileAvatars::IAvatarAwardStateProvider> awards)
        : awards_(std::move(awards)) {}
    bool IsWaitingForAward(const KorvaneModules::ProfileAvatars::IAvatarSprite& sprite) override;

private:
    std::shared_ptr<Client::ProfileAvatars::IAvatarAwardStateProvider> awards_;
};

// The main flow sits above the level climb, which asks whether a screen change leads home.
class MainFlowOwnerQuery final : public Client::LevelClimbClient::IMainFlowOwnerQuery {
public:
    bool IsMainFlow(const KorvaneModules::PuzzleGames::GameCore::IFullScreenOwner* owner) override;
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

class LevelClimbClientAdaptersComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    explicit LevelClimbClientAdaptersComposer(
        std::shared_ptr<Client::ProfileViews::IProfileCreator> profileCreator)
        : profileCreator(std::make_shared<FeatureProfileCreator>(std::move(profileCreator))),
          mainFlowQuery(std::make_shared<MainFlowOwnerQuery>()) {}

    std::shared_ptr<Client::LevelClimbClient::IProfileCreator> profileCreator;
    std::shared_ptr<Client::LevelClimbClient::IMainFlowOwnerQuery> mainFlowQuery;
};

// The battle royale asks for a profile before a run, as the level climb does before a join.
class BattleRoyaleClientAdaptersComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    explicit BattleRoyaleClientAdaptersComposer(
        std::shared_ptr<Client::ProfileViews::IProfileCreator> profileCreator)
        : profileCreator(std::make_shared<FeatureProfileCreator>(std::move(profileCreator))) {}

    std::shared_ptr<Client::BattleRoyale::IProfileCreator> profileCreator;
};

// The login actions live above the level climb, whose client system makes the action that forgets
// the joined tournament when the account changes: it joins the game's login actions here.
class LevelClimbLoginActionComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    LevelClimbLoginActionComposer(
        std::shared_ptr<Client::LoginActions::ILoginActionRegistry> registry,
        std::shared_ptr<Client::LevelClimbClient::LevelClimbLoginAction> loginAction);
};

void RegisterGameAdapterTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Code::BootStrapping

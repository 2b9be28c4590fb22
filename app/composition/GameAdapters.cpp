/*
 * Translates between features that may not know each other: each adapter implements the interface
 * one side asks for and forwards to an object from the other side. Some composers create adapters
 * and offer them as public fields, while others hand an adapter to a registry and keep nothing
 * themselves. Several adapters accept a null source and then give a neutral answer, such as zero
 * lives or no sprite; others require their source. The registration function at the end describes
 * the composers, and one adapter directly, to the type registry.
 */
#include "app/composition/GameAdapters.h"

#include "base/reflection/TypeRegistry.h"
#include "economy/items/catalogue/InventoryItemCatalogue.h"
#include "economy/items/lives/ILives.h"
#include "game/main_flow/IMainFlow.h"
#include "liveops/level_climb/LevelClimbContracts.h"
#include "platform/engine/storage/Resources.h"
#include "platform/engine/ui/SpriteAsset.h"

namespace Code::BootStrapping {

LivesCountFromLives::LivesCountFromLives(std::shared_ptr<KorvaneModules::Lives::ILives> lives)
    : lives_(std::move(lives)) {}

std::int32_t LivesCountFromLives::GetLivesCount() {
    // Without a lives object the count reads as 0, the same value as having run out, so a caller
    // cannot tell the two apart.
    return lives_ ? lives_->GetLivesCount() : 0;
}

ItemSpriteAssetsFromCatalogue::ItemSpriteAssetsFromCatalogue(
    std::shared_ptr<Client::InventoryItems::IInventoryItemDataProvider> itemDataProvider)
    : itemDataProvider_(std::move(itemDataProvider)) {}

// Returns null when there is no catalogue or the item names no asset, so callers must be ready for
// a missing sprite. The result is not kept here: each call looks the item up and asks the
// resources again.
std::shared_ptr<Engine::UI::SpriteAsset>
ItemSpriteAssetsFromCatalogue::GetItemSpriteAsset(const std::string& itemId) {
    if (!itemDataProvider_) return nullptr;
    // The path is copied into a local, so it does not depend on how long the item data lives.
    const std::string path = itemDataProvider_->GetItemData(itemId).TmpSpriteAsset;
    if (path.empty()) return nullptr;
    return Engine::Resources::Load<Engine::UI::SpriteAsset>(path);
}

namespace {

// Gives the mini-game's own provider the interface the level rewards registry accepts. It holds no
// state beyond that provider, which must not be null.
class TemplateMiniGameLevelRewards final : public Client::LevelRewards::ILevelRewardsProvider {
public:
    explicit TemplateMiniGameLevelRewards(
        std::shared_ptr<Client::TemplateMiniGameFeature::TemplateMiniGameLevelRewardsProvider> provider)
        : provider_(std::move(provider)) {}
    std::vector<KorvaneModules::GameItems::GameItemAmount> GetRewards() override {
        return provider_->GetRewards();
    }

private:
    std::shared_ptr<Client::TemplateMiniGameFeature::TemplateMiniGameLevelRewardsProvider> provider_;
};

} // namespace

TemplateMiniGameLevelRewardsComposer::TemplateMiniGameLevelRewardsComposer(
    std::shared_ptr<Client::TemplateMiniGameFeature::TemplateMiniGameLevelRewardsProvider> provider,
    std::shared_ptr<Client::LevelRewards::ILevelRewardsProviderRegistry> registry) {
    // The composer keeps no reference to the adapter, so its lifetime rests with the registry it
    // is passed to.
    registry->Register(std::make_shared<TemplateMiniGameLevelRewards>(std::move(provider)));
}

bool LevelClimbFeatureEnabledFromConfig::FeatureEnabled() {
    return configProvider_->FeatureEnabled();
}

// The answer comes back through the shared result, not through the routine's return. Without a
// creator it is set to false explicitly, so a holder that came in as true does not read as
// success.
Fibers::Routine
FeatureProfileCreator::TryCreateProfile(std::shared_ptr<Fibers::EnumeratorResult<bool>> hasProfile) {
    if (!creator_) {
        hasProfile->value = false;
        co_return;
    }
    // The creator gets the same holder, so what it writes there is what the caller sees once this
    // routine has finished.
    co_yield creator_->TryCreateProfile(hasProfile);
}

// Decides by the object's runtime type. A null owner is allowed: dynamic_cast on a null pointer
// yields null, so the answer is false.
bool MainFlowOwnerQuery::IsMainFlow(const KorvaneModules::PuzzleGames::GameCore::IFullScreenOwner* owner) {
    return dynamic_cast<const Client::MainFlow::IMainFlow*>(owner) != nullptr;
}

bool AvatarAwardStateFromAwards::IsWaitingForAward(
    const KorvaneModules::ProfileAvatars::IAvatarSprite& sprite) {
    // The pointer form of the cast gives null for a sprite of another kind, where the reference
    // form would throw. Such a sprite counts as not waiting, as does one that is not awardable.
    const auto* awardable = dynamic_cast<const Client::ProfileAvatars::IAwardableAvatarSprite*>(&sprite);
    if (awardable == nullptr || !awardable->IsAwardable()) return false;
    // With no award state to ask, an awardable avatar stays waiting. With one, an avatar already
    // awarded gives false and one not yet awarded gives true.
    return !awards_ || !awards_->HasAvatarBeenAwarded(sprite.Id());
}

namespace {

// Wraps the level climb's action in the interface the login action registry takes, sharing
// ownership so the action lives as long as the wrapper.
class LevelClimbLoginActionAdapter final : public Client::LoginActions::ILoginAction {
public:
    explicit LevelClimbLoginActionAdapter(
        std::shared_ptr<Client::LevelClimbClient::LevelClimbLoginAction> action)
        : action_(std::move(action)) {}
    void Execute() override { action_->Execute(); }

private:
    std::shared_ptr<Client::LevelClimbClient::LevelClimbLoginAction> action_;
};

} // namespace

LevelClimbLoginActionComposer::LevelClimbLoginActionComposer(
    std::shared_ptr<Client::LoginActions::ILoginActionRegistry> registry,
    std::shared_ptr<Client::LevelClimbClient::LevelClimbLoginAction> loginAction) {
    // Composed without the level climb's client (a set-up without the feature), there is nothing
    // to forget.
    if (registry && loginAction)
        registry->RegisterAction(std::make_shared<LevelClimbLoginActionAdapter>(std::move(loginAction)));
}

// Field names and parameter names are plain strings, so renaming a C++ member or parameter does
// not change them. The level climb and battle royale composers each declare a "profileCreator"
// field, but with different interface types.
void RegisterGameAdapterTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry) {
    auto package = registry.Assembly("GameAdapters");
    package.Class<AvatarAwardStateFromAwards>("Code.BootStrapping.AvatarAwardStateFromAwards")
        .Implements<Client::ProfileViews::IAvatarAwardState>()
        .Constructor<std::shared_ptr<Client::ProfileAvatars::IAvatarAwardStateProvider>>(
            {.Parameters = {"awards"}});
    package.Class<GameAdaptersComposer>("Code.BootStrapping.GameAdaptersComposer")
        .Implements<KorvaneModules::SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<KorvaneModules::Lives::ILives>,
                     std::shared_ptr<Client::InventoryItems::IInventoryItemDataProvider>>(
            {.Parameters = {"lives", "itemDataProvider"}})
        .Field("livesCount", &GameAdaptersComposer::livesCount)
        .Field("itemSpriteAssets", &GameAdaptersComposer::itemSpriteAssets);
    package
        .Class<TemplateMiniGameLevelRewardsComposer>(
            "Code.BootStrapping.TemplateMiniGameLevelRewardsComposer")
        .Implements<KorvaneModules::SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<Client::TemplateMiniGameFeature::TemplateMiniGameLevelRewardsProvider>,
                     std::shared_ptr<Client::LevelRewards::ILevelRewardsProviderRegistry>>(
            {.Parameters = {"levelRewardsProvider", "levelRewardsProviderRegistry"}});
    package.Class<LevelClimbAdaptersComposer>("Code.BootStrapping.LevelClimbAdaptersComposer")
        .Implements<KorvaneModules::SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<KorvaneModules::LevelClimb::ILevelClimbConfigProvider>>(
            {.Parameters = {"configProvider"}})
        .Field("levelClimbFeatureEnabled", &LevelClimbAdaptersComposer::levelClimbFeatureEnabled);
    package.Class<LevelClimbClientAdaptersComposer>("Code.BootStrapping.LevelClimbClientAdaptersComposer")
        .Implements<KorvaneModules::SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<Client::ProfileViews::IProfileCreator>>(
            {.Parameters = {"profileCreator"}})
        .Field("profileCreator", &LevelClimbClientAdaptersComposer::profileCreator)
        .Field("mainFlowQuery", &LevelClimbClientAdaptersComposer::mainFlowQuery);
    package.Class<BattleRoyaleClientAdaptersComposer>("Code.BootStrapping.BattleRoyaleClientAdaptersComposer")
        .Implements<KorvaneModules::SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<Client::ProfileViews::IProfileCreator>>(
            {.Parameters = {"profileCreator"}})
        .Field("profileCreator", &BattleRoyaleClientAdaptersComposer::profileCreator);
    package.Class<LevelClimbLoginActionComposer>("Code.BootStrapping.LevelClimbLoginActionComposer")
        .Implements<KorvaneModules::SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<Client::LoginActions::ILoginActionRegistry>,
                     std::shared_ptr<Client::LevelClimbClient::LevelClimbLoginAction>>(
            {.Parameters = {"loginActionRegistry", "levelClimbLoginAction"}});
}

} // namespace Code::BootStrapping

/*
 * Registers with one codec registry the records for feature notifications, avatar awards, reward
 * injection and item packages, then the list types built on some of them. Most types need only a
 * Register call; GameItemAmount gets a hand-written property accessor and a field mapping instead.
 */
#include "game/profile_avatars/codecs/ItemsAndNotificationsCodecs.h"

#include "core/codecs/CodecRegistry.h"
#include "economy/game_items/GameItemAmount.h"
#include "economy/game_items/GameItemsPackage.h"
#include "economy/rewards/PresentsRewardPackage.h"
#include "game/profile_avatars/AvatarAwardsState.h"
#include "liveops/local_notifications_for_features/LocalNotificationsForFeaturesConfig.h"
#include "liveops/reward_injection/RewardInjectionCustomSettingsForGame.h"

#include <string>
#include <vector>

namespace Codecs {

void AddItemsAndNotificationsCodecs(CodecRegistry& registry) {
    using namespace Client::LocalNotificationsForFeatures;
    using KorvaneModules::GameItems::GameItemAmount;
    using KorvaneModules::GameItems::GameItemAmountProperties;

    registry.Register<LocalNotificationsForFeaturesConfig>();
    registry.Register<LocalNotificationsForFeaturesGeneralSettings>();
    registry.Register<LocalNotificationsForFeaturesSpecificFeatureSettings>();
    registry.Register<Client::ProfileAvatars::AvatarAwardsState>();
    registry.Register<Client::RewardInjection::RewardInjectionCustomSettingsForGame>();
    registry.Register<Client::RewardInjection::NewPlayerRule>();
    registry.Register<Client::Rewards::PresentsRewardPackage>();
    registry.Register<KorvaneModules::GameItems::GameItemsPackage>();

    // The accessor works on untyped pointers and casts them without a check, so the typeid given
    // here must name the same type as both casts.
    registry.AddPropertyAccessor(typeid(GameItemAmount), "SerializedId",
                                 {[](const void* record) {
                                      const auto id = GameItemAmountProperties::GetSerializedId(
                                          *static_cast<const GameItemAmount*>(record));
                                      // An amount without an id is written as an empty Value, not
                                      // as empty text.
                                      return id ? Value(*id) : Value();
                                  },
                                  [](void* record, const Value& data) {
                                      GameItemAmountProperties::SetSerializedId(
                                          *static_cast<GameItemAmount*>(record), Rules::DecodeString(data));
                                  }});
    // Links the stored field "id" to the accessor by name, so "SerializedId" must be spelled the
    // same in both places.
    registry.RegisterValueRecord<GameItemAmount>({{"id", "SerializedId"}});

    // Each vector is a type of its own and is registered separately from its element type.
    registry.Register<std::vector<LocalNotificationsForFeaturesSpecificFeatureSettings>>();
    registry.Register<std::vector<std::string>>();
    registry.Register<std::vector<GameItemAmount>>();
}

} // namespace Codecs

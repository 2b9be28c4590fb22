/*
 * Describes the game's own notification rules to the module system: the type registration with its
 * composer, the registration phase and the baked client configuration. Listing the composer
 * matters because its constructor is what registers the requirements.
 */
#include "liveops/local_notifications_for_features/module/LocalNotificationsForFeaturesModule.h"

#include "liveops/local_notifications_for_features/LocalNotificationsForFeaturesRequirements.h"

namespace KorvaneModules::FeatureModules {

const FeatureModule& LocalNotificationsForFeaturesModule() {
    // Created on the first call and shared by later ones, so the returned reference stays valid.
    static const FeatureModule module{
        .Folder = "liveops/local_notifications_for_features",
        .DIGroups =
            {{"LocalNotificationsForFeaturesClient",
              &Client::LocalNotificationsForFeatures::RegisterLocalNotificationsForFeaturesClientTypes,
              {typeid(Client::LocalNotificationsForFeatures::
                          LocalNotificationsForFeaturesClientSystemComposer)}}},
        // After the features' notifications it schedules through.
        .Types = {{.Phase = "FeatureNotificationsClient"}},
        .BakedConfigurations = {{"Local Notification for Features - Client",
                                 "Client.LocalNotificationsForFeatures.LocalNotificationsForFeaturesConfig"}},
    };
    return module;
}

} // namespace KorvaneModules::FeatureModules

#include "boot/constants/Constants.h"

#include "base/reflection/AssemblyFilter.h"
#include "base/reflection/TypeRegistry.h"
#include "boot/constants/ConstantsProvider.h"

void RegisterConstantsTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry) {
    auto game = registry.Assembly(KorvaneModules::ReflectionUtilities::GameAssemblySimpleName);
    game.Class<Constants>("Constants")
        .Static()
        .Attribute(KorvaneModules::Foundation::ConstantsTypeAttribute{})
        .StaticField("APS_ENVIRONMENT", &Constants::APS_ENVIRONMENT)
        .StaticField("AUTOMATIC_ASSETBUNDLES_GAME_NAME", &Constants::AUTOMATIC_ASSETBUNDLES_GAME_NAME)
        .StaticField("DASHBOARD_GAME_NAME", &Constants::DASHBOARD_GAME_NAME)
        .StaticField("CLOUD_URL", &Constants::CLOUD_URL)
        .StaticField("AUTOMATIC_ASSETBUNDLES_HOST", &Constants::AUTOMATIC_ASSETBUNDLES_HOST)
        .StaticField("KORVANE_ANALYTICS_APP_ID", &Constants::KORVANE_ANALYTICS_APP_ID)
        .StaticField("GAME_ID", &Constants::GAME_ID)
        .StaticField("APPSFLYER_APP_ID", &Constants::APPSFLYER_APP_ID)
        .StaticField("ITUNES_ID", &Constants::ITUNES_ID)
        .StaticField("GLOBAL_SFX_AUDIO", &Constants::GLOBAL_SFX_AUDIO)
        .StaticField("GAME_URL_SCHEME", &Constants::GAME_URL_SCHEME)
        .StaticField("CRASH_ATTACHMENTS_URL", &Constants::CRASH_ATTACHMENTS_URL)
        .StaticField("EMBRACE_APP_ID", &Constants::EMBRACE_APP_ID)
        .StaticField("INTERSTITIAL_ADUNIT", &Constants::INTERSTITIAL_ADUNIT)
        .StaticField("REWARDED_VIDEO_ADUNIT", &Constants::REWARDED_VIDEO_ADUNIT)
        .StaticField("BANNER_ADUNIT", &Constants::BANNER_ADUNIT)
        .StaticField("ADMOB_APPLICATION_IDENTIFIER", &Constants::ADMOB_APPLICATION_IDENTIFIER)
        .StaticField("ANDROID_MIN_SDK", &Constants::ANDROID_MIN_SDK)
        .StaticField("ANDROID_TARGET_SDK", &Constants::ANDROID_TARGET_SDK)
        .StaticField("ANDROID_COMPILE_SDK", &Constants::ANDROID_COMPILE_SDK)
        .StaticField("ANDROID_BUILD_TOOLS", &Constants::ANDROID_BUILD_TOOLS)
        .StaticProperty("GamesHubEnabled", &Constants::GamesHubEnabled);
}

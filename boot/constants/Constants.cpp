/*
 * Fills the constants that settings can change and describes the whole class to the type registry.
 * The fields start from the built-in values during static initialization, and UseSettings later
 * copies the run's settings over them. Registration passes the addresses of the fields, while
 * ConstantsProvider copies their values, so the settings have to be in force before the provider
 * takes the type in.
 */
#include "boot/constants/Constants.h"

#include "base/reflection/AssemblyFilter.h"
#include "base/reflection/TypeRegistry.h"
#include "boot/constants/BuildSecrets.h"
#include "boot/constants/ConstantsProvider.h"

// These definitions run as dynamic initialization. BuiltIn needs only literals and the
// compile-time build flavour, so it depends on no other static object being ready. Static objects
// in other source files must not read these fields in their own initializers, since the order
// between files is not fixed.
std::string Constants::SHARED_GAME_SECRET = BuildSecrets::BuiltIn().SHARED_GAME_SECRET;
std::string Constants::CLOUD_URL = BuildSecrets::BuiltIn().CLOUD_URL;
std::string Constants::APPSFLYER_DEV_KEY = BuildSecrets::BuiltIn().APPSFLYER_DEV_KEY;
std::string Constants::HMAC_SIGNATURE_SECRET = BuildSecrets::BuiltIn().HMAC_SIGNATURE_SECRET;
std::string Constants::EMBRACE_SYMBOL_UPLOAD_TOKEN = BuildSecrets::BuiltIn().EMBRACE_SYMBOL_UPLOAD_TOKEN;
std::string Constants::APPLOVIN_SDK_KEY = BuildSecrets::BuiltIn().APPLOVIN_SDK_KEY;
std::string Constants::IRONSOURCE_APP_KEY = BuildSecrets::BuiltIn().IRONSOURCE_APP_KEY;

// Assigns each field without looking at it, so an empty setting replaces the default as well. The
// texts are copied, and the settings object need not outlive the call. A call made after
// AddConstantRepository changes the fields but not the provider's copies. A new setting needs a
// line here as well as a definition above.
void Constants::UseSettings(const BuildSecrets& settings) {
    SHARED_GAME_SECRET = settings.SHARED_GAME_SECRET;
    CLOUD_URL = settings.CLOUD_URL;
    APPSFLYER_DEV_KEY = settings.APPSFLYER_DEV_KEY;
    HMAC_SIGNATURE_SECRET = settings.HMAC_SIGNATURE_SECRET;
    EMBRACE_SYMBOL_UPLOAD_TOKEN = settings.EMBRACE_SYMBOL_UPLOAD_TOKEN;
    APPLOVIN_SDK_KEY = settings.APPLOVIN_SDK_KEY;
    IRONSOURCE_APP_KEY = settings.IRONSOURCE_APP_KEY;
}

void RegisterConstantsTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry) {
    auto game = registry.Assembly(KorvaneModules::ReflectionUtilities::GameAssemblySimpleName);
    // ConstantsTypeIterator finds the class by this attribute. The provider takes in every public
    // static field and throws on one that is not a std::string, so GamesHubEnabled, a bool, is
    // registered as a property and stays out of that walk.
    game.Class<Constants>("Constants")
        .Static()
        .Attribute(KorvaneModules::Foundation::ConstantsTypeAttribute{})
        .StaticField("SHARED_GAME_SECRET", &Constants::SHARED_GAME_SECRET)
        .StaticField("APS_ENVIRONMENT", &Constants::APS_ENVIRONMENT)
        .StaticField("AUTOMATIC_ASSETBUNDLES_GAME_NAME", &Constants::AUTOMATIC_ASSETBUNDLES_GAME_NAME)
        .StaticField("DASHBOARD_GAME_NAME", &Constants::DASHBOARD_GAME_NAME)
        .StaticField("CLOUD_URL", &Constants::CLOUD_URL)
        .StaticField("AUTOMATIC_ASSETBUNDLES_HOST", &Constants::AUTOMATIC_ASSETBUNDLES_HOST)
        .StaticField("KORVANE_ANALYTICS_APP_ID", &Constants::KORVANE_ANALYTICS_APP_ID)
        .StaticField("GAME_ID", &Constants::GAME_ID)
        .StaticField("APPSFLYER_DEV_KEY", &Constants::APPSFLYER_DEV_KEY)
        .StaticField("APPSFLYER_APP_ID", &Constants::APPSFLYER_APP_ID)
        .StaticField("ITUNES_ID", &Constants::ITUNES_ID)
        .StaticField("GLOBAL_SFX_AUDIO", &Constants::GLOBAL_SFX_AUDIO)
        .StaticField("GAME_URL_SCHEME", &Constants::GAME_URL_SCHEME)
        .StaticField("HMAC_SIGNATURE_SECRET", &Constants::HMAC_SIGNATURE_SECRET)
        .StaticField("CRASH_ATTACHMENTS_URL", &Constants::CRASH_ATTACHMENTS_URL)
        .StaticField("EMBRACE_SYMBOL_UPLOAD_TOKEN", &Constants::EMBRACE_SYMBOL_UPLOAD_TOKEN)
        .StaticField("EMBRACE_APP_ID", &Constants::EMBRACE_APP_ID)
        .StaticField("APPLOVIN_SDK_KEY", &Constants::APPLOVIN_SDK_KEY)
        .StaticField("IRONSOURCE_APP_KEY", &Constants::IRONSOURCE_APP_KEY)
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

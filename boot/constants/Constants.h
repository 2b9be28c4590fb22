#pragma once

#include "base/reflection/Forward.h"

#include <string>

struct BuildSecrets;

// The game's build constants, offered by name through the constants provider. The keys, secrets
// and the web service's URL are settings read at start-up (BuildSecrets), not built in: their
// fields hold the built-in defaults until the boot puts the settings in force with UseSettings,
// before the provider reads them.
class Constants {
public:
    enum class Flavour { Local, Adhoc, AppStore };
#ifdef BRISEVALE_BUILD_FLAVOUR_LOCAL
    static constexpr Flavour BuildFlavour = Flavour::Local;
#elif defined(BRISEVALE_BUILD_FLAVOUR_ADHOC)
    static constexpr Flavour BuildFlavour = Flavour::Adhoc;
#else
    static constexpr Flavour BuildFlavour = Flavour::AppStore;
#endif

    static std::string Select(std::string localBuildValue, std::string adhocBuildValue,
                              std::string appStoreBuildValue) {
        switch (BuildFlavour) {
        case Flavour::Local:
            return localBuildValue;
        case Flavour::Adhoc:
            return adhocBuildValue;
        case Flavour::AppStore:
            break;
        }
        return appStoreBuildValue;
    }

    static std::string SHARED_GAME_SECRET;
    static inline const std::string APS_ENVIRONMENT = Select("dev", "prod", "prod");
    static inline const std::string AUTOMATIC_ASSETBUNDLES_GAME_NAME = "brisevale";
    static inline const std::string DASHBOARD_GAME_NAME = "brisevale";
    static std::string CLOUD_URL;
    static inline const std::string AUTOMATIC_ASSETBUNDLES_HOST = "https://content.brisevale.invalid";
    static inline const std::string KORVANE_ANALYTICS_APP_ID =
        Select("brisevaledev", "brisevaledev", "brisevale");
    static inline const std::string GAME_ID = "brisevale";
    static std::string APPSFLYER_DEV_KEY;
    static inline const std::string APPSFLYER_APP_ID = "id1000000001";
    static inline const std::string ITUNES_ID = "1000000001";
    static inline const std::string GLOBAL_SFX_AUDIO = "0.5";
    static inline const std::string GAME_URL_SCHEME =
        Select("korvanebrisevalelocal", "korvanebrisevaleinhouse", "korvanebrisevale");
    static std::string HMAC_SIGNATURE_SECRET;
    static inline const std::string CRASH_ATTACHMENTS_URL =
        Select("https://crash-staging.brisevale.invalid", "https://crash-staging.brisevale.invalid",
               "https://crash.brisevale.invalid");
    static std::string EMBRACE_SYMBOL_UPLOAD_TOKEN;
    static inline const std::string EMBRACE_APP_ID = Select("brsvd", "brsvd", "brsvp");
    static std::string APPLOVIN_SDK_KEY;
    static std::string IRONSOURCE_APP_KEY;
    static inline const std::string INTERSTITIAL_ADUNIT =
        Select("3f1c2a9d8e7b6a50", "3f1c2a9d8e7b6a50", "9a8b7c6d5e4f3a21");
    static inline const std::string REWARDED_VIDEO_ADUNIT =
        Select("5d4c3b2a1f0e9d8c", "5d4c3b2a1f0e9d8c", "c8d9e0f1a2b3c4d5");
    static inline const std::string BANNER_ADUNIT = Select("", "", "");
    static inline const std::string ADMOB_APPLICATION_IDENTIFIER = "pub-0000000000000001~0000000001";
    static inline const std::string ANDROID_MIN_SDK = "23";
    static inline const std::string ANDROID_TARGET_SDK = "35";
    static inline const std::string ANDROID_COMPILE_SDK = "35";
    static inline const std::string ANDROID_BUILD_TOOLS = "30.0.2";

    static bool GamesHubEnabled() { return false; }

    // The settings in force for this run: their fields take the settings' values.
    static void UseSettings(const BuildSecrets& settings);
};

// Registers Constants as a constants type of the game's code.
void RegisterConstantsTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

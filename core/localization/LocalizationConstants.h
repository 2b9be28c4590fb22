/*
 * Gathers the fixed names, keys and folder paths of the localization code in one struct of static
 * members, so no instance is needed. Plain constants are fixed at compile time, while the paths
 * are functions because they need the engine's data path at run time.
 */
#pragma once

#include "core/localization/LanguageCode.h"

#include <string>

namespace KorvaneModules::Localization {

struct LocalizationConstants {
    static constexpr const char* EDITOR_PREF_KEY_LANGUAGE = "Korvane_Editor_Localization_Language";
    // EditorLanguageDetector falls back to this. The runtime's own fallback names EN directly, so
    // a change here does not reach it.
    static constexpr LanguageCode DEFAULT_LANGUAGE = LanguageCode::EN;
    static constexpr const char* FILENAME_ARCHIVE_POSTFIX = "_Archive";
    static constexpr const char* FILENAME_SOURCE_INFO_STORE = "SourceInfoStore";
    static constexpr const char* FILENAME_MANUAL_INFO_STORE = "ManualInfoStore";
    static constexpr const char* FILENAME_KEYS = "Keys";
    static constexpr const char* FILENAME_SUPPORTED_LANGUAGES = "SupportedLanguages";
    static constexpr const char* FILENAME_WHITELIST_POSTFIX = "_Whitelist";
    static constexpr const char* FILENAME_DO_NOT_TRACK = "DoNotTrack";
    static constexpr const char* ASSET_BUNDLE_ID = "LocalizedTranslations";
    static constexpr const char* PLAYER_PREFS_SOURCE_GROUP_KEY = "InitialSourceGroupToSelect";
    static constexpr const char* DEFAULT_SOURCE_GROUP = "Default";
    // Under the app's data folder; computed on first use.
    static const std::string& PATH_TO_SOURCE_DATA();
    static const std::string& PATH_TO_RUNTIME_DATA();
    static const std::string& PATH_TO_EDITOR_DATA();
};

} // namespace KorvaneModules::Localization

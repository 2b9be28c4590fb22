#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

// The keys the game signs with and hands to SDKs, and the web service's base URL. Each is a
// setting read once at start-up: the environment variable BRISEVALE_<NAME>, else the entry <NAME>
// of "secrets.json" in the app's data folder, else the built-in value, so the game works out of
// the box. Never logged; the build constants offer them by name inside the game.
struct BuildSecrets {
    // Signs the prefs store and the back-end requests. UUID form.
    std::string SHARED_GAME_SECRET;
    // Signs crash attachments. UUID form.
    std::string HMAC_SIGNATURE_SECRET;
    // The attribution SDK's developer key.
    std::string APPSFLYER_DEV_KEY;
    // The ad-quality SDK's app key.
    std::string IRONSOURCE_APP_KEY;
    // The crash reporter's symbol-upload token (32 hexadecimal digits) and the ad-mediation SDK's
    // key; no code of the game reads them.
    std::string EMBRACE_SYMBOL_UPLOAD_TOKEN;
    std::string APPLOVIN_SDK_KEY;
    // The game web service's base URL (scheme and host, no trailing "/"). Empty by default: the
    // game then runs offline and every back-end call takes its failure path at once.
    std::string CLOUD_URL;

    static constexpr const char* SettingsFileName = "secrets.json";

    using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& name)>;
    // `environment` defaults to the process environment. A settings file that cannot be read or
    // parsed (not a regular file, over DataFile::MaxBytes, unreadable, not a JSON object) is
    // reported (without its content) and ignored; this never throws for what is on disk.
    static BuildSecrets Load(const std::optional<std::filesystem::path>& dataFolder,
                             EnvironmentLookup environment = nullptr);
    static BuildSecrets BuiltIn();
};

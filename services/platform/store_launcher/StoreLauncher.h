#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"

#include <memory>
#include <string>
#include <typeindex>

namespace KorvaneModules::Foundation {
class IConstantsProvider;
}

namespace KorvaneModules::AppStoreLauncher {

// Opens a page of the platform's store: the installed app's, another game's, or the review form.
class IStoreLauncher {
public:
    virtual ~IStoreLauncher() = default;
    virtual void OpenCurrentStore() = 0;
    virtual void OpenStoreForGameId(const std::string& gameId) = 0;
    virtual void OpenStoreForUserReview() = 0;
};

// A store page is the store's prefix followed by the game id (and, for a review, the store's
// suffix). Every page is logged; it is handed to the platform's URL opener only in a development
// build, so that a desktop game never starts another program on its own.
class BaseStoreLauncher : public IStoreLauncher {
public:
    BaseStoreLauncher(std::string gameId, std::string urlPrefix, std::string reviewUrlSuffix)
        : gameId_(std::move(gameId)), urlPrefix_(std::move(urlPrefix)),
          reviewUrlSuffix_(std::move(reviewUrlSuffix)) {}
    void OpenCurrentStore() override;
    void OpenStoreForGameId(const std::string& gameId) override;
    void OpenStoreForUserReview() override;

    const std::string& GameId() const { return gameId_; }

protected:
    void OpenUrlPrefix(const std::string& urlSuffix);

private:
    std::string gameId_;
    std::string urlPrefix_;
    std::string reviewUrlSuffix_;
};

class StoreLauncherGooglePlay final : public BaseStoreLauncher {
public:
    explicit StoreLauncherGooglePlay(std::string gameId)
        : BaseStoreLauncher(std::move(gameId), "market://details?id=", "") {}
};
class StoreLauncherAmazonAppstore final : public BaseStoreLauncher {
public:
    explicit StoreLauncherAmazonAppstore(std::string gameId)
        : BaseStoreLauncher(std::move(gameId), "amzn://apps/android?p=", "") {}
};
class StoreLauncherSamsungGalaxyStore final : public BaseStoreLauncher {
public:
    explicit StoreLauncherSamsungGalaxyStore(std::string gameId)
        : BaseStoreLauncher(std::move(gameId), "samsungapps://ProductDetail/", "") {}
};
class StoreLauncherUDP final : public BaseStoreLauncher {
public:
    explicit StoreLauncherUDP(std::string gameId)
        : BaseStoreLauncher(std::move(gameId), "appmarket://details?id=", "") {}
};
class StoreLauncherIosAppstore final : public BaseStoreLauncher {
public:
    // The store's host is a setting; not used on this platform.
    static constexpr const char* DefaultHost = "apps.example.invalid";
    explicit StoreLauncherIosAppstore(std::string gameId, const std::string& host = DefaultHost)
        : BaseStoreLauncher(std::move(gameId), "itms-apps://" + host + "/app/id", "?action=write-review") {}
};

// No store: each call only says so.
class NullStoreLauncher final : public IStoreLauncher {
public:
    void OpenCurrentStore() override { NoStore(); }
    void OpenStoreForGameId(const std::string&) override { NoStore(); }
    void OpenStoreForUserReview() override { NoStore(); }

private:
    static void NoStore();
};

class StoreLauncherFactory {
public:
    explicit StoreLauncherFactory(std::shared_ptr<Foundation::IConstantsProvider> constantsProvider)
        : constantsProvider_(std::move(constantsProvider)) {}
    // The Google Play launcher over the app's package name.
    std::shared_ptr<IStoreLauncher> GetPlatformStoreLauncher();

private:
    std::shared_ptr<Foundation::IConstantsProvider> constantsProvider_;
};

class AppStoreLauncherSystem final : public Foundation::ISystem {
public:
    std::shared_ptr<IStoreLauncher> storeLauncher;
};

// Not among the systems the game resolves: the game's own composer below builds the same launcher.
class AppStoreLauncherSystemBuilder final : public Foundation::ISystemBuilder {
public:
    explicit AppStoreLauncherSystemBuilder(std::shared_ptr<Foundation::IConstantsProvider> constantsProvider)
        : constantsProvider_(std::move(constantsProvider)) {}
    std::shared_ptr<Foundation::ISystem> Build() override;
    std::type_index GetSystemType() override { return typeid(AppStoreLauncherSystem); }

private:
    std::shared_ptr<Foundation::IConstantsProvider> constantsProvider_;
};

// Filled from the build constants at start-up; the launcher itself does not read it.
struct AppStoreLauncherClientConfig {
    std::string ItunesId;
};

class AppStoreLauncherClientSystemComposer final : public SystemComposition::ISystemComposer {
public:
    explicit AppStoreLauncherClientSystemComposer(
        std::shared_ptr<AppStoreLauncherClientConfig> config = nullptr);

    std::shared_ptr<IStoreLauncher> storeLauncher;
};

void RegisterAppStoreLauncherTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::AppStoreLauncher

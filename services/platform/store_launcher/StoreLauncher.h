#pragma once

#include "core/di/SystemComposition.h"

#include <memory>
#include <string>

namespace KorvaneModules::ReflectionUtilities {
class TypeRegistry;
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

// A desktop build has no store to send the player to: each request is logged and nothing opens.
class DesktopStoreLauncher final : public IStoreLauncher {
public:
    void OpenCurrentStore() override;
    void OpenStoreForGameId(const std::string& gameId) override;
    void OpenStoreForUserReview() override;
};

class AppStoreLauncherClientSystemComposer final : public SystemComposition::ISystemComposer {
public:
    AppStoreLauncherClientSystemComposer() : storeLauncher(std::make_shared<DesktopStoreLauncher>()) {}

    std::shared_ptr<IStoreLauncher> storeLauncher;
};

void RegisterAppStoreLauncherTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::AppStoreLauncher

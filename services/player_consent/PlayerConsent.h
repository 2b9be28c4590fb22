#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "core/fibers/Routine.h"

#include <memory>
#include <vector>

namespace KorvaneModules::PlayerConsent {

// A question the player answers at start-up, before the game shows its home screen.
class IPlayerConsent {
public:
    virtual ~IPlayerConsent() = default;
    virtual int GetPriority() = 0;
    virtual bool ShouldShow() = 0;
    virtual Fibers::Routine Show() = 0;
};

class IPlayerConsentRegistry {
public:
    virtual ~IPlayerConsentRegistry() = default;
    virtual void AddConsent(std::shared_ptr<IPlayerConsent> consent) = 0;
};

class IPlayerConsentsPresenter {
public:
    virtual ~IPlayerConsentsPresenter() = default;
    // Shows the pending consents one after another and ends when all are answered.
    virtual Fibers::Routine Show() = 0;
};

// Shows the registered consents in descending priority; equal priorities keep their order.
class PlayerConsentsPresenter final : public IPlayerConsentRegistry,
                                      public IPlayerConsentsPresenter,
                                      public std::enable_shared_from_this<PlayerConsentsPresenter> {
public:
    void AddConsent(std::shared_ptr<IPlayerConsent> consent) override;
    Fibers::Routine Show() override;

private:
    static Fibers::Routine ShowAll(std::vector<std::shared_ptr<IPlayerConsent>> consents);

    std::vector<std::shared_ptr<IPlayerConsent>> consents_;
};

class PlayerConsentSystem final : public Foundation::ISystem {
public:
    PlayerConsentSystem();

    std::shared_ptr<IPlayerConsentRegistry> playerConsentRegistry;
    std::shared_ptr<IPlayerConsentsPresenter> playerConsentsPresenter;
};

class PlayerConsentSystemBuilder final : public Foundation::ISystemBuilder {
public:
    std::shared_ptr<Foundation::ISystem> Build() override { return std::make_shared<PlayerConsentSystem>(); }
    std::type_index GetSystemType() override { return typeid(PlayerConsentSystem); }
};

void RegisterPlayerConsentTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::PlayerConsent

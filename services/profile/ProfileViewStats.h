/*
 * Lets features add rows of name, number and icon to a profile view without the view knowing them.
 * A feature registers a provider; a view walks Providers and passes each the profile and one
 * shared list, to which the provider appends.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Sprite;
}
namespace KorvaneModules::ProfileSynchronization {
struct ProfileData;
}

// Statistics that features add to the profile views.
namespace Client::ProfileStats {

struct ProfileViewStatData {
    std::string StatName;
    std::int32_t StatValue = 0;
    std::shared_ptr<Engine::Sprite> StatIcon;
};

class IProfileViewStatProvider {
public:
    virtual ~IProfileViewStatProvider() = default;
    // Appends the provider's statistics about one profile.
    virtual void ContributeStats(const KorvaneModules::ProfileSynchronization::ProfileData& profileData,
                                 std::vector<ProfileViewStatData>& stats) = 0;
};

class IProfileViewStatProviderRegistry {
public:
    virtual ~IProfileViewStatProviderRegistry() = default;
    virtual const std::vector<std::shared_ptr<IProfileViewStatProvider>>& Providers() const = 0;
    virtual void Register(std::shared_ptr<IProfileViewStatProvider> provider) = 0;
};

// In registration order; a provider registered twice is listed twice.
class ProfileViewStatProviderRegistry final : public IProfileViewStatProviderRegistry {
public:
    // Hands out the live list, not a copy. A Register call during a loop over it can move the
    // elements and invalidate the loop's iterators, so register before or after walking it.
    const std::vector<std::shared_ptr<IProfileViewStatProvider>>& Providers() const override {
        return providers_;
    }
    void Register(std::shared_ptr<IProfileViewStatProvider> provider) override {
        providers_.push_back(std::move(provider));
    }

private:
    std::vector<std::shared_ptr<IProfileViewStatProvider>> providers_;
};

} // namespace Client::ProfileStats

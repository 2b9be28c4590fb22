/*
 * Separates asking whether a player is paying from marking one as paying, and implements both in
 * one class over four shared services, each of which may be null.
 */
#pragma once

#include <memory>

namespace Client::Ads {
struct InterstitialConfig;
}
namespace Korvane {
class IUserSettings;
}
namespace KorvaneModules::Configuration {
template <class T> class IConfigGetter;
}
namespace KorvaneModules::Items {
class IItems;
}
namespace KorvaneModules::InventoryItems {
class IInventoryItems;
}

namespace KorvaneModules::Ads {

class IPayingUserProvider {
public:
    virtual ~IPayingUserProvider() = default;
    // The composer feeds this answer to the interstitial rules and the banner rules, so a change
    // in its meaning affects both.
    virtual bool IsPayingUser() = 0;
};

class IPayingUserUpdater {
public:
    virtual ~IPayingUserUpdater() = default;
    // Marking does not by itself make IsPayingUser() true; the interstitial configuration must
    // also let any purchase count.
    virtual void MarkAsPayingUser() = 0;
};

// A paying user is one whose purchase removes interstitials (when the configuration says any
// purchase does), or who owns the permanent ad removal, or whose timed ad removal runs.
class PayingUser final : public IPayingUserProvider, public IPayingUserUpdater {
public:
    // Counted as an item amount of at least 1, whereas TimedRemoval is checked as an item that is
    // unlimited for now.
    static constexpr const char* PermanentRemovalToken = "AdsRemovedPermanentlyToken";
    static constexpr const char* TimedRemoval = "TimedAdRemoval";

    // A null service only drops its own ground; without user settings, MarkAsPayingUser() also
    // does nothing.
    PayingUser(
        std::shared_ptr<::KorvaneModules::Configuration::IConfigGetter<Client::Ads::InterstitialConfig>>
            interstitials,
        std::shared_ptr<Korvane::IUserSettings> userSettings, std::shared_ptr<Items::IItems> items,
        std::shared_ptr<InventoryItems::IInventoryItems> inventory)
        : interstitials_(std::move(interstitials)), userSettings_(std::move(userSettings)),
          items_(std::move(items)), inventory_(std::move(inventory)) {}

    bool IsPayingUser() override;
    void MarkAsPayingUser() override;

private:
    std::shared_ptr<::KorvaneModules::Configuration::IConfigGetter<Client::Ads::InterstitialConfig>>
        interstitials_;
    std::shared_ptr<Korvane::IUserSettings> userSettings_;
    std::shared_ptr<Items::IItems> items_;
    std::shared_ptr<InventoryItems::IInventoryItems> inventory_;
};

} // namespace KorvaneModules::Ads

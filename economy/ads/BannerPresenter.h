/*
 * Declares the parts a banner is built from: a stored record of past shows, single rules that
 * judge that record, a set that requires all of them, and the presenter that ties them to the
 * providers and the view. The presenter writes to the storage and the rule set reads from it, so
 * both have to be given the same storage object. Callers register rules and providers first,
 * report each placement, and then ask for a show; results come out as signals.
 */
#pragma once

#include "economy/ads/AdProviders.h"
#include "platform/system/DateTime.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace System {
// A declaration is enough here because the header only holds the clock through a shared_ptr.
class IClock;
}
namespace KorvaneModules::KorvanePrefs {
class ILocalStorageString;
}

// The banner: shown, hidden and destroyed through the providers under its rules.
namespace KorvaneModules::Ads {

class IAdConfigurationProvider;
class IPayingUserProvider;

// The screen area for the banner, separate from the ad itself: the presenter creates it just
// before a show and hides it after the provider has hidden the ad.
class IBannerViewProvider {
public:
    virtual ~IBannerViewProvider() = default;
    virtual void CreateBannerView() = 0;
    virtual void HideBannerView() = 0;
};

// The earliest date stands for "not yet", so a new player has no cooldown to wait out.
struct BannerProviderData {
    System::DateTime LastBannerShown = System::DateTime::MinValue;
    System::DateTime LastBannerHidden = System::DateTime::MinValue;
    std::int32_t PlacementsShownThisSession = 0;
};

// Each Register call and IncreasePlacementShown changes the record that GetData refers to, so
// rules see new values at the next check.
class IBannerStorage {
public:
    virtual ~IBannerStorage() = default;
    virtual const BannerProviderData& GetData() = 0;
    virtual void RegisterBannerShown() = 0;
    virtual void RegisterBannerHidden() = 0;
    virtual void IncreasePlacementShown() = 0;
};

// ("Banner", "BannerProviderData"); the placement count starts from 0 every run.
class BannerStorage final : public IBannerStorage {
public:
    BannerStorage(std::shared_ptr<KorvanePrefs::ILocalStorageString> store,
                  std::shared_ptr<const System::IClock> clock = nullptr);
    // Returns a reference to the live record, valid only as long as the storage; copy it to keep a
    // snapshot.
    const BannerProviderData& GetData() override { return data_; }
    void RegisterBannerShown() override;
    void RegisterBannerHidden() override;
    void IncreasePlacementShown() override;

private:
    void Save();
    std::shared_ptr<KorvanePrefs::ILocalStorageString> store_;
    // May be null, in which case the process clock is used.
    std::shared_ptr<const System::IClock> clock_;
    BannerProviderData data_;
};

class IBannerRequirement {
public:
    virtual ~IBannerRequirement() = default;
    // The record is passed in, so a rule needs no storage of its own and can be tested with
    // made-up data.
    virtual bool RequirementIsMet(const BannerProviderData& data) = 0;
    virtual std::string Name() const = 0;
};

// Counted from the last hide, not the last show.
class BannerCooldownRequirement final : public IBannerRequirement {
public:
    BannerCooldownRequirement(std::shared_ptr<IAdConfigurationProvider> configuration,
                              std::shared_ptr<const System::IClock> clock = nullptr)
        : configuration_(std::move(configuration)), clock_(std::move(clock)) {}
    bool RequirementIsMet(const BannerProviderData& data) override;
    std::string Name() const override { return "BannerCooldownRequirement"; }

private:
    std::shared_ptr<IAdConfigurationProvider> configuration_;
    std::shared_ptr<const System::IClock> clock_;
};

// Ignores the record: the answer depends on the player alone.
class BannerNotPayingUserRequirement final : public IBannerRequirement {
public:
    explicit BannerNotPayingUserRequirement(std::shared_ptr<IPayingUserProvider> payingUser)
        : payingUser_(std::move(payingUser)) {}
    bool RequirementIsMet(const BannerProviderData& data) override;
    std::string Name() const override { return "BannerNotPayingUserRequirement"; }

private:
    std::shared_ptr<IPayingUserProvider> payingUser_;
};

// Holds back the first placements of a session, so the count has to be raised through
// RegisterPlacementShown or this rule never passes for a limit of 0 or more.
class BannerSkipPlacementRequirement final : public IBannerRequirement {
public:
    explicit BannerSkipPlacementRequirement(std::shared_ptr<IAdConfigurationProvider> configuration)
        : configuration_(std::move(configuration)) {}
    bool RequirementIsMet(const BannerProviderData& data) override;
    std::string Name() const override { return "BannerSkipPlacementRequirement"; }

private:
    std::shared_ptr<IAdConfigurationProvider> configuration_;
};

class IBannerRequirements {
public:
    virtual ~IBannerRequirements() = default;
    virtual void Register(const std::shared_ptr<IBannerRequirement>& requirement) = 0;
    virtual bool AreMet() = 0;
};

// All rules have to pass.
class BannerRequirements final : public IBannerRequirements {
public:
    explicit BannerRequirements(std::shared_ptr<IBannerStorage> storage) : storage_(std::move(storage)) {}
    // Takes the rule as it is, with no test for null or duplicates; AreMet calls through the
    // pointer, so it must not be null.
    void Register(const std::shared_ptr<IBannerRequirement>& requirement) override {
        requirements_.push_back(requirement);
    }
    bool AreMet() override;

private:
    std::shared_ptr<IBannerStorage> storage_;
    std::vector<std::shared_ptr<IBannerRequirement>> requirements_;
};

// Carries the location given by the caller of show or hide, not one stored by the provider.
struct BannerEventData {
    std::string Location;
    std::string ProviderName;
    std::string UniqueIdentifier;
};

class IBannerPresenter {
public:
    virtual ~IBannerPresenter() = default;
    virtual bool IsBannerActive() = 0;
    virtual void RegisterProvider(const std::shared_ptr<IBannerProvider>& provider) = 0;
    // Speaks for the rules only: true does not mean that a provider has a banner ready.
    virtual bool CanShow() = 0;
    virtual void RequestBanner() = 0;
    virtual Fibers::Routine ShowBanner(std::string location) = 0;
    virtual void HideBanner(const std::string& location) = 0;
    virtual void DestroyBanner() = 0;
    virtual void RegisterPlacementShown() = 0;
};

// Kept apart from the presenter interface, so that listeners can follow banners without being able
// to show or hide them.
class IBannerEvents {
public:
    virtual ~IBannerEvents() = default;
    virtual Engine::Signal<BannerEventData>& OnBannerImpression() = 0;
    virtual Engine::Signal<BannerEventData>& OnBannerHidden() = 0;
};

// One object behind both interfaces, so the signals a listener gets are those raised by the shows
// a caller starts.
class BannerPresenter final : public IBannerPresenter, public IBannerEvents {
public:
    BannerPresenter(std::shared_ptr<IBannerViewProvider> view,
                    std::shared_ptr<IBannerRequirements> requirements,
                    std::shared_ptr<IBannerStorage> storage)
        : view_(std::move(view)), requirements_(std::move(requirements)), storage_(std::move(storage)) {}

    // The presenter's own flag, set after a show and cleared by a hide; it does not ask the
    // providers.
    bool IsBannerActive() override { return isBannerActive_; }
    void RegisterProvider(const std::shared_ptr<IBannerProvider>& provider) override;
    bool CanShow() override { return requirements_->AreMet(); }
    void RequestBanner() override;
    Fibers::Routine ShowBanner(std::string location) override;
    void HideBanner(const std::string& location) override;
    void DestroyBanner() override;
    // Call before ShowBanner for the current placement to be counted in the skip rule.
    void RegisterPlacementShown() override { storage_->IncreasePlacementShown(); }

    Engine::Signal<BannerEventData>& OnBannerImpression() override { return impression_; }
    Engine::Signal<BannerEventData>& OnBannerHidden() override { return hidden_; }

private:
    // The only one of the three that may be null: it is tested before use, while requirements_ and
    // storage_ are used directly.
    std::shared_ptr<IBannerViewProvider> view_;
    std::shared_ptr<IBannerRequirements> requirements_;
    std::shared_ptr<IBannerStorage> storage_;
    // Highest priority first, an order RegisterProvider restores after each addition.
    std::vector<std::shared_ptr<IBannerProvider>> providers_;
    bool isBannerActive_ = false;
    Engine::Signal<BannerEventData> impression_, hidden_;
};

} // namespace KorvaneModules::Ads

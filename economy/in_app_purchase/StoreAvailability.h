#pragma once

namespace KorvaneModules::InAppPurchase {

// Whether this build can sell through a store at all. A release build has none: its store cards
// cannot be priced, which must not keep the rest of the shop closed.
class IStoreAvailability {
public:
    virtual ~IStoreAvailability() = default;
    virtual bool IsStoreAvailable() const = 0;
};

// Known when the store's back end is chosen, and fixed for the run.
class FixedStoreAvailability final : public IStoreAvailability {
public:
    explicit FixedStoreAvailability(bool available) : available_(available) {}
    bool IsStoreAvailable() const override { return available_; }

private:
    bool available_;
};

} // namespace KorvaneModules::InAppPurchase

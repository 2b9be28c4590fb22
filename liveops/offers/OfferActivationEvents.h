/*
 * Carries the news that an offer was activated or deactivated from the code that changes it to the
 * code that reacts. Listeners get the signals from one interface and the notifier interface raises
 * them; a single class implements both over the same two members, so a notification reaches
 * whoever subscribed through the other side. Two more interfaces hand out signals without
 * arguments that ask for offers to be looked at again.
 */
#pragma once

#include "liveops/offers/OfferInterfaces.h"
#include "platform/engine/core/Signal.h"

#include <memory>
#include <string>

namespace KorvaneModules::Offers {

// Names the offer by instance id, unlike the activation signal, which passes the OfferPtr itself.
struct OfferDeactivationData {
    std::string featureInstanceId;
    DeactivationReason deactivationReason = DeactivationReason::Expiration;
    std::shared_ptr<IOffersHandler> featureTypeHandler;
};

class IOfferActivationEvents {
public:
    virtual ~IOfferActivationEvents() = default;
    virtual Engine::Signal<const OfferPtr&>& OfferActivated() = 0;
    virtual Engine::Signal<const OfferDeactivationData&>& OfferDeactivated() = 0;
};

class IOfferActivationEventsNotifier {
public:
    virtual ~IOfferActivationEventsNotifier() = default;
    virtual void NotifyOfferActivated(const OfferPtr& offer) = 0;
    virtual void NotifyOfferDeactivated(const OfferDeactivationData& data) = 0;
};

class OfferActivationEvents final : public IOfferActivationEvents, public IOfferActivationEventsNotifier {
public:
    // Returned by reference, so subscribers attach to the member itself, which lives only as long
    // as this object.
    Engine::Signal<const OfferPtr&>& OfferActivated() override { return activated_; }
    Engine::Signal<const OfferDeactivationData&>& OfferDeactivated() override { return deactivated_; }
    void NotifyOfferActivated(const OfferPtr& offer) override { activated_.Raise(offer); }
    void NotifyOfferDeactivated(const OfferDeactivationData& data) override { deactivated_.Raise(data); }

private:
    Engine::Signal<const OfferPtr&> activated_;
    Engine::Signal<const OfferDeactivationData&> deactivated_;
};

// Asks the invalid offers to be validated again (the game raises it when a full-screen change
// passes its middle).
class IInvalidOffersRefresher {
public:
    virtual ~IInvalidOffersRefresher() = default;
    virtual Engine::Signal<>& Refresh() = 0;
};

class IOffersActivationRefresher {
public:
    virtual ~IOffersActivationRefresher() = default;
    virtual Engine::Signal<>& Refresh() = 0;
};

// Never raised: the game binds it.
class NullOffersActivationRefresher final : public IOffersActivationRefresher {
public:
    // A real signal, so callers can subscribe without a special case.
    Engine::Signal<>& Refresh() override { return refresh_; }

private:
    Engine::Signal<> refresh_;
};

} // namespace KorvaneModules::Offers

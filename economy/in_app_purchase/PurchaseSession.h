#pragma once

#include "economy/in_app_purchase/InAppProduct.h"

#include <memory>
#include <string>

namespace KorvaneModules::InAppPurchase::Data {

// One store purchase: a fresh GUID ("D" form) and the product bought.
class IPurchaseSession {
public:
    virtual ~IPurchaseSession() = default;
    virtual const std::string& Id() const = 0;
    virtual std::shared_ptr<InAppProduct> Product() const = 0;
};

class PurchaseSession final : public IPurchaseSession {
public:
    explicit PurchaseSession(std::shared_ptr<InAppProduct> product);
    const std::string& Id() const override { return id_; }
    std::shared_ptr<InAppProduct> Product() const override { return product_; }

private:
    std::string id_;
    std::shared_ptr<InAppProduct> product_;
};

} // namespace KorvaneModules::InAppPurchase::Data

namespace KorvaneModules::InAppPurchase {

// The id of the session now running, which the store listener stamps on what it reports.
class IActiveSessionId {
public:
    virtual ~IActiveSessionId() = default;
    virtual std::string SessionId() const = 0;
    virtual void Set(std::string sessionId) = 0;
};

class ActiveSessionId final : public IActiveSessionId {
public:
    std::string SessionId() const override { return sessionId_; }
    void Set(std::string sessionId) override { sessionId_ = std::move(sessionId); }

private:
    std::string sessionId_;
};

} // namespace KorvaneModules::InAppPurchase

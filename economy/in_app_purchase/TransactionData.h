#pragma once

#include <optional>
#include <string>

namespace KorvaneModules::InAppPurchase::Data {

// A store transaction as seven texts. `Id` tells purchases apart; the rest is the store's proof
// of payment for analytics. Null and empty differ only in what a store record reports.
class ITransactionData {
public:
    virtual ~ITransactionData() = default;
    virtual std::optional<std::string> ProductId() const = 0;
    virtual std::optional<std::string> Id() const = 0;
    virtual std::optional<std::string> Receipt() const = 0;
    virtual std::optional<std::string> Signature() const = 0;
    virtual std::optional<std::string> OrderId() const = 0;
    virtual std::optional<std::string> Info() const = 0;
    virtual std::optional<std::string> JwsRepresentation() const = 0;
};

// The record of a result that has no store transaction: seven empty texts.
class EmptyTransactionData final : public ITransactionData {
public:
    std::optional<std::string> ProductId() const override { return std::string(); }
    std::optional<std::string> Id() const override { return std::string(); }
    std::optional<std::string> Receipt() const override { return std::string(); }
    std::optional<std::string> Signature() const override { return std::string(); }
    std::optional<std::string> OrderId() const override { return std::string(); }
    std::optional<std::string> Info() const override { return std::string(); }
    std::optional<std::string> JwsRepresentation() const override { return std::string(); }
};

} // namespace KorvaneModules::InAppPurchase::Data

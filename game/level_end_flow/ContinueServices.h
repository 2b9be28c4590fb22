/*
 * Declares the small services behind a continue offer and the state they share. The cost and
 * reward lookups read configuration through a common retriever interface, while the reason state
 * and the attempt's count choose which entry and which price apply. A price is worked out for the
 * reason held at that moment, so the reason has to be set before the price is asked. Reading the
 * count and raising the purchase event have interfaces of their own, so a user can be given one
 * side without the other.
 */
#pragma once

#include "game/level_end_flow/ContinueConfig.h"
#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <memory>
#include <string>

namespace KorvaneModules::Configuration {
class IConfigurationGetterFactory;
class IConfigurationRepository;
template <class T> class IConfigGetter;
} // namespace KorvaneModules::Configuration
namespace KorvaneModules::LevelAbstractions {
class ILevelSessionEvents;
}

namespace Client::LevelEndFlow {

class IContinueConfigRetriever {
public:
    virtual ~IContinueConfigRetriever() = default;
    virtual std::shared_ptr<const ContinueConfig> GetConfig() = 0;
};

// Reads the module in force on every call, so a back-end update applies to the next lookup.
class ContinueConfigRetriever final : public IContinueConfigRetriever {
public:
    ContinueConfigRetriever(
        std::shared_ptr<KorvaneModules::Configuration::IConfigurationGetterFactory>
            configurationGetterFactory,
        std::shared_ptr<KorvaneModules::Configuration::IConfigurationRepository> configurationRepository);
    std::shared_ptr<const ContinueConfig> GetConfig() override;

private:
    // Null when the constructor was given no factory; GetConfig then falls back to a default
    // configuration.
    std::shared_ptr<KorvaneModules::Configuration::IConfigGetter<ContinueConfig>> getter_;
};

class IContinueCostDataGetter {
public:
    virtual ~IContinueCostDataGetter() = default;
    // The first entry for the reason; raises an invalid-operation error when there is none.
    virtual std::shared_ptr<const ContinueCostData> GetForReason(const std::string& reason) = 0;
};

class IContinueRewardDataGetter {
public:
    virtual ~IContinueRewardDataGetter() = default;
    // The first entry for the reason; raises an invalid-operation error when there is none.
    virtual std::shared_ptr<const ContinueRewardData> GetForReason(const std::string& reason) = 0;
};

class ContinueCostDataGetter final : public IContinueCostDataGetter {
public:
    explicit ContinueCostDataGetter(std::shared_ptr<IContinueConfigRetriever> retriever)
        : retriever_(std::move(retriever)) {}
    std::shared_ptr<const ContinueCostData> GetForReason(const std::string& reason) override;

private:
    // Asked on every lookup instead of keeping a configuration here, so an entry is not taken from
    // an outdated one.
    std::shared_ptr<IContinueConfigRetriever> retriever_;
};

class ContinueRewardDataGetter final : public IContinueRewardDataGetter {
public:
    explicit ContinueRewardDataGetter(std::shared_ptr<IContinueConfigRetriever> retriever)
        : retriever_(std::move(retriever)) {}
    std::shared_ptr<const ContinueRewardData> GetForReason(const std::string& reason) override;

private:
    std::shared_ptr<IContinueConfigRetriever> retriever_;
};

class IAskForContinueReasonState {
public:
    virtual ~IAskForContinueReasonState() = default;
    virtual void SetReason(std::string reason) = 0;
    // Gives a reference to the stored string, so a later SetReason or Clear changes what the
    // caller sees; copy it to keep the old value.
    virtual const std::string& GetReason() const = 0;
    // Back to the default reason.
    virtual void Clear() = 0;
};

class AskForContinueReasonState final : public IAskForContinueReasonState {
public:
    void SetReason(std::string reason) override { reason_ = std::move(reason); }
    const std::string& GetReason() const override { return reason_; }
    void Clear() override { reason_ = AskForContinueReasonsConstants::DEFAULT; }

private:
    // Begins with the value Clear restores, so a lookup before the first SetReason uses the
    // default reason.
    std::string reason_ = AskForContinueReasonsConstants::DEFAULT;
};

class IContinueCountReader {
public:
    virtual ~IContinueCountReader() = default;
    virtual std::int32_t GetContinueCount() const = 0;
};

// The continues made in the current attempt: 0 at every attempt start, one more per continue.
class ContinueCountState final : public IContinueCountReader {
public:
    explicit ContinueCountState(
        const std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionEvents>& levelSessionEvents);
    std::int32_t GetContinueCount() const override { return continueCount_; }

private:
    std::int32_t continueCount_ = 0;
    // Both subscriptions are members because their handlers write to continueCount_; being
    // declared after it, they are destroyed before it.
    Engine::Subscription attemptStarted_;
    Engine::Subscription continued_;
};

class IContinueCostRetriever {
public:
    virtual ~IContinueCostRetriever() = default;
    // The coins of the next continue of the current reason in this attempt.
    virtual std::int32_t GetContinueCost() = 0;
};

// Holds no price. Each call combines the present reason, count and cost entry, so two calls can
// differ when a continue was made or the reason changed in between.
class ContinueCostRetriever final : public IContinueCostRetriever {
public:
    ContinueCostRetriever(std::shared_ptr<IContinueCountReader> countReader,
                          std::shared_ptr<IAskForContinueReasonState> reasonState,
                          std::shared_ptr<IContinueCostDataGetter> costDataGetter)
        : countReader_(std::move(countReader)), reasonState_(std::move(reasonState)),
          costDataGetter_(std::move(costDataGetter)) {}
    std::int32_t GetContinueCost() override;

private:
    std::shared_ptr<IContinueCountReader> countReader_;
    std::shared_ptr<IAskForContinueReasonState> reasonState_;
    std::shared_ptr<IContinueCostDataGetter> costDataGetter_;
};

class IContinueEvents {
public:
    virtual ~IContinueEvents() = default;
    // The caller is meant to hold on to the returned subscription; the attribute makes the
    // compiler warn when it is dropped.
    [[nodiscard]] virtual Engine::Subscription SubscribeContinuePurchased(std::function<void()> handler) = 0;
};

class IContinueEventsNotifier {
public:
    virtual ~IContinueEventsNotifier() = default;
    // Grants the continue in progress, whoever sold it.
    virtual void NotifyContinuePurchased() = 0;
};

// One object with two faces: a seller gets IContinueEventsNotifier and can only raise, a listener
// gets IContinueEvents and can only subscribe. Both must point to the same instance, or the raise
// does not reach the listener.
class ContinueEvents final : public IContinueEvents, public IContinueEventsNotifier {
public:
    Engine::Subscription SubscribeContinuePurchased(std::function<void()> handler) override {
        return continuePurchased_.Subscribe(std::move(handler));
    }
    void NotifyContinuePurchased() override { continuePurchased_.Raise(); }

private:
    Engine::Signal<> continuePurchased_;
};

} // namespace Client::LevelEndFlow

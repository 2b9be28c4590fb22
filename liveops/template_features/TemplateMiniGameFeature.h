/*
 * Declares an event feature whose currency, energy, lives in the state of its running instance.
 * Many of the classes are thin: they bind template bases from the shared kit to this feature's
 * records and interfaces, while the path of the energy is written out here. An energy item reaches
 * the consumer, which calls the model, which reads and writes persistence; the model keeps no copy
 * of the number. The activation object gates the consumer and the level rewards. The model needs
 * persistence and the consumer needs the model, so the model composer creates them in that order.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "economy/game_items/GameItemAmount.h"
#include "economy/game_items/GameItemConsumers.h"
#include "liveops/feature_activation/FeatureActivation.h"
#include "liveops/feature_manager/FeatureManagerAnalytics.h"
#include "liveops/feature_manager/IFeatureManager.h"
#include "liveops/feature_manager/IFeatureTypeHandler.h"
#include "liveops/template_features/TemplateFeatureRecords.h"
#include "liveops/template_features/TemplateFeatureShared.h"
#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Client::FeatureTimer {
class IFeatureTimerRegistry;
}

// The template feature's twin for a currency earned by winning levels and spent in the feature's
// own screen: energy, one per won level, kept in the instance's state and gone with it.
namespace Client::TemplateMiniGameFeature {

inline constexpr const char* FeatureTypeName = "template-mini-game-feature";

// The last template argument is a pointer to the Energy member, which lets the shared base reach
// this feature's counter without knowing its name. What remains to add is the type string.
class TemplateMiniGameFeatureHandler final
    : public Client::TemplateFeatures::TemplateHandlerBase<
          TemplateMiniGameFeatureInstanceCustomData, TemplateMiniGameFeatureMetaData,
          TemplateMiniGameFeatureTypeCustomData, &TemplateMiniGameFeatureInstanceCustomData::Energy> {
public:
    using TemplateHandlerBase::TemplateHandlerBase;
    std::string FeatureType() const override { return FeatureTypeName; }
};

// Adds no methods. Its use is to be a type of its own, so that a constructor asking for this
// feature's activation cannot be given that of another template feature.
class ITemplateMiniGameFeatureActivation : public Client::TemplateFeatures::ISelfActivation {};

class TemplateMiniGameFeatureActivation final
    : public Client::TemplateFeatures::SelfActivation<TemplateMiniGameFeatureMetaData,
                                                      ITemplateMiniGameFeatureActivation> {
public:
    TemplateMiniGameFeatureActivation(
        std::shared_ptr<KorvaneModules::FeatureManager::IFeatureManager> featureManager,
        KorvaneModules::FeatureManager::FeatureHandler handler)
        : SelfActivation(std::move(featureManager), std::move(handler), "TemplateMiniGameFeature") {}
};

// Access to three values of the instance's state: the energy total and two flags. The Mark methods
// take no argument and set their flag to true, so this interface offers no way to clear a claim or
// an intro once marked.
class ITemplateMiniGameFeaturePersistence {
public:
    virtual ~ITemplateMiniGameFeaturePersistence() = default;
    virtual std::int32_t GetEnergy() = 0;
    virtual bool HaveRewardsBeenClaimed() = 0;
    virtual bool GetIntroSeen() = 0;
    virtual void AddEnergy(std::int32_t energy) = 0;
    virtual void SetEnergy(std::int32_t energy) = 0;
    virtual void MarkRewardsClaimed() = 0;
    virtual void MarkIntroSeen() = 0;
};

// Keeps no fields of its own. Read takes a pointer to a member of the state, and Write takes an
// operation name and a function that changes the state in place.
class TemplateMiniGameFeaturePersistence final
    : public Client::TemplateFeatures::ActiveStatePersistence<ITemplateMiniGameFeaturePersistence,
                                                              TemplateMiniGameFeatureInstanceCustomData> {
public:
    TemplateMiniGameFeaturePersistence(
        std::shared_ptr<KorvaneModules::FeatureManager::IFeatureManager> featureManager,
        std::shared_ptr<TemplateMiniGameFeatureHandler> handler)
        : ActiveStatePersistence(std::move(featureManager), std::move(handler), "TemplateMiniGameFeature") {}

    // State is the private alias at the end of the class. It can be used here because inline
    // method bodies are compiled as if the whole class were already declared.
    std::int32_t GetEnergy() override { return Read(&State::Energy); }
    bool HaveRewardsBeenClaimed() override { return Read(&State::RewardsClaimed); }
    bool GetIntroSeen() override { return Read(&State::IntroSeen); }
    // Adds to the total found in the state: with 4 stored, AddEnergy(2) leaves 6, where
    // SetEnergy(2) leaves 2. A direct call bypasses the model, so EnergyChanged is not raised.
    void AddEnergy(std::int32_t energy) override {
        Write("AddEnergy", [energy](State& state) { state.Energy += energy; });
    }
    void SetEnergy(std::int32_t energy) override {
        Write("SetEnergy", [energy](State& state) { state.Energy = energy; });
    }
    void MarkRewardsClaimed() override {
        Write("MarkRewardsClaimed", [](State& state) { state.RewardsClaimed = true; });
    }
    void MarkIntroSeen() override {
        Write("MarkIntroSeen", [](State& state) { state.IntroSeen = true; });
    }

private:
    using State = TemplateMiniGameFeatureInstanceCustomData;
};

class ITemplateMiniGameFeatureRewardsProvider : public Client::TemplateFeatures::IEndRewardsProvider {};

class TemplateMiniGameFeatureRewardsProvider final
    : public Client::TemplateFeatures::ActiveEndRewardsProvider<ITemplateMiniGameFeatureRewardsProvider,
                                                                TemplateMiniGameFeatureMetaData> {
public:
    using ActiveEndRewardsProvider::ActiveEndRewardsProvider;
};

// Domain and item name together form the energy item's id. The consumer reports the domain as its
// DomainId and compares the item name in its checks, so CreateEnergyItem must use the same two
// constants.
inline constexpr const char* EnergyDomain = "TemplateMiniGame";
inline constexpr const char* EnergyItem = "Energy";

class ITemplateMiniGameModel {
public:
    virtual ~ITemplateMiniGameModel() = default;
    virtual std::int32_t Energy() = 0;
    // Stores and raises EnergyChanged only when the value differs.
    virtual void SetEnergy(std::int32_t energy) = 0;
    // Carries no value, so a listener calls Energy() to learn the new total.
    virtual Engine::Signal<>& EnergyChanged() = 0;
};

// Reads through to persistence on each call, so a total written there directly shows up in the
// next Energy(), though without a signal. The pointer is used without a check and must not be
// null.
class TemplateMiniGameModel final : public ITemplateMiniGameModel {
public:
    explicit TemplateMiniGameModel(std::shared_ptr<ITemplateMiniGameFeaturePersistence> persistence)
        : persistence_(std::move(persistence)) {}
    std::int32_t Energy() override { return persistence_->GetEnergy(); }
    void SetEnergy(std::int32_t energy) override;
    // Hands out a reference to the model's own signal, which is valid for as long as the model
    // lives.
    Engine::Signal<>& EnergyChanged() override { return energyChanged_; }

private:
    std::shared_ptr<ITemplateMiniGameFeaturePersistence> persistence_;
    Engine::Signal<> energyChanged_;
};

// Keeps the energy of the domain "TemplateMiniGame" in the active instance; it is never listed
// among the player's items.
class TemplateMiniGameGameItemConsumer final : public KorvaneModules::GameItems::IGameItemConsumer,
                                               public KorvaneModules::GameItems::IWithdrawable {
public:
    TemplateMiniGameGameItemConsumer(std::shared_ptr<ITemplateMiniGameModel> model,
                                     std::shared_ptr<ITemplateMiniGameFeatureActivation> activation)
        : model_(std::move(model)), activation_(std::move(activation)) {}
    const std::string& DomainId() const override { return domainId_; }
    // Returns true once the energy has been added, and false when no instance is active or the
    // item has another name. The origin text is not used.
    bool TryConsumeGameItem(const KorvaneModules::GameItems::GameItemAmount& amount,
                            const std::optional<std::string>& descriptionOfOrigin) override;
    std::vector<KorvaneModules::GameItems::GameItemAmount> GetAllGameItems() override { return {}; }
    // The stored total must cover the amount: with 3 stored, a request for 3 passes and one for 4
    // fails. Without an active instance the answer is false whatever the amount.
    bool CanWithdraw(const KorvaneModules::GameItems::GameItemAmount& amount) override;
    void Withdraw(const KorvaneModules::GameItems::GameItemAmount& amount) override;

private:
    std::shared_ptr<ITemplateMiniGameModel> model_;
    std::shared_ptr<ITemplateMiniGameFeatureActivation> activation_;
    // Held as a std::string because DomainId returns a reference; a string created inside that
    // method would be gone by the time the caller used it.
    std::string domainId_ = EnergyDomain;
};

// One energy per won level while an instance runs and has not expired.
class TemplateMiniGameLevelRewardsProvider {
public:
    explicit TemplateMiniGameLevelRewardsProvider(
        std::shared_ptr<ITemplateMiniGameFeatureActivation> activation)
        : activation_(std::move(activation)) {}
    // Names the reward without changing the total. The returned item counts once it has gone
    // through the consumer's TryConsumeGameItem.
    std::vector<KorvaneModules::GameItems::GameItemAmount> GetRewards();

private:
    std::shared_ptr<ITemplateMiniGameFeatureActivation> activation_;
};

class TemplateMiniGameItemsFactory {
public:
    // A literal of its own, not built from EnergyDomain and EnergyItem, so a change to either
    // constant has to be repeated here by hand.
    static constexpr const char* EnergyItemId = "TemplateMiniGame|Energy";
    static KorvaneModules::GameItems::GameItemId CreateEnergyItem() {
        return KorvaneModules::GameItems::GameItemId(EnergyDomain, EnergyItem);
    }
};

class ITemplateMiniGameFeatureRewards : public Client::TemplateFeatures::IClaimableEndRewards {};

// The base works on the two interfaces named here: the provider for the rewards, and persistence,
// which has the methods to read and set the claimed flag.
class TemplateMiniGameFeatureRewards final
    : public Client::TemplateFeatures::ClaimableEndRewards<ITemplateMiniGameFeatureRewards,
                                                           ITemplateMiniGameFeatureRewardsProvider,
                                                           ITemplateMiniGameFeaturePersistence> {
public:
    using ClaimableEndRewards::ClaimableEndRewards;
};

class ITemplateMiniGameFeatureAnalytics : public Client::TemplateFeatures::IInstanceAnalytics {};

class TemplateMiniGameFeatureAnalytics final
    : public Client::TemplateFeatures::InstanceAnalytics<ITemplateMiniGameFeatureAnalytics,
                                                         ITemplateMiniGameFeatureActivation> {
public:
    using InstanceAnalytics::InstanceAnalytics;
};

// The template's model classes, for the kit's composers.
struct TemplateMiniGameFeatureModelKit {
    using Handler = TemplateMiniGameFeatureHandler;
    using IActivation = ITemplateMiniGameFeatureActivation;
    using Activation = TemplateMiniGameFeatureActivation;
    using IPersistence = ITemplateMiniGameFeaturePersistence;
    using Persistence = TemplateMiniGameFeaturePersistence;
    using IRewardsProvider = ITemplateMiniGameFeatureRewardsProvider;
    using RewardsProvider = TemplateMiniGameFeatureRewardsProvider;
    using IRewards = ITemplateMiniGameFeatureRewards;
    using IAnalytics = ITemplateMiniGameFeatureAnalytics;
    using Analytics = TemplateMiniGameFeatureAnalytics;
};

// The kit's composer finds the concrete classes through the aliases of the struct above, so
// replacing a class means changing its alias there.
class TemplateMiniGameFeatureSystemComposer final
    : public Client::TemplateFeatures::SelfShownFeatureSystemComposer<TemplateMiniGameFeatureModelKit> {
public:
    using SelfShownFeatureSystemComposer::SelfShownFeatureSystemComposer;
};

// Does its wiring in the constructor and leaves the results in the two public pointers. The
// consumer is not among them: it goes to the registry and shares the same model, so energy that
// arrives as a game item raises the signal that users of `model` listen to.
class TemplateMiniGameFeatureModelSystemComposer final
    : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    TemplateMiniGameFeatureModelSystemComposer(
        std::shared_ptr<ITemplateMiniGameFeatureRewardsProvider> rewardsProvider,
        std::shared_ptr<ITemplateMiniGameFeaturePersistence> persistence,
        std::shared_ptr<ITemplateMiniGameFeatureActivation> activation,
        std::shared_ptr<KorvaneModules::GameItems::IGameItemConsumerRegistry> consumerRegistry);

    // Shared with the registered consumer, so the model can outlive this composer.
    std::shared_ptr<ITemplateMiniGameModel> model;
    std::shared_ptr<ITemplateMiniGameFeatureRewards> rewards;
};

} // namespace Client::TemplateMiniGameFeature

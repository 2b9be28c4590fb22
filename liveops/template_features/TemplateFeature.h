/*
 * Defines the model side of the feature, with much of the behaviour coming from shared base
 * templates that are bound here to this feature's data types. The activation and the persistence
 * are both built on the feature manager and a handler, and the persistence reads and changes the
 * custom data that holds the level count and two flags. Progression and rewards sit on top and
 * share one persistence, which the model composer hands to both. The model kit then lists these
 * classes under fixed alias names, so that the shared composers can build them without knowing the
 * feature.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "economy/game_items/GameItemAmount.h"
#include "liveops/feature_activation/FeatureActivation.h"
#include "liveops/feature_manager/FeatureManagerAnalytics.h"
#include "liveops/feature_manager/IFeatureManager.h"
#include "liveops/feature_manager/IFeatureTypeHandler.h"
#include "liveops/template_features/TemplateFeatureRecords.h"
#include "liveops/template_features/TemplateFeatureShared.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Client::FeatureTimer {
class IFeatureTimerRegistry;
}

// The smallest complete server-scheduled feature: counts the levels won while it runs and pays a
// list of end rewards once it is over. New features start as a copy of it.
namespace Client::TemplateFeature {

// The type string the handler reports. It is a different value from the client's FeatureId,
// "TemplateFeature", and the two are not interchangeable.
inline constexpr const char* FeatureTypeName = "template-feature";

using Client::TemplateFeatures::QualifyRewardIds;

// The last template argument points at the same LevelsWon field that the persistence reads and
// raises, so moving or retyping the count affects both places.
class TemplateFeatureHandler final
    : public Client::TemplateFeatures::TemplateHandlerBase<
          TemplateFeatureInstanceCustomData, TemplateFeatureMetaData, TemplateFeatureTypeCustomData,
          &TemplateFeatureInstanceCustomData::LevelsWon> {
public:
    using TemplateHandlerBase::TemplateHandlerBase;
    std::string FeatureType() const override { return FeatureTypeName; }
};

// Adds no members, but gives this feature's activation a type of its own, so that it can't be
// mixed up with another feature built on the same shared interface.
class ITemplateFeatureActivation : public Client::TemplateFeatures::ISelfActivation {};

class TemplateFeatureActivation final
    : public Client::TemplateFeatures::SelfActivation<TemplateFeatureMetaData, ITemplateFeatureActivation> {
public:
    TemplateFeatureActivation(std::shared_ptr<KorvaneModules::FeatureManager::IFeatureManager> featureManager,
                              KorvaneModules::FeatureManager::FeatureHandler handler)
        : SelfActivation(std::move(featureManager), std::move(handler), "TemplateFeature") {}
};

class ITemplateFeaturePersistence {
public:
    virtual ~ITemplateFeaturePersistence() = default;
    virtual std::int32_t GetProgress() = 0;
    virtual bool HaveRewardsBeenClaimed() = 0;
    virtual bool GetIntroSeen() = 0;
    virtual void AddProgress(std::int32_t progress) = 0;
    // Sets a flag that nothing in this interface clears again; the same holds for the intro flag
    // below.
    virtual void MarkRewardsClaimed() = 0;
    virtual void MarkIntroSeen() = 0;
};

class TemplateFeaturePersistence final
    : public Client::TemplateFeatures::ActiveStatePersistence<ITemplateFeaturePersistence,
                                                              TemplateFeatureInstanceCustomData> {
public:
    TemplateFeaturePersistence(
        std::shared_ptr<KorvaneModules::FeatureManager::IFeatureManager> featureManager,
        std::shared_ptr<TemplateFeatureHandler> handler)
        : ActiveStatePersistence(std::move(featureManager), std::move(handler), "TemplateFeature") {}

    // State is declared at the end of the class; the name can be used here because member function
    // bodies see the complete class.
    std::int32_t GetProgress() override { return Read(&State::LevelsWon); }
    bool HaveRewardsBeenClaimed() override { return Read(&State::RewardsClaimed); }
    bool GetIntroSeen() override { return Read(&State::IntroSeen); }
    void AddProgress(std::int32_t progress) override {
        // Adds to the stored count instead of replacing it: with 3 levels stored, a progress of 1
        // leaves 4.
        Write("AddProgress", [progress](State& state) { state.LevelsWon += progress; });
    }
    void MarkRewardsClaimed() override {
        Write("MarkRewardsClaimed", [](State& state) { state.RewardsClaimed = true; });
    }
    void MarkIntroSeen() override {
        Write("MarkIntroSeen", [](State& state) { state.IntroSeen = true; });
    }

private:
    using State = TemplateFeatureInstanceCustomData;
};

class ITemplateFeatureRewardsProvider : public Client::TemplateFeatures::IEndRewardsProvider {};

class TemplateFeatureRewardsProvider final
    : public Client::TemplateFeatures::ActiveEndRewardsProvider<ITemplateFeatureRewardsProvider,
                                                                TemplateFeatureMetaData> {
public:
    using ActiveEndRewardsProvider::ActiveEndRewardsProvider;
};

class ITemplateFeatureProgression {
public:
    virtual ~ITemplateFeatureProgression() = default;
    // The main view's data gatherer and the side button's animator take this method as a template
    // argument of type std::int32_t (TSource::*)(), so making it const or changing its return type
    // breaks both bindings.
    virtual std::int32_t LevelsWon() = 0;
    virtual void AddProgress() = 0;
};

// Keeps no count of its own. Reads go straight to the persistence, so the number shown can't drift
// from the number stored.
class TemplateFeatureProgression final : public ITemplateFeatureProgression {
public:
    explicit TemplateFeatureProgression(std::shared_ptr<ITemplateFeaturePersistence> persistence)
        : persistence_(std::move(persistence)) {}
    std::int32_t LevelsWon() override { return persistence_->GetProgress(); }
    // One call stands for one won level. There is no check here that an instance is running; the
    // level listener in the client composer makes that check before it calls.
    void AddProgress() override { persistence_->AddProgress(1); }

private:
    std::shared_ptr<ITemplateFeaturePersistence> persistence_;
};

class ITemplateFeatureRewards : public Client::TemplateFeatures::IClaimableEndRewards {};

class TemplateFeatureRewards final
    : public Client::TemplateFeatures::ClaimableEndRewards<
          ITemplateFeatureRewards, ITemplateFeatureRewardsProvider, ITemplateFeaturePersistence> {
public:
    using ClaimableEndRewards::ClaimableEndRewards;
};

class ITemplateFeatureAnalytics : public Client::TemplateFeatures::IInstanceAnalytics {};

class TemplateFeatureAnalytics final
    : public Client::TemplateFeatures::InstanceAnalytics<ITemplateFeatureAnalytics,
                                                         ITemplateFeatureActivation> {
public:
    using InstanceAnalytics::InstanceAnalytics;
};

// The template's model classes, for the kit's composers.
struct TemplateFeatureModelKit {
    using Handler = TemplateFeatureHandler;
    using IActivation = ITemplateFeatureActivation;
    using Activation = TemplateFeatureActivation;
    using IPersistence = ITemplateFeaturePersistence;
    using Persistence = TemplateFeaturePersistence;
    using IRewardsProvider = ITemplateFeatureRewardsProvider;
    using RewardsProvider = TemplateFeatureRewardsProvider;
    using IRewards = ITemplateFeatureRewards;
    using IAnalytics = ITemplateFeatureAnalytics;
    using Analytics = TemplateFeatureAnalytics;
};

class TemplateFeatureSystemComposer final
    : public Client::TemplateFeatures::SelfShownFeatureSystemComposer<TemplateFeatureModelKit> {
public:
    using SelfShownFeatureSystemComposer::SelfShownFeatureSystemComposer;
};

// The two products are public members filled by the constructor, and the client composer takes
// them as its progression and rewards arguments.
class TemplateFeatureModelSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    TemplateFeatureModelSystemComposer(std::shared_ptr<ITemplateFeatureRewardsProvider> rewardsProvider,
                                       std::shared_ptr<ITemplateFeaturePersistence> persistence);

    std::shared_ptr<ITemplateFeatureProgression> progression;
    std::shared_ptr<ITemplateFeatureRewards> rewards;
};

} // namespace Client::TemplateFeature

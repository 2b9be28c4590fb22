/*
 * Builders turn short reward lists into the rule and context data the ads package reads, and small
 * fakes answer for its configuration, session, attempt counter, random source and overrider.
 * AdsWorld wires them to one ad layer presenter driven by a MediationRig, and writes the ad events
 * it hears into `log` as strings. A test usually scripts the fill, places a context, creates a
 * controller through the factory and then steps frames. The fakes expose plain fields, so a test
 * can change an answer while a controller is running.
 */
#pragma once

// Rewarded ads over the scripted mediation: the ad layer's presenter, a fake ad configuration, a
// session the test moves, and frames stepped by an engine player.

#include "base/random/IRandom.h"
#include "core/fibers/FiberCtrl.h"
#include "core/signed_prefs/KorvanePlayerPrefs.h"
#include "core/signed_prefs/KorvanePrefsExtensions.h"
#include "economy/ads/RewardedVideoAds.h"
#include "economy/ads/rewarded/RewardedVideoAdsControllers.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/storage/PlayerPrefs.h"
#include "tests/support/ads/MediationRig.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace RewardedAdsTestSupport {

using namespace KorvaneModules;
using namespace KorvaneModules::RewardedVideoAds;
using Ads::Configuration::RewardedVideoContextConfiguration;
using GameItems::GameItemAmount;
using GameItems::GameItemId;

inline AdRewardData Reward(const std::string& item, std::int32_t amount) {
    return {item, amount};
}

inline std::shared_ptr<SimplePlacementRewards> Simple(std::vector<AdRewardData> rewards) {
    auto rule = std::make_shared<SimplePlacementRewards>();
    rule->Rewards = std::move(rewards);
    return rule;
}

inline std::shared_ptr<ConsecutivePlacementRewards>
Consecutive(std::vector<std::shared_ptr<BaseSimplePlacementTypeRewards>> terms) {
    auto rule = std::make_shared<ConsecutivePlacementRewards>();
    // The list is optional, so emplace creates an empty one to push into; with no terms the rule
    // holds an empty list rather than none. Each term becomes the rewards of one ad, so two terms
    // mean two ads to watch.
    rule->RewardsPerAd.emplace();
    for (auto& term : terms)
        rule->RewardsPerAd->push_back(RewardsPerAd{std::move(term)});
    return rule;
}

inline std::shared_ptr<RewardedVideoAdsContextSequencesData>
Sequences(std::shared_ptr<BasePlacementTypeRewards> rule) {
    auto data = std::make_shared<RewardedVideoAdsContextSequencesData>();
    data->Rewards = std::move(rule);
    return data;
}

class FakeAdConfiguration final : public Ads::IAdConfigurationProvider {
public:
    std::shared_ptr<const RewardedVideoContextConfiguration>
    GetRewardedVideoPlacementConfig(const std::string& context) override {
        // A find instead of operator[] keeps a lookup of an unknown context from adding an empty
        // entry; the caller gets null for it.
        auto found = placements.find(context);
        return found == placements.end() ? nullptr : found->second;
    }
    Engine::Signal<>& OnConfigurationChanged() override { return changed; }

    // Placing a context twice replaces the map entry, while anyone holding the earlier object
    // keeps that one. `changed` is not raised here, so a placement has to be made before the code
    // under test looks it up, or the test must raise the signal itself.
    std::shared_ptr<RewardedVideoContextConfiguration>
    Place(const std::string& context,
          std::shared_ptr<Ads::Configuration::RewardedVideoContextConfigurationCustomData> data,
          bool active = true) {
        auto placement = std::make_shared<RewardedVideoContextConfiguration>();
        placement->Name = context;
        placement->RewardedVideoContext = context;
        placement->IsActive = active;
        placement->CustomData = std::move(data);
        placements[context] = placement;
        return placement;
    }

    std::map<std::string, std::shared_ptr<RewardedVideoContextConfiguration>> placements;
    Engine::Signal<> changed;
};

class FakeSession final : public IRewardedVideoAdsSessionReader {
public:
    const std::string& LevelAttemptSessionId() const override { return sessionId; }
    const std::optional<std::string>& LevelPlayingContext() const override { return playingContext; }
    bool IsInLevelSession() const override { return inSession; }
    std::string sessionId;
    std::optional<std::string> playingContext;
    bool inSession = false;
};

// Answers `Range` from a script and counts the draws.
class ScriptedRandom final : public Random::IRandom {
public:
    float GetNextFloat() override { return 0; }
    std::int32_t Range(std::int32_t, std::int32_t) override {
        ++draws;
        // The requested bounds are ignored, so a test has to set `next` to a value that is valid
        // for the range being drawn.
        return next;
    }
    float RangeFloat(float minValue, float) override { return minValue; }
    std::int32_t next = 0;
    int draws = 0;
};

class FakeAttempts final : public ILevelAttemptsCounterForAds {
public:
    std::int32_t GetAttemptsOnCurrentLevel() override { return attempts; }
    std::int32_t attempts = 0;
};

class NoOverride final : public IRewardedAdsOverrider {
public:
    bool ShouldOverrideContext(const std::string&) override { return false; }
    // One context at a time can be ignored, by exact name. No context is reported as overridden,
    // which is why GetRewardedAdsSequence has nothing to return.
    bool ShouldIgnoreContext(const std::string& context) override { return context == ignored; }
    std::shared_ptr<IRewardedVideoAdsSequence> GetRewardedAdsSequence(const std::string&) override {
        return nullptr;
    }
    std::string ignored;
};

// The runtime of the ads package over the scripted mediation.
class AdsWorld {
public:
    // The default member initializers have already run when this body starts, so the presenter,
    // overrider, availability and events passed on here exist. Only `requirements` and `factory`
    // are still null until they are assigned.
    AdsWorld() {
        Fibers::FiberCtrl::AttachTo(player);
        // The prefs are reached through static calls and so are shared between tests; clearing
        // them here and in the destructor keeps stored counts and marks of one test out of the
        // next.
        Engine::PlayerPrefs::DeleteAll();
        KorvanePlayerPrefs::Initialize("rewarded-ads-secret");
        requirements = std::make_shared<RewardedVideoVideoAdsSessionRequirements>(session);
        factory = std::make_shared<RewardedVideoAdsControllerFactory>(presenter, overrider, availability,
                                                                      events, requirements);
        // The session id is part of the text, so a completed ad reads "completed Aftermath @s7",
        // while failed and presented ads carry the context alone.
        completed = events->AdCompleted().Subscribe([this](const RewardedVideoAdCompletedDTO& ad) {
            log.push_back("completed " + ad.Context + " @" + ad.CurrentLevelAttemptSessionId);
        });
        failed = events->AdFailed().Subscribe(
            [this](const RewardedVideoAdDTO& ad) { log.push_back("failed " + ad.Context); });
        presented = events->AdPresented().Subscribe(
            [this](const RewardedVideoAdDTO& ad) { log.push_back("presented " + ad.Context); });
    }
    ~AdsWorld() {
        // A show that is still waiting is stopped first, while the player, the presenter and the
        // session it may use are still alive.
        fiber.Terminate();
        Fibers::FiberCtrl::Detach();
        Engine::PlayerPrefs::DeleteAll();
    }

    void Fill(double delaySeconds = 0) { mediation->Fill(true, delaySeconds); }
    void Frame() {
        // The player steps before the rig, so a fiber that polls once per frame sees what the rig
        // changed in AfterFrame only in the following frame. This is why tests step a frame or two
        // more than the ad itself seems to need.
        player.Step(1.0 / 60);
        mediation->AfterFrame(1.0 / 60);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            Frame();
    }
    // The cast truncates, and the added frame makes sure the full time has passed: 0.5 s gives 30
    // + 1 = 31 frames, about 0.517 s.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60) + 1); }

    // Members are initialized in the order of declaration, and many initializers use earlier ones:
    // the ad layer goes into the rig and the presenter, the session into the events, the events
    // into the counts. Moving a line up past something it uses would hand over a null pointer.
    Engine::Player player;
    std::shared_ptr<Ads::RewardedVideoPresenter> adLayer =
        std::make_shared<Ads::RewardedVideoPresenter>(nullptr, nullptr, nullptr, nullptr, nullptr);
    std::shared_ptr<TestSupport::MediationRig> mediation =
        std::make_shared<TestSupport::MediationRig>(adLayer);
    std::shared_ptr<RewardedVideoAdPresenter> presenter = std::make_shared<RewardedVideoAdPresenter>(adLayer);
    std::shared_ptr<FakeSession> session = std::make_shared<FakeSession>();
    std::shared_ptr<RewardedVideoAdsEvents> events = std::make_shared<RewardedVideoAdsEvents>(session);
    std::shared_ptr<RewardedVideoAdsSessionPersistence> counts =
        std::make_shared<RewardedVideoAdsSessionPersistence>(events);
    std::shared_ptr<FakeAdConfiguration> configuration = std::make_shared<FakeAdConfiguration>();
    std::shared_ptr<FakeAttempts> attempts = std::make_shared<FakeAttempts>();
    std::shared_ptr<ScriptedRandom> random = std::make_shared<ScriptedRandom>();
    // Stays null, and the availability service below is built with that null.
    std::shared_ptr<IRewardedVideoAdsContextStrings> contexts;
    std::shared_ptr<AvailableRewardedVideoAdsService> availability =
        std::make_shared<AvailableRewardedVideoAdsService>(configuration, counts, session, attempts, contexts,
                                                           random);
    std::shared_ptr<NoOverride> overrider = std::make_shared<NoOverride>();
    std::shared_ptr<RewardedVideoVideoAdsSessionRequirements> requirements;
    std::shared_ptr<RewardedVideoAdsControllerFactory> factory;
    Fibers::Fiber fiber{Fibers::FiberBucket::Update};
    std::vector<std::string> log;
    // Declared last and so destroyed first, before `log` and `events`, which the handlers and
    // their subscriptions depend on.
    Engine::Subscription completed, failed, presented;
};

} // namespace RewardedAdsTestSupport

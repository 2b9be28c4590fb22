/*
 * Decides whether a rewarded ad may be offered for a placement, gets one prepared, shows it and
 * reports the outcome. A context string names the placement and is the key that runs through the
 * queries, counts and events. The factory joins presenter, overrides, availability and session
 * requirements into a controller for one context. The level attempt id from the session reader
 * goes into the event payloads and keys the presentation counts, which feed back into later
 * availability. Several classes act through subscriptions they hold as members, so they must stay
 * alive to keep working.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/Routine.h"
#include "economy/ads/rewarded/AdRewards.h"
#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KorvaneModules::Ads {
// Forward declarations are enough because these types appear below only behind shared_ptr or as
// template arguments; a source that creates them or calls into them needs the full definitions.
class IRewardedVideoPresenter;
class IAdConfigurationProvider;
} // namespace KorvaneModules::Ads
namespace KorvaneModules::Configuration {
class IConfigurationGetterFactory;
template <class T> class IConfigGetter;
} // namespace KorvaneModules::Configuration
namespace KorvaneModules::Ads::Configuration {
struct AdConfiguration;
}
namespace KorvaneModules::LevelAbstractions {
class ILevelSessionEvents;
}
namespace KorvaneModules::Random {
class IRandom;
}

// The runtime of rewarded ads as a reward source: controllers that keep an ad prepared for a
// placement and show it, the availability of a placement's sequence and the session limits.
namespace KorvaneModules::RewardedVideoAds {

class IRewardedVideoAdsTutorialPersistence;
class IRewardedVideoAdsTutorialContextProvider;

// The outcome of a show travels in a shared EnumeratorResult box, because a routine hands back a
// Routine and not this value. Caller and routine each hold the box, so it survives whichever side
// lets go first.
struct ShowAdResult {
    // Explicit, so a bare bool does not turn into a result unnoticed; with no argument the result
    // means not completed.
    explicit ShowAdResult(bool completed = false) : Completed(completed) {}
    bool Completed = false;
};
using ShowAdResultBox = std::shared_ptr<Fibers::EnumeratorResult<ShowAdResult>>;

// The payload owns its strings, so a level session that starts later cannot change an event
// already built.
struct RewardedVideoAdDTO {
    RewardedVideoAdDTO(std::string context, std::string currentLevelAttemptSessionId)
        : Context(std::move(context)), CurrentLevelAttemptSessionId(std::move(currentLevelAttemptSessionId)) {
    }
    std::string Context;
    std::string CurrentLevelAttemptSessionId;
};

// Adds the rewards to the common payload. They are shared, not copied, so all receivers see the
// same object.
struct RewardedVideoAdCompletedDTO : RewardedVideoAdDTO {
    RewardedVideoAdCompletedDTO(std::string context, std::string sessionId,
                                std::shared_ptr<IAdRewards> rewards)
        : RewardedVideoAdDTO(std::move(context), std::move(sessionId)), Rewards(std::move(rewards)) {}
    std::shared_ptr<IAdRewards> Rewards;
};

// ---- session --------------------------------------------------------------------------------

class IRewardedVideoAdsSessionReader {
public:
    virtual ~IRewardedVideoAdsSessionReader() = default;
    // The result is a reference into the reader, and its text changes with the next session; copy
    // it if the value has to outlast that. RewardedAdsSessionsReader returns an empty string until
    // its first session.
    virtual const std::string& LevelAttemptSessionId() const = 0;
    // Null before the first level session.
    virtual const std::optional<std::string>& LevelPlayingContext() const = 0;
    // Ask this to learn whether a level is running: an id or context that is set proves nothing,
    // as both outlive their session.
    virtual bool IsInLevelSession() const = 0;
};

// Follows the level sessions; after one ends its id and context stay, so what happens on the
// screens after a level counts for that level's attempt.
class RewardedAdsSessionsReader final : public IRewardedVideoAdsSessionReader {
public:
    explicit RewardedAdsSessionsReader(std::shared_ptr<LevelAbstractions::ILevelSessionEvents> events);

    const std::string& LevelAttemptSessionId() const override { return levelAttemptSessionId_; }
    const std::optional<std::string>& LevelPlayingContext() const override { return levelPlayingContext_; }
    bool IsInLevelSession() const override { return isInLevelSession_; }

private:
    // Shared ownership keeps the event source alive for as long as this reader is subscribed to
    // it.
    std::shared_ptr<LevelAbstractions::ILevelSessionEvents> events_;
    std::string levelAttemptSessionId_;
    std::optional<std::string> levelPlayingContext_;
    bool isInLevelSession_ = false;
    // Declared last and so destroyed first, while the fields above still exist.
    Engine::Subscription started_, ended_, abandoned_;
};

// One condition on showing ads. The reader comes in with each call, so an implementation need not
// store one.
class IRewardedVideoAdsSessionRequirement {
public:
    virtual ~IRewardedVideoAdsSessionRequirement() = default;
    virtual bool MeetsRequirements(const std::string& context,
                                   const IRewardedVideoAdsSessionReader& rewardedAdsSessionReader) = 0;
};

class IRewardedVideoAdsSessionRequirements {
public:
    virtual ~IRewardedVideoAdsSessionRequirements() = default;
    // Callers give just the context; the session reader that the single requirements need is
    // supplied by the implementation.
    virtual bool MeetsRequirementsForContext(const std::string& context) = 0;
};

// Kept apart from the query interface, so code that contributes requirements depends on nothing
// but Register.
class IRewardedVideoAdsSessionRequirementRegistry {
public:
    virtual ~IRewardedVideoAdsSessionRequirementRegistry() = default;
    virtual void Register(std::shared_ptr<IRewardedVideoAdsSessionRequirement> requirement) = 0;
};

// One object stands behind both interfaces, so what is added through the registry is what the
// query can consult.
class RewardedVideoVideoAdsSessionRequirements final : public IRewardedVideoAdsSessionRequirements,
                                                       public IRewardedVideoAdsSessionRequirementRegistry {
public:
    explicit RewardedVideoVideoAdsSessionRequirements(std::shared_ptr<IRewardedVideoAdsSessionReader> reader)
        : reader_(std::move(reader)) {}
    bool MeetsRequirementsForContext(const std::string& context) override;
    // Registering the same requirement twice is a programming error and throws.
    void Register(std::shared_ptr<IRewardedVideoAdsSessionRequirement> requirement) override;

private:
    std::shared_ptr<IRewardedVideoAdsSessionReader> reader_;
    // Holds shared ownership, so a registered requirement lives at least as long as this object;
    // neither interface offers a way to remove one.
    std::vector<std::shared_ptr<IRewardedVideoAdsSessionRequirement>> requirements_;
};

class ILevelAttemptsCounterForAds {
public:
    virtual ~ILevelAttemptsCounterForAds() = default;
    // Takes no context, so the number is the same for all placements; a per-placement minimum has
    // to come from the configuration.
    virtual std::int32_t GetAttemptsOnCurrentLevel() = 0;
};

// ---- presenter and events -------------------------------------------------------------------

class IRewardedVideoAdsPresenter {
public:
    virtual ~IRewardedVideoAdsPresenter() = default;
    // Preparation takes no context, while the questions and the show below do: one request serves
    // the presenter as a whole.
    virtual void PrepareAds() = 0;
    virtual bool IsPreparingAdsForContext(const std::string& context) = 0;
    virtual bool CanShowAd(const std::string& context) = 0;
    // Context and rewards are taken by value because the routine can still be running after the
    // caller's own variables are gone. The outcome is delivered through `result`.
    virtual Fibers::Routine ShowAd(std::string context, GameItemAmounts rewards, ShowAdResultBox result) = 0;
};

// The ad layer's presenter, seen per placement context.
class RewardedVideoAdPresenter final : public IRewardedVideoAdsPresenter {
public:
    static constexpr float FetchTimeoutSeconds = 5.0f;

    explicit RewardedVideoAdPresenter(std::shared_ptr<Ads::IRewardedVideoPresenter> presenter)
        : presenter_(std::move(presenter)) {}
    void PrepareAds() override;
    bool IsPreparingAdsForContext(const std::string& context) override;
    bool CanShowAd(const std::string& context) override;
    Fibers::Routine ShowAd(std::string context, GameItemAmounts rewards, ShowAdResultBox result) override;

private:
    std::shared_ptr<Ads::IRewardedVideoPresenter> presenter_;
};

// The side for listeners. The methods that raise the signals exist just on RewardedVideoAdsEvents,
// so holders of this interface are not offered them.
class IRewardedVideoAdsEvents {
public:
    virtual ~IRewardedVideoAdsEvents() = default;
    // Handlers get the payload by reference and should copy what they need after the call returns.
    virtual Engine::Signal<const RewardedVideoAdCompletedDTO&>& AdCompleted() = 0;
    virtual Engine::Signal<const RewardedVideoAdDTO&>& AdFailed() = 0;
    virtual Engine::Signal<const RewardedVideoAdDTO&>& AdPresented() = 0;
};

// Those who raise an event pass the context, and the attempt id for the payload comes from the
// session reader, so controllers need not know about level sessions.
class RewardedVideoAdsEvents final : public IRewardedVideoAdsEvents {
public:
    explicit RewardedVideoAdsEvents(std::shared_ptr<IRewardedVideoAdsSessionReader> reader)
        : reader_(std::move(reader)) {}
    Engine::Signal<const RewardedVideoAdCompletedDTO&>& AdCompleted() override { return adCompleted_; }
    Engine::Signal<const RewardedVideoAdDTO&>& AdFailed() override { return adFailed_; }
    Engine::Signal<const RewardedVideoAdDTO&>& AdPresented() override { return adPresented_; }

    void InvokeAdPresented(const std::string& context);
    void InvokeAdFailed(const std::string& context);
    void InvokeAdCompleted(const std::string& context, std::shared_ptr<IAdRewards> rewards);

private:
    // Returns a copy, although the reader hands out a reference, so the payload gets a string of
    // its own.
    std::string SessionId() const;

    std::shared_ptr<IRewardedVideoAdsSessionReader> reader_;
    Engine::Signal<const RewardedVideoAdCompletedDTO&> adCompleted_;
    Engine::Signal<const RewardedVideoAdDTO&> adFailed_;
    Engine::Signal<const RewardedVideoAdDTO&> adPresented_;
};

// ---- availability ---------------------------------------------------------------------------

class IRewardedVideoAdsSessionPersistence {
public:
    virtual ~IRewardedVideoAdsSessionPersistence() = default;
    // The pair of context and attempt id is the key, so a new attempt starts from zero without a
    // reset.
    virtual std::int32_t SessionPresentationCount(const std::string& context,
                                                  const std::string& sessionId) = 0;
};

// Ads presented per placement and level attempt, for the run only.
class RewardedVideoAdsSessionPersistence final : public IRewardedVideoAdsSessionPersistence {
public:
    // Presentations are counted, not completions, so an ad broken off halfway has already used up
    // one showing.
    explicit RewardedVideoAdsSessionPersistence(std::shared_ptr<IRewardedVideoAdsEvents> events);
    std::int32_t SessionPresentationCount(const std::string& context, const std::string& sessionId) override;

private:
    // Nested by placement and attempt: two ads for one placement in attempt "s1" and one in "s2"
    // stay apart as 2 and 1. The map lives in memory and starts empty with each run.
    std::map<std::string, std::map<std::string, std::int32_t>, std::less<>> counts_;
    // Comes after the counts so that it is destroyed before them.
    Engine::Subscription presented_;
};

class IRewardedVideoAdsContextStrings {
public:
    virtual ~IRewardedVideoAdsContextStrings() = default;
    // The reference points at the implementation's own list. Do not keep it or its iterators
    // across a configuration change, since a rebuild alters the contents.
    virtual const std::vector<std::string>& GetContextStrings() = 0;
};

// The placement contexts of the ad configuration, rebuilt on each configuration change.
class RewardedVideoRewardedVideoAdsContextStrings final : public IRewardedVideoAdsContextStrings {
public:
    RewardedVideoRewardedVideoAdsContextStrings(
        std::shared_ptr<Configuration::IConfigGetter<Ads::Configuration::AdConfiguration>> configuration,
        std::shared_ptr<Ads::IAdConfigurationProvider> provider);
    const std::vector<std::string>& GetContextStrings() override { return contexts_; }

private:
    void Rebuild();

    std::shared_ptr<Configuration::IConfigGetter<Ads::Configuration::AdConfiguration>> configuration_;
    std::shared_ptr<Ads::IAdConfigurationProvider> provider_;
    std::vector<std::string> contexts_;
    // Ties the rebuilds to this object's lifetime and, being last, goes before the list does.
    Engine::Subscription changed_;
};

class IAvailableRewardedVideoAdsService {
public:
    virtual ~IAvailableRewardedVideoAdsService() = default;
    // Fetch once and keep the sequence: because of the random draw, a second call for the same
    // context can answer differently.
    virtual std::shared_ptr<IRewardedVideoAdsSequence>
    GetAvailableRewardedAdsSequence(const std::string& context) = 0;
    // A yes does not promise that a later GetAvailableRewardedAdsSequence succeeds, as that call
    // draws again.
    virtual bool HasAvailableSequenceForAnyContext() = 0;
};

// Sets the placement's configuration against the state of the moment: ads already presented in
// this attempt, attempts made on the level, and a random draw.
class AvailableRewardedVideoAdsService final : public IAvailableRewardedVideoAdsService {
public:
    AvailableRewardedVideoAdsService(std::shared_ptr<Ads::IAdConfigurationProvider> adConfigurationProvider,
                                     std::shared_ptr<IRewardedVideoAdsSessionPersistence> sessionPersistence,
                                     std::shared_ptr<IRewardedVideoAdsSessionReader> sessionReader,
                                     std::shared_ptr<ILevelAttemptsCounterForAds> levelAttemptsCounter,
                                     std::shared_ptr<IRewardedVideoAdsContextStrings> contextStrings,
                                     std::shared_ptr<Random::IRandom> random);
    // Each call draws the chance anew, and only after every earlier check passed.
    std::shared_ptr<IRewardedVideoAdsSequence>
    GetAvailableRewardedAdsSequence(const std::string& context) override;
    bool HasAvailableSequenceForAnyContext() override;

private:
    std::shared_ptr<Ads::IAdConfigurationProvider> adConfigurationProvider_;
    std::shared_ptr<IRewardedVideoAdsSessionPersistence> sessionPersistence_;
    // Source of the attempt id that SessionPresentationCount asks for beside the context.
    std::shared_ptr<IRewardedVideoAdsSessionReader> sessionReader_;
    std::shared_ptr<ILevelAttemptsCounterForAds> levelAttemptsCounter_;
    std::shared_ptr<IRewardedVideoAdsContextStrings> contextStrings_;
    std::shared_ptr<Random::IRandom> random_;
};

// Asks for a first ad as soon as a configuration offers any active placement.
class CacheInitialRewardedVideoAd final {
public:
    // The class has no other public method; it works from here and through its subscription, so
    // its owner has to keep it.
    CacheInitialRewardedVideoAd(std::shared_ptr<IRewardedVideoAdsPresenter> presenter,
                                std::shared_ptr<Ads::IAdConfigurationProvider> provider,
                                std::shared_ptr<IAvailableRewardedVideoAdsService> availability);

private:
    std::shared_ptr<IRewardedVideoAdsPresenter> presenter_;
    std::shared_ptr<Ads::IAdConfigurationProvider> provider_;
    std::shared_ptr<IAvailableRewardedVideoAdsService> availability_;
    Engine::Subscription changed_;
};

// ---- controllers ----------------------------------------------------------------------------

class IRewardedVideoAdsController {
public:
    virtual ~IRewardedVideoAdsController() = default;
    virtual bool HasAdToShow() = 0;
    virtual bool IsPreparingAd() = 0;
    // Returns nothing and reports no failure. Follow progress with IsPreparingAd and ask
    // HasAdToShow before starting ShowRewardedAd.
    virtual void PrepareAdForContext() = 0;
    virtual std::shared_ptr<IRewardedVideoAdsSequence> GetAdsSequence() = 0;
    virtual std::string GetAdsContext() = 0;
    // `rewardSelectionData` may be null.
    virtual Fibers::Routine
    ShowRewardedAd(ShowAdResultBox result,
                   std::shared_ptr<const RewardSelectionData> rewardSelectionData) = 0;
};

// Context and sequence are fixed at construction and no method swaps them, so changed availability
// calls for a new controller from the factory.
class RewardedVideoAdsController final : public IRewardedVideoAdsController {
public:
    RewardedVideoAdsController(std::string context, std::shared_ptr<IRewardedVideoAdsPresenter> presenter,
                               std::shared_ptr<RewardedVideoAdsEvents> events,
                               std::shared_ptr<IRewardedVideoAdsSequence> sequence);

    bool HasAdToShow() override;
    // Read from the fiber instead of a separate flag, so nothing has to be reset when the wait
    // ends early.
    bool IsPreparingAd() override { return !prepareAdFiber_.IsTerminated(); }
    void PrepareAdForContext() override;
    // Each call hands out the same object, so a change made through one pointer shows through the
    // others.
    std::shared_ptr<IRewardedVideoAdsSequence> GetAdsSequence() override { return sequence_; }
    std::string GetAdsContext() override { return context_; }
    Fibers::Routine ShowRewardedAd(ShowAdResultBox result,
                                   std::shared_ptr<const RewardSelectionData> rewardSelectionData) override;

private:
    // Works on the members instead of arguments, so it must not run on after the controller is
    // gone.
    Fibers::Routine WaitForPrepareAds();

    std::string context_;
    std::shared_ptr<IRewardedVideoAdsPresenter> presenter_;
    std::shared_ptr<RewardedVideoAdsEvents> events_;
    std::shared_ptr<IRewardedVideoAdsSequence> sequence_;
    // Owned by the controller and declared last, so it is destroyed before the presenter and
    // events pointers above.
    Fibers::Fiber prepareAdFiber_{Fibers::FiberBucket::Update};
};

// The controller of a placement that shows nothing.
class DummyRewardedVideoAdsController final : public IRewardedVideoAdsController {
public:
    // Together with IsPreparingAd this tells callers there is nothing to wait for or show, without
    // a null check or a type test.
    bool HasAdToShow() override { return false; }
    bool IsPreparingAd() override { return false; }
    void PrepareAdForContext() override {}
    std::shared_ptr<IRewardedVideoAdsSequence> GetAdsSequence() override;
    // Empty, not the context the factory was asked for; a caller that needs the placement's name
    // must keep it.
    std::string GetAdsContext() override { return std::string(); }
    Fibers::Routine ShowRewardedAd(ShowAdResultBox result,
                                   std::shared_ptr<const RewardSelectionData> rewardSelectionData) override;
};

// Lets outside rules replace or suppress a placement's ads. Nothing here stops both answers from
// being true for one context, so the order of asking matters.
class IRewardedAdsOverrider {
public:
    virtual ~IRewardedAdsOverrider() = default;
    virtual bool ShouldOverrideContext(const std::string& context) = 0;
    virtual bool ShouldIgnoreContext(const std::string& context) = 0;
    virtual std::shared_ptr<IRewardedVideoAdsSequence> GetRewardedAdsSequence(const std::string& context) = 0;
};

class IRewardedVideoAdsControllerFactory {
public:
    virtual ~IRewardedVideoAdsControllerFactory() = default;
    // Never null: a placement that may not show ads gets a dummy.
    virtual std::shared_ptr<IRewardedVideoAdsController> Create(const std::string& context) = 0;
};

// Gives its controllers the same presenter and events object, so listeners subscribe once,
// whichever placement shows an ad.
class RewardedVideoAdsControllerFactory final : public IRewardedVideoAdsControllerFactory {
public:
    RewardedVideoAdsControllerFactory(std::shared_ptr<IRewardedVideoAdsPresenter> presenter,
                                      std::shared_ptr<IRewardedAdsOverrider> overrider,
                                      std::shared_ptr<IAvailableRewardedVideoAdsService> availability,
                                      std::shared_ptr<RewardedVideoAdsEvents> events,
                                      std::shared_ptr<IRewardedVideoAdsSessionRequirements> requirements);
    std::shared_ptr<IRewardedVideoAdsController> Create(const std::string& context) override;

private:
    std::shared_ptr<IRewardedVideoAdsPresenter> presenter_;
    std::shared_ptr<IRewardedAdsOverrider> overrider_;
    std::shared_ptr<IAvailableRewardedVideoAdsService> availability_;
    // The concrete type, not the interface, because the controller's constructor takes it and its
    // Invoke methods are not on IRewardedVideoAdsEvents.
    std::shared_ptr<RewardedVideoAdsEvents> events_;
    std::shared_ptr<IRewardedVideoAdsSessionRequirements> requirements_;
};

// Wires the system in its constructor. The public pointers are the results for other systems; the
// private ones just keep objects alive.
class RewardedVideoAdsSystemComposer final : public SystemComposition::ISystemComposer {
public:
    RewardedVideoAdsSystemComposer(
        std::shared_ptr<Ads::IRewardedVideoPresenter> rewardedVideoPresenter,
        std::shared_ptr<IRewardedAdsOverrider> rewardedAdsOverrider,
        std::shared_ptr<ILevelAttemptsCounterForAds> levelAttemptsCounter,
        std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory,
        std::shared_ptr<Ads::IAdConfigurationProvider> adConfigurationProvider,
        std::shared_ptr<IRewardedVideoAdsTutorialContextProvider> rewardedVideoAdsTutorialContextProvider,
        std::shared_ptr<IRewardedVideoAdsSessionReader> rewardedVideoAdsSessionReader);

    std::shared_ptr<IRewardedVideoAdsControllerFactory> rewardedVideoAdsControllerFactory;
    std::shared_ptr<IRewardedVideoAdsEvents> rewardedVideoAdsEvents;
    std::shared_ptr<IRewardedVideoAdsTutorialPersistence> rewardedVideoAdsTutorialPersistence;
    // Must be the object that the factory consults as IRewardedVideoAdsSessionRequirements, or
    // registrations would have no effect.
    std::shared_ptr<IRewardedVideoAdsSessionRequirementRegistry> rewardedVideoAdsSessionRequirementRegistry;
    std::shared_ptr<IRewardedVideoAdsContextStrings> rewardedVideoAdsContextStrings;

private:
    // Live through their subscriptions for the run.
    std::shared_ptr<RewardedVideoAdsSessionPersistence> sessionPersistence_;
    std::shared_ptr<CacheInitialRewardedVideoAd> cacheInitialRewardedVideoAd_;
};

// An explicit call, not a static initializer, so the caller decides when the types enter the
// registry.
void RegisterRewardedVideoAdsControllerTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::RewardedVideoAds

/*
 * Carries a rewarded video from the question of whether a placement may offer one to the unlocking
 * of its rewards. RewardedVideoAdsControllerFactory settles the question per context and returns
 * either a working controller or a dummy that shows nothing. The working controller loads the ad,
 * raises the presented event, unlocks the term's rewards, shows the ad and then completes or rolls
 * back the term. The presented events feed the per-session counts that the availability check
 * reads for later controllers. RewardedVideoAdsSystemComposer wires these objects, and the order
 * in which it builds them matters.
 */
#include "economy/ads/rewarded/RewardedVideoAdsControllers.h"

#include "base/logging/Log.h"
#include "base/random/EngineRandom.h"
#include "base/reflection/TypeRegistry.h"
#include "economy/ads/LogCategory.h"
#include "economy/ads/RewardedVideoAds.h"
#include "economy/ads/rewarded/RewardedVideoAdsTutorials.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "levels/abstractions/LevelSession.h"
#include "platform/system/Exceptions.h"

#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

namespace KorvaneModules::RewardedVideoAds {

using KorvaneLogging::Log;

namespace {

// The class's own name, without its namespaces.
std::string ClassName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns a buffer from malloc, hence free as the deleter; on failure the
    // mangled name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // "Game::Ads::LevelRule" becomes "LevelRule"; the 2 skips the colons.
    const std::size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

} // namespace

// ---- session --------------------------------------------------------------------------------

RewardedAdsSessionsReader::RewardedAdsSessionsReader(
    std::shared_ptr<LevelAbstractions::ILevelSessionEvents> events)
    : events_(std::move(events)) {
    if (!events_) return;
    started_ =
        events_->AddSessionStarted([this](const std::shared_ptr<LevelAbstractions::ILevelSessionData>& data) {
            if (!data) return;
            levelAttemptSessionId_ = data->SessionId();
            levelPlayingContext_ = data->Context().FullContextKey();
            isInLevelSession_ = true;
        });
    // Ending or abandoning a session clears only the flag. The stored session id and context keep
    // their last values until another session starts.
    ended_ = events_->AddSessionEnded(
        [this](const std::shared_ptr<LevelAbstractions::ILevelSessionData>&) { isInLevelSession_ = false; });
    abandoned_ = events_->AddAbandonedPreAttempt(
        [this](const std::shared_ptr<LevelAbstractions::ILevelSessionData>&) { isInLevelSession_ = false; });
}

// Every registered requirement has to agree and the first refusal ends the loop; with none
// registered the answer is true.
bool RewardedVideoVideoAdsSessionRequirements::MeetsRequirementsForContext(const std::string& context) {
    for (const auto& requirement : requirements_)
        if (!requirement->MeetsRequirements(context, *reader_)) return false;
    return true;
}

void RewardedVideoVideoAdsSessionRequirements::Register(
    std::shared_ptr<IRewardedVideoAdsSessionRequirement> requirement) {
    if (!requirement) return;
    // Duplicates are found by pointer, so two objects of one class can both register, while the
    // same object twice throws.
    if (std::find(requirements_.begin(), requirements_.end(), requirement) != requirements_.end()) {
        const IRewardedVideoAdsSessionRequirement& registered = *requirement;
        throw System::Exception("Already registered requirement" + ClassName(typeid(registered)));
    }
    requirements_.push_back(std::move(requirement));
}

// ---- presenter and events -------------------------------------------------------------------

void RewardedVideoAdPresenter::PrepareAds() {
    if (presenter_) presenter_->RequestVideo();
}

bool RewardedVideoAdPresenter::IsPreparingAdsForContext(const std::string& context) {
    return presenter_ && presenter_->IsRequestingVideoForContext({context});
}

// The placement test comes first, so the log tells a disabled placement from a video that cannot
// be shown right now.
bool RewardedVideoAdPresenter::CanShowAd(const std::string& context) {
    if (!presenter_) return false;
    if (!presenter_->IsPlacementEnabled({context})) {
        Log::Debug(Ads::LogCategory::Instance(), [&] { return context + " ad placement is not enabled!"; });
        return false;
    }
    if (presenter_->CanShowRewardedVideo({context})) return true;
    Log::Debug(Ads::LogCategory::Instance(),
               [] { return std::string("Can not show rewarded video right now."); });
    return false;
}

// Context and rewards are taken by value because a coroutine can outlive the caller's arguments
// across the yield.
Fibers::Routine RewardedVideoAdPresenter::ShowAd(std::string context, GameItemAmounts rewards,
                                                 ShowAdResultBox result) {
    // Set up front, so a missing presenter or a callback that does not come reads as not
    // completed.
    result->value = ShowAdResult(false);
    if (!presenter_) co_return;
    std::vector<Ads::RewardedVideoReward> offered;
    offered.reserve(rewards.size());
    for (const GameItems::GameItemAmount& reward : rewards)
        offered.push_back({reward.Id.ToString(), reward.Amount});
    Ads::RewardedVideoParameters parameters(Ads::AdGroupContext{context}, offered);
    // The callback holds its own reference to the result box, which keeps the box alive if it
    // fires after this routine is gone.
    co_yield presenter_->FetchAndShowRewardedVideo(
        std::move(parameters), [result](bool completed) { result->value = ShowAdResult(completed); },
        FetchTimeoutSeconds);
}

std::string RewardedVideoAdsEvents::SessionId() const {
    return reader_ ? reader_->LevelAttemptSessionId() : "";
}

void RewardedVideoAdsEvents::InvokeAdPresented(const std::string& context) {
    adPresented_.Raise(RewardedVideoAdDTO(context, SessionId()));
}

void RewardedVideoAdsEvents::InvokeAdFailed(const std::string& context) {
    adFailed_.Raise(RewardedVideoAdDTO(context, SessionId()));
}

void RewardedVideoAdsEvents::InvokeAdCompleted(const std::string& context,
                                               std::shared_ptr<IAdRewards> rewards) {
    adCompleted_.Raise(RewardedVideoAdCompletedDTO(context, SessionId(), std::move(rewards)));
}

// ---- availability ---------------------------------------------------------------------------

RewardedVideoAdsSessionPersistence::RewardedVideoAdsSessionPersistence(
    std::shared_ptr<IRewardedVideoAdsEvents> events) {
    // Counts at presentation, before the outcome is known, so an ad that fails also uses up part
    // of the limit per attempt.
    if (events)
        presented_ = events->AdPresented().Subscribe(
            [this](const RewardedVideoAdDTO& ad) { ++counts_[ad.Context][ad.CurrentLevelAttemptSessionId]; });
}

std::int32_t RewardedVideoAdsSessionPersistence::SessionPresentationCount(const std::string& context,
                                                                          const std::string& sessionId) {
    // Looks up with find instead of [], so asking about an unseen context or session adds no
    // entry.
    auto placement = counts_.find(context);
    if (placement == counts_.end()) return 0;
    auto session = placement->second.find(sessionId);
    return session == placement->second.end() ? 0 : session->second;
}

RewardedVideoRewardedVideoAdsContextStrings::RewardedVideoRewardedVideoAdsContextStrings(
    std::shared_ptr<Configuration::IConfigGetter<Ads::Configuration::AdConfiguration>> configuration,
    std::shared_ptr<Ads::IAdConfigurationProvider> provider)
    : configuration_(std::move(configuration)), provider_(std::move(provider)) {
    // The list is built only when the configuration signals a change; construction alone does not
    // fill it.
    if (provider_) changed_ = provider_->OnConfigurationChanged().Subscribe([this] { Rebuild(); });
}

// Collects into a local list and moves it in at the end. Placements A, B, A give A, B; no
// configuration leaves the list empty.
void RewardedVideoRewardedVideoAdsContextStrings::Rebuild() {
    std::vector<std::string> contexts;
    std::shared_ptr<Ads::Configuration::AdConfiguration> config =
        configuration_ ? configuration_->Get() : nullptr;
    if (config && config->RewardedVideoContextConfiguration)
        for (const auto& placement : *config->RewardedVideoContextConfiguration) {
            if (!placement.RewardedVideoContext) continue;
            if (std::find(contexts.begin(), contexts.end(), *placement.RewardedVideoContext) ==
                contexts.end())
                contexts.push_back(*placement.RewardedVideoContext);
        }
    contexts_ = std::move(contexts);
}

AvailableRewardedVideoAdsService::AvailableRewardedVideoAdsService(
    std::shared_ptr<Ads::IAdConfigurationProvider> adConfigurationProvider,
    std::shared_ptr<IRewardedVideoAdsSessionPersistence> sessionPersistence,
    std::shared_ptr<IRewardedVideoAdsSessionReader> sessionReader,
    std::shared_ptr<ILevelAttemptsCounterForAds> levelAttemptsCounter,
    std::shared_ptr<IRewardedVideoAdsContextStrings> contextStrings, std::shared_ptr<Random::IRandom> random)
    : adConfigurationProvider_(std::move(adConfigurationProvider)),
      sessionPersistence_(std::move(sessionPersistence)), sessionReader_(std::move(sessionReader)),
      levelAttemptsCounter_(std::move(levelAttemptsCounter)), contextStrings_(std::move(contextStrings)),
      random_(std::move(random)) {}

// Returns null as soon as one condition fails, going from the placement's setup through attempts
// and session limit to the random draw. A chance below 100 is drawn anew on each call, so two
// calls in the same state may differ.
std::shared_ptr<IRewardedVideoAdsSequence>
AvailableRewardedVideoAdsService::GetAvailableRewardedAdsSequence(const std::string& context) {
    auto placement = adConfigurationProvider_
                         ? adConfigurationProvider_->GetRewardedVideoPlacementConfig(context)
                         : nullptr;
    if (!placement || !placement->IsActive) return nullptr;
    auto data = std::dynamic_pointer_cast<const RewardedVideoAdsContextSequencesData>(placement->CustomData);
    if (!data || !data->Rewards) return nullptr;
    const std::int32_t attempts =
        levelAttemptsCounter_ ? levelAttemptsCounter_->GetAttemptsOnCurrentLevel() : 0;
    // With 3 required attempts, 2 on this level refuse and 3 allow. Without a counter the attempts
    // read as 0, so only a requirement of 0 or less passes.
    if (attempts < data->RequiredAttemptsBeforeShowing) return nullptr;
    // 0 means no limit. With a limit of 2, the counts 0 and 1 pass and 2 refuses.
    if (data->TimesAllowedPerLevelAttempt != 0 && sessionPersistence_ &&
        sessionPersistence_->SessionPresentationCount(
            context, sessionReader_ ? sessionReader_->LevelAttemptSessionId() : std::string()) >=
            data->TimesAllowedPerLevelAttempt)
        return nullptr;
    // With a chance of 30, a draw of 29 passes and 30 refuses. From 100 up the draw is skipped,
    // and so it is without a random source.
    if (data->RandomChanceToShow <= 99 && random_ && random_->Range(0, 100) >= data->RandomChanceToShow)
        return nullptr;
    // An empty sequence would start out completed, as its length 0 is below the first term 1.
    if (data->Rewards->SequenceLength() < 1) return nullptr;
    // A new object each time: progress and unlocked rewards stay with this sequence and are not
    // carried to the next one.
    return std::make_shared<RewardedVideoAdsSequence>(data->Rewards);
}

// Looks only for an active placement. Attempts, limits and the random chance are left out, so true
// does not promise that a sequence will be granted.
bool AvailableRewardedVideoAdsService::HasAvailableSequenceForAnyContext() {
    if (!contextStrings_ || !adConfigurationProvider_) return false;
    for (const std::string& context : contextStrings_->GetContextStrings()) {
        auto placement = adConfigurationProvider_->GetRewardedVideoPlacementConfig(context);
        if (placement && placement->IsActive) return true;
    }
    return false;
}

CacheInitialRewardedVideoAd::CacheInitialRewardedVideoAd(
    std::shared_ptr<IRewardedVideoAdsPresenter> presenter,
    std::shared_ptr<Ads::IAdConfigurationProvider> provider,
    std::shared_ptr<IAvailableRewardedVideoAdsService> availability)
    : presenter_(std::move(presenter)), provider_(std::move(provider)),
      availability_(std::move(availability)) {
    if (provider_)
        changed_ = provider_->OnConfigurationChanged().Subscribe([this] {
            if (availability_ && presenter_ && availability_->HasAvailableSequenceForAnyContext())
                presenter_->PrepareAds();
        });
}

// ---- controllers ----------------------------------------------------------------------------

RewardedVideoAdsController::RewardedVideoAdsController(std::string context,
                                                       std::shared_ptr<IRewardedVideoAdsPresenter> presenter,
                                                       std::shared_ptr<RewardedVideoAdsEvents> events,
                                                       std::shared_ptr<IRewardedVideoAdsSequence> sequence)
    : context_(std::move(context)), presenter_(std::move(presenter)), events_(std::move(events)),
      sequence_(std::move(sequence)) {
    // Loading starts with the controller itself, so a video may be ready by the time one is asked
    // for. presenter_ must not be null, as it is used from here on.
    if (!presenter_->CanShowAd(context_)) presenter_->PrepareAds();
}

bool RewardedVideoAdsController::HasAdToShow() {
    if (!sequence_ || sequence_->CompletedSequence()) return false;
    return presenter_->CanShowAd(context_);
}

void RewardedVideoAdsController::PrepareAdForContext() {
    // A wait that is still running is left alone, so repeated calls do not start a second one.
    if (!presenter_->CanShowAd(context_) && prepareAdFiber_.IsTerminated())
        prepareAdFiber_.Start(WaitForPrepareAds());
}

Fibers::Routine RewardedVideoAdsController::WaitForPrepareAds() {
    if (!presenter_->IsPreparingAdsForContext(context_) && !presenter_->CanShowAd(context_))
        presenter_->PrepareAds();
    // Ends when the request ends, with or without an ad; whoever waited must ask CanShowAd again.
    while (presenter_->IsPreparingAdsForContext(context_))
        co_yield nullptr;
}

Fibers::Routine
RewardedVideoAdsController::ShowRewardedAd(ShowAdResultBox result,
                                           std::shared_ptr<const RewardSelectionData> selection) {
    // Refuses at once only if there is neither an ad nor one being loaded; a load in progress is
    // waited for.
    if (!HasAdToShow() && !IsPreparingAd()) {
        result->value = ShowAdResult(false);
        co_return;
    }
    while (IsPreparingAd())
        co_yield nullptr;
    // The load may have ended without a video, so the test is repeated.
    if (!HasAdToShow()) {
        result->value = ShowAdResult(false);
        co_return;
    }
    // Raised before the ad runs, and from here on the showing counts against the session limit.
    events_->InvokeAdPresented(context_);
    // RewardedVideoAdsSequence returns its cached object, so what is unlocked here is what
    // CollectUnlockedRewards later finds.
    std::shared_ptr<IAdRewards> rewards = sequence_->GetRewardsForNextAd();
    GameItemAmounts unlocked;
    if (rewards) {
        // Unlocking comes before the ad because the presenter is given the actual amounts, the
        // result of a random draw included.
        rewards->UnlockReward(selection.get());
        // A term shown without the selection it needs offers nothing.
        if (rewards->DidUnlockRewards()) unlocked = *rewards->UnlockedRewards();
    }
    auto inner = std::make_shared<Fibers::EnumeratorResult<ShowAdResult>>();
    co_yield presenter_->ShowAd(context_, std::move(unlocked), inner);
    // The next ad loads while the player looks at the outcome.
    if (!HasAdToShow()) prepareAdFiber_.Start(WaitForPrepareAds());
    result->value = ShowAdResult(inner->value.Completed);
    if (inner->value.Completed) {
        // Raised before the step, so a handler that looks at the sequence still finds the
        // completed term as the current one.
        events_->InvokeAdCompleted(context_, rewards);
        sequence_->StepToNextTerm();
    } else {
        // The sequence stays on this term. Clearing after the event takes back the unlocked
        // amounts, so a retry unlocks afresh and a random rule may draw something else.
        events_->InvokeAdFailed(context_);
        if (rewards) rewards->ClearUnlockedRewards();
    }
}

std::shared_ptr<IRewardedVideoAdsSequence> DummyRewardedVideoAdsController::GetAdsSequence() {
    return std::make_shared<RewardedVideoAdsSequence>(std::make_shared<SimplePlacementRewards>());
}

Fibers::Routine DummyRewardedVideoAdsController::ShowRewardedAd(ShowAdResultBox result,
                                                                std::shared_ptr<const RewardSelectionData>) {
    result->value = ShowAdResult(false);
    co_return;
}

RewardedVideoAdsControllerFactory::RewardedVideoAdsControllerFactory(
    std::shared_ptr<IRewardedVideoAdsPresenter> presenter, std::shared_ptr<IRewardedAdsOverrider> overrider,
    std::shared_ptr<IAvailableRewardedVideoAdsService> availability,
    std::shared_ptr<RewardedVideoAdsEvents> events,
    std::shared_ptr<IRewardedVideoAdsSessionRequirements> requirements)
    : presenter_(std::move(presenter)), overrider_(std::move(overrider)),
      availability_(std::move(availability)), events_(std::move(events)),
      requirements_(std::move(requirements)) {}

// Each refusal gives a dummy controller, so callers need no null test. An ignored context or an
// unmet requirement wins over an override.
std::shared_ptr<IRewardedVideoAdsController>
RewardedVideoAdsControllerFactory::Create(const std::string& context) {
    if ((overrider_ && overrider_->ShouldIgnoreContext(context)) ||
        (requirements_ && !requirements_->MeetsRequirementsForContext(context)))
        return std::make_shared<DummyRewardedVideoAdsController>();
    std::shared_ptr<IRewardedVideoAdsSequence> sequence;
    // An override replaces the availability service: its attempt, limit and chance checks are
    // skipped, and a null sequence from the overrider does not fall back to them.
    if (overrider_ && overrider_->ShouldOverrideContext(context))
        sequence = overrider_->GetRewardedAdsSequence(context);
    else if (availability_)
        sequence = availability_->GetAvailableRewardedAdsSequence(context);
    if (!sequence) return std::make_shared<DummyRewardedVideoAdsController>();
    return std::make_shared<RewardedVideoAdsController>(context, presenter_, events_, std::move(sequence));
}

RewardedVideoAdsSystemComposer::RewardedVideoAdsSystemComposer(
    std::shared_ptr<Ads::IRewardedVideoPresenter> rewardedVideoPresenter,
    std::shared_ptr<IRewardedAdsOverrider> rewardedAdsOverrider,
    std::shared_ptr<ILevelAttemptsCounterForAds> levelAttemptsCounter,
    std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory,
    std::shared_ptr<Ads::IAdConfigurationProvider> adConfigurationProvider,
    std::shared_ptr<IRewardedVideoAdsTutorialContextProvider> rewardedVideoAdsTutorialContextProvider,
    std::shared_ptr<IRewardedVideoAdsSessionReader> rewardedVideoAdsSessionReader) {
    auto presenter = std::make_shared<RewardedVideoAdPresenter>(std::move(rewardedVideoPresenter));
    auto events = std::make_shared<RewardedVideoAdsEvents>(rewardedVideoAdsSessionReader);
    // Subscribes to the presented event here, before the factory that makes controllers exists, so
    // no showing goes uncounted.
    sessionPersistence_ = std::make_shared<RewardedVideoAdsSessionPersistence>(events);
    // contextStrings subscribes to the configuration signal ahead of cacheInitialRewardedVideoAd_,
    // which on the same signal reads the list contextStrings rebuilds; keep that order.
    auto contextStrings = std::make_shared<RewardedVideoRewardedVideoAdsContextStrings>(
        configurationGetterFactory
            ? configurationGetterFactory->GetConfiguration<Ads::Configuration::AdConfiguration>()
            : nullptr,
        adConfigurationProvider);
    auto availability = std::make_shared<AvailableRewardedVideoAdsService>(
        adConfigurationProvider, sessionPersistence_, rewardedVideoAdsSessionReader,
        std::move(levelAttemptsCounter), contextStrings, std::make_shared<Random::EngineRandom>());
    // Nothing else holds this object, so the member is what keeps it alive. This is also the last
    // use of the provider, hence the move.
    cacheInitialRewardedVideoAd_ = std::make_shared<CacheInitialRewardedVideoAd>(
        presenter, std::move(adConfigurationProvider), availability);
    auto requirements =
        std::make_shared<RewardedVideoVideoAdsSessionRequirements>(rewardedVideoAdsSessionReader);
    // The same requirements object goes to the factory and, below, out as the registry, so a
    // requirement registered there applies to controllers created later.
    rewardedVideoAdsControllerFactory = std::make_shared<RewardedVideoAdsControllerFactory>(
        presenter, std::move(rewardedAdsOverrider), std::move(availability), events, requirements);
    rewardedVideoAdsEvents = events;
    rewardedVideoAdsTutorialPersistence = std::make_shared<RewardedVideoAdsTutorialPersistence>(
        std::make_shared<RewardedVideoAdsStorageFactory>(),
        std::move(rewardedVideoAdsTutorialContextProvider));
    rewardedVideoAdsSessionRequirementRegistry = std::move(requirements);
    rewardedVideoAdsContextStrings = std::move(contextStrings);
}

} // namespace KorvaneModules::RewardedVideoAds

/*
 * Implements console commands that act on whichever mediation adapter the registry returns at the
 * moment of the call. The commands are static functions, so each class keeps what it needs in a
 * function-local static state that its constructor or injection method fills; until that has run,
 * the commands find no adapter or service and have nothing to act on. Event subscriptions stored
 * in the same state keep it current: one tracks whether the SDK is initialized, the others
 * remember the last closed ad. The registration function at the end ties each command to its
 * console group, name and description.
 */
#include "economy/ads/mediation/MediationConsole.h"

#include "base/logging/Log.h"
#include "base/reflection/TypeRegistry.h"
#include "core/console/ConsoleCommand.h"
#include "economy/ads/mediation/MediationCore.h"
#include "economy/ads/mediation/PersonalizedAds.h"

namespace KorvaneModules::AdsMediation {

using KorvaneLogging::Log;

namespace {

const AdsMediationLogCategory& ConsoleCategory() {
    return AdsMediationLogCategory::Instance();
}

// Looks the adapter up anew for each command, so a change of the active adapter takes effect on
// the next one. The result is null once the registry is gone, which is why every caller tests it.
std::shared_ptr<IAdMediationAdapter> Adapter(const std::weak_ptr<IAdMediationAdapterRegistry>& adapters) {
    const auto registry = adapters.lock();
    return registry ? registry->Get() : nullptr;
}

// Shared by the interstitial and rewarded info commands. With no ad recorded it logs the caller's
// message as an error; otherwise it logs two debug lines, with a missing network name or
// identifier printed as empty text. The message pointer must not be null, since a string is built
// from it.
void LogLastShown(const std::optional<AdInfo>& ad, const char* none) {
    if (!ad) {
        Log::Error(ConsoleCategory(), [none] { return std::string(none); });
        return;
    }
    Log::Debug(ConsoleCategory(), [&] { return "Network: " + ad->NetworkName.value_or(""); });
    Log::Debug(ConsoleCategory(), [&] { return "AuctionId: " + ad->UniqueIdentifier.value_or(""); });
}

} // namespace

// Returns a reference to the one static slot, so injection writes through it and the command reads
// the same slot later. Being local to the function, it is created on first use and does not depend
// on the initialization order of other globals.
std::weak_ptr<IAdMediationInitializerService>& InitializeMediationsConsoleCommand::Service() {
    static std::weak_ptr<IAdMediationInitializerService> service;
    return service;
}

// A later call replaces the earlier service, and passing null leaves the command with nothing to
// run.
void InitializeMediationsConsoleCommand::InjectDependencies(
    const std::shared_ptr<IAdMediationInitializerService>& service) {
    Service() = service;
}

// Does nothing before injection or after the service has been destroyed. The lock keeps the
// service alive for the length of the call.
void InitializeMediationsConsoleCommand::InitializeAdMediations() {
    if (const auto service = Service().lock()) service->InitializeRegisteredAdMediations();
}

AdMediationConsoleCommands::State& AdMediationConsoleCommands::Static() {
    static State state;
    return state;
}

// Writes only to the static state, so the constructed object itself can be discarded and the
// commands still work. Building the class again starts over with the flag cleared.
AdMediationConsoleCommands::AdMediationConsoleCommands(std::shared_ptr<IAdMediationAdapterRegistry> adapters,
                                                       std::shared_ptr<IAdMediationEventsFacade> events) {
    State& state = Static();
    state.adapters = std::move(adapters);
    state.initialized = false;
    // This event is the only thing that raises the flag. Without an events facade or its SDK
    // events the flag stays false and both debugger commands do nothing.
    if (events && events->SDKEvents())
        state.sdkInitialized = events->SDKEvents()->SDKInitialized().Subscribe(
            [](const SDKInfo& info) { Static().initialized = info.IsInitialized; });
}

void AdMediationConsoleCommands::LaunchMediationDebugger() {
    // Returns silently, without a log line, until the SDK has reported itself initialized. The
    // interstitial and rewarded commands have no such gate.
    if (!Static().initialized) return;
    if (auto adapter = Adapter(Static().adapters)) adapter->ShowMediationDebugger();
}

void AdMediationConsoleCommands::LaunchCreativeDebugger() {
    if (!Static().initialized) return;
    if (auto adapter = Adapter(Static().adapters)) adapter->ShowCreativeDebugger();
}

// Separate from the rewarded state, so the two formats keep their own ad unit and last shown ad.
AdMediationInterstitialConsoleCommands::State& AdMediationInterstitialConsoleCommands::Static() {
    static State state;
    return state;
}

AdMediationInterstitialConsoleCommands::AdMediationInterstitialConsoleCommands(
    std::shared_ptr<IAdMediationDataGetter> data, std::shared_ptr<IAdMediationEventsFacade> events,
    std::shared_ptr<IAdMediationAdapterRegistry> adapters) {
    State& state = Static();
    state.adapters = std::move(adapters);
    // Read once, here: a different ad unit in the data later on is not picked up until the class
    // is built again. Missing data leaves the id empty.
    state.adUnitId = data && data->AdUnitData() ? data->AdUnitData()->InterstitialAdUnit() : "";
    // Forgets the ad recorded by an earlier construction, so the info command starts from "none
    // shown".
    state.lastShown.reset();
    // Recorded on Closed rather than Opened, so an interstitial still on screen is not reported
    // yet. The handler captures nothing and reaches the state through Static(), so it does not
    // depend on the constructed object.
    if (events && events->InterstitialEvents())
        state.closed = events->InterstitialEvents()->Closed().Subscribe(
            [](const AdInfo& info) { Static().lastShown = info; });
}

void AdMediationInterstitialConsoleCommands::RequestInterstitial() {
    if (auto adapter = Adapter(Static().adapters)) adapter->RequestInterstitial(Static().adUnitId);
}

void AdMediationInterstitialConsoleCommands::IsInterstitialReady() {
    auto adapter = Adapter(Static().adapters);
    // Without an adapter this is false, so a logged "False" means either that no ad is ready or
    // that there is no adapter to ask.
    const bool ready = adapter && adapter->IsInterstitialReady(Static().adUnitId);
    Log::Debug(ConsoleCategory(),
               [ready] { return std::string("Interstitial Ready? ") + (ready ? "True" : "False"); });
}

// Calls the adapter without checking readiness first, and passes an empty placement.
void AdMediationInterstitialConsoleCommands::ShowInterstitial() {
    if (auto adapter = Adapter(Static().adapters))
        adapter->ShowInterstitial(Static().adUnitId, std::string());
}

// Reports the last interstitial that was closed since the class was built, whether a console
// command or the game showed it, as it comes from the events.
void AdMediationInterstitialConsoleCommands::ShowLastShownInterstitialInfo() {
    LogLastShown(Static().lastShown, "No interstitial shown this session!");
}

AdMediationRewardedVideoCommands::State& AdMediationRewardedVideoCommands::Static() {
    static State state;
    return state;
}

// Follows the same steps as the interstitial constructor, but takes the rewarded ad unit and
// listens to the rewarded events.
AdMediationRewardedVideoCommands::AdMediationRewardedVideoCommands(
    std::shared_ptr<IAdMediationDataGetter> data, std::shared_ptr<IAdMediationEventsFacade> events,
    std::shared_ptr<IAdMediationAdapterRegistry> adapters) {
    State& state = Static();
    state.adapters = std::move(adapters);
    state.adUnitId = data && data->AdUnitData() ? data->AdUnitData()->RewardedVideoAdUnit() : "";
    state.lastShown.reset();
    if (events && events->RewardedVideoEvents())
        state.closed = events->RewardedVideoEvents()->Closed().Subscribe(
            [](const AdInfo& info) { Static().lastShown = info; });
}

void AdMediationRewardedVideoCommands::RequestRewardedVideo() {
    if (auto adapter = Adapter(Static().adapters)) adapter->RequestRewardedVideo(Static().adUnitId);
}

// As with interstitials, a missing adapter is logged as "False".
void AdMediationRewardedVideoCommands::IsRewardedVideoReady() {
    auto adapter = Adapter(Static().adapters);
    const bool ready = adapter && adapter->IsVideoReady(Static().adUnitId);
    Log::Debug(ConsoleCategory(), [ready] {
        return std::string("Rewarded Rewarded Video Ready? ") + (ready ? "True" : "False");
    });
}

// Goes through the placement variant with an empty placement, so both commands share one path to
// the adapter.
void AdMediationRewardedVideoCommands::ShowRewardedVideo() {
    ShowRewardedVideoWithPlacement(std::string());
}

// The placement is passed on as typed; nothing here checks that it exists.
void AdMediationRewardedVideoCommands::ShowRewardedVideoWithPlacement(std::string placement) {
    if (auto adapter = Adapter(Static().adapters)) adapter->ShowRewardedVideo(Static().adUnitId, placement);
}

void AdMediationRewardedVideoCommands::ShowLastShownRewardedVideoInfo() {
    LogLastShown(Static().lastShown, "No rewarded video shown this session!");
}

// Publishes the static methods through reflection, with the console data attached as an attribute.
// The first argument of each ConsoleCommand is the group and the second the name within it, so
// changing either changes what has to be entered in the console, while the method pointer decides
// what runs.
void RegisterAdsMediationConsoleTypes(ReflectionUtilities::TypeRegistry& registry) {
    using ReflectionUtilities::Attr;
    using RuntimeConsole::ConsoleCommand;
    constexpr auto None = RuntimeConsole::ConsoleCommandOptions::None;
    auto assembly = registry.Assembly("com.zarozudidado.adsmediation");
    assembly.Class<AdMediationConsoleCommands>("KorvaneModules.AdsMediation.AdMediationConsoleCommands")
        .Static()
        .StaticMethod("LaunchMediationDebugger", &AdMediationConsoleCommands::LaunchMediationDebugger,
                      {.Attributes = {Attr(ConsoleCommand("AdsMediation", "LaunchMediationDebugger",
                                                          "Opens the applovin mediation debugger.", None))}})
        .StaticMethod("LaunchCreativeDebugger", &AdMediationConsoleCommands::LaunchCreativeDebugger,
                      {.Attributes = {Attr(ConsoleCommand("AdsMediation", "LaunchCreativeDebugger",
                                                          "Opens the applovin creative debugger.", None))}});
    assembly
        .Class<AdMediationInterstitialConsoleCommands>(
            "KorvaneModules.AdsMediation.AdMediationInterstitialConsoleCommands")
        .Static()
        .StaticMethod(
            "RequestInterstitial", &AdMediationInterstitialConsoleCommands::RequestInterstitial,
            {.Attributes = {Attr(ConsoleCommand("AdsMediation", "RequestInterstitial",
                                                "Requests an interstitial to be able to show.", None))}})
        .StaticMethod(
            "IsInterstitialReady", &AdMediationInterstitialConsoleCommands::IsInterstitialReady,
            {.Attributes = {Attr(ConsoleCommand("AdsMediation", "IsInterstitialReady",
                                                "Log if interstitial is ready to be shown.", None))}})
        .StaticMethod("ShowInterstitial", &AdMediationInterstitialConsoleCommands::ShowInterstitial,
                      {.Attributes = {Attr(ConsoleCommand("AdsMediation", "ShowInterstitial",
                                                          "Shows an available interstitial.", None))}})
        .StaticMethod("ShowLastShownInterstitialInfo",
                      &AdMediationInterstitialConsoleCommands::ShowLastShownInterstitialInfo,
                      {.Attributes = {Attr(
                           ConsoleCommand("AdsMediation", "ShowLastShownInterstitialInfo",
                                          "Shows info about the last interstitial that was shown.", None))}});
    // The two show commands are registered under separate names because only one takes an
    // argument; its "placement" entry names that parameter for the registry.
    assembly
        .Class<AdMediationRewardedVideoCommands>(
            "KorvaneModules.AdsMediation.AdMediationRewardedVideoCommands")
        .Static()
        .StaticMethod("RequestRewardedVideo", &AdMediationRewardedVideoCommands::RequestRewardedVideo,
                      {.Attributes = {Attr(ConsoleCommand("AdsMediation", "RequestRewardedVideo",
                                                          "Requests a video to be able to show.", None))}})
        .StaticMethod(
            "IsRewardedVideoReady", &AdMediationRewardedVideoCommands::IsRewardedVideoReady,
            {.Attributes = {Attr(ConsoleCommand("AdsMediation", "IsRewardedVideoReady",
                                                "Log if rewarded video is ready to be shown.", None))}})
        .StaticMethod("ShowRewardedVideo", &AdMediationRewardedVideoCommands::ShowRewardedVideo,
                      {.Attributes = {Attr(ConsoleCommand("AdsMediation", "ShowRewardedVideo",
                                                          "Shows an available rewarded video.", None))}})
        .StaticMethod("ShowRewardedVideoWithPlacement",
                      &AdMediationRewardedVideoCommands::ShowRewardedVideoWithPlacement,
                      {.Parameters = {"placement"},
                       .Attributes = {Attr(ConsoleCommand("AdsMediation", "ShowRewardedVideoWithPlacement",
                                                          "Shows an available rewarded video.", None))}})
        .StaticMethod("ShowLastShownRewardedVideoInfo",
                      &AdMediationRewardedVideoCommands::ShowLastShownRewardedVideoInfo,
                      {.Attributes = {Attr(ConsoleCommand(
                           "AdsMediation", "ShowLastShownRewardedVideoInfo",
                           "Shows info about the last rewarded video that was shown.", None))}});
    // This command and the consent one below sit in the group "AdMediation", while the debugger
    // and ad commands above use "AdsMediation". The spelling matters when looking them up.
    assembly
        .Class<InitializeMediationsConsoleCommand>(
            "KorvaneModules.AdsMediation.InitializeMediationsConsoleCommand")
        .Static()
        .StaticMethod(
            "InitializeAdMediations", &InitializeMediationsConsoleCommand::InitializeAdMediations,
            {.Attributes = {Attr(ConsoleCommand(
                 "AdMediation", "InitializeAdMediations",
                 "Initializes all registered mediation SDKs that are not initialized yet.", None))}});
    assembly
        .Class<OverrideHasShownFormBeforeConsoleCommand>(
            "KorvaneModules.AdsMediation.OverrideHasShownFormBeforeConsoleCommand")
        .Static()
        .StaticMethod("ToggleHasConsentedBefore",
                      &OverrideHasShownFormBeforeConsoleCommand::ToggleHasConsentedBefore,
                      {.Attributes = {
                           Attr(ConsoleCommand("AdMediation", "ToggleHasConsentedBefore",
                                               "Marks the consent form as shown for this session.", None))}});
}

} // namespace KorvaneModules::AdsMediation

/*
 * Runs lives as an inventory item. Lives decides how many to give and whether to take one;
 * LivesItemService turns that into item changes and then raises a signal, which Lives passes on to
 * its own subscribers. Separate listeners fill the lives at the first boot and when unlimited time
 * is added, and charge a life for a lost or interrupted level attempt. That last one keeps a
 * marker in the saved settings, so an attempt cut off with the process can be charged at a later
 * boot.
 */
#include "economy/items/lives/Lives.h"

#include "base/reflection/TypeRegistry.h"
#include "economy/items/inventory/InventoryInterfaces.h"
#include "foundation/configuration/ConfigurationModule.h"
#include "platform/engine/core/PlayerNotices.h"
#include "platform/engine/storage/WriteProbe.h"
#include "services/user_settings/IUserSettings.h"

namespace KorvaneModules::LivesForInventoryItems {

namespace {
using KorvaneModules::Lives::LivesContext;

LivesContext WithLocation(const char* location) {
    LivesContext context;
    context.Location = location;
    return context;
}
} // namespace

GameItems::GameItemId LivesItemService::LivesId() const {
    return GameItems::GameItemId(InventoryItems::InventoryGameItems::DOMAIN, livesItem_);
}

std::int32_t LivesItemService::GetAmount() {
    return items_->GetAmount(LivesId());
}

void LivesItemService::Give(const LivesGiveContext& context) {
    Items::ItemContext itemContext;
    itemContext.SourceCategory = "Lives";
    itemContext.SourceDetails = context.SourceDetails.value_or(std::string());
    itemContext.Location = context.Location.value_or(std::string());
    items_->Give({GameItems::GameItemAmount(LivesId(), context.Amount)}, itemContext);
    // Raised after the items have changed, so a subscriber that reads the count gets the new one.
    livesModified_.Raise();
}

// Takes exactly one life and doesn't look at unlimited lives; Lives::ConsumeOneLife checks that
// before calling.
void LivesItemService::Spend(const std::optional<std::string>& analyticsTag) {
    Items::ItemContext itemContext;
    itemContext.SourceCategory = "Lives";
    itemContext.Location = "UseLife";
    itemContext.AnalyticsTag = analyticsTag;
    items_->Spend(GameItems::GameItemAmount(LivesId(), 1), itemContext);
    livesModified_.Raise();
}

Lives::Lives(std::shared_ptr<ILivesItemService> service) : service_(std::move(service)) {
    onModified_ = service_->SubscribeLivesModified([this] { lifeCountChanged_.Raise(); });
}

// With a limit of 5 and 3 lives left it gives 2. At or above the limit it returns early, so there
// is no give and no change signal.
void Lives::FillAllLives(const LivesContext* context) {
    const std::int64_t missing = static_cast<std::int64_t>(LifeRegenerationMaxCount()) - GetLivesCount();
    if (missing <= 0) return;
    LivesGiveContext give;
    give.Amount = static_cast<std::int32_t>(missing);
    // A null context and one without details both end up with the default; Location has none and
    // stays unset.
    give.SourceDetails =
        context != nullptr && context->SourceDetails ? *context->SourceDetails : "FillAllLives";
    if (context != nullptr) give.Location = context->Location;
    service_->Give(give);
}

// Only the analytics tag of the context is passed on, as the service sets the category and
// location itself.
void Lives::ConsumeOneLife(const LivesContext* context) {
    if (HasUnlimitedLives()) return;
    service_->Spend(context != nullptr ? context->AnalyticsTag : std::nullopt);
}

// Returns 0 at or above the limit without asking the service whether anything regenerates.
std::int32_t Lives::GetRegenerationTimeLeft() {
    if (GetLivesCount() < LifeRegenerationMaxCount() && service_->IsRegenerating())
        return service_->GetSecondsLeftUntilRegenerate();
    return 0;
}

LivesFirstTimeFiller::LivesFirstTimeFiller(
    std::shared_ptr<Foundation::IApplicationLifeCycleEvents> lifeCycleEvents,
    std::shared_ptr<Korvane::IUserSettings> userSettings,
    std::shared_ptr<KorvaneModules::Lives::ILives> lives)
    : userSettings_(std::move(userSettings)), lives_(std::move(lives)) {
    onBootCompleted_ = lifeCycleEvents->BootCompleted().Subscribe([this] { OnBootCompleted(); });
}

// Runs at each completed boot, but the saved flag lets it act once. Without a state it gives
// nothing, as there would be nowhere to record the fill.
void LivesFirstTimeFiller::OnBootCompleted() {
    auto state = userSettings_->GetSettings<LivesFirstTimePlayingState>();
    if (!state || state->FirstTimeHandled) return;
    const LivesContext context = WithLocation("FirstTimePlaying");
    lives_->FillAllLives(&context);
    // Set after the fill, so an interruption between the two leads to another fill at the next
    // boot and not to a missed one.
    state->FirstTimeHandled = true;
    userSettings_->SaveLocalSettings();
}

LivesFillOnUnlimitedActivation::LivesFillOnUnlimitedActivation(
    std::shared_ptr<ILivesItemService> service, std::shared_ptr<KorvaneModules::Lives::ILives> lives)
    : lives_(std::move(lives)) {
    // The item name is ignored; what counts is whether lives are unlimited at this moment. As
    // ConsumeOneLife takes nothing during that time, attempts lost meanwhile leave the filled
    // count intact.
    onTimeAdded_ = service->SubscribeUnlimitedItemTimeAdded([this](const std::string&) {
        if (!lives_->HasUnlimitedLives()) return;
        const LivesContext context = WithLocation("UnlimitedActivated");
        lives_->FillAllLives(&context);
    });
}

LevelSessionLivesConsumer::LevelSessionLivesConsumer(
    std::shared_ptr<LevelAbstractions::ILevelSessionEvents> levelSessionEvents,
    std::shared_ptr<Foundation::IApplicationLifeCycleEvents> lifeCycleEvents,
    std::shared_ptr<Korvane::IUserSettings> userSettings,
    std::shared_ptr<KorvaneModules::Lives::ILives> lives)
    : userSettings_(std::move(userSettings)), lives_(std::move(lives)) {
    onAttemptStarted_ = levelSessionEvents->AddAttemptStarted(
        [this](const std::shared_ptr<LevelAbstractions::ILevelSessionData>&) { OnAttemptStarted(); });
    onFinalResult_ = levelSessionEvents->AddFinalResult(
        [this](const std::shared_ptr<LevelAbstractions::ILevelSessionData>& data) {
            if (data) OnFinalResult(*data);
        });
    onBootCompleted_ = lifeCycleEvents->BootCompleted().Subscribe([this] { OnBootCompleted(); });
}

// Without a saved state the marker goes to fallback_, which lasts only as long as this object. The
// returned reference relies on the settings to keep the state alive.
LivesLevelSessionState& LevelSessionLivesConsumer::State() {
    auto state = userSettings_->GetSettings<LivesLevelSessionState>();
    return state ? *state : fallback_;
}

// Whether a loss will cost a life is settled here. An attempt begun on unlimited lives stays free
// even if that time runs out before it ends. The marker is saved at once, so a process that ends
// mid-attempt leaves a trace for OnBootCompleted.
void LevelSessionLivesConsumer::OnAttemptStarted() {
    if (lives_->HasUnlimitedLives() || lives_->GetLivesCount() < 1) {
        shouldConsumeOnLoss_ = false;
        return;
    }
    State().AttemptInProgress = true;
    userSettings_->SaveLocalSettings();
    shouldConsumeOnLoss_ = true;
}

void LevelSessionLivesConsumer::OnFinalResult(const LevelAbstractions::ILevelSessionData& data) {
    if (shouldConsumeOnLoss_ && !data.CompletedLevel()) {
        LivesContext context;
        context.AnalyticsTag = "LevelLost";
        lives_->ConsumeOneLife(&context);
    }
    // Normally false. If the boot left an older attempt uncharged, the marker stays set, so
    // finishing another level doesn't wipe out that charge.
    State().AttemptInProgress = leftForALaterStart_;
    userSettings_->SaveLocalSettings();
    // A second final result without a new start takes no further life.
    shouldConsumeOnLoss_ = false;
}

// A marker still set at boot means that an attempt began and its end was not recorded.
void LevelSessionLivesConsumer::OnBootCompleted() {
    if (!State().AttemptInProgress) return;
    // With writes refused, a cleared marker would not last and the same attempt would cost a life
    // again at the next start. So nothing is spent now and the marker stays set.
    if (Engine::WriteProbe::Refused()) {
        leftForALaterStart_ = true;
        Engine::PlayerNotices::Post(UnsavedRunNotice);
        return;
    }
    LivesContext context;
    context.AnalyticsTag = "LevelForceQuit";
    // Kept to see whether a life was really taken: 4 before and 3 after posts the notice, 4 and 4
    // does not.
    const std::int32_t before = lives_->GetLivesCount();
    lives_->ConsumeOneLife(&context);
    State().AttemptInProgress = false;
    userSettings_->SaveLocalSettings();
    // Unlimited lives by now cost nothing, and nothing is told.
    if (lives_->GetLivesCount() < before) Engine::PlayerNotices::Post(ForceQuitNotice);
}

LivesSystemComposer::LivesSystemComposer(
    std::shared_ptr<LevelAbstractions::ILevelSessionEvents> levelSessionEvents,
    std::shared_ptr<Korvane::IUserSettings> userSettings,
    std::shared_ptr<Foundation::IApplicationLifeCycleEvents> applicationLifeCycleEvents,
    std::shared_ptr<Items::IItems> items, std::shared_ptr<InventoryItems::IInventoryItems> inventoryItems,
    std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory,
    std::shared_ptr<KorvaneModules::Lives::ILivesItemIdProvider> livesItemIdProvider) {
    auto service = std::make_shared<LivesItemService>(std::move(items), std::move(inventoryItems),
                                                      livesItemIdProvider->LivesItemId());
    // Inside this class the plain name Lives means the member, so the type needs its namespace.
    Lives = std::make_shared<LivesForInventoryItems::Lives>(service);
    LivesConfigGetter = std::make_shared<LivesForInventoryItems::LivesConfigGetter>(
        configurationGetterFactory->GetConfiguration<LivesConfig>());
    // The listeners act only through their event subscriptions, so the composer holds them in
    // members to keep them alive.
    firstTimeFiller_ =
        std::make_shared<LivesFirstTimeFiller>(applicationLifeCycleEvents, userSettings, Lives);
    fillOnUnlimited_ = std::make_shared<LivesFillOnUnlimitedActivation>(service, Lives);
    // The last user of these pointers, so they can be moved. A listener added below this would
    // receive empty ones.
    levelSessionConsumer_ = std::make_shared<LevelSessionLivesConsumer>(
        std::move(levelSessionEvents), std::move(applicationLifeCycleEvents), std::move(userSettings), Lives);
}

void RegisterLivesTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto assembly = registry.Assembly("com.zarozudidado.lives");
    Configuration::RegisterConfigurationModule<LivesConfig>(
        assembly, "KorvaneModules.LivesForInventoryItems.LivesConfig", "Lives");
    assembly.Interface<KorvaneModules::Lives::ILives>("KorvaneModules.Lives.ILives");
    assembly.Interface<KorvaneModules::Lives::ILivesItemIdProvider>(
        "KorvaneModules.Lives.ILivesItemIdProvider");
    assembly.Interface<ILivesConfigGetter>("KorvaneModules.LivesForInventoryItems.ILivesConfigGetter");
    assembly.Class<LivesItemIdProviderSystemComposer>("Client.Lives.LivesItemIdProviderSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor()
        .Field("livesItemIdProvider", &LivesItemIdProviderSystemComposer::livesItemIdProvider);
    // The seven constructor types and seven parameter names pair up by position, so a new
    // dependency goes in the same place in both lists.
    assembly.Class<LivesSystemComposer>("KorvaneModules.LivesForInventoryItems.LivesSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<LevelAbstractions::ILevelSessionEvents>,
                     std::shared_ptr<Korvane::IUserSettings>,
                     std::shared_ptr<Foundation::IApplicationLifeCycleEvents>, std::shared_ptr<Items::IItems>,
                     std::shared_ptr<InventoryItems::IInventoryItems>,
                     std::shared_ptr<Configuration::IConfigurationGetterFactory>,
                     std::shared_ptr<KorvaneModules::Lives::ILivesItemIdProvider>>(
            {.Parameters = {"levelSessionEvents", "userSettings", "applicationLifeCycleEvents", "items",
                            "inventory", "configurationGetterFactory", "livesItemIdProvider"}})
        .Field("Lives", &LivesSystemComposer::Lives)
        .Field("LivesConfigGetter", &LivesSystemComposer::LivesConfigGetter);
}

} // namespace KorvaneModules::LivesForInventoryItems

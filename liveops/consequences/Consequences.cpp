/*
 * Picks which registered consequences appear and shows their widgets one after another. Registry
 * and configuration meet in the gatherer, which ranks consequences by the priority list, keeps the
 * relevant ones and can turn to a configured fallback. The presenter hands each pick to the view,
 * waits for its dismissal and raises events that the analytics logger passes on. The state it
 * writes lets a static view repeat the top pick later. The composers wire these parts together,
 * and the last function registers them by name.
 */
#include "liveops/consequences/Consequences.h"

#include "base/reflection/TypeRegistry.h"
#include "core/analytics/IAnalytics.h"
#include "foundation/configuration/ConfigurationModule.h"
#include "liveops/consequences/ConsequenceAnalytics.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/Transform.h"
#include "platform/system/Exceptions.h"

#include <algorithm>
#include <cctype>
#include <limits>

namespace KorvaneModules::Consequences {

namespace {

// Sizes are compared first because this form of std::equal reads as many characters from b as a
// holds. The casts matter too: std::tolower is undefined for negative char values.
bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// A widget must carry the marker; one without it is destroyed and the configuration fault raised.
ConsequenceWidget* MarkerOf(Engine::GameObject* widget) {
    // A consequence may have no widget to give; the callers skip it on null.
    if (widget == nullptr) return nullptr;
    if (auto* marker = widget->GetComponent<ConsequenceWidget>()) return marker;
    // Copied before Destroy, as the message still needs the name afterwards.
    const std::string name = widget->name();
    Engine::Object::Destroy(widget);
    throw System::InvalidOperationException(name + " is missing a ConsequenceWidget component.");
}

} // namespace

void ConsequenceRegistry::Register(std::shared_ptr<IConsequence> consequence) {
    if (!consequence) throw System::ArgumentNullException("consequence");
    // Identifiers are unique regardless of case: "Shop" blocks a later "shop". Lookups compare the
    // same way and could otherwise match two consequences.
    const std::string id = consequence->Identifier();
    for (const auto& registered : consequences_)
        if (EqualsIgnoringCase(registered->Identifier(), id))
            throw System::InvalidOperationException("Consequence '" + id + "' is already registered.");
    consequences_.push_back(std::move(consequence));
}

// Without a getter, or when it returns nothing, callers share one default config, so the result is
// never null.
std::shared_ptr<const ConsequencesConfig> ConsequencesConfigGetter::Get() {
    std::shared_ptr<ConsequencesConfig> config = getter_ ? getter_->Get() : nullptr;
    if (config) return config;
    static const auto defaults = std::make_shared<const ConsequencesConfig>();
    return defaults;
}

// Like the other reader methods, this asks for the config on each call and keeps no copy, so a
// config replaced meanwhile counts from the next call on.
std::string ConsequencesConfigReader::Fallback() {
    return configGetter_->Get()->Fallback.value_or("");
}

std::vector<ConsequenceId> ConsequencesConfigReader::Priorities() {
    return configGetter_->Get()->Priorities.value_or(std::vector<ConsequenceId>());
}

std::int32_t ConsequencesConfigReader::MaxDisplay() {
    return configGetter_->Get()->MaxDisplay;
}

// A lower index ranks first, and the first match wins. With the list "boss", "shop", the
// identifier "Shop" gets 1 and an unlisted one gets the largest int32, which puts it last.
std::int32_t ConsequencesConfigReader::GetPriority(const std::string& id) {
    const std::vector<ConsequenceId> priorities = Priorities();
    for (std::size_t i = 0; i < priorities.size(); ++i)
        if (priorities[i].Id && EqualsIgnoringCase(*priorities[i].Id, id))
            return static_cast<std::int32_t>(i);
    return std::numeric_limits<std::int32_t>::max();
}

std::vector<std::shared_ptr<IConsequence>> ConsequenceViewDataGatherer::Sorted() {
    std::vector<std::pair<std::int32_t, std::shared_ptr<IConsequence>>> ranked;
    for (const auto& consequence : registry_->RegisteredConsequences())
        ranked.emplace_back(data_->GetPriority(consequence->Identifier()), consequence);
    // Priorities were looked up beforehand, so the comparator never reads the config. Equal ranks,
    // such as those of unlisted consequences, keep the registry's order, which an unstable sort
    // could change from call to call.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::shared_ptr<IConsequence>> sorted;
    sorted.reserve(ranked.size());
    for (auto& entry : ranked)
        sorted.push_back(std::move(entry.second));
    return sorted;
}

std::vector<PickedConsequence> ConsequenceViewDataGatherer::GetPickedConsequences() {
    const std::vector<std::shared_ptr<IConsequence>> sorted = Sorted();
    const std::int32_t maxDisplay = data_->MaxDisplay();
    std::vector<PickedConsequence> picked;
    for (const auto& consequence : sorted) {
        // Checked before IsRelevant, so no further widget is requested once the limit is reached.
        if (static_cast<std::int32_t>(picked.size()) >= maxDisplay) break;
        if (!consequence->IsRelevant()) continue;
        if (ConsequenceWidget* widget = MarkerOf(consequence->GetConsequenceWidget()))
            picked.push_back({consequence->Identifier(), widget});
    }
    // The fallback is tried only when nothing was picked, and MaxDisplay doesn't bind it: with a
    // limit of 0 the loop above stops at once, yet a relevant fallback can still give one pick.
    const std::string fallback = data_->Fallback();
    if (!picked.empty() || fallback.empty()) return picked;
    for (const auto& consequence : sorted) {
        if (!EqualsIgnoringCase(consequence->Identifier(), fallback)) continue;
        if (consequence->IsRelevant())
            if (ConsequenceWidget* widget = MarkerOf(consequence->GetConsequenceWidget()))
                picked.push_back({consequence->Identifier(), widget});
        break;
    }
    return picked;
}

// Asks only about relevance and requests no widget. The fallback is returned as configured,
// without a check that it is registered or relevant.
std::string ConsequenceViewDataGatherer::ResolveHighestPriorityIdentifier() {
    for (const auto& consequence : Sorted())
        if (consequence->IsRelevant()) return consequence->Identifier();
    return data_->Fallback();
}

std::shared_ptr<IConsequence>
ConsequenceViewDataGatherer::TryFindConsequenceByIdentifier(const std::string& identifier) {
    for (const auto& consequence : registry_->RegisteredConsequences())
        if (EqualsIgnoringCase(consequence->Identifier(), identifier)) return consequence;
    return nullptr;
}

void ConsequenceView::Refresh(const ConsequenceViewData& viewData) {
    gameObject()->SetActive(viewData.IsActive);
    // The same widget again only has the view's activity updated; going on would destroy the very
    // widget that is to be shown.
    if (viewData.ConsequenceWidget == currentConsequence_) return;
    // The view owns the widget it holds, so replacing or clearing it destroys the object.
    if (currentConsequence_ != nullptr) Engine::Object::Destroy(currentConsequence_->gameObject());
    currentConsequence_ = nullptr;
    if (viewData.ConsequenceWidget == nullptr) return;
    currentConsequence_ = viewData.ConsequenceWidget;
    currentConsequence_->SetParent(consequenceWidgetPivot, false);
}

// The view is taken by value because the coroutine is suspended between picks' dismissals; its
// frame keeps the shared pointer, and so the view, alive.
Fibers::Routine ConsequencePresenter::ShowConsequences(std::shared_ptr<IConsequenceView> view) {
    // Overwritten before gathering, so the identifier of an earlier pass doesn't remain when
    // nothing is picked or gathering throws.
    state_->SetHighestPriorityIdentifier("");
    const std::vector<PickedConsequence> picked = gatherer_->GetPickedConsequences();
    if (picked.empty()) co_return;
    state_->SetHighestPriorityIdentifier(picked.front().Identifier);
    for (const PickedConsequence& pick : picked) {
        // Cleared before the widget is shown: the previous dismissal can't end this pick, while
        // one made by a listener of shown_ still counts and skips the wait.
        isDismissed_ = false;
        view->Refresh(ConsequenceViewDataGatherer::GetActive(pick.Widget->transform()));
        shown_.Raise(pick.Identifier);
        while (!isDismissed_)
            co_yield nullptr;
        // Raised before the view is refreshed again, so listeners run while the widget is still in
        // it.
        dismissed_.Raise(pick.Identifier);
        view->Refresh(ConsequenceViewDataGatherer::GetInactive());
    }
}

// Shows one consequence without waiting and without raising the shown or dismissed events. If the
// state says consequences were shown, it repeats the recorded top pick and doesn't rank again. An
// unknown identifier or a missing widget leaves the view as it is.
void ConsequencePresenter::ShowStaticConsequence(IConsequenceView& view) {
    const std::string identifier = state_->HasShownConsequences()
                                       ? state_->HighestPriorityIdentifier()
                                       : gatherer_->ResolveHighestPriorityIdentifier();
    if (identifier.empty()) return;
    std::shared_ptr<IConsequence> consequence = gatherer_->TryFindConsequenceByIdentifier(identifier);
    if (!consequence) return;
    if (Engine::GameObject* widget = consequence->GetConsequenceWidget())
        view.Refresh(ConsequenceViewDataGatherer::GetActive(widget->transform()));
}

// Both listeners capture this logger, so their subscriptions are kept as its members. Without an
// analytics service the events are dropped.
ConsequenceAnalyticsLogger::ConsequenceAnalyticsLogger(IConsequencePresenter& presenter,
                                                       std::shared_ptr<Analytics::IAnalytics> analytics)
    : analytics_(std::move(analytics)) {
    shown_ = presenter.ConsequenceShown().Subscribe([this](const std::string& id) {
        if (analytics_) analytics_->LogEvent(std::make_shared<ConsequenceWidgetShownEvent>(id));
    });
    dismissed_ = presenter.ConsequenceDismissed().Subscribe([this](const std::string& id) {
        if (analytics_) analytics_->LogEvent(std::make_shared<ConsequenceWidgetDismissedEvent>(id));
    });
}

// A null factory gives a null getter, for which ConsequencesConfigGetter returns the defaults.
ConsequencesSystemComposer::ConsequencesSystemComposer(
    std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory) {
    consequenceRegistry = std::make_shared<ConsequenceRegistry>();
    consequencesConfigGetter = std::make_shared<ConsequencesConfigGetter>(
        configurationGetterFactory ? configurationGetterFactory->GetConfiguration<ConsequencesConfig>()
                                   : nullptr);
}

ConsequencesViewSystemComposer::ConsequencesViewSystemComposer(
    std::shared_ptr<IConsequencesConfigGetter> consequencesConfigGetter,
    std::shared_ptr<IConsequenceRegistry> consequenceRegistry) {
    auto reader = std::make_shared<ConsequencesConfigReader>(std::move(consequencesConfigGetter));
    auto state = std::make_shared<ConsequenceState>(reader);
    auto gatherer = std::make_shared<ConsequenceViewDataGatherer>(std::move(consequenceRegistry), reader);
    consequencePresenter = std::make_shared<ConsequencePresenter>(gatherer, state);
    // The same state object the presenter writes, so whoever reads this field sees the presenter's
    // latest top pick.
    consequenceState = state;
}

ConsequenceAnalyticsSystemComposer::ConsequenceAnalyticsSystemComposer(
    std::shared_ptr<IConsequencePresenter> consequencePresenter,
    std::shared_ptr<Analytics::IAnalytics> analytics)
    : presenter_(std::move(consequencePresenter)) {
    // Uses the field because the parameter has been moved from. Holding the presenter also keeps
    // it alive while the logger is subscribed; without one no logger is made.
    if (presenter_) logger_ = std::make_shared<ConsequenceAnalyticsLogger>(*presenter_, std::move(analytics));
}

void RegisterConsequencesTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto assembly = registry.Assembly("com.zarozudidado.consequences");
    Configuration::RegisterConfigurationModule<ConsequencesConfig>(
        assembly, "KorvaneModules.Consequences.ConsequencesConfig", "Consequences");
    assembly.Interface<IConsequenceRegistry>("KorvaneModules.Consequences.IConsequenceRegistry");
    assembly.Interface<IConsequencesConfigGetter>("KorvaneModules.Consequences.IConsequencesConfigGetter");
    assembly.Interface<IConsequenceState>("KorvaneModules.Consequences.IConsequenceState");
    assembly.Class<ConsequenceWidget>("KorvaneModules.Consequences.ConsequenceWidget");
    assembly.Class<ConsequencesSystemComposer>("KorvaneModules.Consequences.ConsequencesSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<Configuration::IConfigurationGetterFactory>>(
            {.Parameters = {"configurationGetterFactory"}})
        .Field("consequenceRegistry", &ConsequencesSystemComposer::consequenceRegistry)
        .Field("consequencesConfigGetter", &ConsequencesSystemComposer::consequencesConfigGetter);
    assembly.Interface<IConsequencePresenter>("KorvaneModules.Consequences.IConsequencePresenter");
    assembly.Class<ConsequenceView>("KorvaneModules.Consequences.ConsequenceView");
    assembly
        .Class<ConsequencesViewSystemComposer>("KorvaneModules.Consequences.ConsequencesViewSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<IConsequencesConfigGetter>, std::shared_ptr<IConsequenceRegistry>>(
            {.Parameters = {"consequencesConfigGetter", "consequenceRegistry"}})
        .Field("consequencePresenter", &ConsequencesViewSystemComposer::consequencePresenter)
        .Field("consequenceState", &ConsequencesViewSystemComposer::consequenceState);
    // Registers no fields: this composer offers no service, and its effect is the logger its
    // constructor subscribes.
    assembly
        .Class<ConsequenceAnalyticsSystemComposer>(
            "KorvaneModules.Consequences.ConsequenceAnalyticsSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<IConsequencePresenter>, std::shared_ptr<Analytics::IAnalytics>>(
            {.Parameters = {"consequencePresenter", "analytics"}});
}

} // namespace KorvaneModules::Consequences

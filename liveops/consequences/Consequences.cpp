#include "liveops/consequences/Consequences.h"

#include "base/reflection/TypeRegistry.h"
#include "foundation/configuration/ConfigurationModule.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/system/Exceptions.h"

#include <algorithm>
#include <cctype>
#include <limits>

namespace KorvaneModules::Consequences {

namespace {

bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// A widget must carry the marker; one without it is destroyed and the configuration fault raised.
ConsequenceWidget* MarkerOf(Engine::GameObject* widget) {
    if (widget == nullptr) return nullptr;
    if (auto* marker = widget->GetComponent<ConsequenceWidget>()) return marker;
    const std::string name = widget->name();
    Engine::Object::Destroy(widget);
    throw System::InvalidOperationException(name + " is missing a ConsequenceWidget component.");
}

} // namespace

void ConsequenceRegistry::Register(std::shared_ptr<IConsequence> consequence) {
    if (!consequence) throw System::ArgumentNullException("consequence");
    const std::string id = consequence->Identifier();
    for (const auto& registered : consequences_)
        if (EqualsIgnoringCase(registered->Identifier(), id))
            throw System::InvalidOperationException("Consequence '" + id + "' is already registered.");
    consequences_.push_back(std::move(consequence));
}

std::shared_ptr<const ConsequencesConfig> ConsequencesConfigGetter::Get() {
    std::shared_ptr<ConsequencesConfig> config = getter_ ? getter_->Get() : nullptr;
    if (config) return config;
    static const auto defaults = std::make_shared<const ConsequencesConfig>();
    return defaults;
}

std::string ConsequencesConfigReader::Fallback() {
    return configGetter_->Get()->Fallback.value_or("");
}

std::vector<ConsequenceId> ConsequencesConfigReader::Priorities() {
    return configGetter_->Get()->Priorities.value_or(std::vector<ConsequenceId>());
}

std::int32_t ConsequencesConfigReader::MaxDisplay() {
    return configGetter_->Get()->MaxDisplay;
}

std::int32_t ConsequencesConfigReader::GetPriority(const std::string& id) {
    const std::vector<ConsequenceId> priorities = Priorities();
    for (std::size_t i = 0; i < priorities.size(); ++i)
        if (priorities[i].Id && EqualsIgnoringCase(*priorities[i].Id, id))
            return static_cast<std::int32_t>(i);
    return std::numeric_limits<std::int32_t>::max();
}

std::vector<PickedConsequence> ConsequenceViewDataGatherer::GetPickedConsequences() {
    std::vector<std::shared_ptr<IConsequence>> sorted = registry_->RegisteredConsequences();
    std::vector<std::pair<std::int32_t, std::shared_ptr<IConsequence>>> ranked;
    ranked.reserve(sorted.size());
    for (auto& consequence : sorted)
        ranked.emplace_back(data_->GetPriority(consequence->Identifier()), consequence);
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });

    const std::int32_t maxDisplay = data_->MaxDisplay();
    std::vector<PickedConsequence> picked;
    for (const auto& [priority, consequence] : ranked) {
        if (static_cast<std::int32_t>(picked.size()) >= maxDisplay) break;
        if (!consequence->IsRelevant()) continue;
        if (ConsequenceWidget* widget = MarkerOf(consequence->GetConsequenceWidget()))
            picked.push_back({consequence->Identifier(), widget});
    }
    const std::string fallback = data_->Fallback();
    if (!picked.empty() || fallback.empty()) return picked;
    for (const auto& consequence : registry_->RegisteredConsequences()) {
        if (!EqualsIgnoringCase(consequence->Identifier(), fallback)) continue;
        if (consequence->IsRelevant())
            if (ConsequenceWidget* widget = MarkerOf(consequence->GetConsequenceWidget()))
                picked.push_back({consequence->Identifier(), widget});
        break;
    }
    return picked;
}

ConsequencesSystemComposer::ConsequencesSystemComposer(
    std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory) {
    consequenceRegistry = std::make_shared<ConsequenceRegistry>();
    consequencesConfigGetter = std::make_shared<ConsequencesConfigGetter>(
        configurationGetterFactory ? configurationGetterFactory->GetConfiguration<ConsequencesConfig>()
                                   : nullptr);
    consequenceState = std::make_shared<ConsequenceState>(
        std::make_shared<ConsequencesConfigReader>(consequencesConfigGetter));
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
        .Field("consequencesConfigGetter", &ConsequencesSystemComposer::consequencesConfigGetter)
        .Field("consequenceState", &ConsequencesSystemComposer::consequenceState);
}

} // namespace KorvaneModules::Consequences

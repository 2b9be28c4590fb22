#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "core/fibers/Routine.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "liveops/consequences/ConsequencesConfig.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace KorvaneModules::Analytics {
class IAnalytics;
}

namespace KorvaneModules::Consequences {

// The marker every consequence widget carries.
class ConsequenceWidget final : public Engine::ScriptBehaviour {};

// One thing the player loses by failing or quitting a level.
class IConsequence {
public:
    virtual ~IConsequence() = default;
    virtual std::string Identifier() const = 0;
    virtual bool IsRelevant() = 0;
    // A new widget object, owned by the caller; null when none can be made.
    virtual Engine::GameObject* GetConsequenceWidget() = 0;
};

class IConsequenceRegistry {
public:
    virtual ~IConsequenceRegistry() = default;
    virtual void Register(std::shared_ptr<IConsequence> consequence) = 0;
    virtual const std::vector<std::shared_ptr<IConsequence>>& RegisteredConsequences() const = 0;
};

// Refuses a second consequence of an identifier, compared ignoring case.
class ConsequenceRegistry final : public IConsequenceRegistry {
public:
    void Register(std::shared_ptr<IConsequence> consequence) override;
    const std::vector<std::shared_ptr<IConsequence>>& RegisteredConsequences() const override {
        return consequences_;
    }

private:
    std::vector<std::shared_ptr<IConsequence>> consequences_;
};

class IConsequencesConfigGetter {
public:
    virtual ~IConsequencesConfigGetter() = default;
    // The module in force; the defaults when there is none.
    virtual std::shared_ptr<const ConsequencesConfig> Get() = 0;
};

class ConsequencesConfigGetter final : public IConsequencesConfigGetter {
public:
    explicit ConsequencesConfigGetter(
        std::shared_ptr<Configuration::IConfigGetter<ConsequencesConfig>> getter)
        : getter_(std::move(getter)) {}
    std::shared_ptr<const ConsequencesConfig> Get() override;

private:
    std::shared_ptr<Configuration::IConfigGetter<ConsequencesConfig>> getter_;
};

class IConsequencesData {
public:
    virtual ~IConsequencesData() = default;
    virtual std::string Fallback() = 0;
    virtual std::vector<ConsequenceId> Priorities() = 0;
    virtual std::int32_t MaxDisplay() = 0;
    // The position in the priority list, ignoring case; the largest int when absent.
    virtual std::int32_t GetPriority(const std::string& id) = 0;
};

// Reads the configuration anew on every call, so an update applies to the next showing.
class ConsequencesConfigReader final : public IConsequencesData {
public:
    explicit ConsequencesConfigReader(std::shared_ptr<IConsequencesConfigGetter> configGetter)
        : configGetter_(std::move(configGetter)) {}
    std::string Fallback() override;
    std::vector<ConsequenceId> Priorities() override;
    std::int32_t MaxDisplay() override;
    std::int32_t GetPriority(const std::string& id) override;

private:
    std::shared_ptr<IConsequencesConfigGetter> configGetter_;
};

class IConsequenceState {
public:
    virtual ~IConsequenceState() = default;
    virtual const std::string& HighestPriorityIdentifier() const = 0;
    virtual bool HasShownConsequences() const = 0;
    virtual bool ShouldShowInteractiveConsequences() = 0;
};

// Shared by the level-end flows: what the last level end showed first.
class ConsequenceState final : public IConsequenceState {
public:
    explicit ConsequenceState(std::shared_ptr<IConsequencesData> data) : data_(std::move(data)) {}
    const std::string& HighestPriorityIdentifier() const override { return highestPriorityIdentifier_; }
    void SetHighestPriorityIdentifier(std::string id) { highestPriorityIdentifier_ = std::move(id); }
    bool HasShownConsequences() const override { return !highestPriorityIdentifier_.empty(); }
    bool ShouldShowInteractiveConsequences() override { return data_ && data_->MaxDisplay() > 0; }

private:
    std::shared_ptr<IConsequencesData> data_;
    std::string highestPriorityIdentifier_;
};

struct PickedConsequence {
    std::string Identifier;
    ConsequenceWidget* Widget = nullptr;
};

// What the consequence view hosts: a widget while active, nothing when inactive.
struct ConsequenceViewData {
    bool IsActive = false;
    Engine::Transform* ConsequenceWidget = nullptr;
};

class IConsequenceView {
public:
    virtual ~IConsequenceView() = default;
    virtual void Refresh(const ConsequenceViewData& viewData) = 0;
};

// Hosts one widget under its pivot; a replaced widget is destroyed.
class ConsequenceView final : public Engine::ScriptBehaviour, public IConsequenceView {
public:
    void Refresh(const ConsequenceViewData& viewData) override;
    Engine::Transform* CurrentConsequence() const { return currentConsequence_; }

    // Template setting.
    Engine::Transform* consequenceWidgetPivot = nullptr;

private:
    Engine::Transform* currentConsequence_ = nullptr;
};

class ConsequenceViewDataGatherer final {
public:
    ConsequenceViewDataGatherer(std::shared_ptr<IConsequenceRegistry> registry,
                                std::shared_ptr<IConsequencesData> data)
        : registry_(std::move(registry)), data_(std::move(data)) {}

    // At most MaxDisplay relevant consequences with a widget, by priority; else the fallback.
    std::vector<PickedConsequence> GetPickedConsequences();
    // The first relevant by priority, else the configured fallback; makes no widget.
    std::string ResolveHighestPriorityIdentifier();
    // The first registered with that identifier, ignoring case; null when none.
    std::shared_ptr<IConsequence> TryFindConsequenceByIdentifier(const std::string& identifier);
    static ConsequenceViewData GetActive(Engine::Transform* widget) { return {true, widget}; }
    static ConsequenceViewData GetInactive() { return {false, nullptr}; }

private:
    std::vector<std::shared_ptr<IConsequence>> Sorted();

    std::shared_ptr<IConsequenceRegistry> registry_;
    std::shared_ptr<IConsequencesData> data_;
};

class IConsequencePresenter {
public:
    virtual ~IConsequencePresenter() = default;
    virtual Engine::Signal<std::string>& ConsequenceShown() = 0;
    virtual Engine::Signal<std::string>& ConsequenceDismissed() = 0;
    // Shows the picked widgets one after another, each until it is dismissed.
    virtual Fibers::Routine ShowConsequences(std::shared_ptr<IConsequenceView> view) = 0;
    // The level end's first consequence (or the one that would be), without relevance or marker checks.
    virtual void ShowStaticConsequence(IConsequenceView& view) = 0;
    virtual void DismissCurrentConsequence() = 0;
};

class ConsequencePresenter final : public IConsequencePresenter {
public:
    ConsequencePresenter(std::shared_ptr<ConsequenceViewDataGatherer> gatherer,
                         std::shared_ptr<ConsequenceState> state)
        : gatherer_(std::move(gatherer)), state_(std::move(state)) {}

    Engine::Signal<std::string>& ConsequenceShown() override { return shown_; }
    Engine::Signal<std::string>& ConsequenceDismissed() override { return dismissed_; }
    Fibers::Routine ShowConsequences(std::shared_ptr<IConsequenceView> view) override;
    void ShowStaticConsequence(IConsequenceView& view) override;
    void DismissCurrentConsequence() override { isDismissed_ = true; }

private:
    std::shared_ptr<ConsequenceViewDataGatherer> gatherer_;
    std::shared_ptr<ConsequenceState> state_;
    bool isDismissed_ = false;
    Engine::Signal<std::string> shown_;
    Engine::Signal<std::string> dismissed_;
};

// Logs each shown and dismissed consequence widget.
class ConsequenceAnalyticsLogger final {
public:
    ConsequenceAnalyticsLogger(IConsequencePresenter& presenter,
                               std::shared_ptr<Analytics::IAnalytics> analytics);

private:
    std::shared_ptr<Analytics::IAnalytics> analytics_;
    Engine::Subscription shown_;
    Engine::Subscription dismissed_;
};

// The shared registry and configuration of the consequences.
class ConsequencesSystemComposer final : public SystemComposition::ISystemComposer {
public:
    explicit ConsequencesSystemComposer(
        std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory);

    std::shared_ptr<IConsequenceRegistry> consequenceRegistry;
    std::shared_ptr<IConsequencesConfigGetter> consequencesConfigGetter;
};

// The level-end presentation: the shared state and the presenter over the registry.
class ConsequencesViewSystemComposer final : public SystemComposition::ISystemComposer {
public:
    ConsequencesViewSystemComposer(std::shared_ptr<IConsequencesConfigGetter> consequencesConfigGetter,
                                   std::shared_ptr<IConsequenceRegistry> consequenceRegistry);

    std::shared_ptr<IConsequencePresenter> consequencePresenter;
    std::shared_ptr<IConsequenceState> consequenceState;
};

class ConsequenceAnalyticsSystemComposer final : public SystemComposition::ISystemComposer {
public:
    ConsequenceAnalyticsSystemComposer(std::shared_ptr<IConsequencePresenter> consequencePresenter,
                                       std::shared_ptr<Analytics::IAnalytics> analytics);

private:
    std::shared_ptr<IConsequencePresenter> presenter_;
    std::shared_ptr<ConsequenceAnalyticsLogger> logger_;
};

void RegisterConsequencesTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::Consequences

#pragma once

#include "core/di/SystemComposition.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "liveops/consequences/ConsequencesConfig.h"
#include "platform/engine/core/Component.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
}
namespace KorvaneModules::ReflectionUtilities {
class TypeRegistry;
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

class ConsequenceViewDataGatherer final {
public:
    ConsequenceViewDataGatherer(std::shared_ptr<IConsequenceRegistry> registry,
                                std::shared_ptr<IConsequencesData> data)
        : registry_(std::move(registry)), data_(std::move(data)) {}

    // At most MaxDisplay relevant consequences with a widget, by priority; else the fallback.
    std::vector<PickedConsequence> GetPickedConsequences();

private:
    std::shared_ptr<IConsequenceRegistry> registry_;
    std::shared_ptr<IConsequencesData> data_;
};

// The shared registry, configuration and state of the consequences.
class ConsequencesSystemComposer final : public SystemComposition::ISystemComposer {
public:
    explicit ConsequencesSystemComposer(
        std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory);

    std::shared_ptr<IConsequenceRegistry> consequenceRegistry;
    std::shared_ptr<IConsequencesConfigGetter> consequencesConfigGetter;
    std::shared_ptr<IConsequenceState> consequenceState;
};

void RegisterConsequencesTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::Consequences

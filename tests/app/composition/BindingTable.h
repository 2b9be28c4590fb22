#pragma once

// The container's bindings as a composition leaves them: a configuration over a fresh query that
// notes, between one binding call and the next, every entry the caller set. An entry is kept by
// its For and WhenInjecting, and a later Use of the same pair replaces the earlier one (the last
// wins), so `Table()` is what the container will use, and `Trace()` the order the entries were
// set in, replacements and all.

#include "core/di/Configuration.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace BindingTableTesting {

using KorvaneModules::DI::_For;
using KorvaneModules::DI::ConfigurationQuery;
using KorvaneModules::DI::IDIConfiguration;
using KorvaneModules::DI::ITargetSpecification;
using KorvaneModules::DI::TypeConfiguration;
using KorvaneModules::ReflectionUtilities::TypeInfo;
using KorvaneModules::ReflectionUtilities::TypeRegistry;

inline std::string Describe(const TypeInfo* type) {
    if (type == nullptr) return "(none)";
    if (!type->FullName().empty()) return type->FullName();
    return std::string("<unregistered> ") + (type->TypeId() ? type->TypeId()->name() : "?");
}

inline std::string Describe(const ITargetSpecification& answer) {
    using namespace KorvaneModules::DI;
    if (const auto* type = dynamic_cast<const TypeSpecification*>(&answer))
        return "Use " + Describe(type->typeToUse);
    if (const auto* instance = dynamic_cast<const InstanceSpecification*>(&answer))
        return instance->instanceToUse.IsNull() ? "UseObject null"
                                                : "UseObject " + Describe(instance->instanceToUse.GetType());
    if (const auto* list = dynamic_cast<const TypeListSpecification*>(&answer)) {
        std::string text = "UseInstancesOfTypes [";
        for (std::size_t i = 0; i < list->typesToInject.size(); ++i)
            text += (i ? ", " : "") + Describe(list->typesToInject[i]);
        return text + "]";
    }
    return "Use (an unknown kind)";
}

// One entry: what it is set for (none: ForAll), the injection and what answers it.
struct Binding {
    std::string For;        // a type's full name, or empty for every consumer
    std::string Injection;  // the wanted type's full name, with "(label)" for a named parameter
    std::string Answer;     // "Use X", "UseObject X", "UseObject null", "UseInstancesOfTypes [...]"
    std::string AnswerType; // X of "Use X", else empty

    std::string Key() const {
        return (For.empty() ? "ForAll" : "For " + For) + " | WhenInjecting " + Injection;
    }
    std::string Line() const { return Key() + " | " + Answer; }
    friend bool operator==(const Binding&, const Binding&) = default;
};

class RecordingConfiguration final : public IDIConfiguration {
public:
    explicit RecordingConfiguration(TypeRegistry& registry)
        : query_(std::make_shared<ConfigurationQuery>()), registry_(&registry) {
        configurations_.push_back(query_->Global);
    }
    using IDIConfiguration::For;
    using IDIConfiguration::ResolveDependantSystemsWhenResolving;

    _For For(const TypeInfo* type) override {
        Settle();
        auto configuration = query_->GetConfigurationForType(type);
        if (std::find(configurations_.begin(), configurations_.end(), configuration) == configurations_.end())
            configurations_.push_back(configuration);
        return _For(std::move(configuration), registry_);
    }
    _For ForAll() override {
        Settle();
        return _For(query_->Global, registry_);
    }
    void ResolveDependantSystemsWhenResolving(const TypeInfo* type) override {
        Settle();
        query_->AddTypeNeedingDependantSystems(type);
    }
    TypeRegistry& Registry() override { return *registry_; }

    // Every entry in the order it was set, an entry set again once more each time.
    std::vector<Binding> Trace() {
        Settle();
        return trace_;
    }
    // The entries in force, by their lines' order.
    std::vector<Binding> Table() {
        Settle();
        std::vector<Binding> table;
        for (const auto& configuration : configurations_)
            for (const auto& [target, answer] : configuration->specificationsPerType)
                table.push_back(Entry(*configuration, target, *answer));
        std::sort(table.begin(), table.end(),
                  [](const Binding& a, const Binding& b) { return a.Line() < b.Line(); });
        return table;
    }
    // The types whose dependant systems are resolved with them, in order.
    std::vector<std::string> TypesNeedingDependantSystems() const {
        std::vector<std::string> names;
        for (const TypeInfo* type : query_->TypesNeedingDependantSystems())
            names.push_back(Describe(type));
        return names;
    }

private:
    static Binding Entry(const TypeConfiguration& configuration,
                         const KorvaneModules::DI::WantedInjection& target,
                         const ITargetSpecification& answer) {
        Binding binding;
        if (configuration.ConfiguredType) binding.For = Describe(configuration.ConfiguredType);
        binding.Injection = Describe(target.Type);
        if (target.Label) binding.Injection += " (" + *target.Label + ")";
        binding.Answer = Describe(answer);
        if (const auto* type = dynamic_cast<const KorvaneModules::DI::TypeSpecification*>(&answer))
            binding.AnswerType = Describe(type->typeToUse);
        return binding;
    }

    // Notes what was set since the last call: an entry that is new or holds another answer.
    void Settle() {
        for (const auto& configuration : configurations_) {
            auto& before = seen_[configuration.get()];
            std::vector<Binding> changed;
            std::map<std::string, const ITargetSpecification*> now;
            for (const auto& [target, answer] : configuration->specificationsPerType) {
                Binding binding = Entry(*configuration, target, *answer);
                now[binding.Key()] = answer.get();
                auto was = before.find(binding.Key());
                if (was == before.end() || was->second != answer.get()) changed.push_back(std::move(binding));
            }
            std::sort(changed.begin(), changed.end(),
                      [](const Binding& a, const Binding& b) { return a.Line() < b.Line(); });
            trace_.insert(trace_.end(), changed.begin(), changed.end());
            before = std::move(now);
        }
    }

    std::shared_ptr<ConfigurationQuery> query_;
    TypeRegistry* registry_;
    std::vector<std::shared_ptr<TypeConfiguration>> configurations_;
    std::map<const TypeConfiguration*, std::map<std::string, const ITargetSpecification*>> seen_;
    std::vector<Binding> trace_;
};

} // namespace BindingTableTesting

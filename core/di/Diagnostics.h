#pragma once

#include "core/di/Resolution.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace KorvaneModules::DI {

class DIContainer;
class ResolveStepDebugData;
class ProducerDebugData;

class IDIDebugData {
public:
    virtual ~IDIDebugData() = default;
    virtual std::shared_ptr<ResolveStepDebugData> Root() const = 0;
    virtual std::vector<std::shared_ptr<ProducerDebugData>> GetProducerMetrics() const = 0;
};

// The container's default: nothing recorded.
class EmptyDebugData : public IDIDebugData {
public:
    std::shared_ptr<ResolveStepDebugData> Root() const override { return nullptr; }
    std::vector<std::shared_ptr<ProducerDebugData>> GetProducerMetrics() const override { return {}; }
};

class ProducerDebugData {
public:
    IProducer* producer = nullptr;
    bool resolvedImplicitly = false;
    bool resolvedExplicitly = false;
    double constructionTime = 0;
    std::vector<ProducerDebugData*> dependencies;
    std::vector<ProducerDebugData*> consumers;
};

// One node of the resolve tree.
class ResolveStepDebugData {
public:
    std::shared_ptr<IResolveStep> step; // absent for the root
    double resolveTime = 0;
    std::shared_ptr<ProducerDebugData> producerDebugData;
    ResolveStepDebugData* parent = nullptr;
    std::vector<std::shared_ptr<ResolveStepDebugData>> children;
    // What the step was, kept after the step itself is gone.
    ConsumingInjection injectionPoint;
    std::string resultText;
};

// Records the resolve tree with times per step and per producer. Make it over the container's
// recursive resolver and resolver, then hand it to DIContainer::SetDebugData.
class DebugDataBuilder : public IDIDebugData {
public:
    DebugDataBuilder(IResolveEvents& resolveEvents, IDIResolver& diResolver);
    // Unsubscribes: give it to the container (SetDebugData), which drops it before its resolvers.
    ~DebugDataBuilder() override;
    DebugDataBuilder(const DebugDataBuilder&) = delete;
    DebugDataBuilder& operator=(const DebugDataBuilder&) = delete;
    std::shared_ptr<ResolveStepDebugData> Root() const override { return root_; }
    std::vector<std::shared_ptr<ProducerDebugData>> GetProducerMetrics() const override;

private:
    using Clock = std::chrono::steady_clock;
    void PreResolve(IResolveStep& step);
    void PostResolve(IResolveStep& step);
    std::shared_ptr<ProducerDebugData> DataFor(IProducer* producer);

    IResolveEvents& resolveEvents_;
    IDIResolver& diResolver_;
    int preId_ = 0, postId_ = 0, startedId_ = 0, endedId_ = 0;
    ResolveStepDebugData* topInStack_ = nullptr;
    std::unordered_map<const ResolveStepDebugData*, Clock::time_point> resolveTimers_;
    std::shared_ptr<ResolveStepDebugData> root_;
    Clock::time_point batchStart_;
    std::unordered_map<IProducer*, std::shared_ptr<ProducerDebugData>> metrics_;
    std::vector<IProducer*> metricsOrder_;
};

class NodeTraverser {
public:
    class IVisitor {
    public:
        virtual ~IVisitor() = default;
        virtual void Enter(const ResolveStepDebugData& node) = 0;
        virtual void Leave(const ResolveStepDebugData& node) = 0;
    };
    explicit NodeTraverser(const DebugDataBuilder& graph) : graph_(graph) {}
    void TraverseDependencies(IVisitor& visitor) const;

private:
    void Visit(const ResolveStepDebugData& node, IVisitor& visitor) const;
    const DebugDataBuilder& graph_;
};

// Reports, on the step that made it, an object whose type was already created by another step.
class DuplicateInstanceDetector {
public:
    // Unsubscribes when destroyed, so it must not outlive the resolver.
    explicit DuplicateInstanceDetector(RecursiveResolver& resolver);
    ~DuplicateInstanceDetector();
    DuplicateInstanceDetector(const DuplicateInstanceDetector&) = delete;
    DuplicateInstanceDetector& operator=(const DuplicateInstanceDetector&) = delete;

    struct Entry {
        ObjectRef instance;
        std::shared_ptr<ConstructionResult> originalConstruction;
        std::shared_ptr<ResolveStep> originalStep;
    };

private:
    void PostResolve(IResolveStep& step);
    RecursiveResolver& resolver_;
    int postId_ = 0;
    ResolveStack& stack_;
    std::unordered_map<const TypeInfo*, Entry> typesCreated_;
};

class DIReporter {
public:
    // The full names of composers and builders never built, each preceded by "\n".
    static std::string PrintListOfRemainingSystemBuildersNotBooted(DIContainer& container);
};

} // namespace KorvaneModules::DI

#pragma once

#include "core/di/Configuration.h"
#include "core/di/Errors.h"
#include "core/di/Producers.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace KorvaneModules::DI {

class ProductCache;

struct MatchResult {
    IProducer* ChosenProducer = nullptr;
    std::optional<TypeConfiguration::Result<TypeSpecification>> Configuration;
    bool WasAutoSelected = false;
    std::shared_ptr<DI::Error> Error;
};

struct ConstructionResult {
    std::shared_ptr<IProduct> node;
    std::vector<std::shared_ptr<DI::Error>> errors;
    double timeInMs = 0;
};

class IResolveStep {
public:
    virtual ~IResolveStep() = default;
    virtual const ConsumingInjection& InjectionPoint() const = 0;
    virtual const std::optional<MatchResult>& Match() const = 0;
    virtual std::shared_ptr<IProduct> Result() const = 0;
    // The construction's errors, then the match's, then the external ones.
    virtual std::vector<std::shared_ptr<DI::Error>> EnumerateErrors() const = 0;
    virtual const std::shared_ptr<ConstructionResult>& Construction() const = 0;
    virtual std::vector<std::shared_ptr<DI::Error>>& ExternalErrors() = 0;
};

class ResolveStep : public IResolveStep {
public:
    explicit ResolveStep(ConsumingInjection injectionPoint) : injectionPoint(std::move(injectionPoint)) {}
    const ConsumingInjection& InjectionPoint() const override { return injectionPoint; }
    const std::optional<MatchResult>& Match() const override { return match; }
    std::shared_ptr<IProduct> Result() const override { return result; }
    std::vector<std::shared_ptr<DI::Error>> EnumerateErrors() const override;
    const std::shared_ptr<ConstructionResult>& Construction() const override { return construction; }
    std::vector<std::shared_ptr<DI::Error>>& ExternalErrors() override { return externalErrors; }

    ConsumingInjection injectionPoint;
    std::optional<MatchResult> match;
    std::shared_ptr<IProduct> result;
    std::shared_ptr<ConstructionResult> construction;
    std::vector<std::shared_ptr<DI::Error>> externalErrors;
};

// Handlers taking a step, run in the order added; a handler may be removed by its id.
class ResolveStepEvent {
public:
    using Handler = std::function<void(IResolveStep&)>;
    int Add(Handler handler);
    void Remove(int id);
    void Raise(IResolveStep& step) const;

private:
    std::vector<std::pair<int, Handler>> handlers_;
    int nextId_ = 1;
};

class BatchEvent {
public:
    using Handler = std::function<void()>;
    int Add(Handler handler);
    void Remove(int id);
    void Raise() const;

private:
    std::vector<std::pair<int, Handler>> handlers_;
    int nextId_ = 1;
};

class IResolveEvents {
public:
    virtual ~IResolveEvents() = default;
    virtual ResolveStepEvent& PreResolveStep() = 0;
    virtual ResolveStepEvent& PostResolveStep() = 0;
};

class IResolver {
public:
    virtual ~IResolver() = default;
    virtual std::shared_ptr<IProduct> Resolve(const ConsumingInjection& injection) = 0;
};

class IErrorCollector {
public:
    virtual ~IErrorCollector() = default;
    virtual void Add(std::shared_ptr<DI::Error> error) = 0;
};

// Guards nesting: refuses a producer that is already building (a cycle) and more than 101 steps.
class ResolveStack {
public:
    explicit ResolveStack(IResolveEvents& events);
    void WillAcquireNode(IResolveStep& step);
    void DidAcquireNode(IResolveStep& step);
    bool Contains(const IProducer* producer) const;
    const std::vector<IResolveStep*>& Steps() const { return steps_; }
    int Count() const { return static_cast<int>(steps_.size()); }
    IResolveStep& operator[](int index) const { return *steps_[static_cast<std::size_t>(index)]; }

    static constexpr int MaxDepth = 100;

private:
    std::vector<IResolveStep*> steps_;
};

class IProducerSelectionStrategy {
public:
    virtual ~IProducerSelectionStrategy() = default;
    virtual bool TryChoosingBestProducer(const std::vector<IProducer*>& candidates,
                                         IProducer*& producer) const = 0;
};

// One builder or composer wins over any number of plain classes; otherwise only a lone class.
class ChooseBuilderOverClassWithNoAmbiguity : public IProducerSelectionStrategy {
public:
    bool TryChoosingBestProducer(const std::vector<IProducer*>& candidates,
                                 IProducer*& producer) const override;
};

class IProducerMatchMaker {
public:
    virtual ~IProducerMatchMaker() = default;
    virtual MatchResult FindMatchingProducer(const ConsumingInjection& injection) = 0;
};

class ProducerMatchMaker : public IProducerMatchMaker {
public:
    ProducerMatchMaker(std::shared_ptr<ConfigurationQuery> configurationQuery, Producers& producers,
                       std::unique_ptr<IProducerSelectionStrategy> selectionStrategy,
                       ResolveStack& resolveStack);
    MatchResult FindMatchingProducer(const ConsumingInjection& injection) override;

private:
    std::shared_ptr<ConfigurationQuery> configurationQuery_;
    Producers& producers_;
    std::unique_ptr<IProducerSelectionStrategy> selectionStrategy_;
    ResolveStack& resolveStack_;
};

class ProductBuilder {
public:
    ConstructionResult ConstructProduct(IProducer& producer, IResolver& resolver, ResolveStack& resolveStack);
};

class RecursiveResolver : public IResolver, public IResolveEvents {
public:
    RecursiveResolver(Producers& producers, std::shared_ptr<ConfigurationQuery> configurationQuery,
                      ProductCache& productCache, IErrorCollector& errorCollector);

    std::shared_ptr<IProduct> Resolve(const ConsumingInjection& injection) override;
    ResolveStepEvent& PreResolveStep() override { return preResolveStep_; }
    ResolveStepEvent& PostResolveStep() override { return postResolveStep_; }
    ResolveStack& Stack() { return *resolveStack_; }

private:
    void DoResolveStep(ResolveStep& step);

    ResolveStepEvent preResolveStep_;
    ResolveStepEvent postResolveStep_;
    std::shared_ptr<ConfigurationQuery> configurationQuery_;
    ProductCache& productCache_;
    IErrorCollector& errorCollector_;
    std::unique_ptr<ResolveStack> resolveStack_;
    ProductBuilder productBuilder_;
    std::unique_ptr<ProducerMatchMaker> producerMatchMaker_;
};

class IDIResolver {
public:
    virtual ~IDIResolver() = default;
    virtual BatchEvent& ResolveBatchStarted() = 0;
    virtual BatchEvent& ResolveBatchEnded() = 0;
    virtual ObjectRef Resolve(const TypeInfo* t) = 0;
    virtual ObjectRef ResolveIntoDependantType(const TypeInfo* t, const TypeInfo* consumingType) = 0;
    // Raises "Cannot start a resolve batch within an existing batch." when one is open.
    virtual void BeginResolveBatch() = 0;
    // Raises "No resolve batch to end." when none is open; closes a batch without errors, and
    // raises one ResolveException over a batch's errors, leaving that batch open.
    virtual void EndResolveBatch() = 0;
    virtual TypeRegistry& Registry() = 0;

    template <class T> std::shared_ptr<T> Resolve();
};

class DIResolver : public IDIResolver, public IErrorCollector {
public:
    DIResolver(std::shared_ptr<ConfigurationQuery> configurationQuery, Producers& producers,
               ProductCache& productCache, TypeRegistry& registry);
    TypeRegistry& Registry() override { return registry_; }

    BatchEvent& ResolveBatchStarted() override { return resolveBatchStarted_; }
    BatchEvent& ResolveBatchEnded() override { return resolveBatchEnded_; }
    ObjectRef Resolve(const TypeInfo* t) override;
    ObjectRef ResolveIntoDependantType(const TypeInfo* t, const TypeInfo* consumingType) override;
    void BeginResolveBatch() override;
    void EndResolveBatch() override;
    void Add(std::shared_ptr<DI::Error> error) override;
    bool IsBatchOpen() const { return errorBatch_.has_value(); }
    RecursiveResolver& GetRecursiveResolver() { return *recursiveResolver_; }

private:
    ObjectRef ExplicitResolve(const WantedInjection& wanted, IProducer* consumer);

    BatchEvent resolveBatchStarted_;
    BatchEvent resolveBatchEnded_;
    Producers& producers_;
    TypeRegistry& registry_;
    std::optional<std::vector<std::shared_ptr<DI::Error>>> errorBatch_;
    std::unique_ptr<RecursiveResolver> recursiveResolver_;
};

// Resolves, after the outermost step, the composers and builders that take a type registered
// with ResolveDependantSystemsWhenResolving once something that produces it was built.
class InferredDependantsResolver {
public:
    InferredDependantsResolver(std::shared_ptr<ConfigurationQuery> configurationQuery, Producers& producers,
                               RecursiveResolver& resolver);

private:
    void PreResolve(IResolveStep& step);
    void PostResolve(IResolveStep& step);

    int recursiveDepth_ = 0;
    std::shared_ptr<ConfigurationQuery> configurationQuery_;
    Producers& producers_;
    RecursiveResolver& resolver_;
    std::vector<const TypeInfo*> enqueuedTypes_;
};

template <class T> std::shared_ptr<T> IDIResolver::Resolve() {
    return Resolve(Registry().TypeOf<T>()).template As<T>();
}

} // namespace KorvaneModules::DI

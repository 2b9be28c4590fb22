#include "core/di/Resolution.h"

#include "core/di/DIContainer.h"
#include "platform/system/Exceptions.h"

#include <algorithm>

namespace KorvaneModules::DI {

// ---- Events ----------------------------------------------------------------------------------

int ResolveStepEvent::Add(Handler handler) {
    handlers_.emplace_back(nextId_, std::move(handler));
    return nextId_++;
}
void ResolveStepEvent::Remove(int id) {
    handlers_.erase(
        std::remove_if(handlers_.begin(), handlers_.end(), [id](const auto& h) { return h.first == id; }),
        handlers_.end());
}
void ResolveStepEvent::Raise(IResolveStep& step) const {
    const auto copy = handlers_;
    for (const auto& h : copy)
        h.second(step);
}
int BatchEvent::Add(Handler handler) {
    handlers_.emplace_back(nextId_, std::move(handler));
    return nextId_++;
}
void BatchEvent::Remove(int id) {
    handlers_.erase(
        std::remove_if(handlers_.begin(), handlers_.end(), [id](const auto& h) { return h.first == id; }),
        handlers_.end());
}
void BatchEvent::Raise() const {
    const auto copy = handlers_;
    for (const auto& h : copy)
        h.second();
}

// ---- Steps and stack ---------------------------------------------------------------------------

std::vector<std::shared_ptr<DI::Error>> ResolveStep::EnumerateErrors() const {
    std::vector<std::shared_ptr<DI::Error>> errors;
    if (construction) errors.insert(errors.end(), construction->errors.begin(), construction->errors.end());
    if (match && match->Error) errors.push_back(match->Error);
    errors.insert(errors.end(), externalErrors.begin(), externalErrors.end());
    return errors;
}

ResolveStack::ResolveStack(IResolveEvents& events) {
    events.PreResolveStep().Add([this](IResolveStep& step) { WillAcquireNode(step); });
    events.PostResolveStep().Add([this](IResolveStep& step) { DidAcquireNode(step); });
}

void ResolveStack::WillAcquireNode(IResolveStep& step) {
    IProducer* consumer = step.InjectionPoint().consumer;
    if (Contains(consumer)) throw CyclicDependencyException(*this, consumer);
    if (Count() >= MaxDepth + 1)
        throw System::OverflowException("Dependency depth exceeded " + std::to_string(MaxDepth) +
                                        ". Suspicious behavior.");
    steps_.push_back(&step);
}

void ResolveStack::DidAcquireNode(IResolveStep&) {
    if (!steps_.empty()) steps_.pop_back();
}

bool ResolveStack::Contains(const IProducer* producer) const {
    return std::any_of(steps_.begin(), steps_.end(), [producer](const IResolveStep* s) {
        return s->InjectionPoint().consumer == producer;
    });
}

// ---- Matching --------------------------------------------------------------------------------

bool ChooseBuilderOverClassWithNoAmbiguity::TryChoosingBestProducer(const std::vector<IProducer*>& candidates,
                                                                    IProducer*& producer) const {
    std::vector<IProducer*> classes, others;
    for (IProducer* c : candidates)
        (c->IsClassProducer() ? classes : others).push_back(c);
    if (others.size() == 1) {
        producer = others.front();
        return true;
    }
    if (others.empty() && classes.size() <= 1 && !classes.empty()) {
        producer = classes.front();
        return true;
    }
    producer = nullptr;
    return false;
}

ProducerMatchMaker::ProducerMatchMaker(std::shared_ptr<ConfigurationQuery> configurationQuery,
                                       Producers& producers,
                                       std::unique_ptr<IProducerSelectionStrategy> selectionStrategy,
                                       ResolveStack& resolveStack)
    : configurationQuery_(std::move(configurationQuery)), producers_(producers),
      selectionStrategy_(std::move(selectionStrategy)), resolveStack_(resolveStack) {}

MatchResult ProducerMatchMaker::FindMatchingProducer(const ConsumingInjection& injection) {
    MatchResult match;
    match.Configuration = configurationQuery_->TryGetSpecifiedType(injection);
    const TypeInfo* searchType =
        match.Configuration ? match.Configuration->targetSpecification->typeToUse : injection.parameter.Type;
    const auto& candidates = producers_.FindProducers(searchType);
    if (candidates.size() == 1) {
        match.ChosenProducer = candidates.front();
    } else if (candidates.empty()) {
        match.Error = std::make_shared<MissingCandidatesError>(injection, resolveStack_);
    } else {
        IProducer* chosen = nullptr;
        if (selectionStrategy_->TryChoosingBestProducer(candidates, chosen)) {
            match.ChosenProducer = chosen;
            match.WasAutoSelected = true;
        } else {
            match.Error = std::make_shared<AmbiguityError>(injection, candidates, resolveStack_);
        }
    }
    return match;
}

// ---- Building --------------------------------------------------------------------------------

ConstructionResult ProductBuilder::ConstructProduct(IProducer& producer, IResolver& resolver,
                                                    ResolveStack& resolveStack) {
    ConstructionResult result;
    std::vector<ObjectRef> arguments;
    for (const WantedInjection& injection : producer.InjectionsNeeded()) {
        std::shared_ptr<IProduct> product = resolver.Resolve(ConsumingInjection{injection, &producer});
        ObjectRef value = product->GetInstance(injection.Type);
        if (!value && !product->CanBeNull())
            result.errors.push_back(
                std::make_shared<ProductHavingNullError>(*product, injection, resolveStack));
        arguments.push_back(std::move(value));
    }
    const auto start = std::chrono::steady_clock::now();
    try {
        result.node = producer.Construct(arguments);
        result.node->SetProducer(&producer);
    } catch (const CyclicDependencyException&) {
        throw;
    } catch (const System::OverflowException&) {
        throw;
    } catch (const std::exception& e) {
        result.node = std::make_shared<BadProduct>();
        result.errors.push_back(std::make_shared<ConstructionError>(producer, resolveStack, e.what()));
    }
    result.timeInMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return result;
}

// ---- Recursive resolver ------------------------------------------------------------------------

RecursiveResolver::RecursiveResolver(Producers& producers,
                                     std::shared_ptr<ConfigurationQuery> configurationQuery,
                                     ProductCache& productCache, IErrorCollector& errorCollector)
    : configurationQuery_(configurationQuery), productCache_(productCache), errorCollector_(errorCollector) {
    // The stack subscribes first, so its handlers run before any other.
    resolveStack_ = std::make_unique<ResolveStack>(*this);
    producerMatchMaker_ = std::make_unique<ProducerMatchMaker>(
        std::move(configurationQuery), producers, std::make_unique<ChooseBuilderOverClassWithNoAmbiguity>(),
        *resolveStack_);
}

std::shared_ptr<IProduct> RecursiveResolver::Resolve(const ConsumingInjection& injection) {
    ResolveStep step(injection);
    preResolveStep_.Raise(step);
    DoResolveStep(step);
    postResolveStep_.Raise(step);
    for (const auto& error : step.EnumerateErrors())
        errorCollector_.Add(error);
    return step.Result();
}

void RecursiveResolver::DoResolveStep(ResolveStep& step) {
    const ConsumingInjection& injection = step.InjectionPoint();
    if (auto custom = configurationQuery_->TryGetCustomInstance(injection)) {
        step.result = std::make_shared<CustomInstance>(custom->targetSpecification->instanceToUse);
        return;
    }
    if (auto list = configurationQuery_->TryGetTypeList(injection)) {
        // A new list for every such injection; its elements are ordinary cached products.
        auto listProducer = std::make_shared<ListOfInstancesProducer>(
            injection.parameter.Type, list->targetSpecification->typesToInject);
        step.construction = std::make_shared<ConstructionResult>(
            productBuilder_.ConstructProduct(*listProducer, *this, *resolveStack_));
        auto built = step.construction->node;
        // The list producer lives only for this step; the result keeps no pointer to it.
        built->SetProducer(nullptr);
        step.result = std::make_shared<Product>(built->WrappedInstance(), Anatomy::Single);
        return;
    }
    step.match = producerMatchMaker_->FindMatchingProducer(injection);
    IProducer* chosen = step.match->ChosenProducer;
    if (chosen == nullptr) {
        step.result = std::make_shared<BadProduct>();
        return;
    }
    if (auto cached = productCache_.TryGetValue(chosen)) {
        step.result = cached;
        return;
    }
    step.construction = std::make_shared<ConstructionResult>(
        productBuilder_.ConstructProduct(*chosen, *this, *resolveStack_));
    step.result = step.construction->node;
    productCache_.Add(chosen, step.result);
}

// ---- DIResolver ------------------------------------------------------------------------------

DIResolver::DIResolver(std::shared_ptr<ConfigurationQuery> configurationQuery, Producers& producers,
                       ProductCache& productCache, TypeRegistry& registry)
    : producers_(producers), registry_(registry),
      recursiveResolver_(std::make_unique<RecursiveResolver>(producers, std::move(configurationQuery),
                                                             productCache, *this)) {}

ObjectRef DIResolver::Resolve(const TypeInfo* t) {
    return ExplicitResolve(WantedInjection(t), nullptr);
}

ObjectRef DIResolver::ResolveIntoDependantType(const TypeInfo* t, const TypeInfo* consumingType) {
    const auto& candidates = producers_.FindProducers(consumingType);
    if (candidates.empty())
        throw System::ArgumentOutOfRangeException(
            "Index was out of range. Must be non-negative and less than the size of the collection.");
    return ExplicitResolve(WantedInjection(t), candidates.front());
}

ObjectRef DIResolver::ExplicitResolve(const WantedInjection& wanted, IProducer* consumer) {
    const bool openedBatch = !errorBatch_.has_value();
    if (openedBatch) BeginResolveBatch();
    std::shared_ptr<IProduct> product = recursiveResolver_->Resolve(ConsumingInjection{wanted, consumer});
    if (openedBatch) EndResolveBatch();
    return product->GetInstance(wanted.Type);
}

void DIResolver::BeginResolveBatch() {
    if (errorBatch_) throw System::Exception("Cannot start a resolve batch within an existing batch.");
    errorBatch_.emplace();
    resolveBatchStarted_.Raise();
}

void DIResolver::EndResolveBatch() {
    if (!errorBatch_) throw System::Exception("No resolve batch to end.");
    resolveBatchEnded_.Raise();
    if (errorBatch_->empty()) {
        errorBatch_.reset();
        return;
    }
    // A failed batch stays open with its errors: later resolves add to them, and a new batch
    // cannot start.
    throw ResolveException(*errorBatch_);
}

void DIResolver::Add(std::shared_ptr<DI::Error> error) {
    if (!errorBatch_) errorBatch_.emplace();
    errorBatch_->push_back(std::move(error));
}

// ---- Dependants ------------------------------------------------------------------------------

InferredDependantsResolver::InferredDependantsResolver(std::shared_ptr<ConfigurationQuery> configurationQuery,
                                                       Producers& producers, RecursiveResolver& resolver)
    : configurationQuery_(std::move(configurationQuery)), producers_(producers), resolver_(resolver) {
    resolver.PreResolveStep().Add([this](IResolveStep& step) { PreResolve(step); });
    resolver.PostResolveStep().Add([this](IResolveStep& step) { PostResolve(step); });
}

void InferredDependantsResolver::PreResolve(IResolveStep&) {
    ++recursiveDepth_;
}

void InferredDependantsResolver::PostResolve(IResolveStep& step) {
    --recursiveDepth_;
    const auto& result = step.Result();
    if (step.Construction() && result && result->Producer() != nullptr) {
        for (const TypeInfo* type : configurationQuery_->TypesNeedingDependantSystems()) {
            if (std::find(enqueuedTypes_.begin(), enqueuedTypes_.end(), type) != enqueuedTypes_.end())
                continue;
            if (result->Producer()->FindMatchingOutput(type)) enqueuedTypes_.push_back(type);
        }
    }
    if (recursiveDepth_ != 0) return;
    const std::vector<const TypeInfo*> types = enqueuedTypes_;
    enqueuedTypes_.clear();
    for (const TypeInfo* type : types)
        for (IProducer* dependant : producers_.FindProducersInjectingType(type))
            if (dependant->Anatomy() == Anatomy::Composite)
                resolver_.Resolve(
                    ConsumingInjection{WantedInjection(dependant->ConstructingType()), nullptr});
}

} // namespace KorvaneModules::DI

/*
 * Observes resolving through events and turns it into diagnostics. DebugDataBuilder grows a tree
 * from paired pre and post events and keeps one record per producer, linking consumers with what
 * they depend on; NodeTraverser walks that tree for a visitor. DuplicateInstanceDetector listens
 * to post events alone and attaches an error to the step that made a second object of a known
 * type. DIReporter needs no events: it compares the scanned producers with the product cache after
 * the fact.
 */
#include "core/di/Diagnostics.h"

#include "core/di/DIContainer.h"

#include <algorithm>

namespace KorvaneModules::DI {

namespace {
// The clock is steady, so changes to the system time don't distort a measurement. The result keeps
// fractions: 1500 microseconds give 1.5.
double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// A snapshot of a step that outlives it (steps are made per request).
std::shared_ptr<ResolveStep> Snapshot(IResolveStep& step) {
    auto copy = std::make_shared<ResolveStep>(step.InjectionPoint());
    copy->match = step.Match();
    copy->result = step.Result();
    copy->construction = step.Construction();
    return copy;
}
} // namespace

DebugDataBuilder::DebugDataBuilder(IResolveEvents& resolveEvents, IDIResolver& diResolver)
    : resolveEvents_(resolveEvents), diResolver_(diResolver), root_(std::make_shared<ResolveStepDebugData>()),
      batchStart_(Clock::now()) {
    // New nodes are hung under topInStack_, so it has to point at the root before the first event
    // arrives.
    topInStack_ = root_.get();
    preId_ = resolveEvents.PreResolveStep().Add([this](IResolveStep& step) { PreResolve(step); });
    postId_ = resolveEvents.PostResolveStep().Add([this](IResolveStep& step) { PostResolve(step); });
    // Each batch restarts the clock, so the root's time is that of the last finished batch and not
    // a sum over batches.
    startedId_ = diResolver.ResolveBatchStarted().Add([this] { batchStart_ = Clock::now(); });
    endedId_ =
        diResolver.ResolveBatchEnded().Add([this] { root_->resolveTime = MillisecondsSince(batchStart_); });
}

// The handlers capture this, so they have to be gone before the object is. Both referenced
// resolvers must still be alive here.
DebugDataBuilder::~DebugDataBuilder() {
    resolveEvents_.PreResolveStep().Remove(preId_);
    resolveEvents_.PostResolveStep().Remove(postId_);
    diResolver_.ResolveBatchStarted().Remove(startedId_);
    diResolver_.ResolveBatchEnded().Remove(endedId_);
}

// Creates the record on first request and notes the producer in metricsOrder_, which gives
// GetProducerMetrics a stable order of first sight that the unordered map can't.
std::shared_ptr<ProducerDebugData> DebugDataBuilder::DataFor(IProducer* producer) {
    auto& data = metrics_[producer];
    if (!data) {
        data = std::make_shared<ProducerDebugData>();
        data->producer = producer;
        metricsOrder_.push_back(producer);
    }
    return data;
}

std::vector<std::shared_ptr<ProducerDebugData>> DebugDataBuilder::GetProducerMetrics() const {
    std::vector<std::shared_ptr<ProducerDebugData>> result;
    for (IProducer* p : metricsOrder_)
        result.push_back(metrics_.at(p));
    return result;
}

// Nesting follows the order of events: pre A, pre B, post B, post A makes B a child of A. An
// unmatched pre event would leave later nodes under the wrong parent.
void DebugDataBuilder::PreResolve(IResolveStep& step) {
    auto node = std::make_shared<ResolveStepDebugData>();
    node->injectionPoint = step.InjectionPoint();
    node->parent = topInStack_;
    topInStack_->children.push_back(node);
    topInStack_ = node.get();
    resolveTimers_[node.get()] = Clock::now();
}

void DebugDataBuilder::PostResolve(IResolveStep& step) {
    ResolveStepDebugData* node = topInStack_;
    node->resolveTime = MillisecondsSince(resolveTimers_[node]);
    node->step = Snapshot(step);
    const auto& result = step.Result();
    node->resultText = result ? result->ToString() : "";
    IProducer* producer = result ? result->Producer() : nullptr;
    // A custom instance wraps an object that was handed in ready-made, so it gets no producer
    // record.
    if (producer != nullptr && dynamic_cast<CustomInstanceProducer*>(producer) == nullptr) {
        auto data = DataFor(producer);
        // A node directly under the root was requested from outside; a deeper one was needed by
        // another step. One producer can collect both flags over several steps.
        if (node->parent == root_.get())
            data->resolvedExplicitly = true;
        else
            data->resolvedImplicitly = true;
        // A step that constructed nothing leaves the time of an earlier construction in place.
        if (step.Construction()) data->constructionTime = step.Construction()->timeInMs;
        node->producerDebugData = data;
        // The consumer is still building, so its data is made here when it has none yet. A type
        // list's producer lives only for its step and is left out.
        IProducer* consumer = step.InjectionPoint().consumer;
        if (consumer != nullptr && dynamic_cast<CustomInstanceProducer*>(consumer) == nullptr &&
            dynamic_cast<ListOfInstancesProducer*>(consumer) == nullptr) {
            auto consumerData = DataFor(consumer);
            // The same pair can meet in many steps, so each direction is linked once. The raw
            // pointers stay valid because metrics_ owns the records.
            if (std::find(consumerData->dependencies.begin(), consumerData->dependencies.end(), data.get()) ==
                consumerData->dependencies.end())
                consumerData->dependencies.push_back(data.get());
            if (std::find(data->consumers.begin(), data->consumers.end(), consumerData.get()) ==
                data->consumers.end())
                data->consumers.push_back(consumerData.get());
        }
    }
    topInStack_ = node->parent != nullptr ? node->parent : root_.get();
}

// The root stands for no step, so visiting starts with its children.
void NodeTraverser::TraverseDependencies(IVisitor& visitor) const {
    for (const auto& child : graph_.Root()->children)
        Visit(*child, visitor);
}

// Depth first: for A with child B the visitor gets Enter A, Enter B, Leave B, Leave A.
void NodeTraverser::Visit(const ResolveStepDebugData& node, IVisitor& visitor) const {
    visitor.Enter(node);
    for (const auto& child : node.children)
        Visit(*child, visitor);
    visitor.Leave(node);
}

DuplicateInstanceDetector::DuplicateInstanceDetector(RecursiveResolver& resolver)
    : resolver_(resolver), stack_(resolver.Stack()) {
    postId_ = resolver.PostResolveStep().Add([this](IResolveStep& step) { PostResolve(step); });
}

DuplicateInstanceDetector::~DuplicateInstanceDetector() {
    resolver_.PostResolveStep().Remove(postId_);
}

// Steps without a construction are skipped, so handing out an existing product doesn't count as a
// duplicate. A BadProduct is skipped too.
void DuplicateInstanceDetector::PostResolve(IResolveStep& step) {
    const auto& construction = step.Construction();
    if (!construction || !construction->node ||
        dynamic_cast<BadProduct*>(construction->node.get()) != nullptr)
        return;
    std::vector<ObjectRef> objects;
    auto* product = dynamic_cast<Product*>(construction->node.get());
    IProducer* producer = construction->node->Producer();
    // For a composite, the objects of interest are its members; the wrapped system itself is not
    // checked.
    if (product != nullptr && producer != nullptr && producer->Anatomy() == Anatomy::Composite)
        objects = product->Instances();
    else
        objects.push_back(construction->node->WrappedInstance());
    std::vector<ObjectRef> seen;
    for (const ObjectRef& object : objects) {
        // A system may expose one object through two members, such as a field and a property. That
        // is still one creation, so it is counted once.
        if (!object || std::find(seen.begin(), seen.end(), object) != seen.end()) continue;
        seen.push_back(object);
        const TypeInfo* type = object.GetType();
        auto it = typesCreated_.find(type);
        if (it != typesCreated_.end()) {
            // The first entry is kept, so a third object of the type is again reported against the
            // first step.
            step.ExternalErrors().push_back(
                std::make_shared<DuplicateInstanceError>(stack_, type, *it->second.originalStep));
        } else {
            typesCreated_.emplace(type, Entry{object, construction, Snapshot(step)});
        }
    }
}

// Follows scan order and keeps composites that have no cached product. Two such types give
// "\nA.First\nA.Second", and none gives an empty string.
std::string DIReporter::PrintListOfRemainingSystemBuildersNotBooted(DIContainer& container) {
    auto& access = container.FullAccess();
    std::vector<IProducer*> built;
    for (const auto& product : access.GetProductCache().GetProducts())
        if (product->Producer() != nullptr) built.push_back(product->Producer());
    std::string text;
    for (IProducer* producer : access.GetProducers().GetAllProducers()) {
        if (producer->Anatomy() != Anatomy::Composite) continue;
        if (std::find(built.begin(), built.end(), producer) != built.end()) continue;
        text += "\n" + producer->ConstructingType()->FullName();
    }
    return text;
}

} // namespace KorvaneModules::DI

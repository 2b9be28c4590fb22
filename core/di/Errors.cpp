/*
 * Builds the texts of resolution errors and printouts of the resolve stack. Each error's
 * constructor first has the base class dump the stack, then composes its own message from the
 * injection, product or producer involved. ResolveException joins a list of such errors into one
 * text, while CyclicDependencyException prints the chain that closes the cycle, followed by the
 * whole stack. The printouts read the stack through its indexes and don't change it.
 */
#include "core/di/Errors.h"

#include "core/di/Producers.h"
#include "core/di/Resolution.h"

namespace KorvaneModules::DI {

namespace {
// A product may wrap nothing, so the word "Null" stands in for the type name.
std::string WrappedTypeName(const IProduct& product) {
    const ObjectRef wrapped = product.WrappedInstance();
    return wrapped ? wrapped.GetType()->Name() : "Null";
}
} // namespace

// The dump is taken as text at once, because the stack goes on changing after the error is made.
// The message set here is a default that the derived constructors replace.
Error::Error(const ResolveStack& stack) : stackDump(ResolveStackPrintout::DumpStackForException(stack)) {
    message = "Error '" + ClassName() + "'";
}

// The consumer may be null for a request from outside, which leaves its name empty. The
// injection's type must not be null, as it is dereferenced unchecked.
AmbiguityError::AmbiguityError(const ConsumingInjection& injection, const std::vector<IProducer*>& candidates,
                               const ResolveStack& stack)
    : Error(stack) {
    message = "Multiple providers of " + injection.parameter.Type->Name() + " wanted by " +
              (injection.consumer ? injection.consumer->Name() : "") + ": Possible candidates are:\n";
    for (const IProducer* c : candidates)
        message += (c->ConstructingType() ? c->ConstructingType()->FullName() : "") + "\n";
}

MissingCandidatesError::MissingCandidatesError(const ConsumingInjection& injection, const ResolveStack& stack)
    : Error(stack) {
    message = "No candidates for " + injection.parameter.Type->Name();
}

ProductHavingNullError::ProductHavingNullError(const IProduct& product, const WantedInjection& injection,
                                               const ResolveStack& stack)
    : Error(stack) {
    message = WrappedTypeName(product) + " is returning NULL when asked for " + injection.Type->Name() +
              ". Check that it is initialized when constructed or built.";
}

ConstructionError::ConstructionError(const IProducer& producer, const ResolveStack& stack,
                                     const std::string& caughtErrorText)
    : Error(stack) {
    message = "Caught exception in " + producer.Name() + " :\n " + caughtErrorText;
}

// originalStep is the step that made the first object. When it carries no construction or no
// product, its name is printed as "Null".
DuplicateInstanceError::DuplicateInstanceError(const ResolveStack& stack, const TypeInfo* instanceType,
                                               const IResolveStep& originalStep)
    : Error(stack), instanceType(instanceType) {
    const auto& first = originalStep.Construction();
    const std::string firstName = first && first->node ? WrappedTypeName(*first->node) : "Null";
    message = instanceType->Name() + " created twice. First created resolving " + firstName +
              ". (Are we injecting/configuring concrete types?)";
}

// The label tells apart members of the same type: type Log with label main reads "'Log main' is
// NULL in ...".
UninitializedProduct::UninitializedProduct(const IProduct& product, const TypeInfo* producedType,
                                           const std::string& label, const ResolveStack& stack)
    : Error(stack) {
    message = "'" + producedType->Name() + " " + label + "' is NULL in " + WrappedTypeName(product) +
              ". Check that it is initialized when constructed or built.";
}

CyclicDependencyException::CyclicDependencyException(const ResolveStack& stack, const IProducer* dependant)
    : System::Exception(ResolveStackPrintout::DumpChainFromDependant(stack, dependant) + "\n" +
                        ResolveStackPrintout::DumpStackForException(stack)) {}

// The base class is initialized before errors_, so Compose still sees the full list before the
// next initializer moves it away.
ResolveException::ResolveException(std::vector<std::shared_ptr<Error>> errorList)
    : System::Exception(Compose(errorList)), errors_(std::move(errorList)) {}

// The count picks the word: one error gives "1 Error in resolver:", two give "2 Errors in
// resolver:".
std::string ResolveException::Compose(const std::vector<std::shared_ptr<Error>>& errors) {
    std::string text =
        std::to_string(errors.size()) + (errors.size() == 1 ? " Error" : " Errors") + " in resolver:\n";
    for (const auto& e : errors)
        text += e->ClassName() + ": " + e->MessageWithStackDump() + "\n";
    return text;
}

// Composes anew on each call, so a message changed through SetMessage after construction shows up
// here.
std::string ResolveException::Message() const {
    return Compose(errors_);
}

// ---- Printouts -------------------------------------------------------------------------------

namespace {
// Steps are also printed before a producer has been chosen, hence the placeholder.
std::string ProducerName(const IResolveStep& step) {
    const auto& match = step.Match();
    return match && match->ChosenProducer ? match->ChosenProducer->Name() : "<unresolved>";
}
} // namespace

// Runs from the highest index down to 0. A step without a consumer prints "Resolving Foo"; one
// with a consumer prints "Bar [Game.IFoo foo] <-- Foo", that is, consumer, wanted type, label and
// chosen producer.
std::string ResolveStackPrintout::DumpStackForException(const ResolveStack& stack) {
    std::string text = "--Resolve Stack--:\n";
    for (int i = stack.Count() - 1; i >= 0; --i) {
        const IResolveStep& step = stack[i];
        if (step.InjectionPoint().consumer == nullptr) {
            text += "Resolving " + ProducerName(step) + "\n";
        } else {
            text += step.InjectionPoint().consumer->Name() + " [" + ArgumentTypeName(step) + " " +
                    ArgumentLabel(step) + "] <-- " + ProducerName(step) + "\n";
        }
    }
    return text;
}

std::string ResolveStackPrintout::ArgumentTypeName(const IResolveStep& step) {
    const TypeInfo* type = step.InjectionPoint().parameter.Type;
    return type == nullptr ? "null" : type->FullName();
}

std::string ResolveStackPrintout::ArgumentLabel(const IResolveStep& step) {
    return step.InjectionPoint().parameter.Label.value_or("");
}

// Finds the lowest index at which the producer is the consumer, or -1 when it isn't on the stack.
int ResolveStackPrintout::IndexOf(const ResolveStack& stack, const IProducer* producer) {
    for (int i = 0; i < stack.Count(); ++i)
        if (stack[i].InjectionPoint().consumer == producer) return i;
    return -1;
}

// Starts where the dependant first appears as consumer and ends with its name again, so the cycle
// reads closed. With consumers null, A, B on the stack and dependant A, the start is 1 and the
// text is "A --> B --> A". A dependant not on the stack gives just its name.
std::string ResolveStackPrintout::DumpChainFromDependant(const ResolveStack& stack,
                                                         const IProducer* dependant) {
    std::string text;
    const int start = IndexOf(stack, dependant);
    if (start >= 0)
        for (int i = start; i < stack.Count(); ++i) {
            const IProducer* consumer = stack[i].InjectionPoint().consumer;
            text += (consumer ? consumer->Name() : "") + " --> ";
        }
    return text + (dependant ? dependant->Name() : "");
}

} // namespace KorvaneModules::DI

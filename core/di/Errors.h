/*
 * Declares two kinds of failure. Classes derived from Error are plain objects that can be gathered
 * in a list and are not thrown by themselves; ResolveException carries such a list when it is
 * thrown. CyclicDependencyException and ReflectionGatheringException are exceptions in their own
 * right and can't be put in that list. ResolveStackPrintout supplies the stack text that both
 * kinds use.
 */
#pragma once

#include "core/di/Configuration.h"
#include "platform/system/Exceptions.h"

#include <memory>
#include <string>
#include <vector>

namespace KorvaneModules::DI {

// Forward declarations are enough, since these types appear here only as references and pointers.
class IProducer;
class IProduct;
class IResolveStep;
class ResolveStack;

// A resolution error of an ordinary kind, collected over a batch. Each carries the printout of
// the resolve stack at the moment it was made.
class Error {
public:
    explicit Error(const ResolveStack& stack);
    virtual ~Error() = default;
    // Lets a printout name the concrete kind through a pointer to Error. A derived class that
    // doesn't override it is reported as "Error".
    virtual std::string ClassName() const { return "Error"; }
    const std::string& StackDump() const { return stackDump; }
    const std::string& Message() const { return message; }
    // Changes the message alone; the stack dump stays as it was at construction.
    void SetMessage(std::string m) { message = std::move(m); }
    std::string MessageWithStackDump() const { return message + "\n" + stackDump; }

protected:
    std::string stackDump;
    std::string message;
};

class AmbiguityError : public Error {
public:
    AmbiguityError(const ConsumingInjection& injection, const std::vector<IProducer*>& candidates,
                   const ResolveStack& stack);
    std::string ClassName() const override { return "AmbiguityError"; }
};

// Stands for a wanted type that no producer offers, the opposite of AmbiguityError.
class MissingCandidatesError : public Error {
public:
    MissingCandidatesError(const ConsumingInjection& injection, const ResolveStack& stack);
    std::string ClassName() const override { return "MissingCandidatesError"; }
};

// A product was found for the wanted type, but it gave no object when asked.
class ProductHavingNullError : public Error {
public:
    ProductHavingNullError(const IProduct& product, const WantedInjection& injection,
                           const ResolveStack& stack);
    std::string ClassName() const override { return "ProductHavingNullError"; }
};

// Keeps the caught exception as text only, so its type can't be recovered from here.
class ConstructionError : public Error {
public:
    ConstructionError(const IProducer& producer, const ResolveStack& stack,
                      const std::string& caughtErrorText);
    std::string ClassName() const override { return "ConstructionError"; }
};

class DuplicateInstanceError : public Error {
public:
    DuplicateInstanceError(const ResolveStack& stack, const TypeInfo* instanceType,
                           const IResolveStep& originalStep);
    std::string ClassName() const override { return "DuplicateInstanceError"; }
    // The type that was made twice, as a pointer this class doesn't own.
    const TypeInfo* instanceType;
};

class UninitializedProduct : public Error {
public:
    UninitializedProduct(const IProduct& product, const TypeInfo* producedType, const std::string& label,
                         const ResolveStack& stack);
    std::string ClassName() const override { return "UninitializedProduct"; }
};

class CyclicDependencyException : public System::Exception {
public:
    CyclicDependencyException(const ResolveStack& stack, const IProducer* dependant);
};

// StaticSystemBuilderAsProducer throws this when it can't read a type's build method. It arises
// while types are scanned, before there is a resolve stack to print.
class ReflectionGatheringException : public System::Exception {
public:
    explicit ReflectionGatheringException(const std::string& message) : System::Exception(message) {}
};

// All errors of a batch: "{0} {1} in resolver:\n" and then each error's class name, ": ", its
// message with stack dump and a line break.
class ResolveException : public System::Exception {
public:
    // Takes the list by value and moves it in. The errors themselves are shared, so other holders
    // see the same objects.
    explicit ResolveException(std::vector<std::shared_ptr<Error>> errors);
    const std::vector<std::shared_ptr<Error>>& Errors() const { return errors_; }
    // Returns a fresh text by value, unlike Error::Message, which returns a reference to the
    // stored one.
    std::string Message() const;
    static std::string Compose(const std::vector<std::shared_ptr<Error>>& errors);

private:
    std::vector<std::shared_ptr<Error>> errors_;
};

class ResolveStackPrintout {
public:
    static std::string DumpStackForException(const ResolveStack& stack);
    static std::string ArgumentTypeName(const IResolveStep& step);
    static std::string ArgumentLabel(const IResolveStep& step);
    // Compares consumers by pointer, so two producers with the same name are told apart.
    static int IndexOf(const ResolveStack& stack, const IProducer* producer);
    static std::string DumpChainFromDependant(const ResolveStack& stack, const IProducer* dependant);
};

} // namespace KorvaneModules::DI

/*
 * Stores progressors and finds them again by type name, with two wrappers that add refusals around
 * the plain store. Registering and looking up are separate interfaces, so a caller can be given
 * just the half it needs. Each wrapper implements both halves, changes one of them and forwards
 * the other. Both hold the concrete ProgressorRepository, so they cannot wrap one another, but
 * they can share one store and then work on the same list.
 */
#pragma once

#include "foundation/progressor/IProgressor.h"

#include <memory>
#include <string>
#include <vector>

namespace KorvaneModules::Progressor {

class IProgressorRegistry {
public:
    virtual ~IProgressorRegistry() = default;
    // Taken by value, so a caller can move its share in instead of copying it.
    virtual void Register(std::shared_ptr<IProgressor> newProgressor) = 0;
};

class IProgressorRepository {
public:
    virtual ~IProgressorRepository() = default;
    virtual std::shared_ptr<IProgressor> Get(const std::string& requestedProgressorType) = 0;
};

// Registered progressors in registration order. Get answers the first whose type matches
// exactly, or a new NullProgressor.
class ProgressorRepository final : public IProgressorRegistry, public IProgressorRepository {
public:
    void Register(std::shared_ptr<IProgressor> newProgressor) override;
    std::shared_ptr<IProgressor> Get(const std::string& requestedProgressorType) override;

private:
    // Order matters: if two entries have the same type, the earlier one is found and hides the
    // later.
    std::vector<std::shared_ptr<IProgressor>> progressors_;
};

// Refuses a second registration under a type already registered.
class ProgressorRepositoryWithDuplicateProgressorException final : public IProgressorRegistry,
                                                                   public IProgressorRepository {
public:
    // The decoratee must not be null, because lookups dereference it without a check.
    explicit ProgressorRepositoryWithDuplicateProgressorException(
        std::shared_ptr<ProgressorRepository> decoratee)
        : decoratee_(std::move(decoratee)) {}
    void Register(std::shared_ptr<IProgressor> newProgressor) override;
    std::shared_ptr<IProgressor> Get(const std::string& requestedProgressorType) override {
        // Lookups pass through unchanged, so an unknown type still gets the NullProgressor here
        // and not a refusal.
        return decoratee_->Get(requestedProgressorType);
    }

private:
    std::shared_ptr<ProgressorRepository> decoratee_;
};

// Refuses to answer for a type nobody registered.
class ProgressorRepositoryWithNonRegisteredProgressorException final : public IProgressorRegistry,
                                                                       public IProgressorRepository {
public:
    explicit ProgressorRepositoryWithNonRegisteredProgressorException(
        std::shared_ptr<ProgressorRepository> decoratee)
        : decoratee_(std::move(decoratee)) {}
    void Register(std::shared_ptr<IProgressor> newProgressor) override {
        // Registration adds no check of its own, so a repeated type goes to the store as it is.
        decoratee_->Register(std::move(newProgressor));
    }
    std::shared_ptr<IProgressor> Get(const std::string& requestedProgressorType) override;

private:
    std::shared_ptr<ProgressorRepository> decoratee_;
};

} // namespace KorvaneModules::Progressor

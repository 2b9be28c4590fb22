/*
 * Sets out the contracts for content that must be fetched before it is used: providers list what
 * is needed, a resolved state tells whether a piece is present, and a resolver fetches it.
 * IPrerequisites ties them together: providers and resolvers are registered through it, and checks
 * and fetches are then made for lists of prerequisites. A resolver has to be registered for a
 * class before pieces of that class are asked about or fetched. Fetching is expressed as fiber
 * routines that are given a progress callback and a result object.
 */
#pragma once

#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Routine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace KorvaneModules::Prerequisites {

// One piece of content that must be on the device before something may be shown. Its identity is
// the identifier within its exact class.
class IPrerequisite {
public:
    virtual ~IPrerequisite() = default;
    virtual std::string GetIdentifier() const = 0;
};

class Prerequisite : public IPrerequisite {
public:
    // In the initialiser the outer name is the member and the inner one the parameter, so the
    // equal names do not clash.
    explicit Prerequisite(std::string identifier) : identifier(std::move(identifier)) {}
    std::string GetIdentifier() const override { return identifier; }

protected:
    std::string identifier;
};

using PrerequisiteList = std::vector<std::shared_ptr<IPrerequisite>>;

enum class DownloadPriority : std::int32_t { Default = 0, Interactive = 1 };

class IPrerequisitesProvider {
public:
    virtual ~IPrerequisitesProvider() = default;
    virtual PrerequisiteList GetAllPrerequisites() = 0;
};

using ProgressCallback = std::function<void(float)>;
using ResolveResult = std::shared_ptr<Fibers::EnumeratorResult<bool>>;

class IResolvedState {
public:
    virtual ~IResolvedState() = default;
    virtual bool IsResolved(std::shared_ptr<IPrerequisite> prerequisite) = 0;
};

class IResolver {
public:
    virtual ~IResolver() = default;
    // The arguments come by value, so a coroutine that implements the call keeps its own copies
    // for as long as it runs.
    virtual Fibers::Routine Resolve(std::shared_ptr<IPrerequisite> prerequisite, ProgressCallback progress,
                                    ResolveResult result) = 0;
};

class IResolverWithPriority {
public:
    virtual ~IResolverWithPriority() = default;
    virtual Fibers::Routine Resolve(std::shared_ptr<IPrerequisite> prerequisite, DownloadPriority priority,
                                    ProgressCallback progress, ResolveResult result) = 0;
};

// Virtual bases let one class implement both combined interfaces and still hold a single
// IResolvedState, so IsResolved stays unambiguous.
class IPrerequisiteResolver : public virtual IResolver, public virtual IResolvedState {};
class IPrerequisiteResolverWithPriority : public virtual IResolverWithPriority,
                                          public virtual IResolvedState {};

// Whether content is present, how far its fetching has come, and fetching it one piece at a time.
// Resolvers are looked up by the exact class of a prerequisite.
class IPrerequisites {
public:
    virtual ~IPrerequisites() = default;
    virtual bool ArePrerequisitesResolved(const PrerequisiteList& prerequisites) = 0;
    virtual float GetProgressForPrerequisites(const PrerequisiteList& prerequisites) = 0;
    virtual PrerequisiteList GetUnresolvedPrerequisites(const PrerequisiteList& prerequisites) = 0;
    virtual Fibers::Routine ResolvePrerequisites(PrerequisiteList prerequisites,
                                                 DownloadPriority priority) = 0;
    virtual Fibers::Routine ResolveAllProviders() = 0;
    virtual void RegisterProvider(std::shared_ptr<IPrerequisitesProvider> provider) = 0;
    // The two overloads differ in whether the resolver is told the download priority; both kinds
    // must also answer IsResolved.
    virtual void RegisterResolver(std::shared_ptr<IPrerequisiteResolver> resolver,
                                  std::type_index prerequisiteType) = 0;
    virtual void RegisterResolver(std::shared_ptr<IPrerequisiteResolverWithPriority> resolver,
                                  std::type_index prerequisiteType) = 0;
};

} // namespace KorvaneModules::Prerequisites

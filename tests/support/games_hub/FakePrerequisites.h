/*
 * Answers questions about prerequisites for tests from one set of identifiers, which a test fills
 * directly or a finished resolution extends. The queries only read that set, so the same list
 * gives the same answer until one of those two changes it. Priorities and providers handed in are
 * kept in call order for a test to check.
 */
#pragma once

#include "boot/prerequisites/IPrerequisites.h"

#include <set>
#include <string>
#include <vector>

namespace TestSupport {

// Prerequisites by identifier: resolved ones are in `resolved`; a resolution takes `framesToResolve`
// steps and then marks its prerequisites resolved unless `failResolutions` is set.
class FakePrerequisites final : public KorvaneModules::Prerequisites::IPrerequisites {
public:
    using List = KorvaneModules::Prerequisites::PrerequisiteList;

    bool ArePrerequisitesResolved(const List& list) override {
        // An empty list counts as resolved; otherwise one missing identifier is enough for false.
        for (const auto& p : list)
            if (!resolved.contains(p->GetIdentifier())) return false;
        return true;
    }
    float GetProgressForPrerequisites(const List&) override { return progress; }
    List GetUnresolvedPrerequisites(const List& list) override {
        List out;
        for (const auto& p : list)
            if (!resolved.contains(p->GetIdentifier())) out.push_back(p);
        return out;
    }
    // The list is taken by value because the coroutine still reads it after its yields, when a
    // caller's own list may be gone.
    Fibers::Routine ResolvePrerequisites(List list,
                                         KorvaneModules::Prerequisites::DownloadPriority priority) override {
        priorities.push_back(priority);
        // With 2 the body yields twice and inserts the identifiers on the resume after the second
        // yield; with 0 it never yields.
        for (int i = 0; i < framesToResolve; ++i)
            co_yield nullptr;
        // Ends as quietly as a success, so a failure shows only in the prerequisites that stay
        // unresolved.
        if (failResolutions) co_return;
        for (const auto& p : list)
            resolved.insert(p->GetIdentifier());
    }
    Fibers::Routine ResolveAllProviders() override { co_return; }
    void RegisterProvider(
        std::shared_ptr<KorvaneModules::Prerequisites::IPrerequisitesProvider> provider) override {
        providers.push_back(std::move(provider));
    }
    void RegisterResolver(std::shared_ptr<KorvaneModules::Prerequisites::IPrerequisiteResolver>,
                          std::type_index) override {}
    void RegisterResolver(std::shared_ptr<KorvaneModules::Prerequisites::IPrerequisiteResolverWithPriority>,
                          std::type_index) override {}

    std::set<std::string> resolved;
    // Set by the test alone: a resolution does not move it.
    float progress = 0.0f;
    int framesToResolve = 2;
    bool failResolutions = false;
    std::vector<KorvaneModules::Prerequisites::DownloadPriority> priorities;
    std::vector<std::shared_ptr<KorvaneModules::Prerequisites::IPrerequisitesProvider>> providers;
};

} // namespace TestSupport

/*
 * Does the work behind checking, measuring and fetching prerequisites. A batch is split by the
 * filter into pieces to fetch, pieces another batch is fetching and pieces already present; the
 * first group is fetched one after another, and then the second is waited for. The marks in
 * ResolvingState connect the batches: one sets them around its fetches, and the filter reads them
 * so that another waits instead of fetching. Fractions reported during a fetch land in
 * ResolverProgress, which blends them with the resolved state.
 */
#include "boot/prerequisites/Resolvement.h"

#include "base/reflection/TypeRegistry.h"
#include "core/fibers/FiberHelper.h"

#include <algorithm>

namespace KorvaneModules::Prerequisites::Resolvement {

std::string PrerequisiteTypeName(std::type_index type) {
    const ReflectionUtilities::TypeInfo* info = ReflectionUtilities::TypeRegistry::Default().Find(type);
    return info != nullptr && info->IsRegistered() ? info->Name()
                                                   : std::string("(unregistered prerequisite class)");
}

bool ResolvingState::IsResolving(const IPrerequisite& prerequisite) const {
    return std::find(prerequisiteIdsBeingResolved_.begin(), prerequisiteIdsBeingResolved_.end(),
                     prerequisite.GetIdentifier()) != prerequisiteIdsBeingResolved_.end();
}

void ResolvingState::ResolvingStarted(const PrerequisiteList& prerequisites) {
    for (const auto& prerequisite : prerequisites)
        prerequisiteIdsBeingResolved_.push_back(prerequisite->GetIdentifier());
}

// Removes one mark per listed element, not all with that identifier: if two batches both marked
// "a", the first to end leaves one mark and the piece still counts as being resolved.
void ResolvingState::ResolvingEnded(const PrerequisiteList& prerequisites) {
    for (const auto& prerequisite : prerequisites) {
        const auto it = std::find(prerequisiteIdsBeingResolved_.begin(), prerequisiteIdsBeingResolved_.end(),
                                  prerequisite->GetIdentifier());
        if (it != prerequisiteIdsBeingResolved_.end()) prerequisiteIdsBeingResolved_.erase(it);
    }
}

// Asks about every element rather than stopping at the first miss, keeps the input order, and
// relies on a repository that throws rather than returns null for an unregistered class.
PrerequisiteList PrerequisitesState::GetUnresolvedPrerequisites(const PrerequisiteList& prerequisites) {
    PrerequisiteList unresolved;
    for (const auto& prerequisite : prerequisites)
        if (!resolvedStateRepository_->Get(*prerequisite)->IsResolved(prerequisite))
            unresolved.push_back(prerequisite);
    return unresolved;
}

float ResolverProgress::GetProgressForPrerequisites(const PrerequisiteList& prerequisites) {
    // Also covers the empty list, which counts as resolved, so the division below never sees a
    // size of zero.
    if (prerequisitesState_->ArePrerequisitesResolved(prerequisites)) return 1.0f;
    // Each element weighs the same whatever its size: of four, one present, one reported at 0.5
    // and two not yet reported give 0.25 + 0.125 + 0 + 0 = 0.375.
    const float share = 1.0f / static_cast<float>(prerequisites.size());
    float sum = 0.0f;
    for (const auto& prerequisite : prerequisites) {
        float own = 0.0f;
        // Presence outranks the last report, so content that was on the device from the start
        // counts in full without a fraction.
        if (prerequisitesState_->ArePrerequisitesResolved({prerequisite})) {
            own = 1.0f;
        } else if (const auto it = progressDictionary_.find(prerequisite->GetIdentifier());
                   it != progressDictionary_.end()) {
            own = it->second;
        }
        sum += share * own;
    }
    return sum;
}

ResolvablePrerequisiteFilterResult
ResolvablePrerequisiteFilter::GetPrerequisitesToBeResolved(const PrerequisiteList& prerequisites) {
    ResolvablePrerequisiteFilterResult result;
    for (const auto& prerequisite : prerequisites) {
        // The mark is tested first: a piece being fetched goes to AlreadyResolving even if its
        // state would say it is present, so the batch waits for the fetch to end.
        if (resolvingState_->IsResolving(*prerequisite))
            result.AlreadyResolving.push_back(prerequisite);
        else if (resolvedState_->IsResolved(prerequisite))
            result.AlreadyResolved.push_back(prerequisite);
        else
            result.Resolvable.push_back(prerequisite);
    }
    return result;
}

// With classes Image and Sound, the input Image:x, Sound:x, Image:x, Image:y comes out as Image:x,
// Image:y, Sound:x: the repeat is dropped, while the same identifier in another class is kept.
PrerequisiteList UniquePrerequisiteFilter::GetUnique(const PrerequisiteList& prerequisites) const {
    std::vector<std::pair<std::type_index, PrerequisiteList>> groups;
    for (const auto& prerequisite : prerequisites) {
        const std::type_index type = ClassOf(*prerequisite);
        auto group =
            std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == type; });
        // The insertion may move the groups in memory, so the iterator is taken anew from its
        // return value.
        if (group == groups.end()) group = groups.insert(groups.end(), {type, {}});
        const std::string id = prerequisite->GetIdentifier();
        const bool seen = std::any_of(group->second.begin(), group->second.end(),
                                      [&](const auto& kept) { return kept->GetIdentifier() == id; });
        if (!seen) group->second.push_back(prerequisite);
    }
    PrerequisiteList unique;
    for (auto& group : groups)
        unique.insert(unique.end(), group.second.begin(), group.second.end());
    return unique;
}

// The providers' lists are joined in registration order, so for a repeated piece the earliest
// provider's object is the one kept.
PrerequisiteList PrerequisiteCollector::GetAllUnique() {
    PrerequisiteList all;
    for (const auto& provider : prerequisiteProviderRepository_->GetAll()) {
        PrerequisiteList listed = provider->GetAllPrerequisites();
        all.insert(all.end(), listed.begin(), listed.end());
    }
    return uniquePrerequisiteFilter_->GetUnique(all);
}

// A plain function, not a coroutine: a missing resolver throws at the call, not when a returned
// routine is run.
Fibers::Routine CompositeResolver::Resolve(std::shared_ptr<IPrerequisite> prerequisite,
                                           DownloadPriority priority, ProgressCallback progress,
                                           ResolveResult result) {
    // A resolver that takes a priority wins; a plain one is called without it, and the priority is
    // dropped.
    if (auto withPriority = resolverWithPriorityRepository_->Get(*prerequisite))
        return withPriority->Resolve(std::move(prerequisite), priority, std::move(progress),
                                     std::move(result));
    if (auto plain = resolverRepository_->Get(*prerequisite))
        return plain->Resolve(std::move(prerequisite), std::move(progress), std::move(result));
    throw System::InvalidOperationException("No resolver has been registered for prerequisite type " +
                                            PrerequisiteTypeName(ClassOf(*prerequisite)));
}

Fibers::Routine PrerequisitesResolver::ResolvePrerequisites(PrerequisiteList prerequisites,
                                                            DownloadPriority priority) {
    return Run(shared_from_this(), std::move(prerequisites), priority);
}

Fibers::Routine PrerequisitesResolver::Run(std::shared_ptr<PrerequisitesResolver> self,
                                           PrerequisiteList prerequisites, DownloadPriority priority) {
    ResolvablePrerequisiteFilterResult split =
        self->resolvablePrerequisiteFilter_->GetPrerequisitesToBeResolved(prerequisites);
    if (!split.Resolvable.empty()) co_yield ResolveNewPrerequisites(self, split.Resolvable, priority);
    PrerequisiteList pending = std::move(split.AlreadyResolving);
    // Pieces another batch holds are polled, not fetched again; the list shrinks as their marks
    // go, and with nothing pending the loop adds no delay.
    while (!pending.empty()) {
        ResolvablePrerequisiteFilterResult again =
            self->resolvablePrerequisiteFilter_->GetPrerequisitesToBeResolved(pending);
        co_yield Fibers::FiberHelper::Wait(PollSeconds);
        pending = std::move(again.AlreadyResolving);
    }
}

namespace {

// Takes the marks away however the fetching is left: at its end, by a resolver's error or when the
// fiber is terminated. Marks left behind would make every later batch poll for them forever.
class ResolvingMarks {
public:
    ResolvingMarks(std::shared_ptr<IResolvingStateNotifier> notifier, PrerequisiteList marked)
        : notifier_(std::move(notifier)), marked_(std::move(marked)) {
        this->notifier_->ResolvingStarted(this->marked_);
    }
    // A copy would end the same marks a second time in its destructor.
    ResolvingMarks(const ResolvingMarks&) = delete;
    ResolvingMarks& operator=(const ResolvingMarks&) = delete;
    ~ResolvingMarks() { notifier_->ResolvingEnded(marked_); }

private:
    std::shared_ptr<IResolvingStateNotifier> notifier_;
    PrerequisiteList marked_;
};

} // namespace

Fibers::Routine PrerequisitesResolver::ResolveNewPrerequisites(std::shared_ptr<PrerequisitesResolver> self,
                                                               PrerequisiteList resolvable,
                                                               DownloadPriority priority) {
    // Lives in the coroutine frame until the last fetch is done, so every piece of the batch is
    // marked from the start, including those still waiting their turn.
    const ResolvingMarks marks(self->resolvingStateNotifier_, resolvable);
    for (const auto& prerequisite : resolvable) {
        // Weak pointers keep a callback held by a resolver from prolonging the life of either
        // object; once one is gone, a report does nothing.
        std::weak_ptr<ResolverProgress> progress = self->progressUpdater_;
        std::weak_ptr<IPrerequisite> reported = prerequisite;
        auto onProgress = [progress, reported](float fraction) {
            const auto updater = progress.lock();
            const auto target = reported.lock();
            if (updater && target) updater->UpdateProgressForPrerequisite(*target, fraction);
        };
        co_yield self->resolver_->Resolve(prerequisite, priority, std::move(onProgress),
                                          std::make_shared<Fibers::EnumeratorResult<bool>>());
    }
}

} // namespace KorvaneModules::Prerequisites::Resolvement

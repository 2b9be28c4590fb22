#include "core/fibers/FiberRunner.h"

#include "core/fibers/FiberSpares.h"

namespace Fibers {

namespace {
constexpr std::size_t kListRoom = 8;
} // namespace

FiberRunner::~FiberRunner() {
    for (auto& f : fibers)
        Fiber::Retire(std::move(f));
    for (auto& f : available)
        FiberSpares::Offer(f);
    // Those that were not kept go now, as they would with the lists; the lists' room is kept.
    available.clear();
    FiberSpares::OfferList(available);
    FiberSpares::OfferList(fibers);
}

std::unique_ptr<Fiber> FiberRunner::Pop() {
    std::unique_ptr<Fiber> fiber = std::move(available.back());
    available.pop_back();
    return fiber;
}

std::unique_ptr<Fiber> FiberRunner::GetNewFiber() {
    if (!available.empty()) return Pop();
    if (bucket == FiberBucket::Manual)
        if (std::unique_ptr<Fiber> spare = FiberSpares::Take()) return spare;
    return std::make_unique<Fiber>(bucket);
}

void FiberRunner::Run(Routine code, bool stepOnce, std::source_location where) {
    // A board's logic runner holds a few fibers at once: one allocation instead of a doubling run,
    // none when a gone runner left its list.
    if (fibers.capacity() == 0 && !FiberSpares::TakeList(fibers)) fibers.reserve(kListRoom);
    fibers.push_back(GetNewFiber());
    Fiber* fiber = fibers.back().get();
    fiber->Start(std::move(code), where);
    if (stepOnce) fiber->Step();
}

namespace {

// Whether a pass would free anything: most steps leave every fiber running, and the pass that
// frees them is larger than this look.
bool AnyFinished(const FiberRunner& runner) {
    for (const auto& f : runner.fibers) {
        if (!f || f->IsTerminated()) return true;
    }
    return false;
}

} // namespace

void FiberRunner::StepAll() {
    for (std::size_t i = 0; i < fibers.size(); ++i) {
        if (Fiber* fiber = fibers[i].get()) fiber->Step();
    }
    if (AnyFinished(*this)) RemoveAllTerminatedFibers();
}

bool FiberRunner::AllTerminated() const {
    for (const auto& f : fibers) {
        if (f && !f->IsTerminated()) return false;
    }
    return true;
}

void FiberRunner::RemoveAllTerminatedFibers() {
    // One pass that keeps the running fibers in order; the finished ones are freed for reuse in
    // the order they stood.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < fibers.size(); ++i) {
        if (!fibers[i] || fibers[i]->IsTerminated()) {
            if (fibers[i]) {
                if (available.capacity() == 0 && !FiberSpares::TakeList(available))
                    available.reserve(kListRoom);
                available.push_back(std::move(fibers[i]));
            }
            continue;
        }
        if (kept != i) fibers[kept] = std::move(fibers[i]);
        ++kept;
    }
    fibers.resize(kept);
}

void FiberRunner::Terminate() {
    for (std::size_t i = 0; i < fibers.size(); ++i) {
        if (Fiber* fiber = fibers[i].get()) fiber->Terminate();
    }
    RemoveAllTerminatedFibers();
    // A fiber of this runner may be the one running this call: it goes once nothing runs.
    for (auto& f : available) {
        FiberSpares::Offer(f);
        Fiber::Retire(std::move(f));
    }
    available.clear();
}

} // namespace Fibers

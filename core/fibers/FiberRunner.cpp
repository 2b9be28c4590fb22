#include "core/fibers/FiberRunner.h"

#include "core/fibers/FiberSpares.h"

namespace Fibers {

namespace {
constexpr std::size_t kListRoom = 8;

// Whether a fiber holds no state, read from it directly: no class derives from Fiber, and the
// runner asks this of every fiber it holds on every tick, where a virtual call each adds up.
bool Blank(const Fiber& fiber) {
    return fiber.Count() == 0;
}
// Stepped without the virtual call, for the same reason.
bool StepFiber(Fiber& fiber) {
    return fiber.Fiber::Step();
}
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
        if (!f || Blank(*f)) return true;
    }
    return false;
}

// Out of line, so that stepping or asking an empty runner costs a test and a return.
[[gnu::noinline]] void StepAll(FiberRunner& runner) {
    for (std::size_t i = 0; i < runner.fibers.size(); ++i) {
        if (Fiber* fiber = runner.fibers[i].get()) StepFiber(*fiber);
    }
    if (AnyFinished(runner)) runner.RecycleTerminated();
}

[[gnu::noinline]] bool AllTerminated(const FiberRunner& runner) {
    for (const auto& f : runner.fibers) {
        if (f && !Blank(*f)) return false;
    }
    return true;
}

} // namespace

void FiberRunner::Step() {
    // Most of a board's runners hold nothing on most ticks.
    if (!fibers.empty()) StepAll(*this);
}

bool FiberRunner::IsDone() const {
    return fibers.empty() || AllTerminated(*this);
}

void FiberRunner::RemoveAllTerminatedFibers() {
    // One pass that keeps the running fibers in order; the finished ones are freed for reuse in
    // the order they stood.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < fibers.size(); ++i) {
        if (!fibers[i] || Blank(*fibers[i])) {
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

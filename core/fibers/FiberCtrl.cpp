/*
 * Drives registered and pooled fibers frame by frame. Each context has at most one controller,
 * created on first use by instance(), while unregistering and teardown look it up without creating
 * it. Update walks the Update bucket and then the pool; the fibers being stepped may change either
 * list, so a fiber that leaves empties its slot and the walk removes it later. Buckets hold plain
 * pointers and the pool holds shared ones, with flags on each fiber recording where it is listed;
 * lists and flags must change together.
 */
#include "core/fibers/FiberCtrl.h"

#include "base/logging/Log.h"
#include "core/fibers/LogCategory.h"
#include "platform/engine/player/Player.h"
#include "platform/system/Context.h"

#include <algorithm>

namespace Fibers {

namespace {
// The current context's controller. The process's own is never destroyed (fibers may leave it
// during static destruction); one a test's context made goes with that context.
struct Held {
    FiberCtrl* controller = nullptr;
    ~Held() { FiberCtrl::ResetInstance(); }
};

// Looks the controller up without creating it, so a fiber that unregisters late does not bring a
// new one into being.
FiberCtrl* Controller() {
    const Held* held = System::Context::Find<Held>();
    return held != nullptr ? held->controller : nullptr;
}

std::string UnhandledMessage(const std::optional<StackTrace>& startFiberStack,
                             const std::string& additionalInfo) {
    std::string message = "\n";
    if (startFiberStack) message += startFiberStack->ToString();
    if (!additionalInfo.empty()) message += "\n ---FIBER INFO--- \n " + additionalInfo;
    return message;
}
} // namespace

const FiberCtrl::FiberBucketComparer FiberCtrl::FiberBucketComparer::Instance{};

FiberCtrl::FiberUnhandledException::FiberUnhandledException(const std::optional<StackTrace>& startFiberStack,
                                                            std::exception_ptr innerException,
                                                            const std::string& additionalInfo)
    : System::Exception(UnhandledMessage(startFiberStack, additionalInfo)),
      innerException_(std::move(innerException)) {}

FiberCtrl& FiberCtrl::instance() {
    // A reference to the held pointer, so the new controller is stored in the context for later
    // calls.
    FiberCtrl*& controller = System::Context::Get<Held>().controller;
    if (controller == nullptr) controller = new FiberCtrl();
    return *controller;
}

void FiberCtrl::ResetInstance() {
    Held* held = System::Context::Find<Held>();
    if (held == nullptr) return;
    // Detached before the cleanup, so that lookups made while the old controller is being deleted
    // find none.
    FiberCtrl* old = std::exchange(held->controller, nullptr);
    if (old == nullptr) return;
    // The fibers can outlive the controller, so their flags must no longer claim a place in its
    // lists.
    for (auto& [bucket, list] : old->fibers_) {
        for (Fiber* f : *list) {
            if (f) f->inController_ = false;
        }
    }
    for (int i = 0; i < old->pool.running.size; ++i) {
        if (auto& f = old->pool.running.buffer[static_cast<std::size_t>(i)]) f->inPoolRunning_ = false;
    }
    delete old;
}

std::vector<Fiber*>* FiberCtrl::List(FiberBucket bucket) {
    for (auto& [b, list] : fibers_) {
        if (FiberBucketComparer::Instance.Equals(b, bucket)) return list.get();
    }
    return nullptr;
}

const std::vector<Fiber*>* FiberCtrl::BucketList(FiberBucket bucket) const {
    return const_cast<FiberCtrl*>(this)->List(bucket);
}

// Creates the bucket on first use. A fiber appended during a walk of the same bucket is stepped in
// that walk, because StepBucket rereads the size.
void FiberCtrl::AddFiber(Fiber& fiber, FiberBucket bucket) {
    FiberCtrl& self = instance();
    std::vector<Fiber*>* list = self.List(bucket);
    if (list == nullptr) {
        self.fibers_.emplace_back(bucket, std::make_unique<std::vector<Fiber*>>());
        list = self.fibers_.back().second.get();
    }
    // A second entry would step the fiber twice per pass.
    if (std::find(list->begin(), list->end(), &fiber) != list->end()) return;
    list->push_back(&fiber);
    fiber.inController_ = true;
}

void FiberCtrl::Unregister(Fiber& fiber) {
    fiber.inController_ = false;
    FiberCtrl* controller = Controller();
    if (controller == nullptr) return;
    // Emptied, not erased: a pass may be walking the list right now.
    for (auto& [bucket, list] : controller->fibers_) {
        std::replace(list->begin(), list->end(), &fiber, static_cast<Fiber*>(nullptr));
    }
}

// Must be called from inside a catch block, since it captures the exception being handled. Text
// and trace are taken before Terminate, so they describe the fiber as it failed.
void FiberCtrl::RaiseUnhandled(Fiber& fiber) {
    auto inner = std::current_exception();
    const std::string info = fiber.ToString();
    const auto trace = fiber.StartStackTrace();
    fiber.Terminate();
    throw FiberUnhandledException(trace, inner, info);
}

void FiberCtrl::AttachTo(Engine::Player& player) {
    // The hook looks the controller up each frame instead of capturing a pointer, which would
    // dangle once ResetInstance deletes it.
    instance().frameHook_ = player.AddHook(Engine::FramePoint::AfterUpdate, [] {
        if (FiberCtrl* controller = Controller()) controller->Update();
    });
}

void FiberCtrl::Detach() {
    if (FiberCtrl* controller = Controller()) controller->frameHook_.Reset();
}

void FiberCtrl::Update() {
    StepBucket(FiberBucket::Update);
    pool.Step();
}

// Walks by index because a step may append fibers or empty slots. The index moves on only past a
// living fiber: if B ends in [A, B, C], erasing slot 1 brings C there, and i stays 1 to step it
// next.
void FiberCtrl::StepBucket(FiberBucket bucket) {
    std::vector<Fiber*>* list = List(bucket);
    if (list == nullptr) return;
    for (std::size_t i = 0; i < list->size();) {
        Fiber* fiber = (*list)[i];
        if (fiber == nullptr) {
            list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        bool alive = false;
        try {
            alive = fiber->Step();
        } catch (...) {
            // An emptied slot means the fiber was unregistered during the step and may be
            // destroyed, so it is not touched and the exception passes on as it is.
            if ((*list)[i] == fiber) RaiseUnhandled(*fiber);
            throw;
        }
        if (!alive) {
            // If the step emptied the slot, the next round of the loop erases it.
            if ((*list)[i] == fiber) {
                fiber->inController_ = false;
                list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
            }
            continue;
        }
        ++i;
    }
}

// Covers the buckets only; the pool's running fibers are left as they are.
void FiberCtrl::Terminate() {
    for (auto& [bucket, list] : fibers_) {
        // Fibers registered by a handler while the list is emptied are terminated too, so none is
        // left running unregistered.
        for (std::size_t i = 0; i < list->size(); ++i) {
            if (Fiber* fiber = (*list)[i]) fiber->Terminate();
        }
        for (Fiber* fiber : *list) {
            if (fiber) fiber->inController_ = false;
        }
        list->clear();
    }
}

void FiberCtrl::WriteLogBucket(FiberBucket bucket) {
    const std::vector<Fiber*>* list = List(bucket);
    if (list == nullptr) return;
    KorvaneModules::KorvaneLogging::Log::Info(
        Logging::LogCategory::Instance(), [&] { return "Bucket " + std::string(FiberBucketName(bucket)); });
    for (std::size_t i = 0; i < list->size(); ++i) {
        if (Fiber* fiber = (*list)[i]) fiber->Log();
    }
}

void FiberCtrl::WriteBucketString(std::string& builder, FiberBucket bucket,
                                  const std::vector<Fiber*>& list) const {
    builder += FiberBucketName(bucket);
    builder += " Bucket: ";
    builder += "\n";
    for (Fiber* fiber : list) {
        if (!fiber) continue;
        builder += fiber->ToString();
        builder += "\n";
    }
}

std::string FiberCtrl::ToString() const {
    std::string builder = "FiberCtrl:";
    builder += "\n";
    builder += pool.ToString();
    for (const auto& [bucket, list] : fibers_) {
        WriteBucketString(builder, bucket, *list);
        builder += "\n";
    }
    return builder;
}

// Unlike ToString, this leaves the pool out.
std::string FiberCtrl::ToShortString() const {
    std::string builder;
    for (const auto& [bucket, list] : fibers_) {
        builder += FiberBucketName(bucket);
        builder += ":";
        for (Fiber* fiber : *list) {
            if (fiber) builder += fiber->ToShortString();
        }
    }
    return builder;
}

// ---- pool -------------------------------------------------------------------------------------

std::shared_ptr<Fiber> FiberCtrl::FiberPool::AllocateFiber(FiberBucket bucket) {
    if (available.size > 0) {
        std::shared_ptr<Fiber> fiber = available.Pop();
        // Clearing the flag lets MakeAvailable take the fiber back later; otherwise it would be
        // ignored as already free.
        fiber->inPoolAvailable_ = false;
        fiber->bucket = bucket;
        return fiber;
    }
    return std::make_shared<Fiber>(bucket);
}

std::shared_ptr<Fiber> FiberCtrl::FiberPool::AllocateFiber(Routine e, FiberBucket bucket,
                                                           std::source_location where) {
    std::shared_ptr<Fiber> fiber = AllocateFiber(bucket);
    fiber->Start(std::move(e), where);
    return fiber;
}

void FiberCtrl::FiberPool::MakeAvailable(std::shared_ptr<Fiber> fiber) {
    // The free list holds a fiber at most once, or it would be handed out twice.
    if (fiber->inPoolAvailable_) return;
    // Set before the move, which leaves the local pointer empty.
    fiber->inPoolAvailable_ = true;
    available.Push(std::move(fiber));
}

void FiberCtrl::FiberPool::RemoveFromRunning(Fiber* fiber) {
    for (int i = running.size - 1; i >= 0; --i) {
        if (running.buffer[static_cast<std::size_t>(i)].get() == fiber) {
            running.RemoveAt(i);
            break;
        }
    }
    fiber->inPoolRunning_ = false;
}

void FiberCtrl::FiberPool::ReleaseFiber(std::shared_ptr<Fiber>& fiber) {
    if (!fiber) return;
    // Terminated while its list entries still stand, and only then unlinked and put on the free
    // list.
    Fiber::TerminateIfAble(fiber.get());
    if (fiber->inPoolRunning_) {
        // Emptied, not erased: the pool may be stepping this list right now.
        for (int i = 0; i < running.size; ++i) {
            auto& slot = running.buffer[static_cast<std::size_t>(i)];
            if (slot == fiber) slot.reset();
        }
        fiber->inPoolRunning_ = false;
    }
    // The bucket would otherwise keep a plain pointer and step the fiber after it has been handed
    // out again.
    if (fiber->inController_) FiberCtrl::Unregister(*fiber);
    MakeAvailable(std::move(fiber));
    fiber = nullptr;
}

void FiberCtrl::FiberPool::Run(Routine e, bool stepOneTime, std::source_location where) {
    std::shared_ptr<Fiber> fiber = AllocateFiber(std::move(e), FiberBucket::Pool, where);
    fiber->inPoolRunning_ = true;
    // Listed before its first step. When a pool fiber calls Run during Step, the new slot joins
    // the walk in progress, which goes on to reach it.
    running.Push(fiber);
    if (stepOneTime && !fiber->Step()) {
        // This fiber, not merely the last one: the step may have started other pool fibers.
        if (fiber->inPoolRunning_) RemoveFromRunning(fiber.get());
        MakeAvailable(std::move(fiber));
    }
}

void FiberCtrl::FiberPool::Run(std::shared_ptr<IFiberRunnable> e, bool stepOneTime,
                               std::source_location where) {
    Run(Fiber::FiberRunnableToEnumerator(std::move(e)), stepOneTime, where);
}

// Walks like StepBucket, but a finished fiber goes back to the free list for reuse.
void FiberCtrl::FiberPool::Step() {
    for (int i = 0; i < running.size;) {
        Fiber* fiber = running.buffer[static_cast<std::size_t>(i)].get();
        if (fiber == nullptr) {
            running.RemoveAt(i);
            continue;
        }
        bool alive = false;
        try {
            alive = fiber->Step();
        } catch (...) {
            RaiseUnhandled(*fiber);
        }
        if (!alive) {
            // A fiber released during its own step has already been made available and its slot
            // emptied, so the next round only has to remove the slot.
            if (running.buffer[static_cast<std::size_t>(i)].get() == fiber) {
                // Moved out first, so the fiber stays owned while its slot is removed.
                std::shared_ptr<Fiber> done = std::move(running.buffer[static_cast<std::size_t>(i)]);
                running.RemoveAt(i);
                done->inPoolRunning_ = false;
                MakeAvailable(std::move(done));
            }
            continue;
        }
        ++i;
    }
}

std::string FiberCtrl::FiberPool::ToString() const {
    std::string text = "FiberPool: \n";
    for (const auto& fiber : running) {
        if (!fiber) continue;
        text += fiber->ToString();
        text += "\n";
    }
    return text;
}

std::string FiberCtrl::FiberPool::ToShortString() const {
    std::string text;
    for (const auto& fiber : running) {
        if (!fiber) continue;
        text += fiber->ToShortString();
        text += ", ";
    }
    return text;
}

} // namespace Fibers

/*
 * Plays through the game's views unattended. A fiber polls the top view and gives it to the
 * handler registered for its type, dismisses it if it has none but can be dismissed, or else
 * waits, and a view that outlasts its timeout is force-hidden. Alongside, the presenter's shown
 * and hidden events maintain a list of dismissable views, so that one stuck beneath another is
 * dismissed too. Start sets the time scale and subscribes, and the end of the run undoes both.
 * Handlers should be registered before Start, which is where they are initialised.
 */
#include "game/smoke_test/SmokeTest.h"

#include "base/reflection/TypeRegistry.h"
#include "core/fibers/FiberHelper.h"
#include "foundation/view_framework/IView.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "levels/abstractions/LevelSession.h"
#include "platform/engine/core/Debug.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/loop/Time.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cxxabi.h>

namespace KorvaneModules::SmokeTest {

namespace {

constexpr const char* kPrefix = "[SmokeTest] ";

// The class's simple name, as the registry knows it; a class it does not know is named from the
// compiler's name with its namespaces taken off.
std::string ClassName(const ViewFramework::IView& view) {
    // Applied to a reference to a polymorphic object, typeid gives the class of the actual view
    // and not IView.
    const std::type_info& type = typeid(view);
    if (const auto* info = ReflectionUtilities::TypeRegistry::Default().Find(type)) return info->Name();
    int status = 0;
    // __cxa_demangle returns memory from malloc, so it has to be released with free and not with
    // delete.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    const auto templateStart = name.find('<');
    // The search starts at the first '<', so scopes inside template arguments do not count:
    // "A::B<C::D>" gives "B<C::D>". Without a '<' the position is npos and the whole name is
    // searched.
    const auto lastScope = name.rfind("::", templateStart);
    return lastScope == std::string::npos ? name : name.substr(lastScope + 2);
}

// The float's shortest decimal text: "15", "0.5".
std::string SecondsText(float seconds) {
    char buffer[32];
    // to_chars writes no terminating zero, so the string is built from the end pointer it returns.
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, seconds);
    return ec == std::errc() ? std::string(buffer, end) : std::string("?");
}

void Info(const std::string& text) {
    Engine::Debug::Log(kPrefix + text);
}
void Warning(const std::string& text) {
    Engine::Debug::LogWarning(kPrefix + text);
}
void Error(const std::string& text) {
    Engine::Debug::LogError(kPrefix + text);
}

const ISmokeTestConfiguration& Defaults() {
    static const SmokeTestConfiguration defaults;
    return defaults;
}

} // namespace

// Only stores its collaborators; nothing runs before Start. Each of them may be empty: without a
// getter there is no top view, without a presenter nothing is tracked or force-hidden, and without
// a configuration or clock the defaults apply.
SmokeTest::SmokeTest(std::shared_ptr<CanvasViewPresentation::ITopViewGetter> topViewGetter,
                     std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter,
                     std::shared_ptr<LevelAbstractions::ILevelSessionEvents> levelSessionEvents,
                     std::shared_ptr<ISmokeTestConfiguration> configuration, GameClock gameClock)
    : topViewGetter_(std::move(topViewGetter)), viewPresenter_(std::move(viewPresenter)),
      levelSessionEvents_(std::move(levelSessionEvents)), configuration_(std::move(configuration)),
      gameClock_(std::move(gameClock)) {}

SmokeTest::~SmokeTest() {
    // The routine and the event callbacks use this object, so the fiber must end before the
    // members go.
    fiber_.Terminate();
}

const ISmokeTestConfiguration& SmokeTest::Configuration() const {
    if (configuration_) return *configuration_;
    return Defaults();
}

float SmokeTest::Now() const {
    // Used for timing obscured views. The waits on a top view add up their poll intervals instead.
    return gameClock_ ? gameClock_() : Engine::Time::time();
}

// Ignores null. There is one handler for each view type, so a second one for the same type
// replaces the first.
void SmokeTest::RegisterHandler(std::shared_ptr<ISmokeTestViewHandler> handler) {
    if (handler == nullptr) return;
    const std::type_index viewType = handler->ViewType();
    handlers_[viewType] = std::move(handler);
}

std::shared_ptr<ISmokeTestViewHandler> SmokeTest::HandlerFor(std::type_index viewType) const {
    // Matches the exact class: a handler registered for a base class is not found for a view
    // derived from it.
    const auto it = handlers_.find(viewType);
    return it == handlers_.end() ? nullptr : it->second;
}

void SmokeTest::Start(bool skipPlacements) {
    if (IsRunning()) {
        Info("Already running.");
        return;
    }
    levelsCompleted_ = 0;
    shouldSkipPlacements_ = skipPlacements;
    Engine::Time::SetTimeScale(Configuration().SmokeTestTimeScale());
    Subscribe();
    // The list fills from shown events alone, so a view that was already open is not tracked and
    // gets attention only when it is on top.
    shownDismissableViews_.clear();
    obscuredSince_.clear();
    // A handler's failing Init reaches the caller, and the run does not start.
    for (auto& [viewType, handler] : handlers_)
        handler->Init();
    // The fiber takes its first step at once, and a handler may stop the run in it.
    Info("Started.");
    fiber_.Start(RunLoop());
}

void SmokeTest::Stop() {
    if (!IsRunning()) {
        Info("Not running.");
        return;
    }
    // RunLoop registers the unsubscribing and the time scale for its own exit as well. Doing both
    // again below is harmless, since they just repeat the same end state.
    fiber_.Terminate();
    shouldSkipPlacements_ = false;
    Unsubscribe();
    RestoreTimeScale();
    Info("Stopped. Levels completed: " + std::to_string(levelsCompleted_));
}

void SmokeTest::Subscribe() {
    if (levelSessionEvents_)
        sessionEnded_ = levelSessionEvents_->AddSessionEnded(
            [this](const std::shared_ptr<LevelAbstractions::ILevelSessionData>& data) {
                OnSessionEnded(data);
            });
    if (viewPresenter_) {
        viewShown_ =
            viewPresenter_->ViewShown().Subscribe([this](ViewFramework::IView* view) { OnViewShown(view); });
        viewHidden_ = viewPresenter_->ViewHidden().Subscribe(
            [this](ViewFramework::IView* view) { OnViewHidden(view); });
    }
}

void SmokeTest::Unsubscribe() {
    sessionEnded_.Reset();
    viewShown_.Reset();
    viewHidden_.Reset();
}

void SmokeTest::RestoreTimeScale() {
    // Sets the configured default, not whatever scale was in force before Start.
    Engine::Time::SetTimeScale(Configuration().DefaultTimeScale());
}

void SmokeTest::OnViewShown(ViewFramework::IView* view) {
    auto* dismissable = dynamic_cast<ViewFramework::IDismissableView*>(view);
    if (dismissable == nullptr) return;
    // A view shown again while still listed must not get a second entry.
    if (std::any_of(shownDismissableViews_.begin(), shownDismissableViews_.end(),
                    [&](const ShownView& shown) { return shown.view == dismissable; }))
        return;
    ShownView shown{dismissable, view, nullptr, {}, false};
    if (auto* object = dynamic_cast<Engine::Object*>(view)) {
        shown.object = object;
        shown.owner = object->weak_from_this();
        // Already expired means that no shared_ptr owns the object, so the weak pointer can never
        // tell when it goes. IsDestroyed then asks the object itself.
        shown.hasOwner = !shown.owner.expired();
    }
    shownDismissableViews_.push_back(std::move(shown));
}

void SmokeTest::OnViewHidden(ViewFramework::IView* view) {
    auto* dismissable = dynamic_cast<ViewFramework::IDismissableView*>(view);
    if (dismissable == nullptr) return;
    std::erase_if(shownDismissableViews_, [&](const ShownView& shown) { return shown.view == dismissable; });
    obscuredSince_.erase(dismissable);
}

void SmokeTest::OnSessionEnded(const std::shared_ptr<LevelAbstractions::ILevelSessionData>& data) {
    // Lost or abandoned sessions end too, but only completed levels count.
    if (data == nullptr || !data->CompletedLevel()) return;
    ++levelsCompleted_;
    Info("Level completed! Total: " + std::to_string(levelsCompleted_));
}

bool SmokeTest::ShownView::IsDestroyed() const {
    // A view that is not an engine object cannot be asked, so it counts as alive until its hidden
    // event removes it.
    if (object == nullptr) return false;
    if (!hasOwner) return !object->IsAlive();
    // Holding the lock keeps the object in memory during the IsAlive call. A null result means
    // that it has already been freed.
    const auto alive = owner.lock();
    return alive == nullptr || !alive->IsAlive();
}

bool SmokeTest::IsTop(const ViewFramework::IView* view) const {
    // Fetched afresh each time, because the top view can change while a routine waits.
    const auto top = topViewGetter_ ? topViewGetter_->Get() : nullptr;
    return top.get() == view;
}

Fibers::Routine SmokeTest::RunLoop() {
    // Comes before any other step, so the cleanup is in place whichever way the fiber ends later.
    co_yield Fibers::Fiber::OnExit{[this] {
        Unsubscribe();
        RestoreTimeScale();
    }};
    for (;;) {
        const std::shared_ptr<ViewFramework::IView> top = topViewGetter_ ? topViewGetter_->Get() : nullptr;
        if (top) {
            const ViewFramework::IView& topView = *top;
            // A handler takes precedence over plain dismissal, so a dismissable view can still be
            // given special treatment.
            if (auto handler = HandlerFor(typeid(topView))) {
                co_yield handler->Run(top);
            } else if (dynamic_cast<ViewFramework::IDismissableView*>(top.get()) != nullptr) {
                co_yield DismissTopView(top, ClassName(*top));
            } else {
                const std::string className = ClassName(*top);
                Warning("No handler for view: " + className + ". Waiting for resolution...");
                co_yield WaitForView(top, className);
            }
        }
        // Also runs when there is no top view. The pointer is null then, and each tracked live
        // view counts as obscured.
        HandleObscuredViews(top.get());
        co_yield Fibers::FiberHelper::Wait(Configuration().LoopPollInterval());
    }
}

Fibers::Routine SmokeTest::DismissTopView(std::shared_ptr<ViewFramework::IView> view, std::string className) {
    // Not null, as RunLoop makes the same cast before coming here. The view parameter, held by the
    // routine, keeps the pointer valid across the waits.
    auto* dismissable = dynamic_cast<ViewFramework::IDismissableView*>(view.get());
    const float timeout = Configuration().UnhandledViewTimeout();
    const float poll = Configuration().ResolvePollInterval();
    float elapsed = 0;
    // Time is counted in whole polls, so the timeout is rounded up: with a timeout of 1 and a poll
    // of 0.4 the body runs at 0, 0.4 and 0.8, and the loop ends at 1.2.
    while (IsTop(view.get()) && elapsed < timeout) {
        // Repeated at each poll, since a view may refuse dismissal at first or take a while to go.
        if (dismissable->IsDismissAllowed()) dismissable->Dismiss();
        co_yield Fibers::FiberHelper::Wait(poll);
        elapsed += poll;
    }
    // The view may have gone during the last wait, so only one that is still on top is reported
    // and hidden.
    if (!IsTop(view.get())) co_return;
    Error("Dismissable view " + className + " did not resolve after " + SecondsText(timeout) +
          "s. Force hiding.");
    co_yield ForceHide(std::move(view));
}

Fibers::Routine SmokeTest::WaitForView(std::shared_ptr<ViewFramework::IView> view, std::string className) {
    const float timeout = Configuration().UnhandledViewTimeout();
    const float poll = Configuration().ResolvePollInterval();
    float elapsed = 0;
    // Unlike DismissTopView this only watches, as the view offers no way to dismiss it.
    while (IsTop(view.get()) && elapsed < timeout) {
        co_yield Fibers::FiberHelper::Wait(poll);
        elapsed += poll;
    }
    if (!IsTop(view.get())) co_return;
    Error("View " + className + " did not resolve after " + SecondsText(timeout) + "s. Force hiding.");
    co_yield ForceHide(std::move(view));
}

Fibers::Routine SmokeTest::ForceHide(std::shared_ptr<ViewFramework::IView> view) {
    // Without a presenter this ends at once, and RunLoop meets the same view again on its next
    // pass.
    if (viewPresenter_) co_yield viewPresenter_->Hide(std::move(view));
}

void SmokeTest::HandleObscuredViews(const ViewFramework::IView* top) {
    viewsToForget_.clear();
    const float timeout = Configuration().UnhandledViewTimeout();
    const float now = Now();
    // Dismissing may hide views and so change the list: walk a copy.
    const std::vector<ShownView> shown = shownDismissableViews_;
    for (const ShownView& entry : shown) {
        if (entry.IsDestroyed()) {
            // Only noted here and removed from both containers after the walk. A destroyed view
            // must not reach the calls below.
            viewsToForget_.push_back(entry.view);
            continue;
        }
        if (entry.asView == top) {
            // Being on top resets the clock, so only an unbroken stretch of being obscured counts.
            obscuredSince_.erase(entry.view);
            continue;
        }
        const auto since = obscuredSince_.find(entry.view);
        if (since == obscuredSince_.end()) {
            obscuredSince_[entry.view] = now;
            continue;
        }
        // With a timeout of 15, a view first seen obscured at 100 is dismissed on the first pass
        // at 115 or later that finds dismissal allowed.
        if (now - since->second < timeout || !entry.view->IsDismissAllowed()) continue;
        Warning("Dismissable view " + ClassName(*entry.asView) + " is shown but was not the top view for " +
                SecondsText(timeout) + "s. Dismissing.");
        // Restarts the clock, so the next attempt comes a full timeout later. It must precede
        // Dismiss, which may hide the view and erase this mark; setting it afterwards would bring
        // back a mark for a view that is gone.
        obscuredSince_[entry.view] = now;
        entry.view->Dismiss();
    }
    for (const auto* view : viewsToForget_) {
        std::erase_if(shownDismissableViews_, [&](const ShownView& e) { return e.view == view; });
        obscuredSince_.erase(view);
    }
}

} // namespace KorvaneModules::SmokeTest

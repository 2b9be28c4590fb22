/*
 * Keeps a stack of flows and runs each pushed one in a fiber of its own. A push does nothing until
 * that fiber is stepped; then the flow joins the stack, becomes the top through leave, change
 * event and enter, and runs to its end. After that the top goes back to the flow beneath, or the
 * entry is just dropped.
 */
#include "core/flows/FlowStack.h"

#include <algorithm>
#include <utility>

namespace KorvaneModules::PuzzleGames::GameCore {

using Fibers::Routine;

void FlowStack::Push(std::shared_ptr<IFlow> c) {
    fiberRunner_.Run(PushRunAndPop(std::move(c)), false);
}

Routine FlowStack::PushAndWait(std::shared_ptr<IFlow> c) {
    return PushAndWaitRoutine(std::move(c));
}

Routine FlowStack::PushAndWaitRoutine(std::shared_ptr<IFlow> c) {
    // Shared, because the flow's fiber and this waiting routine can each be destroyed before the
    // other.
    auto finished = std::make_shared<bool>(false);
    fiberRunner_.Run(PushRunPopAndCallback(std::move(c), [finished] { *finished = true; }), false);
    while (!*finished)
        co_yield nullptr;
}

Routine FlowStack::PushRunAndPop(std::shared_ptr<IFlow> state) {
    stack_.push_back(state);
    co_yield ChangeTop(state);
    // The fiber runs the flow's routine with its OnExit as exit handler.
    co_yield std::static_pointer_cast<Fibers::IFiberRunnable>(state);
    // With A below and B on top, A ending first turns [A, B] into [B], with no leave, enter or
    // event.
    if (top_ == state) {
        co_yield Pop();
    } else {
        // It ended while another flow held the top: leave that flow alone.
        RemoveFirst(state);
    }
}

Routine FlowStack::PushRunPopAndCallback(std::shared_ptr<IFlow> state, std::function<void()> callback) {
    co_yield PushRunAndPop(std::move(state));
    callback();
}

Routine FlowStack::Pop() {
    if (!top_) co_return;
    RemoveFirst(top_);
    // Read after the removal, so [A, B] gives A; a lone flow gives null, for which InvokeEnter
    // calls nothing.
    std::shared_ptr<IFlow> newTop = stack_.empty() ? nullptr : stack_.back();
    co_yield ChangeTop(std::move(newTop));
}

Routine FlowStack::ChangeTop(std::shared_ptr<IFlow> value) {
    co_yield InvokeLeave(top_, value);
    // Read after the leave, which may take several steps: another push can move top_ meanwhile,
    // and the event must name the flow really replaced.
    std::shared_ptr<IFlow> oldFlow = top_;
    top_ = value;
    changed_.Raise(value, oldFlow);
    co_yield InvokeEnter(top_, oldFlow);
}

Routine FlowStack::InvokeLeave(std::shared_ptr<IFlow> flow, std::shared_ptr<IFlow> nextFlow) {
    if (auto notified = std::dynamic_pointer_cast<INotifiedFlow>(flow)) {
        notified->Leave(std::move(nextFlow));
    } else if (auto withTransitions = std::dynamic_pointer_cast<IFlowWithTransitions>(flow)) {
        co_yield withTransitions->Leave(std::move(nextFlow));
    }
}

Routine FlowStack::InvokeEnter(std::shared_ptr<IFlow> flow, std::shared_ptr<IFlow> previousFlow) {
    if (auto notified = std::dynamic_pointer_cast<INotifiedFlow>(flow)) {
        notified->Enter(std::move(previousFlow));
    } else if (auto withTransitions = std::dynamic_pointer_cast<IFlowWithTransitions>(flow)) {
        co_yield withTransitions->Enter(std::move(previousFlow));
    }
}

void FlowStack::InvokeLeaveInstantly(const std::shared_ptr<IFlow>& flow) {
    if (auto notified = std::dynamic_pointer_cast<INotifiedFlow>(flow)) {
        notified->Leave(nullptr);
    } else if (auto withTransitions = std::dynamic_pointer_cast<IFlowWithTransitions>(flow)) {
        withTransitions->LeaveInstantly();
    }
}

void FlowStack::TerminateAll() {
    // Only the top is told to leave. The stack is emptied before the fibers end, so whatever their
    // ending runs finds no flows.
    if (top_) InvokeLeaveInstantly(top_);
    stack_.clear();
    top_ = nullptr;
    fiberRunner_.Terminate();
}

void FlowStack::Step() {
    fiberRunner_.Step();
}

bool FlowStack::FibersAreDone() const {
    return fiberRunner_.IsDone();
}

void FlowStack::RemoveFirst(const std::shared_ptr<IFlow>& flow) {
    auto it = std::find(stack_.begin(), stack_.end(), flow);
    if (it != stack_.end()) stack_.erase(it);
}

} // namespace KorvaneModules::PuzzleGames::GameCore

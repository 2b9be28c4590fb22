#pragma once

#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Routine.h"
#include "core/hooks/Hook.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace KorvaneModules::PuzzleGames::GameCore {

// An ordered list of asynchronous hooks: HookList<> takes no parameter, HookList<T> one,
// HookList<T1, T2> two.
template <class... Args> class IHookList {
public:
    virtual ~IHookList() = default;
    virtual void Register(Hook<Args...> method) = 0;
    virtual void Unregister(const Hook<Args...>& method) = 0;
    virtual Fibers::Routine InvokeAll(Args... parameters) = 0;
    virtual const std::vector<Hook<Args...>>& GetEnumerator() const = 0;
};

// Invoking runs the hooks in registration order inside the invoking fiber, each hook's routine to
// its end before the next hook is called. Hooks (un)registered meanwhile count from the next
// invocation. The owner must outlive a running invocation.
template <class... Args> class HookList : public IHookList<Args...> {
public:
    std::vector<Hook<Args...>> list;

    void Register(Hook<Args...> method) override { list.push_back(std::move(method)); }

    // Removes the first equal entry; none is not a failure.
    void Unregister(const Hook<Args...>& method) override {
        auto it = std::find(list.begin(), list.end(), method);
        if (it != list.end()) list.erase(it);
    }

    Fibers::Routine InvokeAll(Args... parameters) override { return Invoke(this, std::move(parameters)...); }

    const std::vector<Hook<Args...>>& GetEnumerator() const override { return list; }
    auto begin() const { return list.begin(); }
    auto end() const { return list.end(); }

private:
    static Fibers::Routine Invoke(HookList* self, Args... parameters) {
        const std::vector<Hook<Args...>> hooks = self->list; // at the first advance
        for (const auto& hook : hooks) {
            co_yield hook(parameters...);
        }
    }
};

using BreakOut = std::shared_ptr<Fibers::EnumeratorResult<bool>>;

template <class T> class IBreakableHookList {
public:
    virtual ~IBreakableHookList() = default;
    virtual void Register(Hook<T, BreakOut> method) = 0;
    virtual void UnRegister(const Hook<T, BreakOut>& method) = 0;
    virtual Fibers::Routine InvokeAll(T t, BreakOut breakOut) = 0;
};

// As HookList<T>, and a hook stops the rest by setting breakOut->value to true. The flag is read
// after each hook's routine ended, never before the first, and never reset here.
template <class T> class BreakableHookList : public IBreakableHookList<T> {
public:
    std::vector<Hook<T, BreakOut>> list;

    void Register(Hook<T, BreakOut> method) override { list.push_back(std::move(method)); }
    void UnRegister(const Hook<T, BreakOut>& method) override {
        auto it = std::find(list.begin(), list.end(), method);
        if (it != list.end()) list.erase(it);
    }
    Fibers::Routine InvokeAll(T t, BreakOut breakOut) override {
        return Invoke(this, std::move(t), std::move(breakOut));
    }

    auto begin() const { return list.begin(); }
    auto end() const { return list.end(); }

private:
    static Fibers::Routine Invoke(BreakableHookList* self, T t, BreakOut breakOut) {
        const std::vector<Hook<T, BreakOut>> hooks = self->list;
        for (const auto& hook : hooks) {
            co_yield hook(t, breakOut);
            if (breakOut && breakOut->value) co_return;
        }
    }
};

} // namespace KorvaneModules::PuzzleGames::GameCore

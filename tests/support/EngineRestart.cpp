#include "tests/support/EngineRestart.h"

#include "platform/system/Context.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace TestSupport {
namespace {

std::unique_ptr<System::Context>& TestContext() {
    static std::unique_ptr<System::Context> context;
    return context;
}

} // namespace

void BeginTestContext() {
    TestContext() = std::make_unique<System::Context>();
}

void EndTestContext() {
    TestContext().reset();
}

void RestartEngine() {
    std::unique_ptr<System::Context>& context = TestContext();
    // A restart outside a test, or under a context the test still has open, would leave states of
    // the old run reachable: a fault in the test, not something to carry on from.
    if (!context || &System::Context::Current() != context.get()) {
        std::fputs("RestartEngine: not in the test's own engine context\n", stderr);
        std::abort();
    }
    context.reset();
    context = std::make_unique<System::Context>();
}

} // namespace TestSupport

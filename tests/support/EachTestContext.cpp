// Linked into every test executable: each test runs in an engine context of its own, made before
// its fixture and dropped after it, inside one for its suite (what a suite sets up once, its tests
// share). No test sees the templates, fibers or other engine state a test before it left behind,
// and no test resets them by hand; a test that restarts the game mid-way makes its context afresh
// (TestSupport::RestartEngine).
#include "platform/system/Context.h"
#include "tests/support/EngineRestart.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

class EachTestContext final : public ::testing::EmptyTestEventListener {
public:
    void OnTestSuiteStart(const ::testing::TestSuite&) override {
        suite_ = std::make_unique<System::Context>();
    }
    void OnTestStart(const ::testing::TestInfo&) override { TestSupport::BeginTestContext(); }
    void OnTestEnd(const ::testing::TestInfo&) override { TestSupport::EndTestContext(); }
    void OnTestSuiteEnd(const ::testing::TestSuite&) override { suite_.reset(); }

private:
    std::unique_ptr<System::Context> suite_;
};

const bool kListening = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new EachTestContext);
    return true;
}();

} // namespace

// Linked into every test executable: each test runs in an engine context of its own, made before
// its fixture and dropped after it, inside one for its suite (what a suite sets up once, its tests
// share). No test sees the templates, fibers or other engine state a test before it left behind,
// and no test resets them by hand.
#include "platform/system/Context.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

class EachTestContext final : public ::testing::EmptyTestEventListener {
public:
    void OnTestSuiteStart(const ::testing::TestSuite&) override {
        suite_ = std::make_unique<System::Context>();
    }
    void OnTestStart(const ::testing::TestInfo&) override { test_ = std::make_unique<System::Context>(); }
    void OnTestEnd(const ::testing::TestInfo&) override { test_.reset(); }
    void OnTestSuiteEnd(const ::testing::TestSuite&) override { suite_.reset(); }

private:
    std::unique_ptr<System::Context> suite_;
    std::unique_ptr<System::Context> test_;
};

const bool kListening = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new EachTestContext);
    return true;
}();

} // namespace

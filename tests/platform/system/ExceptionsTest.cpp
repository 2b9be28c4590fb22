/*
 * Fixes which base classes catch the System exceptions, so that handlers written for a broader
 * kind keep working.
 */
#include "platform/system/Exceptions.h"

#include <gtest/gtest.h>

namespace ExceptionsTest {

namespace {

TEST(Exceptions, KindsAreCaughtByTheirBasesWithTheirMessage) {
    try {
        throw System::ArgumentNullException("Value cannot be null.");
    } catch (const System::ArgumentException& e) {
        EXPECT_EQ(e.Message(), "Value cannot be null.");
    }
    EXPECT_THROW(throw System::OverflowException("x"), System::ArithmeticException);
    EXPECT_THROW(throw System::ObjectDisposedException("x"), System::InvalidOperationException);
    // The family joins the standard hierarchy, so a std::runtime_error handler catches this one
    // too.
    EXPECT_THROW(throw System::KeyNotFoundException("x"), std::runtime_error);
}

} // namespace

} // namespace ExceptionsTest

#include "base/build/DevelopmentBuild.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace DevelopmentBuildTest {

namespace {

// The test build is a Debug build, so the option is on and reaches its one reader. A Release
// build with tests has it off, and then no setting gives a content key.
TEST(DevelopmentBuild, TheTestBuildIsADevelopmentBuildAndReadsTheContentKeyWhenOneIsSet) {
    const bool development = Brisevale::Build::IsDevelopmentBuild();
#ifndef NDEBUG
    ASSERT_TRUE(development) << "a Debug build is a development build";
#endif
    ::unsetenv("BRISEVALE_DEVELOPMENT_CONTENT_KEY");
    EXPECT_EQ(Brisevale::Build::DevelopmentContentKey(), std::nullopt);
    ::setenv("BRISEVALE_DEVELOPMENT_CONTENT_KEY", "", 1);
    EXPECT_EQ(Brisevale::Build::DevelopmentContentKey(), std::nullopt) << "empty is unset";
    ::setenv("BRISEVALE_DEVELOPMENT_CONTENT_KEY", "q83vEjRWeJq83vEjRWeJq83vEjRWeJq83vEjRWeJq80=", 1);
    if (development)
        EXPECT_EQ(Brisevale::Build::DevelopmentContentKey(), "q83vEjRWeJq83vEjRWeJq83vEjRWeJq83vEjRWeJq80=");
    else
        EXPECT_EQ(Brisevale::Build::DevelopmentContentKey(), std::nullopt) << "a release build has no key";
    ::unsetenv("BRISEVALE_DEVELOPMENT_CONTENT_KEY");
}

} // namespace

} // namespace DevelopmentBuildTest

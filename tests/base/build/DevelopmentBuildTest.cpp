#include "base/build/DevelopmentBuild.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// The test build is a Debug build, so the option is on and reaches its one reader.
TEST(DevelopmentBuild, TheTestBuildIsADevelopmentBuildAndReadsTheContentKeyWhenOneIsSet) {
    ASSERT_TRUE(Brisevale::Build::IsDevelopmentBuild());
    ::unsetenv("BRISEVALE_DEVELOPMENT_CONTENT_KEY");
    EXPECT_EQ(Brisevale::Build::DevelopmentContentKey(), std::nullopt);
    ::setenv("BRISEVALE_DEVELOPMENT_CONTENT_KEY", "", 1);
    EXPECT_EQ(Brisevale::Build::DevelopmentContentKey(), std::nullopt) << "empty is unset";
    ::setenv("BRISEVALE_DEVELOPMENT_CONTENT_KEY", "q83vEjRWeJq83vEjRWeJq83vEjRWeJq83vEjRWeJq80=", 1);
    EXPECT_EQ(Brisevale::Build::DevelopmentContentKey(), "q83vEjRWeJq83vEjRWeJq83vEjRWeJq83vEjRWeJq80=");
    ::unsetenv("BRISEVALE_DEVELOPMENT_CONTENT_KEY");
}

} // namespace

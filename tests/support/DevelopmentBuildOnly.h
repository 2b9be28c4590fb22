#pragma once

#include "base/build/DevelopmentBuild.h"

#include <gtest/gtest.h>

// What only a development build has (the test store, placeholder ads, the console, the developer
// buttons and overlays) is tested there: a Release build with tests skips such a test instead of
// failing it.
#define SKIP_OUTSIDE_DEVELOPMENT_BUILD()                                                                     \
    do {                                                                                                     \
        if (!::Brisevale::Build::IsDevelopmentBuild()) GTEST_SKIP() << "needs a development build";          \
    } while (false)

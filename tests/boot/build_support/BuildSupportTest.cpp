/*
 * Checks where the build id comes from: an integer buildId in the JSON text is used, and anything
 * else gives -1 and a log line. The system case reads the shared instance, the parsing cases pass
 * their text in.
 */
#include "boot/build_support/BuildSupport.h"

#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

using namespace KorvaneModules::BuildSupport;

TEST(BuildSupport, TheShippedAssetIsUnwrittenAndTheSystemOffersIt) {
    // Only this case reads the process-wide asset.
    TestSupport::ResourceRoot root("buildsupport", {"BuildProperties.json"});
    BuildSupportSystemBuilder builder;
    EXPECT_EQ(builder.GetSystemType(), std::type_index(typeid(BuildSupportSystem)));
    const auto system = std::dynamic_pointer_cast<BuildSupportSystem>(builder.Build());
    ASSERT_NE(system, nullptr);
    ASSERT_NE(system->buildProperties, nullptr);
    EXPECT_EQ(system->buildProperties->GetBuildId(), -1);
    // Compares pointers: the system hands out the shared instance itself, not an equal copy.
    EXPECT_EQ(system->buildProperties, BuildProperties::Instance());
}

TEST(BuildSupport, ReadsTheWrittenIdAndRefusesAnythingElse) {
    TestSupport::LogCapture capture;
    EXPECT_EQ(
        BuildProperties::FromResource({"BuildProperties.json", "BuildProperties", R"({"buildId": 4711})"})
            ->GetBuildId(),
        4711);
    EXPECT_TRUE(capture.Lines().empty());
    // Near misses of an integer: empty text, an array instead of an object, a number in quotes, a
    // fraction, and 30000000000, which does not fit in 32 bits.
    for (const char* text :
         {"", "[]", R"({"buildId": "7"})", R"({"buildId": 1.5})", R"({"buildId": 3e10})"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(
            BuildProperties::FromResource({"BuildProperties.json", "BuildProperties", text})->GetBuildId(),
            -1);
        ASSERT_FALSE(capture.Lines().empty());
        EXPECT_EQ(capture.Lines().back().message,
                  "BuildProperties.json: no integer buildId, the build id stays -1");
        EXPECT_EQ(capture.Lines().back().category, "BuildSupport");
    }
}

} // namespace

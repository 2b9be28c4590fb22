/*
 * Checks when an automatic bundle counts as a resolved prerequisite. The resolver looks for the
 * bundle's file in a folder; resolving runs as a fiber that reports through a progress callback
 * and a result box. The last test shows that the prerequisites system can answer for bundles only
 * after the composer has been constructed on it.
 */
#include "services/assets/AutomaticAssetBundlePrerequisites.h"

#include "boot/prerequisites/PrerequisitesSystem.h"
#include "core/fibers/Fiber.h"
#include "services/assets/AutomaticAssetBundlePrerequisite.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <fstream>
#include <gtest/gtest.h>

namespace AutomaticAssetBundlePrerequisitesTest {

namespace {

using namespace KorvaneModules;
using AssetDelivery::AutomaticAssetBundlePrerequisite;
using AssetDelivery::AutomaticAssetBundlePrerequisiteResolver;

// Wraps an id as the resolver expects it; an empty id throws from here, before any resolver is
// involved.
std::shared_ptr<AutomaticAssetBundlePrerequisite> Bundle(const std::string& id) {
    return std::make_shared<AutomaticAssetBundlePrerequisite>(AssetDelivery::AssetIdentifier(id));
}

// A bundle is resolved exactly when its file is in the folder; resolving one that is missing fails
// with an error, as nothing can be downloaded.
TEST(AutomaticAssetBundlePrerequisitesTest, ABundleIsResolvedWhenOnTheDeviceAndAMissingOneFailsToResolve) {
    TestSupport::TempFolder folder;
    std::ofstream(folder.Path() / "ConsequencesDefault.assetbundle") << "bundle";
    // A directory with a matching name, to show that the name alone is not enough: "Folder" must
    // stay unresolved.
    std::filesystem::create_directory(folder.Path() / "Folder.assetbundle");
    AutomaticAssetBundlePrerequisiteResolver resolver(
        AutomaticAssetBundlePrerequisiteResolver::InFolder(folder.Path()));
    struct Case {
        const char* id;
        bool resolved;
    };
    for (const Case& c :
         {Case{"ConsequencesDefault", true}, Case{"TeamsDefault", false}, Case{"Folder", false}}) {
        // Created anew for each case, so the error counts below do not add up over the loop.
        TestSupport::LogCapture log;
        EXPECT_EQ(resolver.IsResolved(Bundle(c.id)), c.resolved) << c.id;
        auto result = std::make_shared<Fibers::EnumeratorResult<bool>>();
        // Starts as the opposite of the expected value, so a routine that never writes its result
        // fails the check.
        result->value = !c.resolved;
        float reported = 0;
        Fibers::Fiber fiber;
        fiber.Start(resolver.Resolve(
            Bundle(c.id), Prerequisites::DownloadPriority::Default, [&](float p) { reported = p; }, result));
        // No update is run after Start, so Resolve has to finish without waiting for a frame.
        EXPECT_TRUE(fiber.IsTerminated());
        EXPECT_EQ(result->value, c.resolved) << c.id;
        // Progress ends at 1 for missing bundles too, so full progress does not mean success; the
        // result box tells that.
        EXPECT_EQ(reported, 1.0f);
        EXPECT_EQ(log.Errors().size(), c.resolved ? 0u : 1u) << c.id;
    }
}

TEST(AutomaticAssetBundlePrerequisitesTest, AnEmptyBundleIdIsRefused) {
    try {
        Bundle("");
        FAIL() << "an empty id was accepted";
    } catch (const System::ArgumentException& e) {
        EXPECT_STREQ(e.what(),
                     "AutomaticAssetBundlePrerequisite: assetIdentifier has a null or empty Id field.");
    }
}

// Once composed, the prerequisites answer for automatic bundles instead of refusing the class.
TEST(AutomaticAssetBundlePrerequisitesTest, TheComposerRegistersTheResolverForTheBundleClass) {
    auto prerequisites = std::static_pointer_cast<Prerequisites::PrerequisitesSystem>(
                             Prerequisites::PrerequisitesSystemBuilder().Build())
                             ->prerequisites;
    const Prerequisites::PrerequisiteList missing = {Bundle("NotShippedAnywhere")};
    // Without a resolver for the class the question itself throws, which differs from the answer
    // "not resolved".
    EXPECT_THROW((void)prerequisites->ArePrerequisitesResolved(missing), System::InvalidOperationException);
    // Constructing the composer is enough to register the resolver; the same list that threw above
    // now gives false.
    AssetDelivery::AutomaticAssetBundlesPrerequisitesComposer composer(prerequisites);
    EXPECT_FALSE(prerequisites->ArePrerequisitesResolved(missing));
}

} // namespace

} // namespace AutomaticAssetBundlePrerequisitesTest

// The booted game's prerequisite resolution announces itself to the features' meta-data
// prerequisites, and the themed assets and theme names are there for the features that ask.

#include "core/di/DIContainer.h"
#include "game/prerequisite_resolution/PrerequisiteResolvement.h"
#include "liveops/feature_assets/FeatureAssetsPrerequisites.h"
#include "liveops/feature_themes/FeatureThemes.h"
#include "liveops/progression_features/ThemedFeatureAssets.h"
#include "tests/app/composition/BootedGame.h"

#include <gtest/gtest.h>

namespace FeatureAssetsBootTest {

using namespace KorvaneModules;

// Checks two sets of services in a booted game's container. The first test subscribes to the event
// raised before prerequisites are resolved, triggers a resolution and counts the event. The second
// looks up theme names by feature type. Both also compare separately resolved services for
// identity, since a registration or an event made on one object is of no use to a reader holding
// another.
class FeatureAssetsBootTest : public BootedGameTesting::BootedGameTest {
protected:
    FeatureAssetsBootTest() : BootedGameTest("feature-assets-boot-test") {}
};

TEST_F(FeatureAssetsBootTest, EachResolutionStartsWithTheFeaturesEvent) {
    auto* boot = Boot();
    ASSERT_FALSE(failed);
    ASSERT_TRUE(IsReadyToPlay());
    auto& resolver = boot->DIContainer()->Resolver();

    auto featureAssets = resolver.Resolve<FeatureManager::FeatureAssetsPrerequisitesComposer>();
    ASSERT_NE(featureAssets, nullptr);
    // The invoker resolved alone must be the composer's own object; raised on a second instance,
    // the event would not reach those who subscribed through the composer.
    EXPECT_EQ(resolver.Resolve<FeatureManager::IFeaturePrerequisitesEventsInvoker>(),
              featureAssets->featurePrerequisitesEventsInvoker);
    ASSERT_NE(resolver.Resolve<FeatureManager::IFeatureMetaDataPrerequisitesProviderRepository>(), nullptr);
    EXPECT_TRUE(resolver.Resolve<FeatureManager::IFeatureMetaDataPrerequisitesProviderRepository>()
                    ->GetByFeatureType("TemplateProgressionFeature")
                    ->GetAllPrerequisites()
                    .empty());

    int started = 0;
    // The lambda holds the counter by reference. The counter is declared first and locals are
    // destroyed in reverse order, so it outlives the subscription.
    auto subscription =
        featureAssets->featurePrerequisitesEvents->WillStartPrerequisitesResolving().Subscribe(
            [&] { ++started; });
    auto client = resolver.Resolve<Client::PrerequisiteResolution::PrerequisiteClientSystemComposer>();
    ASSERT_NE(client, nullptr);
    // Lets a resolution already under way finish, so that the one start expected below belongs to
    // the Trigger call. The wait is capped at 600 frames and ends early once nothing is resolving.
    for (int frame = 0; frame < 600 && client->Resolvement()->IsResolving(); ++frame)
        Frames(1);
    client->Resolvement()->Trigger();
    Frames(1);
    EXPECT_EQ(started, 1);
}

TEST_F(FeatureAssetsBootTest, FeaturesFindTheThemedAssetsAndThemeNames) {
    auto* boot = Boot();
    ASSERT_FALSE(failed);
    auto& resolver = boot->DIContainer()->Resolver();
    EXPECT_NE(resolver.Resolve<FeaturesCommon::ProgressionFeature::IThemedFeatureAssetsGenerator>(), nullptr);
    auto themes = resolver.Resolve<FeatureThemes::IFeatureThemeNameProviderRegistry>();
    ASSERT_NE(themes, nullptr);
    // The two sides are different interface types, whose pointers may differ even within one
    // object. Casting to void* yields the address of the whole object, so equality means that
    // registerer and registry are one.
    EXPECT_EQ(
        dynamic_cast<void*>(themes.get()),
        dynamic_cast<void*>(resolver.Resolve<FeatureThemes::IFeatureThemeNameProviderRegisterer>().get()));
    FeatureManager::DataClasses::FeatureData data;
    data.Type = "LevelRush";
    EXPECT_EQ(themes->Get("LevelRush")->Get(data), "LevelRush");
    // The composed season pass names itself, so its reminders never read the feature type.
    data.Type = "season-pass-2";
    EXPECT_EQ(themes->Get("season-pass-2")->Get(data), "Season Pass");
}

} // namespace FeatureAssetsBootTest

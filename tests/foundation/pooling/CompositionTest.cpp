/*
 * Checks that three foundation packages work when a container builds them from registered type
 * information instead of by hand. Each package adds its types to one registry, the container is
 * created from the chosen composer types, and each composer is then resolved. What the composer
 * exposes as a field must also be obtainable from the instance locator by its interface.
 */
#include "base/reflection/TypeRegistry.h"
#include "core/di/DIContainer.h"
#include "foundation/pooling/PersistentObjectPool.h"
#include "foundation/pooling/PersistentObjectPoolingTypes.h"
#include "foundation/progressor/CompositeProgressorFactory.h"
#include "foundation/progressor/ProgressorTypes.h"
#include "foundation/random_names/RandomNamesProvider.h"
#include "foundation/random_names/RandomTypes.h"

#include <gtest/gtest.h>

namespace CompositionTest {

using namespace KorvaneModules;

// The packages' composers, composed by the container from their registrations.
TEST(FoundationHelperComposition, ContainerOffersTheComposersProducts) {
    // One registry serves all the packages and must be filled first: the type list below is looked
    // up in it, and the container receives its address, so it also has to outlive the container.
    ReflectionUtilities::TypeRegistry registry;
    DI::RegisterDITypes(registry);
    RandomNames::RegisterRandomNamesTypes(registry);
    Progressor::RegisterProgressorTypes(registry);
    PersistentObjectPooling::RegisterPersistentObjectPoolingTypes(registry);

    DI::DIContainer container(
        std::vector<const ReflectionUtilities::TypeInfo*>{
            registry.TypeOf<RandomNames::RandomNamesSystem>(),
            registry.TypeOf<Progressor::ProgressorSystemComposer>(),
            registry.TypeOf<PersistentObjectPooling::PersistentObjectPoolSystem>(),
            registry.TypeOf<PersistentObjectPooling::MockedPersistentObjectPoolsSessionInitializer>()},
        std::nullopt, &registry);

    auto names = container.Resolver().Resolve<RandomNames::RandomNamesSystem>();
    ASSERT_NE(names, nullptr);
    // This compares pointers, so an equal but separately built provider would fail: the locator
    // has to offer the very object the composer holds. The two checks below follow the same rule.
    EXPECT_EQ(container.InstanceLocator().Get<RandomNames::IRandomNamesProvider>(),
              names->randomNamesProvider);

    auto progressor = container.Resolver().Resolve<Progressor::ProgressorSystemComposer>();
    ASSERT_NE(progressor, nullptr);
    EXPECT_EQ(container.InstanceLocator().Get<Progressor::IProgressorFactory>(),
              progressor->progressorFactory);

    auto pools = container.Resolver().Resolve<PersistentObjectPooling::PersistentObjectPoolSystem>();
    ASSERT_NE(pools, nullptr);
    EXPECT_EQ(container.InstanceLocator().Get<PersistentObjectPooling::IPersistentObjectPoolsCache>(),
              pools->persistentObjectPoolsCache);
}

} // namespace CompositionTest

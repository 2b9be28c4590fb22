#include "liveops/feature_side_buttons/FeatureSideButtons.h"

#include "base/reflection/TypeRegistry.h"
#include "core/di/DIContainer.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"

#include <gtest/gtest.h>

namespace {

using namespace KorvaneModules::FeatureSideButtons;

class Button final : public FeatureSideButtonInstance {};

class CountingFactory final : public IFeatureSideButtonFactory {
public:
    explicit CountingFactory(std::string id) : id_(std::move(id)) {}
    bool shown = true;
    int created = 0, destroyed = 0;
    std::string Id() override { return id_; }
    bool CanBeShown() override { return shown; }
    FeatureSideButtonInstance* CreateInstance() override {
        ++created;
        return Engine::GameObject::Create(id_)->AddComponent<Button>();
    }
    void DestroyInstance(FeatureSideButtonInstance* instance) override {
        ++destroyed;
        Engine::Object::Destroy(instance->gameObject());
    }

private:
    std::string id_;
};

TEST(FeatureSideButtons, AttachedContainersShowTheButtonsThatCanBeShown) {
    FeatureSideButtonsSystem system;
    ASSERT_TRUE(system.featureSideButtonsRegistry);
    ASSERT_TRUE(system.featureSideButtonsRefresher);
    auto wheel = std::make_shared<CountingFactory>("Wheel");
    auto offers = std::make_shared<CountingFactory>("Offers");
    offers->shown = false;
    system.featureSideButtonsRegistry->Register(wheel);
    system.featureSideButtonsRegistry->Register(offers);
    // Nothing on screen: a refresh builds nothing.
    system.featureSideButtonsRefresher->RefreshActiveContainers();
    EXPECT_EQ(wheel->created, 0);

    auto* home = Engine::GameObject::Create("Home");
    system.featureSideButtonsContainers->AttachContainer(home->transform());
    EXPECT_EQ(wheel->created, 1);
    EXPECT_EQ(offers->created, 0);
    EXPECT_EQ(home->transform()->childCount(), 1);

    offers->shown = true;
    system.featureSideButtonsRefresher->RefreshActiveContainers();
    EXPECT_EQ(wheel->destroyed, 1);
    EXPECT_EQ(wheel->created, 2);
    EXPECT_EQ(offers->created, 1);

    system.featureSideButtonsContainers->DetachContainer(home->transform());
    EXPECT_EQ(wheel->destroyed, 2);
    EXPECT_EQ(offers->destroyed, 1);
    system.featureSideButtonsRefresher->RefreshActiveContainers();
    EXPECT_EQ(wheel->created, 2);
}

TEST(FeatureSideButtons, TheSystemOffersItsRegistryRefresherAndContainerHostToTheContainer) {
    KorvaneModules::ReflectionUtilities::TypeRegistry registry;
    KorvaneModules::DI::RegisterDITypes(registry);
    RegisterFeatureSideButtonsTypes(registry);
    const auto* type = registry.Find(typeid(FeatureSideButtonsSystem));
    ASSERT_NE(type, nullptr);
    const auto constructors =
        type->GetConstructors(KorvaneModules::ReflectionUtilities::BindingFlags::Public |
                              KorvaneModules::ReflectionUtilities::BindingFlags::Instance);
    ASSERT_FALSE(constructors.empty());
    const auto system = constructors.front()->Invoke({});
    int registries = 0, refreshers = 0, hosts = 0;
    for (const auto* field : type->GetFields(KorvaneModules::ReflectionUtilities::BindingFlags::Public |
                                             KorvaneModules::ReflectionUtilities::BindingFlags::Instance)) {
        const auto value = field->GetValue(system);
        registries += value.IsInstanceOf(registry.TypeOf<IFeatureSideButtonsRegistry>()) ? 1 : 0;
        refreshers += value.IsInstanceOf(registry.TypeOf<IFeatureSideButtonsRefresher>()) ? 1 : 0;
        hosts += value.IsInstanceOf(registry.TypeOf<IFeatureSideButtonsContainers>()) ? 1 : 0;
    }
    // The three products are the one set of containers.
    EXPECT_EQ(registries, 3);
    EXPECT_EQ(refreshers, 3);
    EXPECT_EQ(hosts, 3);
}

} // namespace

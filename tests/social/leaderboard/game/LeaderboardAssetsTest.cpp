// The leaderboard's view assets: the theme bundle's identifier and prerequisite, the atlas taken
// once and handed out for its tag.
#include "social/leaderboard/game/LeaderboardAssets.h"

#include "services/assets/AutomaticAssetBundlePrerequisite.h"
#include "tests/social/leaderboard/LeaderboardFakes.h"

#include <gtest/gtest.h>

namespace LeaderboardFakes {

namespace LB = KorvaneModules::Leaderboard;
namespace LeaderboardAssetsTest {

namespace LFC = KorvaneModules::LeaderboardForCanvas;
namespace VAB = KorvaneModules::ViewAssetBundles;

// Hides the wider namespace's Model within this one. The views and entries come back as null, and
// the asynchronous calls end without touching their results, which is enough here because the
// tests look at the atlas and not at what was created.
class Model final : public LFC::IAssetModel {
public:
    LFC::LeaderboardView* CreateLeaderboardView() override { return nullptr; }
    Fibers::Routine CreateLeaderboardViewAsync(LFC::AssetResult<LFC::LeaderboardView>) override { co_return; }
    LFC::LeaderboardPlayerEntry* CreateLeaderboardPlayerEntry() override { return nullptr; }
    Fibers::Routine
    CreateLeaderboardPlayerEntryAsync(LFC::AssetResult<LFC::LeaderboardPlayerEntry>) override {
        co_return;
    }
    LFC::LeaderboardTeamEntry* CreateLeaderboardTeamEntry() override { return nullptr; }
    Fibers::Routine CreateLeaderboardTeamEntryAsync(LFC::AssetResult<LFC::LeaderboardTeamEntry>) override {
        co_return;
    }
    Engine::GameObject* CreateLeaderboardTabButton() override {
        // The two children are parented to the button, so they go when it is destroyed.
        Engine::GameObject* button = Engine::GameObject::Create("LeaderboardTabButton(Clone)");
        Engine::GameObject::Create("Selected", button->transform());
        Engine::GameObject::Create("Deselected", button->transform());
        return button;
    }
    Fibers::Routine CreateLeaderboardTabButtonAsync(LFC::AssetResult<Engine::GameObject>) override {
        co_return;
    }
    Engine::SpriteAtlas* GetLeaderboardAtlas() override {
        // Counted at every call, which lets a test tell an atlas that was kept from one fetched
        // again.
        ++atlasLoads;
        // Points into this object, so the model has to outlive whoever keeps the atlas.
        return &atlas;
    }
    Fibers::Routine GetLeaderboardAtlasAsync(LFC::AssetResult<Engine::SpriteAtlas>) override { co_return; }
    Engine::SpriteAtlas atlas;
    int atlasLoads = 0;
};

class FeatureAssets final : public VAB::IFeatureAssets<LFC::IAssetModel> {
public:
    bool AreAssetsAvailable() override { return available; }
    std::shared_ptr<LFC::IAssetModel> GetAssetModel() override { return model; }
    // Kept under its concrete type, so that a test can name the atlas and read the load count
    // behind the interface.
    std::shared_ptr<Model> model = std::make_shared<Model>();
    bool available = true;
};

TEST(LeaderboardAssets, TheAtlasIsTakenOnceAndAnswersOnlyRequestsForItsTag) {
    auto feature = std::make_shared<FeatureAssets>();
    // Named before it is taken, with the same text the requests below use as their tag.
    feature->model->atlas.SetName("LeaderboardAtlas_Default");
    LFC::LeaderboardAssets assets(feature);
    int answered = 0;
    Engine::SpriteAtlasManager::RequestAtlas("LeaderboardAtlas_Default",
                                             [&](Engine::SpriteAtlas*) { ++answered; });
    EXPECT_EQ(answered, 0) << "no asset taken yet: no atlas to give";

    (void)assets.CreateLeaderboardView();
    (void)assets.CreateLeaderboardView();
    // Two views were created and the atlas was loaded once. The views themselves are null here;
    // asking for them is what takes the atlas.
    EXPECT_EQ(feature->model->atlasLoads, 1);
    Engine::SpriteAtlas* given = nullptr;
    Engine::SpriteAtlasManager::RequestAtlas("LeaderboardAtlas_Default",
                                             [&](Engine::SpriteAtlas* a) { given = a; });
    // The answer came within the request itself, with no frame in between, and it is the model's
    // own atlas and not a copy.
    EXPECT_EQ(given, &feature->model->atlas);
    Engine::SpriteAtlasManager::RequestAtlas("TeamsAtlas_Default", [&](Engine::SpriteAtlas*) { ++answered; });
    // The first request counts into the same number, so the zero also shows that it was not
    // answered later, when the atlas arrived.
    EXPECT_EQ(answered, 0) << "another tag is someone else's";
}

// Reports everything as resolved and fetches nothing. Its one real task is to keep the registered
// providers, so that a test can ask them what they require.
class Prerequisites final : public KorvaneModules::Prerequisites::IPrerequisites {
public:
    bool ArePrerequisitesResolved(const KorvaneModules::Prerequisites::PrerequisiteList&) override {
        return true;
    }
    float GetProgressForPrerequisites(const KorvaneModules::Prerequisites::PrerequisiteList&) override {
        return 1;
    }
    KorvaneModules::Prerequisites::PrerequisiteList
    GetUnresolvedPrerequisites(const KorvaneModules::Prerequisites::PrerequisiteList&) override {
        return {};
    }
    Fibers::Routine ResolvePrerequisites(KorvaneModules::Prerequisites::PrerequisiteList,
                                         KorvaneModules::Prerequisites::DownloadPriority) override {
        co_return;
    }
    Fibers::Routine ResolveAllProviders() override { co_return; }
    void RegisterResolver(std::shared_ptr<KorvaneModules::Prerequisites::IPrerequisiteResolver>,
                          std::type_index) override {}
    void RegisterResolver(std::shared_ptr<KorvaneModules::Prerequisites::IPrerequisiteResolverWithPriority>,
                          std::type_index) override {}
    void RegisterProvider(
        std::shared_ptr<KorvaneModules::Prerequisites::IPrerequisitesProvider> provider) override {
        providers.push_back(std::move(provider));
    }
    std::vector<std::shared_ptr<KorvaneModules::Prerequisites::IPrerequisitesProvider>> providers;
};

TEST(LeaderboardAssets, ASwitchedOffLeaderboardProvidesNoThemeButItsBundleIsStillFetched) {
    struct Repository final : KorvaneModules::Configuration::IConfigurationRepositoryGetter {
        std::shared_ptr<LB::LeaderboardConfig> config = std::make_shared<LB::LeaderboardConfig>();
        std::shared_ptr<void> GetConfigOfType(std::type_index type) override {
            // Null for every type but the leaderboard's. The shared object itself is handed out,
            // so the test's later change to it is seen without a new repository.
            return type == typeid(LB::LeaderboardConfig) ? config : nullptr;
        }
    };
    struct Factory final : KorvaneModules::Configuration::IConfigurationGetterFactory {
        // One repository for the factory's whole life; a new one per call would lose the change
        // made to its configuration below.
        std::shared_ptr<Repository> repository = std::make_shared<Repository>();
        std::shared_ptr<KorvaneModules::Configuration::IConfigurationRepositoryGetter>
        GetRepositoryGetter() override {
            return repository;
        }
    };
    auto configuration = std::make_shared<Factory>();
    LFC::LeaderboardAssetIdentifierProvider identifiers(configuration);
    // A configuration left at its defaults counts as switched on.
    EXPECT_TRUE(identifiers.CanProvide());
    EXPECT_EQ(identifiers.Get().Id(), "LeaderboardDefault");
    // Changed after the provider was built, so an answer remembered from construction would still
    // be true and fail the next check.
    configuration->repository->config->IsActive = false;
    EXPECT_FALSE(identifiers.CanProvide()) << "read anew at every call";

    auto prerequisites = std::make_shared<Prerequisites>();
    // Built while the leaderboard is switched off; constructing it is enough to register its
    // provider.
    LFC::LeaderboardAssetsSystemComposer composer(configuration, nullptr, prerequisites);
    // Stops the test here if nothing was registered, since the next line reads the first element.
    ASSERT_EQ(prerequisites->providers.size(), 1u);
    const auto list = prerequisites->providers[0]->GetAllPrerequisites();
    ASSERT_EQ(list.size(), 1u);
    // The list holds the prerequisite by its interface, and the cast gives null for another kind.
    // The pointer stays valid as long as the list does.
    auto* bundle =
        dynamic_cast<KorvaneModules::AssetDelivery::AutomaticAssetBundlePrerequisite*>(list[0].get());
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->AssetId().Id(), "LeaderboardDefault");
}

} // namespace LeaderboardAssetsTest
} // namespace LeaderboardFakes

/*
 * Checks the teams asset catalogue, the shipped bundle behind it and the way that bundle is
 * delivered to the feature. The first fixture opens the bundle directly and wraps it in a feature
 * double with a download switch and counters. The second builds the real composition from a
 * configuration and an identifier list that the tests may alter after composing. Copies are made
 * without a parent and no fixture cleans them up, so the tests destroy what they create. Both
 * fixtures need the shipped resource folder on disk.
 */
#include "TeamsAssetsFixture.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/FiberCtrl.h"
#include "core/instantiator/InstantiatorStripping.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/SpriteAtlas.h"
#include "platform/engine/storage/Resources.h"
#include "platform/engine/ui/Text.h"
#include "services/assets/AutomaticAssetBundlePrerequisite.h"
#include "services/view_assets/AssetIdentifierProviders.h"
#include "services/view_assets/ShippedViewAssetBundles.h"
#include "social/team_views/TabSets.h"
#include "social/team_views/TeamBanners.h"
#include "social/team_views/TeamInboxViews.h"
#include "social/team_views/TeamListEntries.h"
#include "social/team_views/TeamTabs.h"
#include "social/team_views/TeamsView.h"
#include "social/teams/TeamRecords.h"
#include "tests/support/LogCapture.h"
#include "ui/buttons/GrayableButton.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <sstream>

namespace TeamsAssetsTest {

namespace AM = KorvaneModules::AssetModels;
namespace Teams = KorvaneModules::Teams;

using namespace TeamsAssetsFixture;
using Teams::TeamsAssetKind;

// googletest makes a new fixture for each test, so the request and load counters and the cached
// atlas start afresh. Tests that expect 0 requests or a null atlas rely on that.
class TeamsAssetsTest : public ::testing::Test {
protected:
    ShippedTeams teams;
};

TEST_F(TeamsAssetsTest, TheCatalogueHasItsTemplatesAnAtlasAndTheBannerContentUnderUniqueFileNames) {
    const auto& catalogue = Teams::TeamsAssetCatalogue();
    // The bundle's forty-two rows, then the inbox tab's five of our own.
    ASSERT_EQ(catalogue.size(), 47u);
    int templates = 0;
    std::set<std::string> files;
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        // Row numbers start at 1: the entry at index 4 carries row 5. Tests below ask for copies
        // by these numbers (19, 21 and 24), so a row inserted in the middle would shift what they
        // get.
        EXPECT_EQ(catalogue[i].row, static_cast<int>(i) + 1) << catalogue[i].creator;
        templates += catalogue[i].kind == TeamsAssetKind::ObjectTemplate;
        // Assets are found by file name alone: two rows may not share one.
        const std::string path = catalogue[i].path;
        // "TeamInbox/InboxTabButton" is entered as "InboxTabButton". For a path without a slash
        // find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is taken as the file
        // name.
        EXPECT_TRUE(files.insert(path.substr(path.find_last_of('/') + 1)).second) << path;
    }
    // 47 rows less the atlas in row 5 and the data asset in row 36 leave 45 templates.
    EXPECT_EQ(templates, 45);
    EXPECT_EQ(Teams::TeamsCatalogueRow(5).kind, TeamsAssetKind::SpriteAtlas);
    EXPECT_EQ(std::string(Teams::TeamsCatalogueRow(5).path), "TeamsAtlas_Default");
    EXPECT_EQ(Teams::TeamsCatalogueRow(36).kind, TeamsAssetKind::DataAsset);
    EXPECT_EQ(std::string(Teams::TeamsCatalogueRow(42).path), "UnusedButNeeded/ChatTabButton");
    EXPECT_EQ(std::string(Teams::TeamsCatalogueRow(43).path), "TeamInbox/InboxTabButton");
    EXPECT_EQ(std::string(Teams::TeamsCatalogueRow(47).path), "TeamInbox/LivesInboxEntry");
    // The first number past the last row has to throw rather than read beyond the catalogue.
    EXPECT_THROW(Teams::TeamsCatalogueRow(48), std::exception);
}

TEST_F(TeamsAssetsTest, TheShippedBundleHoldsEveryRowAndEveryTemplateBuilds) {
    // The bundle pointer is null when the file cannot be opened, and the loop dereferences it, so
    // the test has to stop here.
    ASSERT_NE(teams.bundle, nullptr);
    for (const auto& entry : Teams::TeamsAssetCatalogue()) {
        const std::string name = AM::AssetNameWithoutExtension(entry.path);
        Engine::Object* loaded = teams.bundle->LoadAsset(name);
        ASSERT_NE(loaded, nullptr) << entry.path;
        if (entry.kind == TeamsAssetKind::ObjectTemplate) {
            auto* prefab = dynamic_cast<Engine::GameObject*>(loaded);
            ASSERT_NE(prefab, nullptr) << entry.path;
            // The cast above looked at the template inside the bundle; this goes through the
            // assets by row number and so also proves that the template can be built.
            Engine::GameObject* copy = teams.assets->CreateTemplateCopy(entry.row);
            ASSERT_NE(copy, nullptr) << entry.path;
            EXPECT_EQ(copy->transform()->parent(), nullptr) << "a copy is made without a parent";
            // Destroyed inside the loop, so that the 45 copies do not pile up in the scene.
            Engine::Object::DestroyImmediate(copy);
        }
    }
    // The loop shows only that the two rows that are not templates load; these casts show that
    // they load as the right types.
    EXPECT_NE(dynamic_cast<Teams::TeamsSpriteAtlasAsset*>(teams.bundle->LoadAsset("TeamsAtlas_Default")),
              nullptr);
    EXPECT_NE(dynamic_cast<Teams::IBannerRepository*>(teams.bundle->LoadAsset("TeamBannerContent")), nullptr);
}

TEST_F(TeamsAssetsTest, CopiesAreNewEachCallWhileTheAtlasAndBannerContentAreShared) {
    Teams::ITabContent* first = teams.assets->CreateJoinTabContent();
    Teams::ITabContent* second = teams.assets->CreateJoinTabContent();
    EXPECT_NE(first, second);
    EXPECT_EQ(teams.assets->GetTeamBannerContent(), teams.assets->GetTeamBannerContent());
    // The reference stays valid because the feature double keeps its model until Rebuild is
    // called.
    Teams::IAssetModel& model = *teams.feature->GetAssetModel();
    EXPECT_EQ(model.GetTeamsAtlas(), model.GetTeamsAtlas());
    DestroyCopy(first);
    DestroyCopy(second);
}

TEST_F(TeamsAssetsTest, TheTemplateCallbackRunsOnEveryTemplateLoadAndNeverForTheAtlasOrContent) {
    Teams::IAssetModel& model = *teams.feature->GetAssetModel();
    // The counter is compared with its value at this point, so loads made earlier would not
    // disturb the result.
    const int before = teams.feature->templateLoads;
    model.GetTeamsAtlas();
    model.GetTeamBannerContent();
    EXPECT_EQ(teams.feature->templateLoads, before);
    // The same template is asked for twice and has to count twice: the callback runs for each
    // load, not once for each template.
    auto* a = model.CreateMemberEntry();
    auto* b = model.CreateMemberEntry();
    EXPECT_EQ(teams.feature->templateLoads, before + 2);
    DestroyCopy(a);
    DestroyCopy(b);
}

TEST_F(TeamsAssetsTest, FailuresNameTheMissingAssetOrInterface) {
    // A bundle that lacks a template names its file; a template without the row's component names
    // the interface (here a placeholder row asked for as a tab set).
    auto empty = std::make_shared<AM::ViewAssetBundle>();
    // The callback is left empty, so this model reports its template loads to nobody.
    Teams::AssetModel bare(empty, {});
    try {
        bare.CreateTeamsTabContent();
        // Reached only when nothing was thrown; without it a creation that succeeded would pass
        // unnoticed.
        ADD_FAILURE() << "no failure";
    } catch (const std::exception& failure) {
        EXPECT_EQ(std::string(failure.what()), "Null object loaded from asset bundle : TeamsTabContent");
    }
    auto wrong = std::make_shared<AM::ViewAssetBundle>();
    wrong->AddTemplate("PlayerNotPartOfTeamTabSet", "Teams/Views/EditView");
    Teams::AssetModel mixed(wrong, {});
    EXPECT_THROW(mixed.CreatePlayerNotPartOfTeamTabSet(), std::exception);
}

TEST_F(TeamsAssetsTest, AssetsAreFoundByFileNameWhateverTheirFolder) {
    auto moved = std::make_shared<AM::ViewAssetBundle>();
    // The first argument is the name the model looks up, the second the place the template comes
    // from.
    moved->AddTemplate("JoinTabButton", "Teams/TabButtons/JoinTabButton");
    Teams::AssetModel model(moved, {});
    Teams::ITeamsTabButton* button = model.CreateJoinTabButton();
    ASSERT_NE(button, nullptr);
    DestroyCopy(button);
}

TEST_F(TeamsAssetsTest, TheAsynchronousTeamsViewEndsWithTheViewOfANewCopy) {
    auto result = std::make_shared<Fibers::EnumeratorResult<Teams::ITeamsView*>>();
    Fibers::Fiber fiber;
    fiber.Start(teams.assets->CreateTeamsViewAsync(result));
    int steps = 0;
    // The limit of ten steps keeps a routine that does not end from hanging the test.
    while (!fiber.IsTerminated() && steps < 10) {
        fiber.Step();
        ++steps;
    }
    // Stops the test on null, since the next line calls through the pointer.
    ASSERT_NE(result->value, nullptr);
    EXPECT_NE(result->value->ContentParent(), nullptr);
    DestroyCopy(result->value);
}

TEST_F(TeamsAssetsTest, TheAtlasIsLoadedOnceOnTheFirstCreationAndAnsweredByExactTag) {
    // Building the assets object must not load the atlas; the first creation does.
    EXPECT_EQ(teams.assets->CachedAtlas(), nullptr);
    auto* content = teams.assets->CreateTeamsTabContent();
    Engine::SpriteAtlas* atlas = teams.assets->CachedAtlas();
    ASSERT_NE(atlas, nullptr);
    // Drops the model, so the next creation works with a newly built one. Getting the same atlas
    // pointer afterwards shows that the cache belongs to the assets object and not to the model.
    teams.feature->Rebuild();
    DestroyCopy(teams.assets->CreateTeamsTabContent());
    EXPECT_EQ(teams.assets->CachedAtlas(), atlas) << "kept across a rebuilt model";

    struct Case {
        const char* tag;
        bool answered;
    };
    // The second tag differs from the first in letter case alone and must go unanswered.
    for (const Case& c :
         {Case{"TeamsAtlas_Default", true}, Case{"teamsatlas_default", false}, Case{"Other", false}}) {
        Engine::SpriteAtlas* answer = nullptr;
        // The answer has to arrive before RequestAtlas returns: the callback writes to a local of
        // this loop turn, which is read on the next line.
        Engine::SpriteAtlasManager::RequestAtlas(c.tag, [&](Engine::SpriteAtlas* a) { answer = a; });
        EXPECT_EQ(answer != nullptr, c.answered) << c.tag;
    }
    DestroyCopy(content);
}

TEST_F(TeamsAssetsTest, AnAtlasRequestBeforeTheDownloadGetsNoAnswerAndLoadsNothing) {
    teams.feature->available = false;
    bool answered = false;
    Engine::SpriteAtlasManager::RequestAtlas("TeamsAtlas_Default",
                                             [&](Engine::SpriteAtlas*) { answered = true; });
    EXPECT_FALSE(answered);
    // The feature double throws when its model is requested before the download, so availability
    // must be asked first. A count of 0 shows that the request stopped at that question.
    EXPECT_EQ(teams.feature->modelRequests, 0);
    teams.feature->available = true;
    // The same assets object answers once the switch is on, so the earlier refusal was not
    // remembered.
    Engine::SpriteAtlasManager::RequestAtlas("TeamsAtlas_Default",
                                             [&](Engine::SpriteAtlas*) { answered = true; });
    EXPECT_TRUE(answered);
}

TEST_F(TeamsAssetsTest, TheThreeOperationsWithoutATemplateRaiseEvenWithTheBundleThere) {
    // With the assets available, the exceptions below come from the operations themselves and not
    // from a download check.
    ASSERT_TRUE(teams.assets->AreAssetsAvailable());
    Teams::ITeamsAssets& a = *teams.assets;
    // The calls are wrapped in lambdas so that each one runs inside EXPECT_THROW and a failure
    // names its operation.
    const std::vector<std::pair<const char*, std::function<void()>>> operations{
        {"CreateAboutTabContent", [&] { a.CreateAboutTabContent(); }},
        {"CreateTeamsNotUnlockedTabSet", [&] { a.CreateTeamsNotUnlockedTabSet(); }},
        {"CreateSearchView", [&] { a.CreateSearchView(); }},
    };
    for (const auto& [name, operation] : operations)
        EXPECT_THROW(operation(), System::NotImplementedException) << name;
    EXPECT_EQ(teams.feature->modelRequests, 0) << "they touch neither the model nor the atlas";
}

TEST_F(TeamsAssetsTest, TheInboxTabAndItsEntriesCarryTheirComponents) {
    Teams::ITeamsAssets& a = *teams.assets;
    Teams::ITeamsTabButton* button = a.CreateInboxTabButton();
    // The creator returns the general button interface; the cast shows that the template carries
    // the inbox's own button component.
    EXPECT_NE(dynamic_cast<Teams::IInboxTeamsTabButton*>(button), nullptr);
    Teams::ITabContent* content = a.CreateInboxTabContent();
    auto* inbox = dynamic_cast<Teams::IInboxTabContent*>(content);
    ASSERT_NE(inbox, nullptr);
    EXPECT_NE(inbox->GetListWidget(), nullptr);
    DestroyCopy(button);
    DestroyCopy(content);
    // These creators return the copied object itself and not a component, so the entry interface
    // is looked up on the copy.
    const std::vector<std::pair<const char*, std::function<Engine::GameObject*()>>> entries{
        {"invite", [&] { return a.CreateInviteInboxEntry(); }},
        {"join request", [&] { return a.CreateJoinRequestInboxEntry(); }},
        {"lives", [&] { return a.CreateLivesInboxEntry(); }},
    };
    for (const auto& [kind, create] : entries) {
        Engine::GameObject* copy = create();
        ASSERT_NE(copy, nullptr) << kind;
        EXPECT_NE(copy->GetComponent<Teams::IInboxListEntry>(), nullptr) << kind;
        Engine::Object::DestroyImmediate(copy);
    }
    // The copies from the loop are already destroyed, so a new one is made to check the narrower
    // interface that only the lives entry is asked for.
    Engine::GameObject* lives = a.CreateLivesInboxEntry();
    EXPECT_NE(lives->GetComponent<Teams::ILivesInboxListEntry>(), nullptr);
    Engine::Object::DestroyImmediate(lives);
}

// The chat's lives requests show the bar of lives received; another member's has the send button
// and the reward's anchor. The lives choice forwards to its select button.
TEST_F(TeamsAssetsTest, TheLivesRequestsAndTheLivesChoiceCarryTheirParts) {
    // Row 19 is the player's own lives request and row 21 another member's. Both share the base
    // entry with the progress bar and the name label.
    for (const int row : {19, 21}) {
        Engine::GameObject* copy = teams.assets->CreateTemplateCopy(row);
        auto* entry = copy->GetComponent<Teams::RequestChatListWithProgressBarEntry>();
        ASSERT_NE(entry, nullptr) << row;
        EXPECT_NE(entry->GetProgressBarWidget(), nullptr) << row;
        EXPECT_NE(entry->nameLabel.get(), nullptr) << row;
        auto* other = dynamic_cast<Teams::OtherRequestChatListEntry*>(entry);
        // Comparing with the row number checks both directions: the cast must succeed for row 21
        // and fail for row 19.
        EXPECT_EQ(other != nullptr, row == 21);
        // The player's own request is marked as a lives request.
        EXPECT_EQ(copy->GetComponent<Teams::ILivesRequestChatListEntry>() != nullptr, row == 19) << row;
        EXPECT_EQ(dynamic_cast<Teams::MyLivesRequestChatListEntry*>(entry) != nullptr, row == 19) << row;
        if (other) {
            EXPECT_NE(other->helpButton.get(), nullptr);
            EXPECT_NE(other->GetRewardWidget(), nullptr);
            EXPECT_FALSE(other->GetButtonLabel().empty());
        }
        Engine::Object::DestroyImmediate(copy);
    }
    Engine::GameObject* choice = teams.assets->CreateTemplateCopy(24);
    // Selection is driven through the interface and read from the inner button's frame, which
    // shows that the call was forwarded.
    auto* lives = choice->GetComponent<Teams::IRequestSelectButton>();
    ASSERT_NE(dynamic_cast<Teams::LivesRequestSelectButton*>(lives), nullptr);
    auto* button = dynamic_cast<Teams::LivesRequestSelectButton*>(lives)->button.get();
    ASSERT_NE(button, nullptr);
    lives->SetSelected();
    EXPECT_TRUE(button->selectionFramePivot->activeSelf());
    lives->Deselect();
    EXPECT_FALSE(button->selectionFramePivot->activeSelf());
    // A frame the template lacks is reported by name; the other frame still switches.
    {
        // The capture lives for this block only, so the errors expected here are collected apart
        // from the rest of the test.
        TestSupport::LogCapture log;
        button->activeFramePivot = {};
        // Switched on first, so that SetActive has something to turn off; otherwise the next
        // expectation could hold without any switching.
        button->inactiveFramePivot->SetActive(true);
        button->SetActive();
        EXPECT_FALSE(button->inactiveFramePivot->activeSelf());
        button->SetInactive();
        EXPECT_TRUE(button->inactiveFramePivot->activeSelf());
        // Cleared only now, because the selection checks above still needed this frame.
        button->selectionFramePivot = {};
        button->SetSelected();
        // SetActive and SetInactive each report the active frame once and SetSelected reports the
        // selection frame, which makes three errors in call order.
        EXPECT_EQ(log.Console(Engine::LogType::Error),
                  (std::vector<std::string>{"ActiveFramePivot is null!", "ActiveFramePivot is null!",
                                            "SelectionFramePivot is null!"}));
    }
    Engine::Object::DestroyImmediate(choice);
}

TEST_F(TeamsAssetsTest, EveryTabOfEveryShippedTabSetHasAFactoryWhoseTemplatesExist) {
    // Filled with every factory before a tab set is examined, since the loop looks factories up by
    // the identifiers the sets name.
    auto registry = std::make_shared<Teams::TabFactoryRegistry>();
    for (auto& factory :
         Teams::ShippedTemplateTabFactories(teams.assets, std::make_shared<Teams::TeamTabEvents>()))
        registry->Register(factory);
    // Both sets are made before the first turn of the loop, so they exist side by side until each
    // is destroyed at the end of its own turn.
    for (Teams::ITabSetWidget* set :
         {teams.assets->CreatePlayerNotPartOfTeamTabSet(), teams.assets->CreatePlayerPartOfTeamTabSet()}) {
        ASSERT_NE(set, nullptr);
        const auto identifiers = set->GetContentIdentifiers();
        // An empty list would skip the inner loop and let the test pass without checking a tab.
        ASSERT_FALSE(identifiers.empty());
        for (const std::string& identifier : identifiers) {
            Teams::ITabFactory& factory = registry->GetForContentIdentifier(identifier);
            auto button = factory.CreateTabButtonController();
            button->Setup();
            // The button is asked for between Setup and TearDown, while the controller is set up.
            EXPECT_NE(button->TeamsTabButton(), nullptr) << identifier;
            EXPECT_EQ(button->Identifier(), identifier);
            button->TearDown();
            auto content = factory.CreateTabContentController();
            // A new parent for each tab starts without children, so a count of 1 can only come
            // from this tab's content.
            Engine::GameObject* parent = Engine::GameObject::Create("Parent");
            content->FitContentInElement(parent->transform());
            EXPECT_EQ(parent->transform()->childCount(), 1) << identifier << ": its content was made";
            // The content is torn down before its parent is destroyed, so the controller does not
            // have to clean up objects that are already gone.
            content->TearDownContent();
            Engine::Object::DestroyImmediate(parent);
        }
        DestroyCopy(set);
    }
}

// --- Delivery ---

class Config final : public KorvaneModules::Configuration::IConfigurationGetterFactory,
                     public KorvaneModules::Configuration::IConfigurationRepositoryGetter,
                     public std::enable_shared_from_this<Config> {
public:
    // The getter hands out this same object and not a copy, so a change to Enabled is seen through
    // pointers given out earlier.
    std::shared_ptr<TeamConfig> teams = std::make_shared<TeamConfig>();
    std::shared_ptr<KorvaneModules::Configuration::IConfigurationRepositoryGetter>
    GetRepositoryGetter() override {
        // Works only while a shared_ptr owns this object, which the fixture ensures with
        // make_shared; on a plain local it would throw std::bad_weak_ptr.
        return shared_from_this();
    }
    std::shared_ptr<void> GetConfigOfType(std::type_index type) override {
        // A request for a type other than TeamConfig gets null.
        return type == typeid(TeamConfig) ? teams : nullptr;
    }
};

class Identifiers final : public KorvaneModules::ViewAssetBundles::IFeatureAssetIdentifiersRepository {
public:
    // Read on each call, so replacing the list after composing changes the next answer.
    std::vector<std::string> teams{"TeamsDefault"};
    std::vector<KorvaneModules::AssetDelivery::AssetIdentifier>
    GetAssetIdentifiersForFeature(const std::string& feature) override {
        // Stays empty for a feature other than "Teams".
        std::vector<KorvaneModules::AssetDelivery::AssetIdentifier> ids;
        if (feature == "Teams")
            for (const auto& id : teams)
                ids.emplace_back(id);
        return ids;
    }
    std::vector<KorvaneModules::AssetDelivery::AssetIdentifier> GetAllAssetIdentifiers() override {
        return GetAssetIdentifiersForFeature("Teams");
    }
};

class TeamsAssetDelivery : public ::testing::Test {
protected:
    void SetUp() override {
        // The resource root is shared by the whole program, so the earlier value is kept and put
        // back in TearDown; otherwise later tests would search the wrong folder.
        previousRoot = Engine::Resources::Root();
        Engine::Resources::SetRoot(BRISEVALE_RESOURCE_ROOT);
    }
    void TearDown() override { Engine::Resources::SetRoot(previousRoot); }
    // Hands over config and identifiers as shared pointers, so a test can alter them afterwards
    // and put the new state to the same composition.
    Teams::TeamsAssetsComposition Compose() {
        auto shipped = std::make_shared<KorvaneModules::ViewAssetBundles::ShippedViewAssetBundles>();
        KorvaneModules::ViewAssetBundles::ViewAssetBundlesSystemComposer bundles(
            shipped, shipped, nullptr,
            std::make_shared<KorvaneModules::InstantiatorStripping::InstantiatorTagRetriever>(), identifiers,
            nullptr);
        // The composer is a local that ends with this call; what the result needs reaches it
        // through the facade.
        return Teams::ComposeTeamsAssets(config, bundles.viewAssetBundlesFacade, nullptr);
    }
    std::filesystem::path previousRoot;
    std::shared_ptr<Config> config = std::make_shared<Config>();
    std::shared_ptr<Identifiers> identifiers = std::make_shared<Identifiers>();
};

TEST_F(TeamsAssetDelivery, TheShippedMapListsTheTeamsBundleForTheTeamsFeature) {
    std::ifstream in(std::string(BRISEVALE_RESOURCE_ROOT) + "/FeatureAssetIdentifiersMap.json");
    std::stringstream text;
    // A file that cannot be opened leaves the text empty and throws nothing, so the assertions
    // below have to notice it.
    text << in.rdbuf();
    auto map = KorvaneModules::ViewAssetBundles::FeatureAssetIdentifiersMap::FromResource(
        Engine::ResourceFile{"FeatureAssetIdentifiersMap.json", "FeatureAssetIdentifiersMap", text.str()});
    ASSERT_NE(map, nullptr);
    const auto ids = map->GetAssetIdentifiers("Teams");
    // Checked with ASSERT because the following lines index the first element.
    ASSERT_EQ(ids.size(), 1u);
    EXPECT_EQ(ids[0].Id(), "TeamsDefault");
    EXPECT_TRUE(ids[0].Tags().empty());
}

TEST_F(TeamsAssetDelivery, TeamsSwitchedOnFindTheShippedBundleAndMakeItsViews) {
    config->teams->Enabled = true;
    auto composed = Compose();
    ASSERT_TRUE(composed.teamsAssets->AreAssetsAvailable());
    Teams::ITeamsTabContent* content = composed.teamsAssets->CreateTeamsTabContent();
    ASSERT_NE(content, nullptr);
    DestroyCopy(content);
    // The adapter is asked the same question as the assets above and has to pass on their answer.
    Teams::TeamsAssetsAvailability availability(composed.teamsAssets);
    EXPECT_TRUE(availability.AreAssetsAvailable());
}

// Switched off (the built-in defaults of a damaged configuration) or with the theme unlisted, the
// identifier falls back to the feature's shipped fallback id, read anew on every question: the
// teams tab still composes, and its taps stay behind the access state.
TEST_F(TeamsAssetDelivery, SwitchedOffOrUnlistedTheTeamsFallBackToTheirShippedBundleAtOnce) {
    config->teams->Enabled = true;
    auto composed = Compose();
    ASSERT_TRUE(composed.teamsAssets->AreAssetsAvailable());
    // Flipped on the composition that already exists: an availability remembered from the first
    // question would not prove the fallback.
    config->teams->Enabled = false;
    EXPECT_TRUE(composed.teamsAssets->AreAssetsAvailable());
    config->teams->Enabled = true;
    // Enabled is on again here, so the fallback can only be due to the listed theme.
    identifiers->teams = {"SomeOtherTheme"};
    EXPECT_TRUE(composed.teamsAssets->AreAssetsAvailable());
    // Makes a view while the unknown theme is still listed, so the fallback is shown to deliver
    // content and not just to report itself available.
    Teams::ITeamsTabContent* content = composed.teamsAssets->CreateTeamsTabContent();
    ASSERT_NE(content, nullptr);
    DestroyCopy(content);
}

TEST_F(TeamsAssetDelivery, EachEnumerationMakesANewPrerequisiteForTheTheme) {
    auto composed = Compose();
    const auto first = composed.teamsPrerequisitesProvider->GetAllPrerequisites();
    const auto second = composed.teamsPrerequisitesProvider->GetAllPrerequisites();
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    // Compares addresses. Both vectors still hold their objects, so the two cannot share an
    // address by reuse.
    EXPECT_NE(first[0], second[0]);
    EXPECT_EQ(first[0]->GetIdentifier(), "TeamsDefault");
    EXPECT_EQ(second[0]->GetIdentifier(), "TeamsDefault");
    // The provider returns a general interface; the cast pins down which kind of prerequisite is
    // behind it.
    EXPECT_NE(
        std::dynamic_pointer_cast<KorvaneModules::AssetDelivery::AutomaticAssetBundlePrerequisite>(first[0]),
        nullptr);
}

} // namespace TeamsAssetsTest

/*
 * Repairs references on loaded view templates and checks what comes out. One group runs a linker
 * over templates registered with the engine, following nested instantiators and restoring prefabs
 * from a table of stripped assets; the other runs the sprite linker on object trees built by hand.
 * Templates live in a registry keyed by path, so each test registers paths of its own. Where only
 * the visiting order matters, a recording linker takes the place of a real one, and logged errors
 * are compared word for word.
 */
#include "core/instantiator/Instantiator.h"
#include "core/instantiator/InstantiatorStripping.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/ui/Image.h"
#include "services/view_assets/SpriteStripping.h"
#include "services/view_assets/ViewAssetLinker.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace ViewAssetLinkingTest {

using namespace KorvaneModules::ViewAssetBundles;

// Records every object it is run on.
class RecordingLinker final : public IComponentLinker {
public:
    // Keeps the name rather than the pointer, so visiting order and repeat visits can be compared
    // as plain strings. The object must not be null.
    void LinkReferencesOnObject(Engine::GameObject* sceneObject) override {
        linked.push_back(sceneObject->name());
    }
    std::vector<std::string> linked;
};

class Clients final : public IViewAssetLinkerFactoryRepository {
public:
    // Hands out a copy on each call, so a test can replace the list between two factory builds and
    // the second build sees the change.
    std::vector<std::shared_ptr<IViewAssetLinkerFactoryClient>> GetAll() override { return clients; }
    std::vector<std::shared_ptr<IViewAssetLinkerFactoryClient>> clients;
};

// A template "Slot" child with an instantiator, a nested tag and optionally a stripped tag.
Engine::GameObject* Template(const std::string& path, const std::string& strippedPath = "") {
    // The path is captured by value because the registered builder can outlive this call's
    // arguments.
    Engine::ObjectTemplates::Register(path, [strippedPath](Engine::GameObject& root) {
        // Slot has to stay the first child of the root, since SlotOf finds it by index 0.
        auto* slot = Engine::GameObject::Create("Slot", root.transform());
        slot->AddComponent<Instantiator>();
        slot->AddComponent<NestedInstantiatorLinkingTag>();
        // With an empty path the stripped tag is left off altogether, so a slot without one
        // differs from a slot whose path is not in the table.
        if (!strippedPath.empty())
            slot->AddComponent<StrippedInstantiatorPrefabTag>()->prefabPath = strippedPath;
    });
    return Engine::ObjectTemplates::Load(path);
}

// Goes by child index and not by active state, so it also reaches a Slot that a test has switched
// off.
Instantiator* SlotOf(Engine::GameObject* prefab) {
    return prefab->transform()->GetChild(0)->gameObject()->GetComponent<Instantiator>();
}

std::shared_ptr<Engine::Object> AsAsset(Engine::GameObject* prefab) {
    // The aliasing constructor with an empty owner gives a pointer that is not null but owns
    // nothing. Dropping the last copy therefore does not delete the prefab, which belongs to the
    // engine.
    return std::shared_ptr<Engine::Object>(std::shared_ptr<Engine::Object>(), prefab);
}

class ViewAssetLinking : public ::testing::Test {
protected:
    // The same retriever goes to the ViewAssetLinker and to the InstantiatorPrefabLinker inside
    // it. GoogleTest builds a new fixture for each test, so the recorder starts empty.
    std::shared_ptr<IInstantiatorTagRetriever> retriever =
        std::make_shared<KorvaneModules::InstantiatorStripping::InstantiatorTagRetriever>();
    std::shared_ptr<RecordingLinker> recorder = std::make_shared<RecordingLinker>();
};

TEST_F(ViewAssetLinking, NestedTemplatesAreLinkedOnceEachInCollectionOrder) {
    auto* first = Template("ViewAssetLinkingTest/First");
    auto* second = Template("ViewAssetLinkingTest/Second");
    auto* self = Template("ViewAssetLinkingTest/Self");
    // First and Second point at each other and Self points at itself. The walk from First collects
    // First, then Second, and must stop when Second leads back to First; without a check for
    // objects already collected it would not end.
    SlotOf(first)->SetPrefab(second);
    SlotOf(second)->SetPrefab(first);
    SlotOf(self)->SetPrefab(self);
    auto secondRecorder = std::make_shared<RecordingLinker>();
    ViewAssetLinker linker({recorder, secondRecorder}, retriever);
    linker.LinkAssets(first);
    EXPECT_EQ(recorder->linked, (std::vector<std::string>{"First", "Second"}));
    EXPECT_EQ(secondRecorder->linked, recorder->linked);
    // Cleared so that the second run on the same linker is read by itself.
    recorder->linked.clear();
    linker.LinkAssets(self);
    EXPECT_EQ(recorder->linked, (std::vector<std::string>{"Self"}));
}

TEST_F(ViewAssetLinking, StrippedInstantiatorsGetTheirTemplateBackEvenWhenInactive) {
    auto* offer = Template("ViewAssetLinkingTest/Offer");
    auto* view = Template("ViewAssetLinkingTest/View", "Assets/Shared/Offer.prefab");
    // A switched-off slot must still be found, because a template may hold parts that are inactive
    // when it is loaded.
    view->transform()->GetChild(0)->gameObject()->SetActive(false);
    // Both entries carry the same path, the first with a null asset. If the first entry won, the
    // slot would get null instead of the offer.
    auto table = std::make_shared<StrippedAssets>();
    table->assets = {{nullptr, "Assets/Shared/Offer.prefab", ""},
                     {AsAsset(offer), "Assets/Shared/Offer.prefab", ""}};
    EXPECT_TRUE(table->ShouldAssetBeStripped("Assets/Shared/Offer.prefab"));
    // Paths are compared with case, so the lower-case spelling of a listed path does not match.
    EXPECT_FALSE(table->ShouldAssetBeStripped("assets/shared/offer.prefab"));
    ViewAssetLinker linker({std::make_shared<InstantiatorPrefabLinker>(table, retriever)}, retriever);
    linker.LinkAssets(view);
    EXPECT_EQ(SlotOf(view)->Prefab(), offer) << "the later entry of a path wins";
}

TEST_F(ViewAssetLinking, AnUnlistedPathEndsTheCallWithRepairsSoFarKept) {
    auto* view = Template("ViewAssetLinkingTest/Unlisted", "Assets/Shared/Gone.prefab");
    auto table = std::make_shared<StrippedAssets>();
    // The recorder stands before the prefab linker, so it has already handled the object when the
    // empty table makes the second linker throw.
    ViewAssetLinker linker({recorder, std::make_shared<InstantiatorPrefabLinker>(table, retriever)},
                           retriever);
    try {
        linker.LinkAssets(view);
        // Reached only if nothing was thrown; FAIL then ends the test.
        FAIL();
    } catch (const System::Exception& error) {
        EXPECT_STREQ(error.what(),
                     "Requested object reference not listed in StrippedAssets Assets/Shared/Gone.prefab");
    }
    EXPECT_EQ(recorder->linked, (std::vector<std::string>{"Unlisted"}));
}

TEST_F(ViewAssetLinking, TagsWithoutAnInstantiatorAreLoggedAndSkipped) {
    // Both tags sit on the root with no Instantiator beside them, which gives one error from
    // following nested templates and one from restoring the prefab.
    Engine::ObjectTemplates::Register("ViewAssetLinkingTest/Bare", [](Engine::GameObject& root) {
        root.AddComponent<NestedInstantiatorLinkingTag>();
        root.AddComponent<StrippedInstantiatorPrefabTag>()->prefabPath = "Assets/Shared/Offer.prefab";
    });
    auto* offer = Template("ViewAssetLinkingTest/Offer2");
    auto table = std::make_shared<StrippedAssets>();
    // The path is listed on purpose, so that the missing Instantiator is the only thing that can
    // go wrong.
    table->assets = {{AsAsset(offer), "Assets/Shared/Offer.prefab", ""}};
    TestSupport::LogCapture log;
    ViewAssetLinker linker({std::make_shared<InstantiatorPrefabLinker>(table, retriever), recorder},
                           retriever);
    linker.LinkAssets(Engine::ObjectTemplates::Load("ViewAssetLinkingTest/Bare"));
    // The recorder comes after the linker that logs, so its entry shows that the errors did not
    // end the call.
    EXPECT_EQ(recorder->linked, (std::vector<std::string>{"Bare"}));
    EXPECT_EQ(
        log.Console(Engine::LogType::Error),
        (std::vector<std::string>{"NestedInstantiatorLinkingTag on a game object with no Instantiator",
                                  "StrippedInstantiatorPrefabTag on a game object with no Instantiator"}));
}

TEST_F(ViewAssetLinking, TheFactoryPutsTheInstantiatorLinkerFirstThenTheClients) {
    auto clients = std::make_shared<Clients>();
    ViewAssetLinkerFactory::InjectDependencies(clients, retriever);
    auto alone = std::dynamic_pointer_cast<ViewAssetLinker>(ViewAssetLinkerFactory::Build());
    // Has to be an ASSERT, since the next line indexes into the list.
    ASSERT_EQ(alone->ComponentLinkers().size(), 1u);
    EXPECT_NE(std::dynamic_pointer_cast<InstantiatorPrefabLinker>(alone->ComponentLinkers()[0]), nullptr);
    clients->clients = {std::make_shared<EngineSpritesAssetLinkerFactory>()};
    auto both = std::dynamic_pointer_cast<ViewAssetLinker>(ViewAssetLinkerFactory::Build());
    ASSERT_EQ(both->ComponentLinkers().size(), 2u);
    EXPECT_NE(std::dynamic_pointer_cast<EngineSpritesAssetLinker>(both->ComponentLinkers()[1]), nullptr);
    EXPECT_NE(alone, both) << "each build is a new linker";
    // The injected dependencies are static and would outlive this test, so they are cleared before
    // another test can build with them.
    ViewAssetLinkerFactory::InjectDependencies(nullptr, nullptr);
}

class SpriteRelinking : public ::testing::Test {
protected:
    // Two entries share the id coin to show which one wins. The body can use database although it
    // is declared further down, because member initialisers run before the constructor body.
    SpriteRelinking() {
        database->spriteHandles = {{"coin", Engine::Sprite::Placeholder("old coin")},
                                   {"star", Engine::Sprite::Placeholder("star")},
                                   {"coin", Engine::Sprite::Placeholder("coin")}};
    }
    // The provider counts its calls, which shows whether the linker asked for the database at all.
    // It captures the fixture, so the linker must not outlive it.
    EngineSpritesAssetLinker Linker() {
        return EngineSpritesAssetLinker(nullptr, [this] {
            ++databaseLoads;
            return database;
        });
    }

    std::shared_ptr<StrippableSpritesDatabase> database = std::make_shared<StrippableSpritesDatabase>();
    int databaseLoads = 0;
};

TEST_F(SpriteRelinking, ImagesGetTheirSpritesBackAndFailuresAreLoggedOneByOne) {
    auto* root = Engine::GameObject::Create("Panel");
    auto* hidden = Engine::GameObject::Create("Hidden", root->transform());
    hidden->SetActive(false);
    // The tag sits on the inactive child, yet the images it lists hang under other parents too:
    // the tag refers to images directly, not by their place in the tree.
    auto* tag = hidden->AddComponent<StrippedImagesTag>();
    auto* coin = Engine::GameObject::Create("Coin", hidden->transform())->AddComponent<Engine::UI::Image>();
    auto* star = Engine::GameObject::Create("Star", root->transform())->AddComponent<Engine::UI::Image>();
    auto* unknown =
        Engine::GameObject::Create("Unknown", root->transform())->AddComponent<Engine::UI::Image>();
    auto* extra = Engine::GameObject::Create("Extra", root->transform())->AddComponent<Engine::UI::Image>();
    // The null image comes first, so the sprites found later prove that the linker carries on
    // after a failure. Images 1 and 2 succeed, 3 has an unknown id and 4 has no id.
    tag->AddImage(nullptr, "star");
    tag->AddImage(coin, "coin");
    tag->AddImage(star, "star");
    tag->AddImage(unknown, "nope");
    // Added to the image list directly, because AddImage takes an id with each image. That leaves
    // five images against four ids.
    tag->Images.emplace_back(extra); // bundle data with one id fewer than images
    TestSupport::LogCapture log;
    Linker().LinkReferencesOnObject(root);
    // One load serves all the images of the call.
    EXPECT_EQ(databaseLoads, 1);
    ASSERT_NE(coin->sprite(), nullptr);
    EXPECT_EQ(coin->sprite()->name(), "coin") << "the later handle of an id wins";
    EXPECT_EQ(star->sprite()->name(), "star");
    EXPECT_EQ(unknown->sprite(), nullptr);
    EXPECT_EQ(extra->sprite(), nullptr);
    EXPECT_EQ(
        log.Console(Engine::LogType::Error),
        (std::vector<std::string>{"Image is null on Hidden image  0 with image id star",
                                  "Sprite not found for id: nope", "Image 4 on Hidden has no sprite id"}));
    Engine::Object::DestroyImmediate(root);
}

TEST_F(SpriteRelinking, TemplatesWithoutMarkersLeaveTheDatabaseAlone) {
    auto* root = Engine::GameObject::Create("Plain");
    Linker().LinkReferencesOnObject(root);
    // With no tag in the tree the provider is not called, so a template that had nothing stripped
    // does not pay for loading the database.
    EXPECT_EQ(databaseLoads, 0);
    TestSupport::LogCapture log;
    Linker().LinkReferencesOnObject(nullptr);
    EXPECT_EQ(log.Console(Engine::LogType::Error),
              (std::vector<std::string>{"Cant link references on null object"}));
    Engine::Object::DestroyImmediate(root);
}

} // namespace ViewAssetLinkingTest

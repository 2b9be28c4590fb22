// The view parts on their own: the push spring, the view catalogue, named sprites, icon names.

#include "BuildPaths.h"
#include "board/engine/clusters/Matchable.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieceDefinitionDatabase.h"
#include "board/engine/pieces/IPieces.h"
#include "board/visuals/board/ForceSystem.h"
#include "board/visuals/board/PrewarmPoolInstances.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/board/VisualPieceParts.h"
#include "board/visuals/catalogue/VisualPieceCollection.h"
#include "board/visuals/normal_piece/VisualNormalPiece.h"
#include "board/visuals/placeholder_art/PlaceholderPieceArt.h"
#include "board/visuals/sprites/VisualSprite.h"
#include "core/json/JsonText.h"
#include "core/json/Value.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/render/Texture2D.h"
#include "tests/board/visuals/board/VisualBoardSession.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>

namespace VisualPartsTest {

namespace Pooling = KorvaneModules::PersistentObjectPooling;
namespace {

using namespace VisualBoardTesting;

TEST(ForceSystemTest, APushSwingsOutAndSettlesBack) {
    VisualBoardWorld world;
    VisualSession s(world, "play_6x6", true);
    ASSERT_TRUE(s.Ready());
    auto* forces = s.root->GetComponent<ForceSystem>();
    ASSERT_NE(forces, nullptr);
    forces->SetEnabled(false); // stepped by hand below
    VisualPiece* view = s.visualBoard->IterateVisualPieces().front();
    auto& momentum = view->PositioningStrategy()->Momentum();
    momentum.velocity = {1.0f, 0.0f};
    float peak = 0.0f;
    bool swungPast = false;
    for (int step = 0; step < 100; ++step) {
        forces->Step(0.02f);
        peak = std::max(peak, momentum.offset.x);
        swungPast = swungPast || momentum.offset.x < 0.0f;
    }
    EXPECT_NEAR(peak, 0.13f, 0.01f);
    EXPECT_TRUE(swungPast);
    EXPECT_LT(std::abs(momentum.offset.x), 0.002f);
    EXPECT_FLOAT_EQ(momentum.offset.y, 0.0f);
}

TEST(ForceSystemTest, RadialPushesSkipNearFarAndBlockedViews) {
    VisualBoardWorld world;
    VisualSession s(world, "play_6x6", true);
    ASSERT_TRUE(s.Ready());
    auto* forces = s.root->GetComponent<ForceSystem>();
    VisualPiece* blocked = s.visualBoard->TryGetVisualPiece(Coord(2, 3));
    blocked->gameObject()->AddComponent<RadialForceBlocker>();
    forces->AddRadialForce({2.0f, 2.0f}, 2.0f, 2.5f);
    for (VisualPiece* view : s.visualBoard->IterateVisualPieces()) {
        const Engine::Vector3 p = view->transform()->localPosition();
        const Engine::Vector2 diff = Engine::Vector2(p.x, p.y) - Engine::Vector2(2.0f, 2.0f);
        const float dist = diff.magnitude();
        const Engine::Vector2 v = view->PositioningStrategy()->Momentum().velocity;
        if (view == blocked || dist < 0.5f || dist > 2.5f) {
            EXPECT_EQ(v, Engine::Vector2()) << p.x << "," << p.y;
        } else {
            // strength / mass along the unit direction, whatever the distance
            EXPECT_NEAR(v.magnitude(), 2.0f, 1e-4f);
            EXPECT_NEAR(Engine::Vector2::Dot(v, diff) / dist, 2.0f, 1e-4f);
        }
    }
}

class CatalogueTest : public ::testing::Test {
protected:
    CatalogueTest() {
        for (const char* path : {"VisualPieces/A1", "VisualPieces/A2", "VisualPieces/B", "VisualPieces/Bv"})
            Engine::ObjectTemplates::Register(path, [](Engine::GameObject&) {});
    }
    Engine::Player player;
    VisualPieceCollection collection{{
        {VisualPieceEntry{{"a", "A1"}}, {OverrideVisualPieceEntry{{"a", "A2"}, "dark"}}},
        {VisualPieceEntry{{"a", "B"}}, {OverrideVisualPieceEntry{{"a", "Bv"}, "light"}}},
        {VisualPieceEntry{{"gone", "Nowhere"}}, {}},
    }};
};

TEST_F(CatalogueTest, FirstListWinsAndEachTemplateLoadsOnce) {
    const Engine::GameObject* a = collection.GetVisualPiece("a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, Engine::ObjectTemplates::Load("VisualPieces/A1"));
    // An override of the second list is not seen; an unknown override falls back to the cached default.
    EXPECT_EQ(collection.GetVisualPiece("a", "light"), a);
    EXPECT_EQ(collection.GetVisualPiece("a", "dark"), Engine::ObjectTemplates::Load("VisualPieces/A2"));
    EXPECT_EQ(collection.GetVisualPiece("a"), a);
    EXPECT_EQ(collection.LoadCount(), 2u);
    // A path with no template is cached as none.
    EXPECT_EQ(collection.GetVisualPiece("gone"), nullptr);
    EXPECT_EQ(collection.GetVisualPieces(), (std::vector<const Engine::GameObject*>{a, a, nullptr}));
    EXPECT_EQ(collection.LoadCount(), 3u);
}

TEST_F(CatalogueTest, AnUnlistedIdIsAnError) {
    try {
        collection.GetVisualPiece("zz", "dark");
        FAIL() << "no error";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Visual piece with id 'zz' was not found");
    }
    // The visual board's settings show it as the visible missing view instead.
    RegisterVisualBoardTemplates();
    VisualBoardSettings settings;
    settings.visualPieceCollection = std::make_shared<VisualPieceCollection>(collection);
    EXPECT_EQ(settings.GetVisualPrefab("zz"),
              Engine::ObjectTemplates::Load(VisualBoardSettings::MissingPieceTemplate));
}

// The catalogue is the definitions' ids, in the file's order: a piece defined there gets its view
// template with no list of ids to keep beside it, and no id is catalogued that nothing defines.
TEST(CatalogueContentTest, EveryDefinedPieceHasAView) {
    std::ifstream in(std::string(BRISEVALE_SOURCE_DIR) + "/resources/GameBoard/PieceDefinitions.json");
    std::stringstream text;
    text << in.rdbuf();
    auto root = KorvaneModules::JSON::JsonText::Read(text.str());
    ASSERT_TRUE(root);
    const auto* definitions = root->AsObject()->Find("definitions")->AsArray();
    ASSERT_NE(definitions, nullptr);
    std::vector<std::string> defined;
    Engine::Player player;
    RegisterVisualBoardTemplates();
    for (const auto& definition : *definitions) {
        const std::string id = *definition.AsObject()->Find("id")->AsString();
        defined.push_back(id);
        const Engine::GameObject* view = Engine::ObjectTemplates::Load("VisualPieces/" + id);
        ASSERT_NE(view, nullptr) << id;
        EXPECT_EQ(view->GetComponent<VisualPiece>()->Id(), id);
    }
    EXPECT_EQ(CataloguedPieceIds(), defined);
}

// A normal piece's glyph names the power its group earns (R, B, M, P); a box must not read as one.
TEST(PlaceholderLookTest, BoxesCarryNoPowerHintGlyph) {
    for (const char* box : {"Box", "Box2"}) {
        const std::string glyph = BoardEngine::PlaceholderArt::LookOf(box).glyph;
        SCOPED_TRACE(box);
        EXPECT_FALSE(glyph.empty());
        for (const char* hint : {"R", "B", "M", "P"})
            EXPECT_NE(glyph, hint);
    }
}

// A piece of the floor layer lies under the cell's piece: the blast shield, the spread guard and the
// frog stop show around every colour piece standing over them, not only under a ring's hole (a
// shield drawn as a small ring could not be seen on the board at all).
TEST(PlaceholderLookTest, FloorPiecesShowAroundThePieceOverThem) {
    namespace Art = BoardEngine::PlaceholderArt;
    std::vector<std::shared_ptr<Engine::Sprite>> over;
    for (const auto& colour : Art::NormalColours())
        over.push_back(Art::MakeSprite({colour.shape, colour.fill, ""}, colour.name));
    for (const char* floor : {"exs", "sbk", "fbe"}) {
        const auto sprite = Art::MakeSprite(Art::LookOf(floor), floor);
        int seen = 0;
        for (int y = 0; y < Art::SpriteTexels; ++y)
            for (int x = 0; x < Art::SpriteTexels; ++x) {
                const auto covered = [&](const auto& piece) {
                    return piece->texture()->GetPixel(x, y).a > 0;
                };
                if (sprite->texture()->GetPixel(x, y).a > 0 && !std::ranges::any_of(over, covered)) ++seen;
            }
        EXPECT_GE(seen, Art::SpriteTexels * Art::SpriteTexels / 8) << floor << " hides under a colour piece";
    }
}

TEST(SpriteCollectionTest, NamesResolveFirstEntryFirst) {
    const auto a = PlaceholderArt::MakeSprite({}, "a");
    const auto b = PlaceholderArt::MakeSprite({}, "b");
    SpriteCollection collection({{"x", a}, {"x", b}, {"", b}});
    EXPECT_EQ(collection.Get("x"), a);
    EXPECT_EQ(collection.Get(""), nullptr);
    EXPECT_EQ(collection.Get("y"), nullptr);
    collection.Add({"y", b});
    EXPECT_EQ(collection.Get("y"), b);
}

TEST(VisualSpriteTest, ANameShowsItsSpriteAndAnUnknownNameShowsNone) {
    Engine::Player player;
    auto collection = PlaceholderArt::NormalPieceSprites({});
    Engine::GameObject* object = Engine::GameObject::Create("Icon");
    auto* renderer = object->AddComponent<Engine::SpriteRenderer>();
    auto* sprite = object->AddComponent<VisualSprite>();
    sprite->SetCollection(collection);
    sprite->SetSpriteName("Blue_Bomb");
    EXPECT_EQ(renderer->sprite(), collection->Get("Blue_Bomb"));
    sprite->SetAlpha(0.5f);
    EXPECT_FLOAT_EQ(renderer->color().a, 0.5f);
    sprite->SetSpriteName("Teal");
    EXPECT_EQ(renderer->sprite(), nullptr);
}

// An element is told from the colour pieces at a glance: none has a colour piece's shape in a
// colour near that piece's (a bell drawn as a yellow triangle was taken for a yellow piece).
TEST(PlaceholderLookTest, NoElementLooksLikeAColourPiece) {
    namespace Art = BoardEngine::PlaceholderArt;
    std::ifstream in(std::string(BRISEVALE_SOURCE_DIR) + "/resources/GameBoard/PieceDefinitions.json");
    std::stringstream text;
    text << in.rdbuf();
    auto root = KorvaneModules::JSON::JsonText::Read(text.str());
    ASSERT_TRUE(root);
    const auto near = [](Engine::Color a, Engine::Color b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 0.45f;
    };
    for (const auto& definition : *root->AsObject()->Find("definitions")->AsArray()) {
        const std::string id = *definition.AsObject()->Find("id")->AsString();
        if (id == "n" || !Art::HasLookOf(id)) continue;
        const Art::PieceLook look = Art::LookOf(id);
        for (const auto& colour : Art::NormalColours())
            EXPECT_FALSE(look.shape == colour.shape && near(look.fill, colour.fill))
                << id << " looks like a " << colour.name << " piece";
    }
}

// A sprite set on it, not named from a collection, is still shown once its object is switched off
// and on again and in a copy: a cooler's lid came back from its pool with no picture.
TEST(VisualSpriteTest, ASpriteSetOnItSurvivesASwitchOffAndACopy) {
    Engine::Player player;
    const auto lid = PlaceholderArt::MakeSprite({}, "Lid");
    Engine::GameObject* object = Engine::GameObject::Create("Lid");
    auto* renderer = object->AddComponent<Engine::SpriteRenderer>();
    object->AddComponent<VisualSprite>()->SetSprite(lid);
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_EQ(renderer->sprite(), lid);
    Engine::GameObject* copy = Engine::Object::Instantiate(*object);
    EXPECT_EQ(copy->GetComponent<Engine::SpriteRenderer>()->sprite(), lid);
    Engine::Object::DestroyImmediate(copy);
    Engine::Object::DestroyImmediate(object);
}

TEST(NormalPieceSettingsTest, ThemedNamesOnlyWhereTheCollectionHasThem) {
    VisualNormalPieceSettings settings;
    settings.normalPieceCollection = std::make_shared<SpriteCollection>(
        std::vector<SpriteCollection::Entry>{{"Red_Night", PlaceholderArt::MakeSprite({}, "Red_Night")}});
    settings.colorableNames = {{MatchColors::Red, "Red", Engine::Color::red}, {MatchColors::Blue, "Blue"}};
    const struct {
        MatchColors colour;
        std::string theme;
        std::optional<std::string> name;
    } cases[] = {{MatchColors::Red, "", "Red"},
                 {MatchColors::Red, "Night", "Red_Night"},
                 {MatchColors::Blue, "Night", "Blue"},
                 {static_cast<MatchColors>(5), "", std::nullopt},
                 {MatchColors::Yellow, "", std::nullopt}};
    for (const auto& c : cases) {
        settings.activeTheme = c.theme;
        EXPECT_EQ(settings.GetSpriteName(c.colour), c.name) << static_cast<int>(c.colour) << c.theme;
    }
    EXPECT_EQ(settings.GetHitEffectTint(MatchColors::Red), Engine::Color::red);
    EXPECT_EQ(settings.GetHitEffectTint(MatchColors::Yellow), Engine::Color::white);
}

TEST(NormalPieceViewTest, IconsNameTheColourAndThePowerTheGroupEarns) {
    VisualBoardWorld world;
    VisualSession s(world, "good_9x9", true);
    ASSERT_TRUE(s.Ready());
    ASSERT_TRUE(s.Settle());
    std::set<std::string> suffixes;
    for (VisualPiece* view : s.visualBoard->IterateVisualPieces()) {
        auto* icon = view->gameObject()->GetComponent<VisualNormalPiece>();
        if (icon == nullptr) continue;
        const auto* matchable = view->Piece()->GetState<MatchableState>();
        const std::string colour = icon->GetColorableColorName();
        ASSERT_FALSE(colour.empty());
        const std::string suffix = matchable->rewardSpawnInfo.Earns() ? "_" + icon->GetPowerPieceName() : "";
        EXPECT_EQ(icon->IconName(), colour + suffix);
        suffixes.insert(suffix);
        // The sprite shown is the one of that name.
        EXPECT_EQ(view->gameObject()->GetComponentInChildren<Engine::SpriteRenderer>()->sprite()->name(),
                  icon->IconName());
    }
    EXPECT_TRUE(suffixes.contains(""));

    // A group that would earn a power piece shows its name at the next deferred update, and loses
    // it again when the reward goes.
    VisualNormalPiece* icon = nullptr;
    for (VisualPiece* view : s.visualBoard->IterateVisualPieces())
        if ((icon = view->gameObject()->GetComponent<VisualNormalPiece>()) != nullptr) break;
    auto* matchable = icon->GetVisualPiece()->Piece()->GetState<MatchableState>();
    const std::string colour = icon->GetColorableColorName();
    const auto& definitions = s.board->Pieces().Definitions();
    for (const auto& [id, power] : std::vector<std::pair<std::string, std::string>>{
             {"h", "Rocket"}, {"b", "Bomb"}, {"m", "Magic"}, {"p", "Propeller"}}) {
        matchable->rewardSpawnInfo = ClusterRewardSpawnInfo{definitions.Get(id)};
        EXPECT_EQ(icon->IconName(), colour) << "only after the update";
        icon->MarkIconToBeUpdated();
        icon->Tick(0.02f);
        EXPECT_EQ(icon->IconName(), colour + "_" + power);
        EXPECT_EQ(icon->GetComponentInChildren<Engine::SpriteRenderer>()->sprite()->name(),
                  colour + "_" + power);
        matchable->rewardSpawnInfo = ClusterRewardSpawnInfo{};
        icon->MarkIconToBeUpdated();
        icon->Tick(0.02f);
        EXPECT_EQ(icon->IconName(), colour);
    }

    // A forced icon applies after its delay, and never changes the sprite.
    const std::string shown = icon->IconName();
    icon->ForceVisualIconSprite("Pink", 0.5f);
    icon->Tick(0.3f);
    EXPECT_EQ(icon->IconName(), shown);
    icon->Tick(0.3f);
    EXPECT_EQ(icon->IconName(), "Pink");
    EXPECT_EQ(icon->GetComponentInChildren<Engine::SpriteRenderer>()->sprite()->name(), shown);
}

} // namespace
} // namespace VisualPartsTest

namespace VisualPartsTest {
namespace {

TEST(PrewarmTest, TheCapIsCheckedOncePerInitialPiece) {
    Engine::Player player;
    Engine::ObjectTemplates::Register("VisualPieces/Prewarmed", [](Engine::GameObject& root) {
        root.AddComponent<VisualPiece>("Prewarmed");
    });
    const Engine::GameObject* objectTemplate = Engine::ObjectTemplates::Load("VisualPieces/Prewarmed");
    Engine::GameObject* carrier = Engine::GameObject::Create("Carrier");
    auto* prewarm = carrier->AddComponent<PrewarmPoolInstances>();
    prewarm->piecesToPrewarm.push_back({{objectTemplate, 3}});
    auto cache = MakePoolsCache();
    auto factory = std::make_shared<Pooling::PersistentGameObjectFactory>(3);
    auto pieces = cache->GetOrCreate(GameBoardPoolIds::VISUAL_PIECES_ID, factory);
    auto effects = cache->GetOrCreate(GameBoardPoolIds::BOARD_EFFECTS_ID, factory);
    auto goals = cache->GetOrCreate(GameBoardPoolIds::GOAL_OBJECTS_ID, factory);
    for (int piece = 0; piece < 10; ++piece)
        prewarm->PrewarmRequiredEffects(*effects, *goals, *pieces);
    EXPECT_EQ(pieces->GetAmountOfPrefabInstancesInPool(objectTemplate), 21);
    EXPECT_EQ(effects->GetAmountOfPrefabInstancesInPool(objectTemplate), 0);
}

} // namespace
} // namespace VisualPartsTest

namespace VisualPartsTest {
namespace {

TEST(VisualLayoutElementTest, ScalingAndTurningKeepThePivotInPlace) {
    Engine::Player player;
    Engine::GameObject* object = Engine::GameObject::Create("Layout");
    auto* layout = object->AddComponent<VisualLayoutElement>();
    object->transform()->SetLocalPosition({2, 3, 0.4f});
    layout->SetPivot({0.0f, 0.0f}); // bottom-left corner at (1.5, 2.5)
    layout->ScaleAroundPivot({3, 1});
    EXPECT_NEAR(object->transform()->localPosition().x, 3.0f, 1e-5f);
    EXPECT_NEAR(object->transform()->localPosition().y, 3.0f, 1e-5f);
    EXPECT_FLOAT_EQ(object->transform()->localPosition().z, 0.4f);
    layout->RotateAroundPivot(90.0f);
    const Engine::Vector2 corner = layout->PivotPosition();
    EXPECT_NEAR(corner.x, 1.5f, 1e-5f);
    EXPECT_NEAR(corner.y, 2.5f, 1e-5f);
    // A custom pivot is used for the call only.
    layout->ScaleAroundPivot({1, 1}, {0.5f, 0.5f});
    EXPECT_EQ(layout->Pivot(), Engine::Vector2(0.0f, 0.0f));
}

TEST(VisualPieceHiderTest, AHiddenPartShowsAgainWhenEnabled) {
    Engine::Player player;
    Engine::GameObject* object = Engine::GameObject::Create("View");
    Engine::GameObject* part = Engine::GameObject::Create("Part", object->transform());
    auto* hider = object->AddComponent<VisualPieceHider>();
    hider->pivot = part;
    player.Step(0.02);
    hider->Hide();
    EXPECT_FALSE(part->activeSelf());
    hider->SetEnabled(false);
    hider->SetEnabled(true);
    EXPECT_TRUE(part->activeSelf());
}

} // namespace
} // namespace VisualPartsTest

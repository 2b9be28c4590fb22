// Every element family has its board tutorial card, and the road shows it on the first level that
// holds one of the family's pieces, read from the level's own content.

#include "BuildPaths.h"
#include "base/reflection/TypeRegistry.h"
#include "board/assembly/BoardEngineTypes.h"
#include "board/engine/level_data/LevelAsset.h"
#include "board/visuals/placeholder_art/PlaceholderPieceArt.h"
#include "core/json/JsonText.h"
#include "game/gameboard_core/play/LevelContentReader.h"
#include "game/simplified_gameboard_tutorials/SimplifiedGameboardTutorialCard.h"
#include "game/simplified_gameboard_tutorials/SimplifiedGameboardTutorials.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/ui/Image.h"
#include "tests/support/TempFolder.h"
#include "tests/support/UserSettingsStub.h"
#include "tests/support/board/ElementFamilies.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>

namespace ElementCardsTest {
namespace {

using namespace Client::SimplifiedGameboardTutorials;
using Type = SimplifiedGameboardTutorialDataType;
namespace fs = std::filesystem;

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> DefinedPieceIds() {
    std::vector<std::string> ids;
    auto definitions = KorvaneModules::JSON::JsonText::Read(
        ReadText(fs::path(BRISEVALE_RESOURCE_ROOT) / "GameBoard" / "PieceDefinitions.json"));
    if (!definitions || definitions->AsObject() == nullptr) return ids;
    const auto* list = definitions->AsObject()->Find("definitions");
    if (list == nullptr || list->AsArray() == nullptr) return ids;
    for (const auto& definition : *list->AsArray())
        ids.push_back(*definition.AsObject()->Find("id")->AsString());
    return ids;
}

// The levels in the order a player meets them: the main road, then the challenge and bonus
// levels, which hold the families the road does not hold yet.
std::vector<fs::path> LevelsInRoadOrder() {
    std::vector<fs::path> levels;
    for (const char* folder : {"Main", "Challenge", "Bonus"}) {
        std::vector<fs::path> files;
        for (const auto& entry :
             fs::directory_iterator(fs::path(BRISEVALE_RESOURCE_ROOT) / "Levels" / folder))
            if (entry.path().extension() == ".json") files.push_back(entry.path());
        std::ranges::sort(files);
        levels.insert(levels.end(), files.begin(), files.end());
    }
    return levels;
}

class MemorySettings final : public TestSupport::UserSettingsStub {
public:
    std::shared_ptr<void> GetSettingsOfType(std::type_index) override { return record; }
    void SaveLocalSettings() override {}
    std::shared_ptr<SimplifiedGameboardTutorialsPersistableState> record =
        std::make_shared<SimplifiedGameboardTutorialsPersistableState>();
};

class Defaults final : public ISimplifiedGameboardTutorialsConfigGetter {
public:
    SimplifiedGameboardTutorialsConfig Get() override { return {}; }
};

class ElementCards : public ::testing::Test {
protected:
    ElementCards() { RegisterSimplifiedGameboardTutorialTemplates(); }
    TestSupport::ResourceRoot resources{
        "resources", {"SimplifiedGameboardTutorials/SimplifiedGameboardTutorialDatabase.json"}};
    std::shared_ptr<SimplifiedGameboardTutorialDatabase> database =
        SimplifiedGameboardTutorialDatabase::Load();
    SimplifiedGameboardTutorialProvider provider{database};
};

TEST_F(ElementCards, EveryPieceTypeALevelCanHoldIsInAFamilyWithACardOfItsOwnPicture) {
    std::map<std::string, std::string> familyOf;
    for (const auto& family : TestSupport::ElementFamilies())
        for (const std::string& id : family.pieceIds)
            EXPECT_TRUE(familyOf.emplace(id, family.name).second) << id << " stands in two families";
    const std::vector<std::string> defined = DefinedPieceIds();
    ASSERT_FALSE(defined.empty());
    for (const std::string& id : defined)
        EXPECT_TRUE(familyOf.contains(id) || TestSupport::PiecesMadeInPlay().contains(id))
            << id << " is in no family";
    for (const auto& [id, family] : familyOf) {
        EXPECT_NE(std::ranges::find(defined, id), defined.end())
            << id << " of " << family << " is not defined";
        const auto found = provider.TryGetEntry(Type::Piece, id);
        if (!found) {
            ADD_FAILURE() << family << ": no card for " << id;
            continue;
        }
        const SimplifiedGameboardTutorialEntry& entry = *found;
        const std::string path =
            std::string(SimplifiedGameboardTutorialPieceViewLoader::PIECE_VIEWS_PATH) + entry.PieceViewName();
        Engine::GameObject* card =
            Engine::ObjectTemplates::Contains(path) ? Engine::ObjectTemplates::Load(path) : nullptr;
        const auto* view =
            card != nullptr ? card->GetComponent<SimplifiedGameboardTutorialPieceView>() : nullptr;
        if (view == nullptr) {
            ADD_FAILURE() << family << ": the card of " << id << " has no template " << path;
            continue;
        }
        EXPECT_FALSE(view->Title().empty()) << id;
        EXPECT_FALSE(view->Content().empty()) << id;
        // The picture is drawn from the piece's own look, never the look of an unknown piece.
        std::vector<std::string> pictures;
        std::vector<const Engine::Texture2D*> drawn;
        for (const auto* image : card->GetComponentsInChildren<Engine::UI::Image>(true))
            if (image->sprite()) {
                pictures.push_back(image->sprite()->name());
                drawn.push_back(image->sprite()->texture().get());
            }
        if (id == "n") {
            EXPECT_GE(pictures.size(), 2u) << "colour pieces show a group";
            continue;
        }
        // A piece drawn in parts shows each of them, all its own.
        EXPECT_FALSE(pictures.empty()) << family;
        EXPECT_TRUE(std::ranges::all_of(pictures, [&id](const std::string& name) { return name == id; }))
            << family;
        // The parts of the picture the board's view is held to, in their order.
        const auto parts = BoardEngine::PlaceholderArt::PictureOf(id).parts;
        EXPECT_EQ(drawn.size(), parts.size()) << id;
        for (std::size_t i = 0; i < std::min(parts.size(), drawn.size()); ++i) {
            const auto part = BoardEngine::PlaceholderArt::MakeSprite(parts[i].look, id);
            EXPECT_EQ(drawn[i]->texels(), part->texture()->texels()) << id << " part " << i;
        }
        EXPECT_TRUE(BoardEngine::PlaceholderArt::HasLookOf(id)) << id << " has no look of its own";
        const std::string glyph = BoardEngine::PlaceholderArt::LookOf(id).glyph;
        EXPECT_TRUE(BoardEngine::PlaceholderArt::DrawsGlyph(glyph))
            << id << "'s \"" << glyph << "\" is left blank";
    }
}

// A piece that announces a moment of its own in play has its mid-level card for that moment.
TEST_F(ElementCards, EveryPieceThatTriggersAMidLevelCardHasOne) {
    auto definitions = KorvaneModules::JSON::JsonText::Read(
        ReadText(fs::path(BRISEVALE_RESOURCE_ROOT) / "GameBoard" / "PieceDefinitions.json"));
    ASSERT_TRUE(definitions && definitions->AsObject() != nullptr);
    int triggering = 0;
    for (const auto& definition : *definitions->AsObject()->Find("definitions")->AsArray()) {
        const auto* components = definition.AsObject()->Find("components");
        if (components == nullptr || components->AsArray() == nullptr) continue;
        const bool triggers = std::ranges::any_of(*components->AsArray(), [](const auto& component) {
            return *component.AsObject()->Find("type")->AsString() == "LevelIntroPieceTrigger";
        });
        if (!triggers) continue;
        ++triggering;
        const std::string id = *definition.AsObject()->Find("id")->AsString() +
                               SimplifiedGameboardTutorialGetter::DYNAMIC_ID_SUFFIX;
        EXPECT_TRUE(provider.TryGetEntry(Type::PieceDynamicTutorial, id).has_value()) << "no card for " << id;
    }
    EXPECT_GE(triggering, 1);
}

TEST_F(ElementCards, TheFirstLevelToHoldAFamilysPieceShowsItsCard) {
    BoardEngine::RegisterBoardEngineTypes(KorvaneModules::ReflectionUtilities::TypeRegistry::Default());
    auto settings = std::make_shared<MemorySettings>();
    auto state = std::make_shared<SimplifiedGameboardTutorialsState>(settings);
    auto config = std::make_shared<Defaults>();
    auto blockers = std::make_shared<SimplifiedGameboardTutorialsBlockerRegistry>();
    blockers->Register(std::make_shared<ConfigTutorialsBlocker>(config));
    blockers->Register(std::make_shared<ScriptedFirstLevelTutorialBlocker>());
    SimplifiedGameboardTutorialGetter getter(std::make_shared<SimplifiedGameboardTutorialProvider>(database),
                                             state, config, blockers);
    std::set<std::string> familyIds;
    for (const auto& family : TestSupport::ElementFamilies())
        familyIds.insert(family.pieceIds.begin(), family.pieceIds.end());

    std::set<std::string> met;
    for (const fs::path& file : LevelsInRoadOrder()) {
        auto level = std::make_shared<BoardEngine::LevelAsset>(file.stem().string(), ReadText(file));
        const auto content = SimplifiedGameboardTutorialsCoreFlowBridge::Map(
            BrisevaleGameboardGameCore::BrisevaleGameboardGameCoreLevelContentReader().Read(level));
        ASSERT_FALSE(content->PieceIds.empty()) << file;
        std::vector<std::string> shown;
        for (const auto& entry : getter.GetTutorials(*content))
            shown.push_back(entry.Id());
        for (const std::string& id : content->PieceIds) {
            if (!familyIds.contains(id) || met.contains(id)) continue;
            // A level with a scripted first-level tutorial teaches its pieces itself.
            if (!content->HasScriptedFirstLevelTutorial)
                EXPECT_NE(std::ranges::find(shown, id), shown.end())
                    << file.filename().string() << " meets " << id << " and shows no card for it";
        }
        for (const std::string& id : shown)
            EXPECT_FALSE(met.contains(id))
                << file.filename().string() << " shows the card of " << id << ", met before";
        // Played and won: every element of the level is mastered.
        for (const std::string& id : content->PieceIds) {
            state->MarkExposed(Type::Piece, id);
            met.insert(id);
        }
    }
    for (const std::string& id : familyIds)
        EXPECT_TRUE(met.contains(id)) << id << " is on no level";
}

} // namespace
} // namespace ElementCardsTest

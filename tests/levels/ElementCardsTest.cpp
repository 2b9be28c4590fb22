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
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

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

// --- Counts on the cards ---

using KorvaneModules::JSON::Value;

std::optional<int> IntOf(const Value* value) {
    if (value == nullptr) return std::nullopt;
    const auto number = value->AsFiniteNumber();
    return number ? std::optional<int>(static_cast<int>(*number)) : std::nullopt;
}

const Value* Member(const Value& object, const char* key) {
    return object.AsObject() != nullptr ? object.AsObject()->Find(key) : nullptr;
}

// The member of an object or of the objects it holds, the first found.
const Value* NestedMember(const Value& object, const char* key) {
    if (const Value* found = Member(object, key)) return found;
    if (object.AsObject() == nullptr) return nullptr;
    for (const auto& entry : *object.AsObject())
        if (const Value* found = NestedMember(entry.second, key)) return found;
    return nullptr;
}

// The first component of the definition holding the member, at any depth.
const Value* ComponentMember(const Value& definition, const char* key) {
    const Value* components = Member(definition, "components");
    if (components == nullptr || components->AsArray() == nullptr) return nullptr;
    for (const Value& component : *components->AsArray())
        if (const Value* found = NestedMember(component, key)) return found;
    return nullptr;
}

// A piece as a level places it: its definition and the states it is given.
struct PlacedPiece {
    const Value& definition;
    const Value& states;
};

// The hits a piece takes as the level places it: the count its state is given (a colour's "hp" is
// its colour, not a count), else its definition's, else one.
int HitsAsPlaced(const PlacedPiece& piece) {
    if (piece.states.AsArray() != nullptr)
        for (const Value& state : *piece.states.AsArray()) {
            const Value* type = Member(state, "_type_");
            if (type != nullptr && type->AsString() != nullptr && *type->AsString() == "ColorableState")
                continue;
            if (const auto hp = IntOf(Member(state, "hp"))) return *hp;
        }
    for (const char* key : {"hitPoints", "maxHitPoints", "hitsNeededToSpawn", "itemsCount"})
        if (const auto hp = IntOf(ComponentMember(piece.definition, key))) return *hp;
    return 1;
}

std::optional<int> CountWord(const std::string& word) {
    static const std::map<std::string, int> words{{"once", 1},  {"one", 1},   {"twice", 2}, {"two", 2},
                                                  {"three", 3}, {"four", 4},  {"five", 5},  {"six", 6},
                                                  {"seven", 7}, {"eight", 8}, {"nine", 9},  {"ten", 10}};
    const auto found = words.find(word);
    if (found != words.end()) return found->second;
    if (!word.empty() && std::ranges::all_of(word, [](unsigned char c) { return std::isdigit(c) != 0; }))
        return std::stoi(word);
    return std::nullopt;
}

// A count a card states that is not a number of hits: the words that state it and where the level
// data holds it; with no source, a rule of the game that no level sets.
struct OtherCount {
    const char* pieceId;
    const char* words;
    std::function<std::optional<int>(const PlacedPiece&)> source;
};

std::function<std::optional<int>(const PlacedPiece&)> Field(const char* key) {
    return [key](const PlacedPiece& piece) { return IntOf(ComponentMember(piece.definition, key)); };
}

const std::vector<OtherCount>& OtherCounts() {
    static const std::vector<OtherCount> counts{
        {"n", "two or more", nullptr},
        {"Lantern", "three moves", Field("turnsOpen")},
        {"exb", "eight cells",
         [](const PlacedPiece& piece) -> std::optional<int> {
             const Value* formation = ComponentMember(piece.definition, "formation");
             if (formation == nullptr || formation->AsArray() == nullptr) return std::nullopt;
             return static_cast<int>(formation->AsArray()->size());
         }},
        {"Crate", "three goods",
         [](const PlacedPiece& piece) { return std::optional<int>(HitsAsPlaced(piece)); }},
        {"fbd", "three pieces", Field("spawnAmountAtRandomPositions")},
        {"Pendant", "two gems", Field("spawnAmountAtRandomPositions")},
        {"rtb", "two cells",
         [](const PlacedPiece& piece) -> std::optional<int> {
             const Value* size = ComponentMember(piece.definition, "size");
             const auto x = size != nullptr ? IntOf(Member(*size, "x")) : std::nullopt;
             const auto y = size != nullptr ? IntOf(Member(*size, "y")) : std::nullopt;
             return x && y ? std::optional<int>(*x * *y) : std::nullopt;
         }},
        // One blast hits an ice block once however many of its cells it covers.
        {"IceBlock", "counts once", nullptr},
    };
    return counts;
}

// A card's "three hits" is what the levels that introduce its piece give it: a player who counts
// the hits the card promised sees the piece break on the last of them.
TEST_F(ElementCards, EveryCountOnACardIsTheCountOfThePiecesItsFirstLevelHolds) {
    auto definitions = KorvaneModules::JSON::JsonText::Read(
        ReadText(fs::path(BRISEVALE_RESOURCE_ROOT) / "GameBoard" / "PieceDefinitions.json"));
    ASSERT_TRUE(definitions && definitions->AsObject() != nullptr);
    std::map<std::string, const Value*> definitionOf;
    for (const Value& definition : *Member(*definitions, "definitions")->AsArray())
        definitionOf[*Member(definition, "id")->AsString()] = &definition;
    // The levels read once, in the order a player meets them.
    std::vector<std::pair<std::string, std::optional<Value>>> levels;
    for (const fs::path& file : LevelsInRoadOrder())
        levels.emplace_back(file.filename().string(), KorvaneModules::JSON::JsonText::Read(ReadText(file)));

    // A number of hits: "takes three hits", "hit it twice", "one hit breaks it"; "one hit is left"
    // tells a stage, not a count.
    const std::regex hits(R"(\b(\w+) (?:more )?hits?\b(?! is left)|\b(once|twice)\b)");
    const std::regex word(R"(\b\w+\b)");
    int checked = 0;
    for (const auto& family : TestSupport::ElementFamilies())
        for (const std::string& id : family.pieceIds) {
            const auto entry = provider.TryGetEntry(Type::Piece, id);
            if (!entry) continue;
            const std::string path =
                std::string(SimplifiedGameboardTutorialPieceViewLoader::PIECE_VIEWS_PATH) +
                entry->PieceViewName();
            if (!Engine::ObjectTemplates::Contains(path)) continue;
            const auto* view =
                Engine::ObjectTemplates::Load(path)->GetComponent<SimplifiedGameboardTutorialPieceView>();
            if (view == nullptr) continue;
            std::string words = view->Content();
            std::ranges::transform(words, words.begin(), [](unsigned char c) { return std::tolower(c); });

            // Every count the card states, with the count the level data gives it.
            std::vector<std::pair<std::string, std::function<std::optional<int>(const PlacedPiece&)>>> stated;
            std::string rest = words;
            for (const OtherCount& other : OtherCounts()) {
                if (other.pieceId != id) continue;
                const auto at = rest.find(other.words);
                if (at == std::string::npos) {
                    ADD_FAILURE() << id << "'s card no longer says \"" << other.words << "\"";
                    continue;
                }
                if (other.source) stated.emplace_back(other.words, other.source);
                rest.replace(at, std::string(other.words).size(), "");
            }
            for (auto it = std::sregex_iterator(rest.begin(), rest.end(), hits); it != std::sregex_iterator();
                 ++it) {
                const std::string number = (*it)[1].matched ? (*it)[1].str() : (*it)[2].str();
                if (!CountWord(number)) continue;
                stated.emplace_back(it->str(), [](const PlacedPiece& piece) {
                    return std::optional<int>(HitsAsPlaced(piece));
                });
                rest.replace(static_cast<std::size_t>(it->position()), static_cast<std::size_t>(it->length()),
                             std::string(static_cast<std::size_t>(it->length()), ' '));
            }
            // "one" left over is an article ("one colour", "one item"); any other number is a
            // count this test does not know how to check.
            for (auto it = std::sregex_iterator(rest.begin(), rest.end(), word); it != std::sregex_iterator();
                 ++it)
                if (it->str() != "one" && CountWord(it->str()))
                    ADD_FAILURE() << id << "'s card says \"" << it->str()
                                  << "\": a count with no source here";
            if (stated.empty() || !definitionOf.contains(id)) continue;

            // The first level that holds the piece, each of its pieces of that kind.
            bool found = false;
            for (const auto& [name, level] : levels) {
                if (!level) continue;
                const Value* board = Member(*level, "bd");
                const Value* pieces = board != nullptr ? Member(*board, "pcs") : nullptr;
                if (pieces == nullptr || pieces->AsArray() == nullptr) continue;
                static const Value noStates(KorvaneModules::JSON::ArrayList{});
                for (const Value& placed : *pieces->AsArray()) {
                    const Value* placedId = Member(placed, "id");
                    if (placedId == nullptr || placedId->AsString() == nullptr || *placedId->AsString() != id)
                        continue;
                    found = true;
                    const Value* states = Member(placed, "sd");
                    const PlacedPiece piece{*definitionOf.at(id), states != nullptr ? *states : noStates};
                    for (const auto& [what, source] : stated) {
                        const auto count = CountWord(what.substr(0, what.find(' ')));
                        const auto inData = source(piece);
                        ++checked;
                        EXPECT_TRUE(inData.has_value())
                            << id << ": \"" << what << "\" is nowhere in " << name;
                        if (count && inData)
                            EXPECT_EQ(*count, *inData) << id << "'s card says \"" << what << "\"; " << name
                                                       << " places it with " << *inData;
                    }
                }
                if (found) break;
            }
        }
    EXPECT_GT(checked, 20);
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

// Every state of an element that a hit, a move or a flight can change is a picture of its own: a
// player who cannot see what a hit did cannot learn the rule its card teaches. The elements are
// found from the piece definitions (hit points, items, open or closed, charge, lit or out), so a
// new one is checked the day it is defined. Each is drawn offscreen in each of its states, as a
// player sees it: what one part draws over another counts, so a count under a ring is not shown.

#include "BuildPaths.h"
#include "board/engine/board/GameBoard.h"
#include "board/engine/grid/BoardLayers.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/play/GoalsTracker.h"
#include "board/engine/play/SwitchCollectableState.h"
#include "board/rules/gatherer/Gatherer.h"
#include "board/rules/retractable_blocker/RetractableBlocker.h"
#include "board/visuals/board/VisualBoardSettings.h"
#include "board/visuals/board/VisualPiece.h"
#include "core/json/JsonText.h"
#include "core/json/Value.h"
#include "foundation/device_tier/DeviceTier.h"
#include "platform/engine/backend/DrawList.h"
#include "platform/engine/backend/SdlSceneRenderer.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Texture2D.h"
#include "tests/board/visuals/element_support/ElementViewsBoard.h"
#include "tests/board/visuals/element_support/ShownTextures.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace ElementStateLooksTest {
namespace {

using namespace ElementViewsTesting;
using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::Value;

// One state to draw: a fresh board with the piece placed with these states, or a change to the
// piece on the board of the state before.
struct Step {
    std::string name;
    std::string placed;
    std::function<void(ElementViewsBoard&, IPiece&)> change;
};

Step Place(std::string name, std::string states) {
    return {std::move(name), std::move(states), nullptr};
}
// A power hit on the piece, played out.
Step Hit(std::string name) {
    return {std::move(name), "", [](ElementViewsBoard& b, IPiece& piece) {
                b.Hit(piece.Cell()->coord().x, piece.Cell()->coord().y);
                b.Ticks(50);
            }};
}
// Pieces arriving in the piece's gatherer, as the gatherer system announces them.
Step Gather(std::string name, int pieces) {
    return {std::move(name), "", [pieces](ElementViewsBoard& b, IPiece& piece) {
                auto* gatherer = piece.GetState<GathererState>();
                ASSERT_NE(gatherer, nullptr);
                for (int i = 0; i < pieces; ++i) {
                    ++gatherer->AmountGathered;
                    gatherer->AmountGatheredChanged.Raise();
                    b.Frames(5);
                }
                b.Frames(100);
            }};
}

struct Element {
    std::string id;
    std::int32_t layer = BoardLayer::Main;
    // How many states its definition gives it.
    int states = 1;
    std::vector<Step> steps;
    // A gauge tells its states by its height alone, and a chain by its length: the same picture
    // drawn taller or longer.
    bool gauge = false;
};

// The board around the element, 'e' where it stands; most stand alone, some need neighbours to
// reach their states at all.
struct Surroundings {
    std::vector<std::string> rows{".....", ".....", ".....", ".e...", "....."};
    std::map<char, std::vector<Placed>> others;
};

// One link of a chain: its start, a link stepping right, or its end.
std::string Link(bool start, int direction) {
    return R"([{"_type_":"RbState","sp":)" + std::string(start ? "true" : "false") + R"(,"d":)" +
           std::to_string(direction) + R"(,"g":0}])";
}
constexpr int ChainEnd = 0;
constexpr int ChainRight = static_cast<int>(RetractableBlockerDirection::Right);

Surroundings ChainOf(const std::string& id, bool four = false) {
    return {{".....", ".....", ".....", four ? ".eLLE" : ".eLE.", "....."},
            {{'L', {{id, Link(false, ChainRight)}}}, {'E', {{id, Link(false, ChainEnd)}}}}};
}

const Surroundings& SurroundingsOf(const std::string& id) {
    static const Surroundings alone;
    static const std::map<std::string, Surroundings> needing{
        // A perch without a bird in its group leaves the board: a neighbour keeps the bird.
        {"Bird",
         {{".....", ".....", ".....", ".eb..", "....."},
          {{'b', {{"Bird", R"([{"_type_":"AdjacentSwitchCollectableState","hc":true,"hp":1}])"}}}}}},
        // A pendant opens only when its parts find pieces to land on.
        {"Pendant", {{"nnnnn", "nnnnn", "nnnnn", "nennn", "nnnnn"}, {{'n', {NormalPiece()}}}}},
        // A chain of links to the right.
        {"Awning", ChainOf("Awning")},
        {"MetalTube", ChainOf("MetalTube")},
        // A hose goes with its last link: four, to keep three states.
        {"Hose", ChainOf("Hose", true)},
        {"Vine", ChainOf("Vine")},
    };
    const auto found = needing.find(id);
    return found != needing.end() ? found->second : alone;
}

void PrintTo(const Element& element, std::ostream* out) {
    *out << element.id;
}

std::string Lantern(bool lit) {
    return R"([{"_type_":"SwitchCollectableState","priorityNumber":5,"maxActive":2,"cbh":)" +
           std::string(lit ? "true" : "false") + "}]";
}

// The states a piece is placed with where its definition alone does not start it in its first
// state, or gives it no colour to wear.
const std::map<std::string, std::string>& PlacedStates() {
    static const std::map<std::string, std::string> placed{
        {"comp", R"([{"_type_":"CompassState","hp":3,"io":false}])"},
        {"Compartment", R"([{"_type_":"PieceCompartmentState","hp":2}])"},
        {"clb", R"([{"_type_":"ColorableState","hp":1}])"},
        {"cgb", R"([{"_type_":"ColorableState","hp":4}])"},
        {"gbc", R"([{"_type_":"ColorableState","hp":4}])"},
        {"Tulip", R"([{"_type_":"ColorableState","hp":1}])"},
        {"fbd", R"([{"_type_":"ColorableState","hp":1}])"},
        {"pop", R"([{"_type_":"TwoStageItemsContainerState","hp":3,"io":false}])"},
        {"Cooler", R"([{"_type_":"TwoStageItemsContainerState","hp":3,"io":false}])"},
        {"Furnace", R"([{"_type_":"FurnaceState","hp":6}])"},
        {"Window", R"([{"_type_":"WindowState","gi":0}])"},
    };
    return placed;
}

// Elements whose states are not a run of hits from their first.
const std::map<std::string, std::vector<Step>>& OwnSteps() {
    static const std::map<std::string, std::vector<Step>> steps{
        {"Lantern",
         {Place("out", Lantern(false)),
          Place("lit", Lantern(true)),
          {"lit, its last move", "",
           [](ElementViewsBoard& b, IPiece& piece) {
               piece.GetState<BoardEngine::SwitchCollectableState>()->InvokeTurnsLeftToSwitch(1);
               b.Frames(10);
           }}}},
        {"Bird",
         {Place("no bird", R"([{"_type_":"AdjacentSwitchCollectableState","hc":false,"hp":1}])"),
          Place("bird on it", R"([{"_type_":"AdjacentSwitchCollectableState","hc":true,"hp":1}])")}},
        // Red, blue and yellow petals; each hit takes one.
        {"mcb",
         {Place("3 colours", R"([{"_type_":"MultiColorBlockerState","colors":13}])"), Hit("2 colours"),
          Hit("1 colour")}},
        {"mmcb",
         {Place("4 items", R"([{"_type_":"ColoredItemsState","it":[1,4,8,2]}])"), Hit("3 items"),
          Hit("2 items"), Hit("1 item")}},
        {"gth",
         {Place("empty", R"([{"_type_":"Gatherer","g":10,"a":0}])"), Gather("half full", 5),
          Gather("one to go", 4)}},
        {"gthc",
         {Place("empty", R"([{"_type_":"ColorableState","hp":1},{"_type_":"Gatherer","g":6,"a":0}])"),
          Gather("half full", 3),
          Place("blue, half full",
                R"([{"_type_":"ColorableState","hp":4},{"_type_":"Gatherer","g":6,"a":3}])")}},
        // Its gauge fills by the gathered share of its goal of 8.
        {"srg",
         {Place("empty", R"([{"_type_":"RotatableCellLayoutState","s":{"x":1,"y":2},"cr":0},)"
                         R"({"_type_":"Gatherer","g":8,"a":0}])"),
          Gather("4 of 8", 4), Gather("7 of 8", 3)}},
        // Each hit rolls up its last link.
        {"Awning", {Place("3 links", Link(true, ChainRight)), Hit("2 links"), Hit("1 link")}},
        {"MetalTube", {Place("3 links", Link(true, ChainRight)), Hit("2 links"), Hit("1 link")}},
        {"Hose", {Place("4 links", Link(true, ChainRight)), Hit("3 links"), Hit("2 links")}},
        {"Vine", {Place("3 links", Link(true, ChainRight)), Hit("2 links"), Hit("1 link")}},
        // A bell rings for a goal until it collects the last piece one needs: a hit changes nothing.
        {"Bell",
         {Place("ringing", "[]"),
          {"no goal needs it", "",
           [](ElementViewsBoard& b, IPiece& piece) {
               b.board->GetSystem<IGoalsTracker>()->Events().PieceCollected().Raise(nullptr, &piece);
               b.Frames(100);
           }}}},
    };
    return steps;
}

int Number(const Hashtable& object, const char* key, int otherwise = 0) {
    const Value* found = object.Find(key);
    const auto number = found != nullptr ? found->AsFiniteNumber() : std::nullopt;
    return number ? static_cast<int>(*number) : otherwise;
}

// How many states a component gives its piece: what it counts (hit points, items, hits to go), a
// closed state before it opens, a charge, lit or out. One for a component that keeps no state.
int StatesOf(const std::string& type, const Hashtable& component) {
    if (type == "Health") return Number(component, "hitPoints", 1);
    if (type == "GoalItemsContainer") return Number(component, "itemsCount", 1);
    if (type == "TwoStageItemsContainer" || type == "Popsicles" || type == "Compass")
        return Number(component, "maxHitPoints", 1) + 1;
    if (type == "PieceCompartment" || type == "Furnace") return Number(component, "maxHitPoints", 1);
    if (type == "WateringCan") return Number(component, "hitPoints", 1);
    if (type == "HittableSpawner") return Number(component, "hitsNeededToSpawn", 1);
    if (type == "Diamond") return Number(component, "hardStateHP", 1);
    if (type == "MultiColorBlocker") return 3;
    if (type == "MegaMultiColorBlocker") return 4;
    // Hit once, it has spent itself; a bell stops ringing for a goal once none needs it.
    if (type == "Pendant" || type == "EndlessCollector") return 2;
    if (type == "Gatherer" || type == "SwitchCollectable" || type == "AdjacentSwitchCollectable") return 2;
    // A chain counts its links, as many as its level lays: its row lays three.
    if (type == "RetractableBlocker") return 3;
    return 1;
}

std::vector<Element> ElementsWithStates() {
    std::ifstream in(std::string(BRISEVALE_SOURCE_DIR) + "/resources/GameBoard/PieceDefinitions.json");
    std::stringstream text;
    text << in.rdbuf();
    const auto root = KorvaneModules::JSON::JsonText::Read(text.str());
    std::vector<Element> elements;
    if (!root || root->AsObject() == nullptr || root->AsObject()->Find("definitions") == nullptr)
        return elements;
    for (const Value& entry : *root->AsObject()->Find("definitions")->AsArray()) {
        const Hashtable& definition = *entry.AsObject();
        Element element{*definition.Find("id")->AsString(), Number(definition, "boardLayer", 1), 1, {}};
        if (const Value* components = definition.Find("components"))
            for (const Value& component : *components->AsArray()) {
                const std::string& type = *component.AsObject()->Find("type")->AsString();
                element.states = std::max(element.states, StatesOf(type, *component.AsObject()));
                element.gauge = element.gauge || type == "Gatherer" || type == "RetractableBlocker";
            }
        if (element.states < 2) continue;

        if (const auto own = OwnSteps().find(element.id); own != OwnSteps().end()) {
            element.steps = own->second;
        } else {
            const auto placed = PlacedStates().find(element.id);
            element.steps.push_back(
                Place("as placed", placed != PlacedStates().end() ? placed->second : "[]"));
            for (int hit = 1; hit < element.states; ++hit)
                element.steps.push_back(Hit("after " + std::to_string(hit) + (hit == 1 ? " hit" : " hits")));
        }
        elements.push_back(std::move(element));
    }
    return elements;
}

constexpr int ShotSize = VisualBoardTesting::ScreenSize;
// About the size a cell is drawn at on a phone.
constexpr float ShotPixelsPerCell = ShotSize / 5.0f;

// The board of one element, and a camera that sees its five by five cells.
class Stage {
public:
    explicit Stage(const Element& element, const std::string& states) {
        std::vector<Placed> cell;
        // A piece above the main layer covers one.
        if (element.layer != BoardLayer::Main) cell.push_back(NormalPiece());
        cell.push_back({element.id, states});
        const Surroundings& around = SurroundingsOf(element.id);
        auto legend = around.others;
        legend['e'] = cell;
        board = std::make_unique<ElementViewsBoard>(around.rows, legend);
        if (!board->Ready()) return;
        // Piece idles off, as on a low-tier device: two shots differ only where the state shows,
        // not where an idle loop has moved on. A state shown by an idle alone is one such a player
        // never sees.
        auto settings = std::make_shared<VisualBoardSettings>(*board->visualBoard->Settings());
        settings->disablePieceIdleAnimationsInLowTieredDevices = true;
        board->visualBoard->CleanUp();
        board->visualBoard->SetSettings(settings);
        board->visualBoard->Initialize(*board->board, VisualBoardTesting::MakePoolsCache(),
                                       std::make_shared<LowTierDevice>());
        cameraObject_ = Engine::GameObject::Create("StateCamera");
        camera_ = cameraObject_->AddComponent<Engine::Camera>();
        camera_->SetOrthographic(true);
        camera_->SetOrthographicSize(ShotSize / ShotPixelsPerCell / 2.0f);
        camera_->SetBackgroundColor(Engine::Color(0.12f, 0.14f, 0.2f));
        cameraObject_->transform()->SetPosition({2.0f, 2.0f, -10.0f});
        board->visualBoard->SetCamera(camera_);
        board->Frames(3);
        piece = board->PieceAt(1, 1, element.layer);
    }
    ~Stage() {
        if (cameraObject_ != nullptr) Engine::Object::DestroyImmediate(cameraObject_);
    }
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    // What the piece's view alone shows: the camera sees only the layer its objects are moved to
    // for the shot, so the effects of a hit and the tiles under it, no state of the piece, are not
    // in it.
    std::shared_ptr<Engine::Texture2D> Shot(Engine::GameObject& view, std::string& error) {
        return Shot(&view, true, error);
    }
    // The object alone, without its children; none for the background alone.
    std::shared_ptr<Engine::Texture2D> Shot(Engine::GameObject* view, bool withChildren, std::string& error) {
        constexpr int ShotLayer = 30;
        std::vector<std::pair<Engine::GameObject*, int>> moved;
        const std::function<void(Engine::GameObject&)> move = [&](Engine::GameObject& object) {
            moved.emplace_back(&object, object.layer());
            object.SetLayer(ShotLayer);
            if (!withChildren) return;
            for (const auto& child : object.children())
                move(*child);
        };
        if (view != nullptr) move(*view);
        camera_->SetCullingMask(1 << ShotLayer);
        auto shot =
            Engine::SdlSceneRenderer::RenderToTexture(Engine::DrawList::Build(), ShotSize, ShotSize, error);
        for (const auto& [object, layer] : moved)
            object->SetLayer(layer);
        return shot;
    }

    std::unique_ptr<ElementViewsBoard> board;
    IPiece* piece = nullptr;

private:
    Engine::GameObject* cameraObject_ = nullptr;
    Engine::Camera* camera_ = nullptr;
};

// The pixels two shots show differently, each by a quarter of full brightness or more on a
// channel: a change a player can make out, not a shade.
int PixelsApart(const Engine::Texture2D& a, const Engine::Texture2D& b) {
    int apart = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const Engine::Color32 p = a.GetPixel32(x, y);
            const Engine::Color32 q = b.GetPixel32(x, y);
            if (std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b),
                          std::abs(p.a - q.a)}) >= 64)
                ++apart;
        }
    return apart;
}

// A glyph's stroke at board size is a few pixels square; the smallest change of a count a player
// reads, a badge's 3 turning 2, changes 16 of them.
constexpr int SeenApart = 12;

bool SamePixel(Engine::Color32 p, Engine::Color32 q, int within) {
    return std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b), std::abs(p.a - q.a)}) <
           within;
}

// What one part of a view draws: the texels of its sprite, or of every attachment its skeleton
// shows, so that two states draw a part alike only where they draw the same picture.
std::string PictureOfPart(Engine::GameObject& object) {
    std::string bytes;
    const auto add = [&](const Engine::Texture2D* texture) {
        if (texture == nullptr) return;
        for (const Engine::Color32 texel : texture->texels())
            bytes += {static_cast<char>(texel.r), static_cast<char>(texel.g), static_cast<char>(texel.b),
                      static_cast<char>(texel.a)};
        bytes += '|';
    };
    if (auto* sprite = object.GetComponent<Engine::SpriteRenderer>())
        if (sprite->isActiveAndEnabled() && sprite->sprite()) add(sprite->sprite()->texture().get());
    if (auto* skeleton = object.GetComponent<Engine::Skeletal::SkeletonAnimation>()) {
        const auto& asset = skeleton->skeletonDataAsset();
        if (object.activeInHierarchy() && asset && asset->Atlas() && skeleton->IsValid())
            for (const auto& slot : skeleton->Skeleton().Slots())
                if (const auto drawn = asset->Atlas()->GetSprite(slot.AttachmentName))
                    add(drawn->texture().get());
    }
    return bytes;
}

// A part of one state, as a player sees it: what it draws, and how much of it shows in the whole
// view (a part under another shows in fragments).
struct Part {
    std::string name;
    std::string picture;
    int drawn = 0;
    int shown = 0;
};

// One state at rest.
struct State {
    std::string name;
    std::shared_ptr<Engine::Texture2D> shot;
    std::vector<Part> parts;
};

// Steps the frames until two shots ten frames apart are the same: a hit's animations are over. A view
// that loops a stage of its own (the watering can) moves on for good, and is shot after a while.
void Rest(Stage& stage, Engine::GameObject& view, std::string& error) {
    auto before = stage.Shot(view, error);
    for (int tries = 0; before && tries < 20; ++tries) {
        stage.board->Frames(10);
        auto after = stage.Shot(view, error);
        if (!after || before->texels() == after->texels()) return;
        before = std::move(after);
    }
}

// Every part of the view that draws, each drawn alone and compared with the whole view's shot.
std::vector<Part> PartsOf(Stage& stage, Engine::GameObject& view, const Engine::Texture2D& whole,
                          std::string& error) {
    std::vector<Part> parts;
    const auto background = stage.Shot(nullptr, false, error);
    if (!background) return parts;
    const std::function<void(Engine::GameObject&)> visit = [&](Engine::GameObject& object) {
        if (!object.activeInHierarchy()) return;
        Part part{object.name(), PictureOfPart(object)};
        if (!part.picture.empty())
            if (const auto alone = stage.Shot(&object, false, error)) {
                for (int y = 0; y < alone->height(); ++y)
                    for (int x = 0; x < alone->width(); ++x) {
                        const Engine::Color32 pixel = alone->GetPixel32(x, y);
                        if (SamePixel(pixel, background->GetPixel32(x, y), 16)) continue;
                        ++part.drawn;
                        if (SamePixel(pixel, whole.GetPixel32(x, y), 16)) ++part.shown;
                    }
                parts.push_back(std::move(part));
            }
        for (const auto& child : object.children())
            visit(*child);
    };
    visit(view);
    return parts;
}

// The parts of `a` that draw a picture `b` does not draw as often: what tells `a` from `b`.
std::vector<const Part*> Telling(const State& a, const State& b) {
    std::multiset<std::string> others;
    for (const Part& part : b.parts)
        if (part.drawn > 0) others.insert(part.picture);
    // One pip fewer is a pip of `a` that `b` does not draw.
    std::vector<const Part*> telling;
    for (const Part& part : a.parts) {
        if (part.drawn == 0) continue;
        const auto same = others.find(part.picture);
        if (same == others.end())
            telling.push_back(&part);
        else
            others.erase(same);
    }
    return telling;
}

// The part that tells a state must show nearly whole: a count's glyph under a ring or a mist shows
// in fragments that change pixels but read as nothing.
constexpr float MostlyShown = 0.8f;

class ElementStateLooks : public ::testing::TestWithParam<Element> {};

TEST_P(ElementStateLooks, EveryStateDrawsAPictureOfItsOwn) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const Element& element = GetParam();
    std::unique_ptr<Stage> stage;
    std::vector<State> states;
    const std::filesystem::path artefacts =
        std::filesystem::current_path() / "screenshots" / "element_states";
    std::filesystem::create_directories(artefacts);
    for (const Step& step : element.steps) {
        if (!step.placed.empty()) {
            stage.reset();
            stage = std::make_unique<Stage>(element, step.placed);
            ASSERT_TRUE(stage->board->Ready()) << step.name;
            ASSERT_TRUE(stage->board->visualBoard->ShouldDisablePieceIdleAnimations());
        } else {
            ASSERT_NE(stage, nullptr);
            ASSERT_NE(stage->piece, nullptr) << step.name;
            step.change(*stage->board, *stage->piece);
        }
        ASSERT_NE(stage->piece, nullptr) << element.id << " is not on the board at " << step.name;
        VisualPiece* view = stage->board->ViewOf(stage->piece);
        ASSERT_NE(view, nullptr) << element.id << " has no view at " << step.name;
        std::string error;
        if (!stage->Shot(*view->gameObject(), error))
            GTEST_SKIP() << "SDL cannot render offscreen: " << error;
        // Compared at rest: a hit's pose half played out is no state a player reads.
        Rest(*stage, *view->gameObject(), error);
        auto shot = stage->Shot(*view->gameObject(), error);
        ASSERT_NE(shot, nullptr) << error;
        std::string file = element.id + "_" + step.name + ".png";
        std::replace(file.begin(), file.end(), ' ', '_');
        std::ofstream(artefacts / file, std::ios::binary) << shot->EncodeToPNG();
        states.push_back({step.name, shot, PartsOf(*stage, *view->gameObject(), *shot, error)});
    }
    ASSERT_GE(static_cast<int>(states.size()), std::max(element.states, 2)) << "a state is left out";
    for (std::size_t i = 0; i < states.size(); ++i)
        for (std::size_t j = i + 1; j < states.size(); ++j) {
            const State& a = states[i];
            const State& b = states[j];
            const std::string pair = element.id + ": \"" + a.name + "\" and \"" + b.name + "\"";
            EXPECT_GE(PixelsApart(*a.shot, *b.shot), SeenApart) << pair << " look alike";
            // A count is a picture of its own (a glyph, pips): the same pictures turned or scaled
            // are one state in another pose. A gauge alone tells by its height.
            const auto tellingA = Telling(a, b);
            const auto tellingB = Telling(b, a);
            if (!element.gauge)
                EXPECT_FALSE(tellingA.empty() && tellingB.empty())
                    << pair << " draw the same pictures: only a pose tells them apart";
            // What tells a state is read where it shows best (a pendant's gems lie under the dirt
            // that goes with them).
            for (const auto& [state, telling] : {std::pair{&a, tellingA}, std::pair{&b, tellingB}}) {
                if (telling.empty()) continue;
                const Part* best = *std::ranges::max_element(telling, {}, [](const Part* part) {
                    return static_cast<float>(part->shown) / static_cast<float>(part->drawn);
                });
                EXPECT_GE(static_cast<float>(best->shown), MostlyShown * static_cast<float>(best->drawn))
                    << element.id << " at \"" << state->name << "\": its part \"" << best->name
                    << "\", which tells it apart, is drawn under another (" << best->shown << " of "
                    << best->drawn << " pixels show)";
            }
        }
}

INSTANTIATE_TEST_SUITE_P(Elements, ElementStateLooks, ::testing::ValuesIn(ElementsWithStates()),
                         [](const auto& info) { return info.param.id; });

// The rows come from the definitions: each kind of state is found, so a definition file that could
// not be read or a kind no longer recognised shows here rather than as fewer rows.
TEST(ElementStateLooksTest, EveryKindOfStateIsFoundInTheDefinitions) {
    std::map<std::string, int> found;
    for (const Element& element : ElementsWithStates())
        found[element.id] = element.states;
    const std::pair<const char*, int> kinds[] = {
        {"gb4", 4},     {"Crate", 3},    {"Wheat", 3}, {"Cooler", 4},  {"pop", 4},    {"comp", 4},
        {"Furnace", 6}, {"Launcher", 3}, {"wc", 3},    {"Pendant", 2}, {"Bell", 2},   {"srg", 2},
        {"Lantern", 2}, {"Bird", 2},     {"mmcb", 4},  {"mcb", 3},     {"Diamond", 3}};
    for (const auto& [id, states] : kinds)
        EXPECT_EQ(found[id], states) << id;
    EXPECT_FALSE(found.contains("n")) << "a coloured piece has one look";
    EXPECT_FALSE(found.contains("srk")) << "a rocket hit once launches";
}

// A big colour lock shows every item it holds: a figure behind its box is one the player never
// sees (a lock of four showed two, and none with two left).
TEST(ElementStateLooksTest, EveryItemOfABigColourLockStandsInFrontOfItsBox) {
    ElementViewsBoard b({"...", "e..", "..."},
                        {{'e', {{"mmcb", R"([{"_type_":"ColoredItemsState","it":[1,4,8,2]}])"}}}});
    ASSERT_TRUE(b.Ready());
    b.Frames(3);
    VisualPiece* view = b.ViewOf(b.PieceAt(0, 1, BoardEngine::BoardLayer::Main));
    ASSERT_NE(view, nullptr);
    const auto boxes = view->gameObject()->GetComponentsInChildren<Engine::SpriteRenderer>();
    ASSERT_FALSE(boxes.empty());
    const float boxZ = boxes.front()->transform()->position().z;
    const auto items = view->gameObject()->GetComponentsInChildren<Engine::Skeletal::SkeletonAnimation>();
    EXPECT_EQ(items.size(), 4u);
    for (const auto* item : items)
        EXPECT_LT(item->transform()->position().z, boxZ) << "an item stands behind the box";
}

// A compartment shows what breaking it frees, at every hit count: the piece its kind holds (a bomb)
// drawn as the board draws that piece.
TEST(CompartmentContents, EveryHitCountShowsThePieceItHoldsAsTheBoardDrawsIt) {
    std::multiset<std::string> bombPictures;
    {
        // One board runs at a time.
        ElementViewsBoard bomb({"...", "b..", "..."}, {{'b', {{"b", "[]"}}}});
        ASSERT_TRUE(bomb.Ready());
        bomb.Frames(3);
        VisualPiece* bombView = bomb.ViewOf(bomb.PieceAt(0, 1, BoardEngine::BoardLayer::Main));
        ASSERT_NE(bombView, nullptr);
        bombPictures = PicturesOf(*bombView->gameObject());
    }
    ASSERT_FALSE(bombPictures.empty());

    ElementViewsBoard b({"...", "k..", "..."},
                        {{'k', {{"Compartment", R"([{"_type_":"PieceCompartmentState","hp":2}])"}}}});
    ASSERT_TRUE(b.Ready());
    b.Frames(3);
    IPiece* compartment = b.PieceAt(0, 1, BoardEngine::BoardLayer::Main);
    ASSERT_NE(compartment, nullptr);
    for (const char* state : {"2 hits left", "1 hit left"}) {
        SCOPED_TRACE(state);
        VisualPiece* view = b.ViewOf(compartment);
        ASSERT_NE(view, nullptr);
        const std::multiset<std::string> drawn = PicturesOf(*view->gameObject());
        for (const std::string& picture : bombPictures)
            EXPECT_TRUE(drawn.contains(picture)) << "the bomb it holds is not drawn on it";
        b.Hit(0, 1);
        b.Ticks(50);
    }
}

} // namespace
} // namespace ElementStateLooksTest

#include "board/visuals/board_templates/VisualBoardTemplates.h"

#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/board_templates/ElementViews.h"
#include "board/visuals/catalogue/VisualPieceCollection.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/player/Player.h"
#include "tests/support/EngineRestart.h"
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <cxxabi.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace VisualBoardTemplatesTest {
namespace {

using namespace BoardEngine;

std::string TypeName(const Engine::Component& component) {
    if (std::string name = Engine::ComponentTypes::NameOf(component); !name.empty()) return name;
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(typeid(component).name(), nullptr, nullptr, &status), &std::free);
    return status == 0 ? demangled.get() : typeid(component).name();
}

// One line per object under the board, depth-first: its path and its components in order.
void DescribeChildren(const Engine::GameObject& object, const std::string& path,
                      std::vector<std::string>& lines) {
    for (const auto& child : object.children()) {
        std::string line = path + child->name() + ":";
        for (const auto& component : child->components())
            line += " " + TypeName(*component);
        lines.push_back(line);
        DescribeChildren(*child, path + child->name() + "/", lines);
    }
}

// The visual board's parts in the order they are added, the board's own and those of the element
// views among them: the order in which they wake, start and tick, and the children they draw on.
TEST(VisualBoardTemplate, AddsItsPartsInTheirOrder) {
    Engine::Player player;
    RegisterVisualBoardTemplates();
    const Engine::GameObject* board = Engine::ObjectTemplates::Load(VisualBoard::TemplatePath);
    ASSERT_NE(board, nullptr);
    std::vector<std::string> components;
    for (const auto& component : board->components())
        components.push_back(TypeName(*component));
    const std::vector<std::string> expectedComponents{
        "Engine::Transform",
        "VisualBoard",
        "VisualMovementSettings",
        "ForceSystem",
        "VisualNormalPieceSystem",
        "VisualClusteringSystem",
        "SoundEffectSystem",
        "KorvaneModules::ComponentLifecycle::LifecycleBroadcaster",
        "VisualHapticFeedbackSystem",
        "VisualFireworksSystem",
        "VisualFlyingObjectSystem",
        // The combo systems.
        "VisualBombToBomb",
        "VisualBombToRocket",
        "VisualBombToRockets",
        "VisualRocketToRocket",
        "VisualMagicToMagic",
        "VisualMagicToBomb",
        "VisualMagicToRocket",
        "VisualPropellerCarry",
        "VisualBoosterSystem",
        "VisualWindowSystem",
        // The element views' shared systems.
        "FallThroughVisualSystem",
        "VisualShuffleSystem",
        "VisualFrogSystem",
        "VisualBoardSpawnMask",
        "VisualBlockedSpawnSystem",
        "VisualDropCollectorSystem",
        "VisualPendantPartCollectSystem",
        "VisualOverlayPieceSystem",
        "VisualBoardBackground",
        // The goals' systems.
        "VisualCollectGoalsSystem",
        "VisualBoardCamera",
        "VisualBoardRevealSettings",
        "VisualBoardRevealSystem",
        "VisualBoardDarkening",
        "VisualBombShake",
        "VisualDynamicTutorialSystem",
        "VisualUnlockableAreaSystem",
        "VisualLevelRegionSystem",
        "VisualPortalSystem",
        "VisualPieceWobblerSystem",
        "VisualSpreadableBlockerSystem",
        "VisualMagicRaySystem",
        "VisualBoardBackgroundHighlight",
    };
    EXPECT_EQ(components, expectedComponents);
    std::vector<std::string> children;
    DescribeChildren(*board, "", children);
    const std::vector<std::string> expectedChildren{
        "SpawnMask: Engine::Transform BoardSurroundMaskMesh MeshMask",
        "BackgroundTiles: Engine::Transform MeshFilter MeshRenderer BoardEngine::TileMesh",
        "BackgroundBorder: Engine::Transform MeshFilter MeshRenderer BoardEngine::TileMesh",
        "BackgroundCover: Engine::Transform MeshFilter MeshRenderer BoardEngine::TileMesh",
        "Darkness: Engine::Transform SpriteRenderer",
        "RegionMask: Engine::Transform MeshFilter MeshRenderer BoardEngine::TileMesh",
        "MagicRays: Engine::Transform MeshFilter MeshRenderer",
        "MagicRays: Engine::Transform MeshFilter MeshRenderer",
        "MagicRays: Engine::Transform MeshFilter MeshRenderer",
        "MagicRays: Engine::Transform MeshFilter MeshRenderer",
        "BackgroundHighlight: Engine::Transform MeshFilter BoardEngine::TileMesh MeshRenderer",
    };
    EXPECT_EQ(children, expectedChildren);
}

// Every template the board's views register (the board, each catalogued piece's view and the
// parts they load), one line per object: its path and its components.
std::vector<std::string> DescribeTemplates() {
    Engine::Player player;
    // The hose reads its curves from the shipped settings.
    const TestSupport::ResourceRoot root(
        "views-order", TestSupport::ResourceRoot::Files{"GameBoardSettings/HoseCurveSettings.json"});
    RegisterVisualBoardTemplates();
    std::vector<std::string> lines;
    std::vector<std::string> paths = Engine::ObjectTemplates::Paths();
    std::sort(paths.begin(), paths.end());
    for (const std::string& path : paths) {
        const Engine::GameObject* object = Engine::ObjectTemplates::Load(path);
        if (object == nullptr) {
            lines.push_back(path + ": missing");
            continue;
        }
        std::string line = path + ":";
        for (const auto& component : object->components())
            line += " " + TypeName(*component);
        lines.push_back(line);
        DescribeChildren(*object, path + "/", lines);
    }
    return lines;
}

// The views are registered in their folders' order, which decides nothing: registered the other
// way round first, every template comes out the same.
TEST(VisualBoardTemplate, TheViewsOrderDecidesNoTemplate) {
    const std::vector<std::string> inOrder = DescribeTemplates();
    TestSupport::RestartEngine();
    const auto views = BoardElementViews();
    for (auto view = views.rbegin(); view != views.rend(); ++view)
        view->registerTypes();
    const std::vector<std::string> reversed = DescribeTemplates();
    EXPECT_GT(inOrder.size(), CataloguedPieceIds().size());
    EXPECT_EQ(inOrder, reversed);
}

} // namespace
} // namespace VisualBoardTemplatesTest

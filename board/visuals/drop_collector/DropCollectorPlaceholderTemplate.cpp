/*
 * Builds the template of the mark shown on collecting cells and adds the system that uses it to
 * the visual board. Register files the builder under DropCollectIndicatorPath and AddBoardSystems
 * loads the template by that path, so Register has to run first.
 */
#include "board/visuals/drop_collector/DropCollectorPlaceholderTemplate.h"

#include "board/visuals/drop_collector/VisualDropCollectorSystem.h"
#include "board/visuals/placeholder_art/PlaceholderPieceArt.h"
#include "board/visuals/placeholder_art/PowerPieceTemplates.h"
#include "board/visuals/placeholder_art/TemplateParts.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/animation/SkeletonDataAsset.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"

namespace BoardEngine::DropCollectorPlaceholderTemplate {

namespace {

namespace Art = PlaceholderArt;
using Engine::Color;
using Engine::GameObject;

using TemplateParts::Child;

// Names both the animation in the skeleton data and the one the component plays, so the two cannot
// drift apart.
constexpr const char* DropMarkAnimation = "Pulse";

void BuildDropCollectIndicator(GameObject& root) {
    // Static, so the skeleton data is made on the first build and shared by later ones.
    static const auto data = PowerPieceTemplates::MakeSkeleton(
        "DropCollectMark", {Art::Shape::Triangle, Color(0.95f, 0.8f, 0.25f, 0.8f), "v", Color::white},
        {{DropMarkAnimation, 1.2f, {}}});
    auto* mark = root.AddComponent<VisualDropCollectIndicator>();
    GameObject& body = Child(root, "Skeleton", {0.0f, -0.35f, -0.6f});
    body.transform()->SetLocalScale({0.5f, 0.5f, 1.0f});
    auto* spine = body.AddComponent<Engine::Skeletal::SkeletonAnimation>();
    spine->AnimationName = DropMarkAnimation;
    spine->loop = true;
    spine->SetSkeletonDataAsset(data);
    spine->Initialize();
    // The mark reads and sets its animation time through this reference; without it the time reads
    // as 0 and setting it does nothing.
    mark->spine = spine;
}

} // namespace

void AddBoardSystems(GameObject& visualBoardRoot) {
    visualBoardRoot.AddComponent<VisualDropCollectorSystem>()->dropIndicatorTemplate =
        Engine::ObjectTemplates::Load(DropCollectIndicatorPath);
}

void Register() {
    Engine::ComponentTypes::Register<VisualDropCollectorSystem>("VisualDropCollectorSystem");
    Engine::ComponentTypes::Register<VisualDropCollectIndicator>("VisualDropCollectIndicator");
    // A second call finds the path taken and leaves the builder as it is.
    if (!Engine::ObjectTemplates::Contains(DropCollectIndicatorPath))
        Engine::ObjectTemplates::Register(DropCollectIndicatorPath, &BuildDropCollectIndicator);
}

} // namespace BoardEngine::DropCollectorPlaceholderTemplate

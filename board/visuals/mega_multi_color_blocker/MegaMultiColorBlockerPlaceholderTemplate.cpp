/*
 * Builds the object trees of the "mmcb" piece and of its coloured item out of placeholder shapes.
 * Register makes the component types and the item template known, and BuilderFor hands out the
 * blocker's builder by piece id. The blocker's builder looks the item template up by path, so
 * Register has to run first, or the view is left without items to create. Problems in the finished
 * layout are gathered and passed to ReportLayout; they do not stop the build.
 */
#include "board/visuals/mega_multi_color_blocker/MegaMultiColorBlockerPlaceholderTemplate.h"

#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/mega_multi_color_blocker/MegaMultiColorBlockerLooks.h"
#include "board/visuals/mega_multi_color_blocker/VisualMegaMultiColorBlocker.h"
#include "board/visuals/placeholder_art/BoardEffectTemplates.h"
#include "board/visuals/placeholder_art/PlaceholderPieceArt.h"
#include "board/visuals/placeholder_art/PowerPieceTemplates.h"
#include "board/visuals/placeholder_art/TemplateParts.h"
#include "platform/engine/animation/Animation.h"
#include "platform/engine/animation/AnimationClip.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace BoardEngine::MegaMultiColorBlockerPlaceholderTemplate {

namespace {

namespace Art = PlaceholderArt;
using Engine::Color;
using Engine::GameObject;

using TemplateParts::AddSprite;
using TemplateParts::Child;
using TemplateParts::ColourSkinNames;
using TemplateParts::ColourSkins;
using TemplateParts::Effect;
using TemplateParts::ReportLayout;
using TemplateParts::Skeleton;

} // namespace

// The skeleton data is a function static: made on the first call and shared by every item built
// later. The animation names given to the fields below have to match the ones listed here.
void BuildMegaMultiColorItem(GameObject& root) {
    static const auto data = PowerPieceTemplates::MakeSkeleton(
        "MegaMultiColorItem", {Art::Shape::Diamond, Color(0.8f, 0.8f, 0.8f), "", Color::white},
        {{"Static", 0.2f, {}},
         {"Hit", 0.5f, {}},
         {"IdleFront0", 0.8f, {}},
         {"IdleFront1", 0.6f, {}},
         {"IdleBack0", 0.7f, {}},
         {"IdleBack1", 0.5f, {}},
         {"IdleFew0", 1.0f, {}},
         {"IdleFew1", 0.9f, {}}},
        ColourSkins(Art::Shape::Diamond, ""));
    // Under the Items frame's scale of 1.35 this 0.42 comes to about 0.57 of a cell.
    root.transform()->SetLocalScale(
        {MegaMultiColorBlockerLooks::kBigLockItemSize, MegaMultiColorBlockerLooks::kBigLockItemSize, 1.0f});
    auto* item = root.AddComponent<VisualMegaMultiColorItem>();
    item->spine = Skeleton(Child(root, "ItemSkeleton"), data);
    item->skinsData = ColourSkinNames();
    item->staticAnimation = "Static";
    item->hitAnimation = "Hit";
    // Lists of one length, so the shared cursor never outruns any of them.
    item->frontRowIdleAnimations = {"IdleFront0", "IdleFront1"};
    item->behindRowIdleAnimations = {"IdleBack0", "IdleBack1"};
    item->fewLeftIdleAnimations = {"IdleFew0", "IdleFew1"};
}

void BuildMegaMultiColorBlocker(GameObject& root) {
    root.AddComponent<VisualPiece>("mmcb");
    // The view stands on the lowest, leftmost of its two by two cells.
    GameObject& graphics = Child(root, "graphics", {0.5f, 0.5f, 0.0f});
    // The box is a sibling of the items, not their parent, so its scale of 2 does not reach them.
    GameObject& box = Child(graphics, "Box");
    box.transform()->SetLocalScale({2.0f, 2.0f, 1.0f});
    AddSprite(box, Art::LookOf("mmcb"), "MegaMultiColorBox");
    auto* boxAnimation = graphics.AddComponent<Engine::Animation>();
    boxAnimation->clip = std::make_shared<Engine::AnimationClip>("BoxHit", 0.3f);
    boxAnimation->AddClip(boxAnimation->clip, "BoxHit");
    // The clip waits to be played; otherwise the box would show its hit as soon as it appears.
    boxAnimation->playAutomatically = false;

    // In front of the box by more than the rows' depth: the back row stood behind the box, so a
    // box of four showed two.
    GameObject& items = Child(graphics, "Items", {0.0f, MegaMultiColorBlockerLooks::kBigLockItemsY, -0.5f});
    // Only x and y are scaled. Depth stays at 1, so a slot at -0.1 lies at -0.6 from graphics,
    // still in front of the box.
    items.transform()->SetLocalScale({MegaMultiColorBlockerLooks::kBigLockItemsScale,
                                      MegaMultiColorBlockerLooks::kBigLockItemsScale, 1.0f});
    auto* placer = root.AddComponent<VisualMegaMultiColorBlockerItemPlacer>();
    placer->parametricFormationParent = items.transform();
    // Hand-made layouts for the boxes a grid of rows cannot give: one, two and three items.
    const std::vector<std::vector<Engine::Vector3>> slots{
        {{0.0f, -0.25f, -0.1f}},
        {{-0.3f, -0.3f, -0.1f}, {0.3f, -0.3f, -0.1f}},
        {{-0.35f, -0.45f, -0.1f}, {0.35f, -0.45f, -0.1f}, {0.0f, 0.0f, -0.05f}}};
    // Formation k serves k + 1 items, so the order of the slots matters. Positions are in the
    // space of Items: the first slot of three, at -0.35 and -0.45, ends up about 0.47 left of the
    // box's centre and 0.16 below it, as 0.45 - 0.45 * 1.35 is -0.16. The limit keeps the list
    // within the number the header promises.
    for (std::size_t k = 0; k < slots.size() && k < MegaMultiColorCustomFormations; ++k) {
        GameObject& formation = Child(items, "Formation" + std::to_string(k + 1));
        MegaMultiColorItemFormation made;
        for (std::size_t i = 0; i < slots[k].size(); ++i)
            made.slots.emplace_back(Child(formation, "Slot" + std::to_string(i), slots[k][i])
                                        .AddComponent<MegaMultiColorItemSlot>());
        placer->customFormations.push_back(std::move(made));
    }
    // Added after the placer and the box animation, because it is given pointers to both.
    auto* view = root.AddComponent<VisualMegaMultiColorBlocker>();
    view->itemPlacer = placer;
    view->boxAnimation = boxAnimation;
    // Looked up only if registered; a null template is reported below as an error.
    view->colorItemTemplate = Engine::ObjectTemplates::Contains(MegaMultiColorItemPath)
                                  ? Engine::ObjectTemplates::Load(MegaMultiColorItemPath)
                                  : nullptr;
    view->clearEffect = Effect(BoardEffectTemplates::BlowApart);
    view->itemClearEffect = Effect(BoardEffectTemplates::ColorableParticles);
    // The placer checks its own formations, so this has to come after they are filled in.
    std::vector<std::string> errors = placer->LayoutErrors();
    if (view->colorItemTemplate == nullptr) errors.emplace_back("No item template.");
    ReportLayout(errors, "mmcb");
}

// For other ids the null pointer becomes an empty std::function, which callers must test before
// calling, since invoking it throws. The item has no id here; it is reached through its template
// path.
std::function<void(GameObject&)> BuilderFor(const std::string& pieceId) {
    if (pieceId == "mmcb") return &BuildMegaMultiColorBlocker;
    return nullptr;
}

void Register() {
    Engine::ComponentTypes::Register<VisualMegaMultiColorBlocker>("VisualMegaMultiColorBlocker");
    Engine::ComponentTypes::Register<VisualMegaMultiColorBlockerItemPlacer>(
        "VisualMegaMultiColorBlockerItemPlacer");
    Engine::ComponentTypes::Register<VisualMegaMultiColorItem>("VisualMegaMultiColorItem");
    Engine::ComponentTypes::Register<MegaMultiColorItemSlot>("MegaMultiColorItemSlot");
    // The check keeps a second call from registering the item's path twice.
    if (!Engine::ObjectTemplates::Contains(MegaMultiColorItemPath))
        Engine::ObjectTemplates::Register(MegaMultiColorItemPath, &BuildMegaMultiColorItem);
}

} // namespace BoardEngine::MegaMultiColorBlockerPlaceholderTemplate

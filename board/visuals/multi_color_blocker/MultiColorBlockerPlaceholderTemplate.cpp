/*
 * Builds the colour lock's view in code: a flower, a seed on it, and one ring of petals for each
 * possible number of colours. VisualMultiColorBlocker later shows the ring whose petal count
 * equals the number of colours held, so the rings here, the petal order and MostColours have to
 * agree. BuilderFor hands the builder out by piece id, and Register makes the two component types
 * known by name.
 */
#include "board/visuals/multi_color_blocker/MultiColorBlockerPlaceholderTemplate.h"

#include "board/engine/pieces/MatchColors.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/multi_color_blocker/MultiColorBlockerLooks.h"
#include "board/visuals/multi_color_blocker/VisualMultiColorBlocker.h"
#include "board/visuals/placeholder_art/BoardEffectTemplates.h"
#include "board/visuals/placeholder_art/PlaceholderPieceArt.h"
#include "board/visuals/placeholder_art/PowerPieceTemplates.h"
#include "board/visuals/placeholder_art/TemplateParts.h"
#include "platform/engine/animation/BoneComponent.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"

#include <cmath>
#include <cstddef>
#include <functional>
#include <numbers>
#include <string>
#include <utility>

namespace BoardEngine::MultiColorBlockerPlaceholderTemplate {

namespace {

namespace Art = PlaceholderArt;
using Engine::Color;
using Engine::GameObject;

using TemplateParts::Child;
using TemplateParts::ColourSkins;
using TemplateParts::Effect;
using TemplateParts::ReportLayout;
using TemplateParts::Skeleton;

// The largest ring built. It equals the number of colours in petalOrder below; a colour added
// there needs a larger ring here as well, or a lock holding them all finds no matching formation.
constexpr std::size_t MostColours = 6;

} // namespace

// Creates the object tree first and wires each part into the view as it goes, then checks the
// result. The clip names given to the skeletons must be the ones the components play, which is why
// the flower's come from the view's own constants.
void BuildMultiColorBlocker(GameObject& root) {
    root.AddComponent<VisualPiece>("mcb");
    GameObject& graphics = Child(root, "graphics");
    GameObject& flowerObject = Child(graphics, "Flower");
    // The three skeleton data objects are static: made on the first call and shared by all flowers
    // built afterwards, so nothing may alter them for a single flower.
    static const auto flowerData =
        PowerPieceTemplates::MakeSkeleton("MultiColorFlower", Art::LookOf("mcb"),
                                          {{VisualMultiColorBlocker::IDLE_ANIMATION_NAME, 1.0f, {}},
                                           {VisualMultiColorBlocker::HIT_ANIMATION_NAME, 0.4f, {}}});
    static const auto seedData = PowerPieceTemplates::MakeSkeleton(
        "MultiColorSeed", Art::LookOf("MultiColorSeed"), {{"Idle", 1.0f, {}}});
    // The petal's own look is a neutral grey; the skins from ColourSkins give it its colour,
    // chosen when a petal is initialised.
    static const auto petalData = PowerPieceTemplates::MakeSkeleton(
        "MultiColorPetal", {Art::Shape::Circle, Color(0.8f, 0.8f, 0.8f), "", Color::white},
        // A taken colour's petal folds away and is gone.
        {{"Retract", 0.3f, {}, "", true}}, ColourSkins(Art::Shape::Circle, ""));
    auto* view = root.AddComponent<VisualMultiColorBlocker>();
    view->skeletonAnimation = Skeleton(flowerObject, flowerData);
    // At -0.02 the seed lies in front of the petals, whose sockets are at -0.01.
    GameObject& seed = Child(flowerObject, "Seed", {0.0f, 0.0f, -0.02f});
    seed.transform()->SetLocalScale(
        {MultiColorBlockerLooks::kColourLockSeedSize, MultiColorBlockerLooks::kColourLockSeedSize, 1.0f});
    auto* seedFollower = seed.AddComponent<Engine::Skeletal::BoneComponent>();
    seedFollower->boneName = "body";
    view->seedBoneFollower = seedFollower;
    view->seedSpine = Skeleton(Child(seed, "SeedSkeleton"), seedData);
    // A ring of petals per number of colours, the first at the top and the rest clockwise.
    for (std::size_t count = 1; count <= MostColours; ++count) {
        // All rings are built on the same spot. They don't show together because the view resets
        // every petal and then initialises those of a single ring.
        GameObject& formationObject = Child(flowerObject, "Formation" + std::to_string(count));
        VisualMultiColorBlocker::PetalFormation formation;
        for (std::size_t i = 0; i < count; ++i) {
            // The angle starts at 90 degrees and falls by a full turn divided by the count. For
            // two petals that gives 90 and -90, so with a ring radius of 0.3 they sit at y 0.3 and
            // -0.3; for four it gives 90, 0, -90 and -180.
            const float angle = static_cast<float>(std::numbers::pi) *
                                (0.5f - 2.0f * static_cast<float>(i) / static_cast<float>(count));
            GameObject& socket =
                Child(formationObject, "Socket" + std::to_string(i),
                      {MultiColorBlockerLooks::kColourLockPetalRing * std::cos(angle),
                       MultiColorBlockerLooks::kColourLockPetalRing * std::sin(angle), -0.01f});
            // The size is set on the socket, so the petal below it, which has a bone follower,
            // keeps its own transform free.
            socket.transform()->SetLocalScale({MultiColorBlockerLooks::kColourLockPetalSize,
                                               MultiColorBlockerLooks::kColourLockPetalSize, 1.0f});
            GameObject& petalObject = Child(socket, "Petal");
            auto* follower = petalObject.AddComponent<Engine::Skeletal::BoneComponent>();
            follower->boneName = "body";
            auto* petal = petalObject.AddComponent<VisualMultiColorBlockerPetal>();
            petal->boneFollower = follower;
            petal->skeletonAnimation = Skeleton(Child(petalObject, "PetalSkeleton"), petalData);
            // Must match the clip name in petalData above.
            petal->retractAnimation = "Retract";
            formation.petals.emplace_back(petal);
        }
        view->formations.push_back(std::move(formation));
    }
    // Decides which colour takes which place, counting from the top. A lock with red and blue
    // skips yellow, puts red at the top and blue at the bottom.
    view->petalOrder = {MatchColors::Yellow, MatchColors::Red,  MatchColors::Blue,
                        MatchColors::Purple, MatchColors::Pink, MatchColors::Orange};
    view->clearEffect = Effect(BoardEffectTemplates::BlowApart);
    // Comes last because LayoutErrors inspects the skeleton, formations and order set above.
    ReportLayout(view->LayoutErrors(), "mcb");
}

// For an unknown id the returned function is empty, so callers must test it before calling.
std::function<void(GameObject&)> BuilderFor(const std::string& pieceId) {
    if (pieceId == "mcb") return &BuildMultiColorBlocker;
    return nullptr;
}

void Register() {
    Engine::ComponentTypes::Register<VisualMultiColorBlocker>("VisualMultiColorBlocker");
    Engine::ComponentTypes::Register<VisualMultiColorBlockerPetal>("VisualMultiColorBlockerPetal");
}

} // namespace BoardEngine::MultiColorBlockerPlaceholderTemplate

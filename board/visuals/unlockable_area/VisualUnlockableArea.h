/*
 * Declares the cover of one locked area and the board system that creates the covers. The public
 * fields of VisualUnlockableArea are settings filled on a template and carried over by its copy
 * constructor; the private ones are run-time state that begins with Initialize. The system owns no
 * cover directly: it keeps references, which go null when an opened cover destroys itself. Area,
 * board and sound pointers are plain and not owned, so what they point to must outlive the view or
 * be replaced by another Initialize.
 */
#pragma once

#include "board/visuals/board/VisualSystem.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/FiberRunner.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/math/AnimationCurve.h"
#include "platform/engine/math/Vector2.h"

#include <memory>
#include <vector>

namespace Engine {
class Material;
} // namespace Engine

namespace KorvaneModules::HapticFeedback {
class HapticFeedbackSequence;
}

namespace BoardEngine {

namespace AudioCore {
class SoundEffectAsset;
}

class ICells;
class IGameBoardSoundPlayer;
class IPiece;
class IPieces;
class IVisualBoardPool;
class TextureQuad;
class UnlockableArea;
class UnlockableAreasSystem;
class VisualBoard;
class VisualCollectGoalsSystem;
class VisualUnlockableAreaGoal;

// A locked area's cover: a nine-sliced background over its rectangle that hides the piece views
// under it and carries the area's goal display; it fades, shines and removes itself as the area
// opens.
class VisualUnlockableArea final : public Engine::ScriptBehaviour {
public:
    // The material value that the shine animates; the template sets it to 0 under this same name.
    static constexpr const char* ShineProperty = "_Shine";

    VisualUnlockableArea() = default;
    // Written out by hand because fibers and subscriptions belong to one instance and must not
    // pass to a copy.
    VisualUnlockableArea(const VisualUnlockableArea& other);

    float tileSize = 1.0f;
    Engine::Ref<Engine::Transform> background;
    Engine::Ref<TextureQuad> backgroundSprite;
    Engine::Ref<TextureQuad> backgroundTiledSprite;
    Engine::Vector2 addedBackgroundSize;
    // Used when the area's shorter side is at least three tiles; mediumAreaBorderSize serves the
    // smaller ones.
    float sliceBorderSize = 0.75f;
    float mediumAreaBorderSize = 0.5f;
    // Multiplies the border once more when the shorter side is a single tile: 0.5 becomes 0.35.
    float smallAreaBorderScale = 0.7f;
    // Taken off the height of the tiled quad only, so the frame shows along one edge.
    float wallHeight = 0.175f;
    float initialDepth = 0.0f;
    // Depth the background moves to as its fade begins; until then it stays at initialDepth.
    float effectDepth = -1.0f;
    Engine::Ref<VisualUnlockableAreaGoal> visualGoal;
    Engine::AnimationCurve shineCurve;
    Engine::AnimationCurve alphaCurve;
    // Not owned. Null means that the area opens without this effect.
    const Engine::GameObject* vanishEffect = nullptr;
    float vanishEffectScale = 1.0f;
    float areaRemovedSounddDelay = 0.0f;
    std::shared_ptr<const AudioCore::SoundEffectAsset> areaRemovedSound;
    float goalCollectedSoundDelay = 0.0f;
    std::shared_ptr<const AudioCore::SoundEffectAsset> goalCollectedSound;
    float unlockedHapticFeedbackDelay = 0.0f;
    std::shared_ptr<const KorvaneModules::HapticFeedback::HapticFeedbackSequence>
        unlockedHapticFeedbackSequence;

    void Initialize(UnlockableArea& area, VisualCollectGoalsSystem* visualCollectGoalsSystem,
                    VisualBoard& visualBoard, ICells& cells, IPieces& pieces);
    void InitializeBackground();
    // False hides the views below the cover, true brings them back; the opening calls it with true
    // before the fade.
    void SetPiecesActive(bool active);
    void CleanUp();

    Engine::Vector2 BackgroundSize() const { return backgroundSize_; }
    float SliceBorder() const { return sliceBorder_; }
    // True while the opening runs, including the wait for pieces that are still in flight.
    bool IsOpening() const { return !animateOutFiber_.IsTerminated(); }
    const std::shared_ptr<Engine::Material>& TiledMaterial() const { return tiledMaterial_; }
    UnlockableArea* Area() const { return area_; }

protected:
    void Update() override;
    void OnDisable() override;

private:
    void OnUnlockStarted();
    void PlaySound(const std::shared_ptr<const AudioCore::SoundEffectAsset>& sound, float delay);
    void PlayHapticFeedback(
        const std::shared_ptr<const KorvaneModules::HapticFeedback::HapticFeedbackSequence>& sequence,
        float delay);
    Fibers::Routine AnimateOut();
    Fibers::Routine ShineAnimate();
    Fibers::Routine AlphaAnimateBackgroundOut();
    Fibers::Routine PlaySoundWithDelay(std::shared_ptr<const AudioCore::SoundEffectAsset> sound, float delay);

    Engine::Vector2 backgroundSize_;
    // The border after capping and scaling, which can be smaller than any of the settings above.
    float sliceBorder_ = 0.0f;
    IVisualBoardPool* visualBoardPool_ = nullptr;
    UnlockableArea* area_ = nullptr;
    VisualBoard* visualBoard_ = nullptr;
    ICells* cells_ = nullptr;
    IPieces* pieces_ = nullptr;
    IGameBoardSoundPlayer* soundPlayer_ = nullptr;
    // This view's own copy of the tiled quad's material; null until InitializeBackground finds one
    // to copy.
    std::shared_ptr<Engine::Material> tiledMaterial_;
    // Runs the delayed sounds, apart from the opening, so that CleanUp can stop the one without
    // the other.
    Fibers::FiberRunner fiberRunner_{Fibers::FiberBucket::Manual};
    Fibers::Fiber animateOutFiber_{Fibers::FiberBucket::Manual};
    // Declared last and so destroyed first: the handlers capture this and use the members above.
    std::vector<Engine::Subscription> subscriptions_;
};

// Covers every unlockable area of the level with its own view when the visual board binds.
class VisualUnlockableAreaSystem final : public VisualSystem {
public:
    VisualUnlockableAreaSystem() = default;
    // Copies only the template pointer; each board fills in the rest through Initialize.
    VisualUnlockableAreaSystem(const VisualUnlockableAreaSystem& other)
        : VisualSystem(other), unlockableAreaTemplate(other.unlockableAreaTemplate) {}

    const VisualUnlockableArea* unlockableAreaTemplate = nullptr;

    void Initialize(GameBoard& gameBoard, VisualBoard& visualBoard) override;
    void CleanUp() override;
    // The view made last: the only one the clean-up reaches.
    VisualUnlockableArea* LastAreaVisual() const { return areaVisual_.get(); }

private:
    void CreateArea(UnlockableArea& area);

    UnlockableAreasSystem* unlockableAreasSystem_ = nullptr;
    VisualCollectGoalsSystem* visualCollectGoalsSystem_ = nullptr;
    GameBoard* gameBoard_ = nullptr;
    VisualBoard* visualBoard_ = nullptr;
    Engine::Ref<VisualUnlockableArea> areaVisual_;
    // Every cover made for the current board, kept so that the next Initialize can remove those
    // still there.
    std::vector<Engine::Ref<VisualUnlockableArea>> created_;
};

} // namespace BoardEngine

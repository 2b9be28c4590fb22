#pragma once

#include "board/engine/grid/Coord.h"
#include "board/visuals/board/VisualSystem.h"
#include "core/fibers/Fiber.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/math/AnimationCurve.h"

#include <map>
#include <memory>
#include <vector>

namespace BoardEngine {

class IGameBoardSoundPlayer;
class IPiece;
class VisualPiece;
namespace AudioCore {
class ISoundEffectAsset;
}

// The board's answer to a tap that cannot match: the tapped piece wobbles (or plays its own
// reaction), a tap sound plays, and a click effect shows at most once per MaxClickEffectTime.
class VisualPieceWobblerSystem final : public VisualSystem {
public:
    static constexpr float MaxClickEffectTime = 0.6f;

    VisualPieceWobblerSystem() = default;
    VisualPieceWobblerSystem(const VisualPieceWobblerSystem& other)
        : VisualSystem(other), maxAngle(other.maxAngle), wobbleCurve(other.wobbleCurve),
          clickEffect(other.clickEffect), clickBoardSoundRework(other.clickBoardSoundRework) {}

    float maxAngle = 12.0f;
    // Share of maxAngle over time; its last key's time is the wobble's length.
    Engine::AnimationCurve wobbleCurve;
    const Engine::GameObject* clickEffect = nullptr;
    std::shared_ptr<const AudioCore::ISoundEffectAsset> clickBoardSoundRework;

    void Initialize(GameBoard& gameBoard, VisualBoard& visualBoard) override;
    void CleanUp() override;
    void WobblePieceAt(Coord coord);
    // One rendered frame at engine time `now`.
    void Tick(float now);
    bool IsReacting(IPiece* piece) const;
    bool IsPlayingClickEffect() const { return isPlayingClickEffect_; }

protected:
    void Update() override;

private:
    void OnCannotMatch(Coord coord);
    Fibers::Routine DefaultWobble(VisualPiece* view);

    GameBoard* gameBoard_ = nullptr;
    VisualBoard* visualBoard_ = nullptr;
    IGameBoardSoundPlayer* soundPlayer_ = nullptr;
    std::map<IPiece*, std::unique_ptr<Fibers::Fiber>> fibers_;
    bool isPlayingClickEffect_ = false;
    float clickEffectTime_ = 0.0f;
    std::vector<Engine::Subscription> subscriptions_;
};

} // namespace BoardEngine

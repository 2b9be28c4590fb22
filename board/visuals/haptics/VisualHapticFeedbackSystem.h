#pragma once

#include "board/engine/grid/Coord.h"
#include "board/visuals/board/IVisualHapticFeedbackSystem.h"
#include "board/visuals/board/VisualSystem.h"
#include "platform/engine/core/Signal.h"
#include "services/platform/haptics/IHapticFeedback.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace BoardEngine {

class IPiece;
class ISuperMagicEventSystem;
struct ComboEventInfo;

// The ids of the board's own haptic sequences.
struct GameboardHapticsSequenceIds {
    static constexpr std::string_view CANNOT_MATCH = "PieceClicked";
    static constexpr std::string_view SEEDBOX_COLLECTED = "SeedboxCollected";
    static constexpr std::string_view SEEDBAG_COLLECTED = "SeedbagCollected";
    static constexpr std::string_view POWER_PIECES_CREATED = "PowerPiecesCreated";
    static constexpr std::string_view SMALL_CLUSTER_CLEANED = "CubesMatches";
};

// Colour-clearing magic patterns have a variant for the super-magic event; the others play as
// they are named.
class VisualHapticFeedbackMagicIdOverrideGetter {
public:
    static constexpr std::string_view MAGIC_HAPTIC_ID_PREFIX = "New";
    static constexpr std::string_view SMF_ID_PREFIX = "SMF";
    static constexpr std::array<std::string_view, 5> MAGIC_HAPTIC_IDS = {
        "Magics", "MagicBombs", "MagicRockets", "MagicRocketObjectDetonation", "MagicBombObjectDetonation"};

    // The event may be missing on boards built without it: then it never counts as active.
    explicit VisualHapticFeedbackMagicIdOverrideGetter(const ISuperMagicEventSystem* superMagicEventSystem)
        : superMagicEventSystem_(superMagicEventSystem) {}

    // The event's state is asked at every call.
    std::string Get(std::string_view id) const;

private:
    const ISuperMagicEventSystem* superMagicEventSystem_;
};

// Turns board events into haptic patterns: a tap that cannot match, a cleared cluster, a started
// power combo and a collected drop collectible.
class VisualHapticFeedbackSystem final : public VisualSystem,
                                         public KorvaneModules::HapticFeedback::IHapticFeedbackComponent,
                                         public IVisualHapticFeedbackSystem {
public:
    VisualHapticFeedbackSystem() = default;
    VisualHapticFeedbackSystem(const VisualHapticFeedbackSystem& other) : VisualSystem(other) {}

    void Initialize(GameBoard& gameBoard, VisualBoard& visualBoard) override;
    void CleanUp() override;
    void Inject(std::shared_ptr<KorvaneModules::HapticFeedback::IHapticFeedbackSequencePlayer>
                    hapticFeedbackSequencePlayer) override {
        hapticFeedbackSequencePlayer_ = std::move(hapticFeedbackSequencePlayer);
    }
    void PlaySequence(std::shared_ptr<const KorvaneModules::HapticFeedback::HapticFeedbackSequence> sequence,
                      float delay) override;

    void OnCannotMatch(Coord coord);
    void OnWillClearCluster(const std::vector<Coord>& coords);
    void OmComboStarted(const ComboEventInfo& comboEventInfo);
    void OnDropCollectibleRemoved(const IPiece& piece);

private:
    void PlaySequence(std::string_view sequenceId, float delay);
    void PlayById(const std::string& id, float delay);

    std::shared_ptr<KorvaneModules::HapticFeedback::IHapticFeedbackSequencePlayer>
        hapticFeedbackSequencePlayer_;
    std::unique_ptr<VisualHapticFeedbackMagicIdOverrideGetter> magicIdOverrideGetter_;
    std::vector<Engine::Subscription> subscriptions_;
};

} // namespace BoardEngine

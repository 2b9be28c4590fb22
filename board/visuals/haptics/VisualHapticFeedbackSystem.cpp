/*
 * Turns board events into haptic sequences. Initialize subscribes to the input, combo and drop
 * systems it finds; each handler picks a sequence id and passes it to PlaySequence. There the id
 * getter may prefix it for magic events before PlayById hands it to the player. Until a player is
 * set, events are heard but play nothing.
 */
#include "board/visuals/haptics/VisualHapticFeedbackSystem.h"

#include "base/logging/Log.h"
#include "board/engine/board/GameBoard.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/MultiCellStates.h"
#include "board/engine/play/BoardInput.h"
#include "board/rules/combos/ComboTypes.h"
#include "board/rules/combos/CombosLogicFactoryMap.h"
#include "board/rules/combos/PowerComboSystem.h"
#include "board/rules/drop_collector/DropCollector.h"
#include "board/rules/power/MagicSystems.h"
#include "board/visuals/haptics/LogCategory.h"
#include "platform/system/Exceptions.h"

#include <algorithm>

namespace BoardEngine {

// Ids outside MAGIC_HAPTIC_IDS come back unchanged. The others get a prefix chosen at the moment
// of the call, so the same id can differ between two taps; without an event system the plain magic
// prefix is used.
std::string VisualHapticFeedbackMagicIdOverrideGetter::Get(std::string_view id) const {
    if (std::find(MAGIC_HAPTIC_IDS.begin(), MAGIC_HAPTIC_IDS.end(), id) == MAGIC_HAPTIC_IDS.end())
        return std::string(id);
    const bool super = superMagicEventSystem_ != nullptr && superMagicEventSystem_->IsSuperMagicEventActive();
    std::string result(super ? SMF_ID_PREFIX : MAGIC_HAPTIC_ID_PREFIX);
    result += id;
    return result;
}

void VisualHapticFeedbackSystem::Initialize(GameBoard& gameBoard, VisualBoard& /*visualBoard*/) {
    // Cleared first, so a second Initialize does not play each event twice.
    subscriptions_.clear();
    magicIdOverrideGetter_ = std::make_unique<VisualHapticFeedbackMagicIdOverrideGetter>(
        gameBoard.GetSystem<ISuperMagicEventSystem>());
    // Each system is optional: a board without one simply gives no haptics for its events.
    if (auto* input = gameBoard.GetSystem<BoardInput>()) {
        subscriptions_.push_back(input->Events().WillClearCluster().Subscribe(
            [this](const std::vector<Coord>& coords) { OnWillClearCluster(coords); }));
        subscriptions_.push_back(
            input->Events().CannotMatch().Subscribe([this](Coord at) { OnCannotMatch(at); }));
    }
    if (auto* combos = gameBoard.GetSystem<PowerComboSystem>())
        subscriptions_.push_back(
            combos->ComboStarted().Subscribe([this](const ComboEventInfo& info) { OmComboStarted(info); }));
    if (auto* drops = gameBoard.GetSystem<DropCollectorSystem>())
        subscriptions_.push_back(drops->DropCollectibleRemoved().Subscribe(
            [this](IPiece* piece) { OnDropCollectibleRemoved(*piece); }));
}

void VisualHapticFeedbackSystem::CleanUp() {
    subscriptions_.clear();
}

void VisualHapticFeedbackSystem::OnCannotMatch(Coord /*coord*/) {
    PlaySequence(GameboardHapticsSequenceIds::CANNOT_MATCH, 0.0f);
}

void VisualHapticFeedbackSystem::OnWillClearCluster(const std::vector<Coord>& coords) {
    if (coords.empty()) return;
    // The limit is inclusive: 4 cells play the small-cluster sequence, 5 the power-piece one.
    PlaySequence(coords.size() >= 5 ? GameboardHapticsSequenceIds::POWER_PIECES_CREATED
                                    : GameboardHapticsSequenceIds::SMALL_CLUSTER_CLEANED,
                 0.0f);
}

void VisualHapticFeedbackSystem::OmComboStarted(const ComboEventInfo& comboEventInfo) {
    // The combo's type name is itself the sequence id, so renaming a type also changes which
    // pattern is looked up.
    PlaySequence(ComboTypeName(comboEventInfo.Type), 0.0f);
}

void VisualHapticFeedbackSystem::OnDropCollectibleRemoved(const IPiece& piece) {
    // Decided by the definition's layout component, not by a piece id, so another collectible with
    // a static multi-cell layout gets the same haptic.
    PlaySequence(piece.Definition().HasComponent<StaticMultiCellLayout>()
                     ? GameboardHapticsSequenceIds::SEEDBOX_COLLECTED
                     : GameboardHapticsSequenceIds::SEEDBAG_COLLECTED,
                 0.0f);
}

void VisualHapticFeedbackSystem::PlaySequence(std::string_view sequenceId, float delay) {
    // Nothing plays before the haptics package has handed over its player.
    if (hapticFeedbackSequencePlayer_ == nullptr) return;
    const std::string id =
        magicIdOverrideGetter_ != nullptr ? magicIdOverrideGetter_->Get(sequenceId) : std::string(sequenceId);
    PlayById(id, delay);
}

// Both callers check the player for null first. Only the missing-key exception is caught; others
// pass through to the event's sender.
void VisualHapticFeedbackSystem::PlayById(const std::string& id, float delay) {
    // A pattern the database lacks costs the player its haptic, never the board its tap.
    try {
        hapticFeedbackSequencePlayer_->Play(id, delay);
    } catch (const System::KeyNotFoundException& missing) {
        KorvaneModules::KorvaneLogging::Log::Error(VisualHaptics::LogCategory::Instance(),
                                                   [&] { return std::string(missing.what()); });
    }
}

void VisualHapticFeedbackSystem::PlaySequence(
    std::shared_ptr<const KorvaneModules::HapticFeedback::HapticFeedbackSequence> sequence, float delay) {
    if (hapticFeedbackSequencePlayer_ == nullptr || sequence == nullptr) return;
    const std::string id =
        magicIdOverrideGetter_ != nullptr ? magicIdOverrideGetter_->Get(sequence->Id) : sequence->Id;
    // A changed id means another pattern, so the given sequence is dropped and the new id looked
    // up. An unchanged one plays the given object directly, without a lookup by id.
    if (id != sequence->Id) {
        PlayById(id, delay);
        return;
    }
    hapticFeedbackSequencePlayer_->Play(std::move(sequence), delay);
}

} // namespace BoardEngine

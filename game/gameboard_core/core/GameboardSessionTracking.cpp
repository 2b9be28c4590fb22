/*
 * Wraps session creation in two decorators that pass the call on to another IGameboardAccess. One
 * stores the session that comes back in a shared reader, whose counters then answer from that
 * session. The other fills in a moves adjustment when the caller gave none, by showing the
 * adjusters a minimal level built around the asset.
 */
#include "game/gameboard_core/core/GameboardSessionTracking.h"

#include "board/engine/level_data/LevelAsset.h"
#include "board/rules/boosters/PowerPieceUtility.h"
#include "game/level_progress/MovesAdjustment.h"
#include "levels/abstractions/LevelDatabase.h"

namespace BrisevaleGameboardGameCore {

std::int32_t GameboardSessionBoardStateReader::GetMovesLeft() {
    return gameboardSession_ ? gameboardSession_->GetMovesLeft() : 0;
}

std::int32_t GameboardSessionBoardStateReader::GetMovesUsed() {
    return gameboardSession_ ? gameboardSession_->GetMovesUsed() : 0;
}

std::int32_t GameboardSessionBoardStateReader::GetMovesAddedBySource(const std::string& source) {
    return gameboardSession_ ? gameboardSession_->GetMovesAddedBySource(source) : 0;
}

// Both the session and its power piece utility can be absent, and either case gives 0.
std::int32_t GameboardSessionBoardStateReader::GetBoostersLeftOnBoard() {
    BoardEngine::IPowerPieceUtility* utility =
        gameboardSession_ ? gameboardSession_->PowerPieceUtility() : nullptr;
    return utility ? static_cast<std::int32_t>(utility->GetPowerPieces().size()) : 0;
}

std::shared_ptr<BoardEngine::IGameboardSession> SessionTrackingGameboardAccess::CreateSession(
    std::shared_ptr<BoardEngine::ILevelAsset> levelAsset,
    std::shared_ptr<const BoardEngine::MovesAdjustmentResult> movesAdjustmentResult,
    std::shared_ptr<BoardEngine::IDynamicTutorialSystemFactory> dynamicTutorialsFactory,
    std::shared_ptr<const BoardEngine::ISuperMagicEvent> superMagicEvent,
    BoardEngine::GameboardInitializationMode gameboardInitializationMode) {
    // The four pointers are moved on, so none of them may be read after this call.
    auto session = decoratee_->CreateSession(std::move(levelAsset), std::move(movesAdjustmentResult),
                                             std::move(dynamicTutorialsFactory), std::move(superMagicEvent),
                                             gameboardInitializationMode);
    // The reader gets its own shared pointer, which keeps the session alive until the next Track
    // call. A null result would be tracked as well and turn the counters back to 0.
    boardStateReader_->Track(session);
    return session;
}

namespace {

// A level known by its asset alone.
class AssetOnlyLevel final : public KorvaneModules::LevelAbstractions::ILevelProxy {
public:
    explicit AssetOnlyLevel(std::shared_ptr<BoardEngine::ILevelAsset> asset) : asset_(std::move(asset)) {}
    std::string ContentHash() const override { return {}; }
    std::int32_t Index() const override { return -1; }
    std::int32_t HumanNumber() const override { return 0; }
    std::string LevelAssetName() const override { return asset_ ? asset_->Name() : std::string(); }
    std::string LevelType() const override { return {}; }
    std::string Difficulty() const override { return {}; }
    std::string TrackId() const override { return {}; }
    std::string DisplayName() const override { return {}; }
    bool HasTutorial() const override { return false; }
    std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelLocationData> LocationData() const override {
        return nullptr;
    }
    // Hands back the asset it was built with, so nothing is loaded and a null asset stays null.
    std::shared_ptr<BoardEngine::ILevelAsset> LoadLevelAsset() override { return asset_; }
    std::int32_t GetLevelEnumValue(std::type_index) const override { return 0; }

private:
    std::shared_ptr<BoardEngine::ILevelAsset> asset_;
};

} // namespace

std::shared_ptr<BoardEngine::IGameboardSession> MovesAdjustingGameboardAccess::CreateSession(
    std::shared_ptr<BoardEngine::ILevelAsset> levelAsset,
    std::shared_ptr<const BoardEngine::MovesAdjustmentResult> movesAdjustmentResult,
    std::shared_ptr<BoardEngine::IDynamicTutorialSystemFactory> dynamicTutorialsFactory,
    std::shared_ptr<const BoardEngine::ISuperMagicEvent> superMagicEvent,
    BoardEngine::GameboardInitializationMode gameboardInitializationMode) {
    // An adjustment with entries from the caller wins. A null result or one with an empty list
    // counts as none, so CalculateAdjustment runs for both, and its answer replaces the argument
    // only if it has entries itself; otherwise the caller's value goes on unchanged. The level is
    // a temporary that ends with the calculation, but it holds its own copy of the asset pointer,
    // so levelAsset is still intact for the move below.
    if (movesAdjustment_ && levelAsset &&
        (!movesAdjustmentResult || movesAdjustmentResult->Adjustments.empty()))
        if (auto adjusted = movesAdjustment_->CalculateAdjustment(AssetOnlyLevel(levelAsset));
            adjusted && !adjusted->Adjustments.empty())
            movesAdjustmentResult = std::move(adjusted);
    return decoratee_->CreateSession(std::move(levelAsset), std::move(movesAdjustmentResult),
                                     std::move(dynamicTutorialsFactory), std::move(superMagicEvent),
                                     gameboardInitializationMode);
}

} // namespace BrisevaleGameboardGameCore

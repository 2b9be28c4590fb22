#include "board/rules/boosters/BoosterSettings.h"

#include "board/engine/settings/SettingsReader.h"
#include "board/rules/boosters/LogCategory.h"
#include "platform/engine/storage/TextAsset.h"

namespace BoardEngine {

namespace {

constexpr const char* kOwner = "BoosterSettings";
constexpr const char* kDefaults = "the defaults are used";
constexpr SettingsReader::Range kSpeed{1.0, 1000.0};
constexpr const char* kSpeedWhy = "must be a whole speed of 1 to 1000 cells per second; the default stays";

} // namespace

std::shared_ptr<const BoardEngine::CellsFinderFilters> BoosterSettings::DefaultCellsFinderFilters() {
    auto filters = std::make_shared<BoardEngine::CellsFinderFilters>();
    // A power piece a player brings in stands in for a plain piece: in place of an element it would
    // take away what the level is built on (a soap bucket's bubbles, a crate a later goal needs).
    // The plain pieces are the matchable ones; power pieces are matchable too, but forbidden.
    CellsFinderFilter plain;
    plain.description = "A plain piece no goal needs";
    plain.mandatoryComponents = {CellsFinderComponentTypes::Matchable};
    // Where every plain piece counts for a goal (a goal of plain pieces of any colour), sparing
    // them would leave a selected booster on an element; taking one then counts it for the goal.
    CellsFinderFilter plainGoalPiecesToo = plain;
    plainGoalPiecesToo.description = "A plain piece, goal pieces too";
    plainGoalPiecesToo.ignoreActiveGoalsPiece = false;
    plainGoalPiecesToo.ignoreActiveRocketGoalsPiece = false;
    plainGoalPiecesToo.ignoreActiveUnlockableAreaGoalsPiece = false;
    // A board without a plain piece still takes the booster.
    CellsFinderFilter any;
    any.description = "Any replaceable piece";
    CellsFinderFilter goalPiecesToo;
    goalPiecesToo.description = "Any replaceable piece, goal pieces too";
    goalPiecesToo.ignoreActiveGoalsPiece = false;
    goalPiecesToo.ignoreActiveRocketGoalsPiece = false;
    goalPiecesToo.ignoreActiveUnlockableAreaGoalsPiece = false;
    filters->filters = {plain, plainGoalPiecesToo, any, goalPiecesToo};
    return filters;
}

std::shared_ptr<BoosterSettings> BoosterSettings::FromJson(std::string_view json) {
    auto settings = std::make_shared<BoosterSettings>();
    const auto read =
        SettingsReader::Parse(json, kOwner, Logging::BoostersLogCategory::Instance(), kDefaults);
    if (!read) return settings;
    read->Int("hitColumnHitSpeed", settings->HitColumnHitSpeed, kSpeed, kSpeedWhy);
    read->Seconds("hitColumnMoveToStartTime", settings->HitColumnMoveToStartTime);
    read->Seconds("hitColumnWarmUpTime", settings->HitColumnWarmUpTime);
    read->Int("hitRowHitSpeed", settings->HitRowHitSpeed, kSpeed, kSpeedWhy);
    read->Seconds("hitRowMoveToStartTime", settings->HitRowMoveToStartTime);
    read->Seconds("hitRowWarmUpTime", settings->HitRowWarmUpTime);
    read->Seconds("lawnMowerAnticipationDuration", settings->LawnMowerAnticipationDuration);
    read->Seconds("rakeBlockGravityTime", settings->rakeBlockGravityTime);
    return settings;
}

std::shared_ptr<BoosterSettings> BoosterSettings::Load() {
    auto asset = SettingsReader::LoadAsset("BoosterSettings", kOwner,
                                           Logging::BoostersLogCategory::Instance(), kDefaults);
    if (asset == nullptr) return std::make_shared<BoosterSettings>();
    return FromJson(asset->text());
}

} // namespace BoardEngine

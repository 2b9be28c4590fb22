/*
 * Holds the counting state of a spawner piece: hits taken, the targets picked for its next spawn,
 * and whether spawning has been switched off. Play goes through Hit, ResetHits, SetTargets and
 * DisableSpawning, which change the field first and then raise the matching signal, so a listener
 * reads the new value. The setters for level records raise no signal, and they log and refuse a
 * bad value instead of storing it. Copying and comparing cover the values and the identity but
 * leave out the signals.
 */
#include "board/engine/spawning/HittableSpawnerState.h"

#include "base/logging/Log.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/spawning/LogCategory.h"
#include "platform/system/Guid.h"

#include <cctype>

namespace BoardEngine {

bool HittableSpawnerTarget::HasPosition() const {
    return (piece_ != nullptr && piece_->Cell() != nullptr) || cell_ != nullptr;
}

Coord HittableSpawnerTarget::Position() const {
    // The piece wins over the stored cell. The cell counts only when there is no piece or the
    // piece is off the board, and with neither the result is a default Coord, so ask HasPosition
    // first.
    if (piece_ != nullptr && piece_->Cell() != nullptr) return piece_->Cell()->coord();
    return cell_ != nullptr ? cell_->coord() : Coord();
}

std::string HittableSpawnerState::NewGuid() {
    // Identity only: it never takes part in play, so it needs no board seed.
    return System::Guid::NewGuid().ToString();
}

HittableSpawnerState::HittableSpawnerState() = default;

const std::string& HittableSpawnerState::DrawGuid() const {
    // Const, yet it writes the mutable guid_, so later calls to GUID return the same string.
    guid_ = NewGuid();
    return guid_;
}

void HittableSpawnerState::Hit(std::int32_t damage) {
    // Adds up without a cap: with 3 hits needed, a damage of 5 from zero leaves HitsLeftToSpawn at
    // -2.
    hits_ += damage;
    hitsChanged_.Raise();
}

void HittableSpawnerState::ResetHits() {
    hits_ = 0;
    hitsChanged_.Raise();
}

void HittableSpawnerState::SetTargets(std::shared_ptr<HittableSpawnerTargets> targets) {
    targets_ = std::move(targets);
    // Listeners take a reference, so a null list reaches them as this shared empty one.
    static const HittableSpawnerTargets kNone;
    targetsChanged_.Raise(targets_ ? *targets_ : kNone);
}

void HittableSpawnerState::DisableSpawning() {
    isDisabled_ = true;
    spawningDisabled_.Raise(this);
}

std::shared_ptr<IRuntimeState> HittableSpawnerState::CreateCopy() const {
    auto copy = std::make_shared<HittableSpawnerState>();
    // Going through GUID draws the identity if the source has none yet; copying the bare field
    // would let the two draw different ones and stop comparing equal.
    copy->guid_ = GUID();
    copy->StopCondition = StopCondition;
    copy->HitsNeededToSpawn = HitsNeededToSpawn;
    copy->SpawnAmount = SpawnAmount;
    copy->hits_ = hits_;
    copy->isDisabled_ = isDisabled_;
    copy->IsWaitingForBoardToBeStable = IsWaitingForBoardToBeStable;
    // A list of its own, so adding or removing targets in one state leaves the other's list alone.
    if (targets_) copy->targets_ = std::make_shared<HittableSpawnerTargets>(*targets_);
    return copy;
}

bool HittableSpawnerState::CompareValues(const IRuntimeState* other) const {
    const auto* o = dynamic_cast<const HittableSpawnerState*>(other);
    // Because the GUID takes part, two separately made states differ even with equal counts, and
    // comparing them may draw their identities.
    return o != nullptr && StopCondition == o->StopCondition && HitsNeededToSpawn == o->HitsNeededToSpawn &&
           SpawnAmount == o->SpawnAmount && hits_ == o->hits_ && isDisabled_ == o->isDisabled_ &&
           GUID() == o->GUID() && IsWaitingForBoardToBeStable == o->IsWaitingForBoardToBeStable &&
           HasSameTargets(o->targets_);
}

bool HittableSpawnerState::HasSameTargets(const std::shared_ptr<HittableSpawnerTargets>& otherTargets) const {
    // Null matches only null; a null list and an empty one count as different.
    if (!targets_ || !otherTargets) return !targets_ && !otherTargets;
    return *targets_ == *otherTargets;
}

void HittableSpawnerState::SetStopConditionValue(std::int32_t value) {
    // Checked before the cast, since the enum has only the values 0 to 2 and a cast would let
    // others through.
    if (value < 0 || value > 2) {
        KorvaneModules::KorvaneLogging::Log::Error(Logging::SpawningLogCategory::Instance(), [&] {
            return "HittableSpawnerState: stop condition " + std::to_string(value) +
                   " is unknown; Never is used";
        });
        StopCondition = HittableSpawnerStopCondition::Never;
        return;
    }
    StopCondition = static_cast<HittableSpawnerStopCondition>(value);
}

void LayerHittableSpawnerState::SetStopConditionValue(std::int32_t value) {
    if (value < 0 || value > 2) {
        KorvaneModules::KorvaneLogging::Log::Error(Logging::SpawningLogCategory::Instance(), [&] {
            return "LayerHittableSpawnerState: stop condition " + std::to_string(value) +
                   " is unknown; Never is used";
        });
        StopCondition = HittableSpawnerStopCondition::Never;
        return;
    }
    StopCondition = static_cast<HittableSpawnerStopCondition>(value);
}

namespace {

bool StoredCount(const char* what, std::int32_t value, std::int32_t minimum) {
    // Both ends are included: with a minimum of 1, the values 1 and 1000 pass while 0 and 1001 are
    // refused.
    if (value >= minimum && value <= 1000) return true;
    KorvaneModules::KorvaneLogging::Log::Error(Logging::SpawningLogCategory::Instance(), [&] {
        return std::string("HittableSpawnerState: ") + what + " " + std::to_string(value) +
               " is out of range; the default stays";
    });
    return false;
}

} // namespace

void HittableSpawnerState::SetStoredHits(std::int32_t hits) {
    if (StoredCount("hits", hits, 0)) hits_ = hits;
}

void HittableSpawnerState::SetStoredHitsNeeded(std::int32_t hits) {
    if (StoredCount("hits needed", hits, 1)) HitsNeededToSpawn = hits;
}

void HittableSpawnerState::SetStoredSpawnAmount(std::int32_t amount) {
    if (StoredCount("spawn amount", amount, 0)) SpawnAmount = amount;
}

void HittableSpawnerState::SetGUID(std::string guid) {
    bool wellFormed = guid.size() == 36;
    for (std::size_t i = 0; wellFormed && i < guid.size(); ++i) {
        // The dashes split the 36 characters into groups of 8, 4, 4, 4 and 12. Upper-case hex
        // digits are refused, which keeps stored identities in the form NewGuid makes.
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        const char c = guid[i];
        wellFormed =
            dash ? c == '-' : (std::isdigit(static_cast<unsigned char>(c)) || (c >= 'a' && c <= 'f'));
    }
    if (!wellFormed) {
        KorvaneModules::KorvaneLogging::Log::Error(Logging::SpawningLogCategory::Instance(), [&] {
            return "HittableSpawnerState: \"" + guid + "\" is not a GUID; a new one is used";
        });
        return; // keeps the one it had, or draws one when asked
    }
    guid_ = std::move(guid);
}

} // namespace BoardEngine

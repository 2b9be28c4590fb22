#pragma once

#include "board/rules/combos/ComboTypes.h"
#include "board/rules/combos/PropellerComboSettings.h"

#include <memory>
#include <optional>
#include <vector>

namespace BoardEngine {

class IPiece;

// What a propeller lifts off with: the group's bombs and rockets, the combo they make together
// (none for a single piece) and the group's propellers, the first of which becomes the carrier.
class PropellerCarryPayload final {
public:
    PropellerCarryPayload(PropellerCarryPayloadKind kind, const IComboDefinition* innerDefinition,
                          std::vector<IPiece*> payloadPieces, std::vector<IPiece*> propellerPieces)
        : kind_(kind), innerDefinition_(innerDefinition), payloadPieces_(std::move(payloadPieces)),
          propellerPieces_(std::move(propellerPieces)) {}

    PropellerCarryPayloadKind Kind() const { return kind_; }
    // A row of the combo table, which lives as long as the board's combo system.
    const IComboDefinition* InnerDefinition() const { return innerDefinition_; }
    const std::vector<IPiece*>& PayloadPieces() const { return payloadPieces_; }
    const std::vector<IPiece*>& PropellerPieces() const { return propellerPieces_; }
    bool HasInnerCombo() const { return innerDefinition_ != nullptr; }
    bool ContainsBomb() const {
        return kind_ != PropellerCarryPayloadKind::Rocket && kind_ != PropellerCarryPayloadKind::Rockets;
    }

private:
    PropellerCarryPayloadKind kind_;
    const IComboDefinition* innerDefinition_;
    std::vector<IPiece*> payloadPieces_;
    std::vector<IPiece*> propellerPieces_;
};

// Reads a payload out of a tapped group, against the plain rows of the combo table (never the
// carry row itself). One per table, shared by the carry row and every carry logic.
class PropellerCarryPayloadResolver final {
public:
    static constexpr const char* BombPieceId = "b";
    static constexpr const char* RocketPieceId = "h";
    static constexpr const char* PropellerPieceId = "p";

    explicit PropellerCarryPayloadResolver(std::vector<std::shared_ptr<IComboDefinition>> plainDefinitions)
        : plainDefinitions_(std::move(plainDefinitions)) {}

    // Null when the group holds anything but propellers, bombs and rockets, lacks a propeller or a
    // payload piece, or its payload pieces make no combo a propeller can carry.
    std::shared_ptr<const PropellerCarryPayload> Resolve(const std::vector<IPiece*>& pieces) const;
    const IComboDefinition* FindInnerDefinition(const std::vector<IPiece*>& payloadPieces) const;
    static std::optional<PropellerCarryPayloadKind> TryGetKindForInnerCombo(ComboType comboType);

private:
    std::vector<std::shared_ptr<IComboDefinition>> plainDefinitions_;
};

// The first row of the combo table: a group without magic whose payload the settings let fly.
class PropellerCarryComboDefinition final : public IComboDefinition {
public:
    PropellerCarryComboDefinition(std::shared_ptr<const PropellerCarryPayloadResolver> payloadResolver,
                                  std::shared_ptr<const PropellerComboSettings> settings)
        : payloadResolver_(std::move(payloadResolver)), settings_(std::move(settings)) {}

    ComboType GetComboType() const override { return ComboType::PropellerCarry; }
    bool Matches(const std::vector<IPiece*>& pieces) const override;
    bool Contains(const IPiece* piece) const override;

private:
    std::shared_ptr<const PropellerCarryPayloadResolver> payloadResolver_;
    std::shared_ptr<const PropellerComboSettings> settings_;
};

} // namespace BoardEngine

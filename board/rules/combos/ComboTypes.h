#pragma once

#include "board/engine/grid/Coord.h"
#include "core/fibers/Routine.h"

#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace BoardEngine {

class IPiece;
class PropellerCarryPayloadResolver;
struct PropellerComboSettings;

enum class ComboType : std::int32_t {
    Rockets = 10,
    Bombs = 20,
    Magics = 30,
    BombRocket = 100,
    BombRockets = 110,
    MagicRockets = 200,
    MagicBombs = 210,
    Propellers = 300,
    PropellerBomb = 310,
    PropellerRocket = 320,
    PropellerMagic = 330,
    PropellerCarry = 400,
};

class IComboDefinition {
public:
    virtual ~IComboDefinition() = default;
    virtual ComboType GetComboType() const = 0;
    virtual bool Matches(const std::vector<IPiece*>& pieces) const = 0;
    virtual bool Contains(const IPiece* piece) const = 0;
};

// A multiset of piece ids: {"b", "h", "h"} needs one bomb and two rockets; extra pieces are fine.
class ComboDefinition final : public IComboDefinition {
public:
    ComboDefinition(std::vector<std::string> requiredPieceIds, ComboType comboType)
        : requiredPieceIds_(std::move(requiredPieceIds)), comboType_(comboType) {}
    ComboType GetComboType() const override { return comboType_; }
    bool Matches(const std::vector<IPiece*>& pieces) const override;
    std::vector<IPiece*> SelectRequired(const std::vector<IPiece*>& pieces) const;
    bool Contains(const IPiece* piece) const override;

private:
    std::vector<std::string> requiredPieceIds_;
    ComboType comboType_;
};

class ICombosDefinitions {
public:
    virtual ~ICombosDefinitions() = default;
    virtual const IComboDefinition* Find(const std::vector<IPiece*>& pieces) const = 0;
};

// The combo table in its search order. The propeller carry row goes in front once the carry
// combo is built (InsertFront), over the plain rows only.
class CombosDefinitions final : public ICombosDefinitions {
public:
    explicit CombosDefinitions(bool isBombRocketComboEnabled);
    // The full table: the carry row in front, its resolver over a copy of the plain rows.
    CombosDefinitions(bool isBombRocketComboEnabled,
                      std::shared_ptr<const PropellerComboSettings> propellerComboSettings);
    const IComboDefinition* Find(const std::vector<IPiece*>& pieces) const override;
    void InsertFront(std::shared_ptr<IComboDefinition> definition) {
        definitions_.insert(definitions_.begin(), std::move(definition));
    }
    const std::vector<std::shared_ptr<IComboDefinition>>& Definitions() const { return definitions_; }
    // Null for a table built without the carry row.
    const std::shared_ptr<const PropellerCarryPayloadResolver>& CarryPayloadResolver() const {
        return carryPayloadResolver_;
    }

private:
    std::vector<std::shared_ptr<IComboDefinition>> definitions_;
    std::shared_ptr<const PropellerCarryPayloadResolver> carryPayloadResolver_;
};

// The input of one combo, shared with the views through the combo-started event.
class ComboLogicInput {
public:
    ComboLogicInput(std::vector<IPiece*> cluster, IPiece* activePiece, Coord origin,
                    std::unordered_map<const IPiece*, Coord> pieceCoords,
                    std::vector<IPiece*> swappedClusterPieces = {})
        : Cluster(std::move(cluster)), ActivePiece(activePiece), Origin(origin),
          PieceCoords(std::move(pieceCoords)), SwappedClusterPieces(std::move(swappedClusterPieces)) {}

    std::vector<IPiece*> Cluster;
    IPiece* ActivePiece;
    Coord Origin;
    // Looked up by piece only; never iterated where order would show.
    std::unordered_map<const IPiece*, Coord> PieceCoords;
    std::vector<IPiece*> SwappedClusterPieces;

    float MergeAnimationDuration() const { return mergeAnimationDuration_; }
    void SetMergeAnimationDuration(float seconds) { mergeAnimationDuration_ = seconds; }
    bool IsCarriedActivation() const { return isCarriedActivation_; }
    void MarkAsCarriedActivation() { isCarriedActivation_ = true; }
    bool IsClusterSwapSequenceComplete() const { return isClusterSwapSequenceComplete_; }
    void MarkClusterSwapSequenceStarted() { isClusterSwapSequenceComplete_ = false; }
    void MarkClusterSwapSequenceComplete() { isClusterSwapSequenceComplete_ = true; }

    template <class T> IPiece* FindPieceInClusterHaving() const;
    template <class T> static T* FindComponentInCluster(const std::vector<IPiece*>& pieces);

private:
    float mergeAnimationDuration_ = 0.0f;
    bool isCarriedActivation_ = false;
    bool isClusterSwapSequenceComplete_ = true;
};

class IComboLogic {
public:
    virtual ~IComboLogic() = default;
    virtual void Prepare(std::shared_ptr<ComboLogicInput> input) = 0;
    virtual Fibers::Routine Run() = 0;
};

class IComboLogicFactory {
public:
    virtual ~IComboLogicFactory() = default;
    virtual std::shared_ptr<IComboLogic> CreateLogic() = 0;
};

struct ComboEventInfo {
    std::shared_ptr<IComboLogic> Logic;
    std::shared_ptr<ComboLogicInput> Input;
    ComboType Type;
};

// Settings of the magic combos, in seconds.
struct MagicComboSettings {
    float magicToMagicAttackInterval = 0.0f;
    float magicToMagicSetupDuration = 3.0f;
    float superMagicToMagicSetupDuration = 1.0f;
    float magicToMagicBlockSpawningDuration = 0.2f;
    float magicToAnyStaggerHitDelay = 0.0375f;
    float magicToRocketTriggerInterval = 0.2f;
    float magicToBombTriggerInterval = 0.2f;
    float magicToPropellerTriggerInterval = 0.2f;
    float clusterSwapStartDelay = 0.0f;
    float clusterSwapSequenceDuration = 0.6f;
    float clusterSwapRayTravelDuration = 0.15f;
};

} // namespace BoardEngine

#include "board/engine/pieces/IPiece.h"

namespace BoardEngine {

template <class T> IPiece* ComboLogicInput::FindPieceInClusterHaving() const {
    for (IPiece* piece : Cluster)
        if (piece != nullptr && piece->Definition().template HasComponent<T>()) return piece;
    return nullptr;
}

template <class T> T* ComboLogicInput::FindComponentInCluster(const std::vector<IPiece*>& pieces) {
    for (IPiece* piece : pieces)
        if (piece != nullptr)
            if (T* c = piece->Definition().template GetComponent<T>()) return c;
    return nullptr;
}

} // namespace BoardEngine

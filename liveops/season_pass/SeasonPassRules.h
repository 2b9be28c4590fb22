#pragma once

// The season pass's names, its rule records and the checks of a season's meta data.

#include "economy/purchasing/IShop.h"
#include "liveops/season_pass/SeasonPassRecords.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KorvaneModules::SeasonPass2 {

inline constexpr const char* FeatureType = "season-pass-2";
inline constexpr const char* FeatureId = "SeasonPass2";
inline constexpr std::int32_t MetaDataVersion = 4;
inline constexpr const char* VaultClaimId = "Vault";
// A store sheet may stay open for a while; a purchase started closer to the end than this could
// complete after the season and buy nothing.
inline constexpr std::int32_t MinimumSecondsLeftToPurchase = 60;

// ---- Rule records -------------------------------------------------------------------------------

struct SeasonPassReward {
    std::int32_t Tier = 0;
    KorvaneModules::GameItems::GameItemsPackage GameItems;
};

struct SeasonPassStageSetup {
    std::int32_t StageNumber = 0;
    // Cumulative: the total points at which the stage is reached.
    std::int32_t RequiredPoints = 0;
    std::vector<SeasonPassReward> Rewards;
};

struct SeasonPassPurchaseAvailability {
    std::int32_t FromStage = 0;
    std::int32_t ToStage = 0;
    float Days = 0.0F;
};

struct SeasonPassPurchaseSetup {
    std::string PurchaseIdentifier;
    std::vector<std::int32_t> TiersUnlocked;
    std::int32_t StagesProgressed = 0;
    std::optional<SeasonPassPurchaseAvailability> Availability;
};

struct SeasonPassRewardIdentifier {
    SeasonPassRewardIdentifier(std::int32_t stage, std::int32_t tier) : Stage(stage), Tier(tier) {}
    std::int32_t Stage;
    std::int32_t Tier;
    std::string Id() const { return std::to_string(Stage) + "-" + std::to_string(Tier); }
    bool operator==(const SeasonPassRewardIdentifier&) const = default;
};

struct SeasonPassEconomyContext {
    std::optional<std::string> Location;
};

class ISeasonPassRewardState {
public:
    virtual ~ISeasonPassRewardState() = default;
    virtual const SeasonPassRewardIdentifier& Identifier() const = 0;
    virtual bool IsClaimed() const = 0;
    virtual bool IsLocked() const = 0;
    virtual const KorvaneModules::GameItems::GameItemsPackage& ItemsPackage() const = 0;
    virtual std::shared_ptr<ISeasonPassRewardState> Clone() const = 0;
};

class SeasonPassRewardState final : public ISeasonPassRewardState {
public:
    SeasonPassRewardState(std::shared_ptr<const SeasonPassRewardIdentifier> identifier, bool claimed,
                          bool locked,
                          std::shared_ptr<const KorvaneModules::GameItems::GameItemsPackage> package)
        : identifier_(std::move(identifier)), claimed_(claimed), locked_(locked),
          package_(std::move(package)) {}
    const SeasonPassRewardIdentifier& Identifier() const override { return *identifier_; }
    bool IsClaimed() const override { return claimed_; }
    bool IsLocked() const override { return locked_; }
    const KorvaneModules::GameItems::GameItemsPackage& ItemsPackage() const override { return *package_; }
    std::shared_ptr<ISeasonPassRewardState> Clone() const override {
        return std::make_shared<SeasonPassRewardState>(identifier_, claimed_, locked_, package_);
    }

private:
    std::shared_ptr<const SeasonPassRewardIdentifier> identifier_;
    bool claimed_;
    bool locked_;
    std::shared_ptr<const KorvaneModules::GameItems::GameItemsPackage> package_;
};

// ---- Conversion and checks of the meta data ------------------------------------------------------

// Why the stage table cannot be used, or none when it can.
std::optional<std::string> CheckStagesSetups(const Client::SeasonPass2::SeasonPassClientStagesSetups& setups);
std::vector<SeasonPassStageSetup>
ConvertStageSetups(const Client::SeasonPass2::SeasonPassClientStagesSetups& setups);
std::vector<SeasonPassPurchaseSetup>
ConvertPurchaseSetups(const Client::SeasonPass2::SeasonPassClientPurchaseSetups& setups);
// The step of the meta-data upgrade from `fromVersion`; only the step from 2 changes anything.
std::shared_ptr<JSON::Hashtable> UpgradeSeasonPassMetaData(const JSON::Hashtable& metaData,
                                                           std::int32_t fromVersion);

} // namespace KorvaneModules::SeasonPass2

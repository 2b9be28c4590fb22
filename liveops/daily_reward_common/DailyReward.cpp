#include "liveops/daily_reward_common/DailyReward.h"

#include "base/reflection/TypeRegistry.h"
#include "levels/main_progression/MainLevelsProgression.h"
#include "services/user_settings/IUserSettings.h"

namespace KorvaneModules::DailyRewardCommon {

DailyReward::DailyReward(std::shared_ptr<IDailyRewardsProvider> provider,
                         std::shared_ptr<Korvane::IUserSettings> userSettings,
                         std::shared_ptr<MainLevelsProgression::IMainLevelsProgression> levels)
    : provider_(std::move(provider)), userSettings_(std::move(userSettings)), levels_(std::move(levels)) {}

bool DailyReward::IsEnabled() {
    return provider_->FeatureEnabled();
}

bool DailyReward::HasRequiredLevel() {
    if (!levels_) return false;
    const std::int32_t level = levels_->CurrentLevelNumber();
    return level >= provider_->LevelRequired() || level >= levels_->NumAvailableLevels();
}

bool DailyReward::AlreadyLoggedInToday(System::DateTime date) {
    return date.Date() == provider_->GetLastLoggedIn().Date();
}

bool DailyReward::IsInvalidDay(System::DateTime date) {
    return date.Date() < provider_->GetLastLoggedIn().Date();
}

void DailyReward::Save(System::DateTime date) {
    provider_->SetLastLoggedIn(date);
    userLoggedIn_.Raise();
    if (userSettings_) userSettings_->SaveLocalSettings();
}

std::shared_ptr<IDailyReward> DailyRewardFactory::Create(std::shared_ptr<IDailyRewardsProvider> provider) {
    return std::make_shared<DailyReward>(std::move(provider), userSettings_, levels_);
}

void RegisterDailyRewardCommonTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto assembly = registry.Assembly("com.zarozudidado.dailyrewardcommon");
    assembly.Interface<IDailyRewardFactory>("KorvaneModules.DailyRewardCommon.IDailyRewardFactory");
    assembly.Class<DailyRewardSystemComposer>("KorvaneModules.DailyRewardCommon.DailyRewardSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<Korvane::IUserSettings>,
                     std::shared_ptr<MainLevelsProgression::IMainLevelsProgression>>(
            {.Parameters = {"userSettings", "mainLevelsProgression"}})
        .Field("dailyRewardFactory", &DailyRewardSystemComposer::dailyRewardFactory);
}

} // namespace KorvaneModules::DailyRewardCommon

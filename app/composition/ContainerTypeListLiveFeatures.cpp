// The inventory and reward widgets, support and the rating prompt. The live events' own groups
// that stand among these are in their modules.

#include "app/composition/ContainerTypeListParts.h"
#include "economy/items/inventory_widgets/InventoryWidget.h"
#include "economy/rewards/view/RewardView.h"
#include "economy/rewards/widgets/RewardWidget.h"
#include "social/rate_us/rewards/RateUsAdapters.h"
#include "social/user_support/integration/UserSupportButton.h"
#include "social/user_support/integration/UserSupportIntegration.h"

using namespace KorvaneModules;

namespace ContainerTypeListParts {

// Appends the packages for user support, reward widgets, the reward giver, the rating prompt and
// the inventory, with the phases of several live features set between them. The full entries only
// point to their register functions and name their types, leaving both for later use. The phases
// have neither at this spot, so all they settle here is where their groups come in the order.
void AddLiveFeatures(Packages& packages) {
    // Nine entries: five full ones and four phases. The three template phases stand between
    // support and the reward widgets, and DailyRewards comes last, behind the inventory. The
    // braces are evaluated from left to right and in full before insert runs, so an exception from
    // a Phase call would leave the caller's list as it was.
    packages.insert(packages.end(), {
                                        {"UserSupportIntegration",
                                         &Client::UserSupport::RegisterUserSupportIntegrationTypes,
                                         {typeid(Client::UserSupport::UserSupportClientSystem),
                                          typeid(Client::UserSupport::UserSupportIntegrationSystem)}},
                                        Phase("TemplateProgressionFeature"),
                                        Phase("TemplateMiniGameFeature"),
                                        Phase("TemplateFeature"),
                                        {"RewardWidgets",
                                         &Client::Rewards::RegisterRewardWidgetTypes,
                                         {typeid(Client::Rewards::RewardWidgetSystem)}},
                                        {"RewardsGiverClient",
                                         &Client::RewardGiver::RegisterRewardViewTypes,
                                         {typeid(Client::RewardGiver::RewardsGiverClientSystemComposer)}},
                                        {"RateUsProgression",
                                         &Client::RateUs::RegisterRateUsProgressionTypes,
                                         {typeid(Client::RateUs::RateUsProgressionSystemComposer)}},
                                        {"InventoryClient",
                                         &Client::InventoryItems::RegisterInventoryClientTypes,
                                         {typeid(Client::InventoryItems::InventoryClientSystemComposer)}},
                                        Phase("DailyRewards"),
                                    });
}

} // namespace ContainerTypeListParts

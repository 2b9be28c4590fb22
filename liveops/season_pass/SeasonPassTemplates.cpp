#include "base/reflection/TypeRegistry.h"
#include "boot/canvas_view_presentation/CanvasViewInterfaces.h"
#include "economy/rewards/giver/RewardGiver.h"
#include "economy/shop/PurchasePriceFormatter.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "foundation/configuration/ConfigurationModule.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "liveops/progression_features/ProgressionFeatureFactories.h"
#include "liveops/season_pass/SeasonPassClient.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "services/user_settings/IUserSettings.h"
#include "ui/view_templates/TemplateBuilding.h"

namespace Client::SeasonPass2 {

namespace {

using Engine::Color;
using namespace Client::ViewTemplates;

const Color FrameColor(0.32f, 0.22f, 0.5f);
const Color Gold(1, 0.86f, 0.35f);

// Placeholder art in the canvas's reference resolution (1284 by 2778): a panel with the stage list,
// the progress numbers, the vault, and claim, premium and close buttons.
void BuildMainView(Engine::GameObject& root) {
    root.AddComponent<Engine::UI::Canvas>();
    Place(root, {0, 0}, {1, 1});
    auto* view = root.AddComponent<SeasonPassMainView>();
    Panel(*Child(root, "Backdrop", {0, 0}, {1, 1}), Color(0.04f, 0.05f, 0.1f, 0.8f));
    Engine::GameObject* frame = Child(root, "Frame", {0.5f, 0.5f}, {0.5f, 0.5f}, {1160, 2200});
    Panel(*frame, FrameColor);
    Label(*Child(*frame, "Header", {0.05f, 0.9f}, {0.95f, 0.98f}), "Title", "Season Pass", 90, Gold);
    Label(*Child(*frame, "Columns", {0.05f, 0.85f}, {0.95f, 0.9f}), "Text",
          "Stage      Free            Premium", 40, Color(0.85f, 0.85f, 1));
    view->progressText =
        Label(*Child(*frame, "Progress", {0.05f, 0.8f}, {0.95f, 0.85f}), "Text", "0 / 0", 56, Color(1, 1, 1));
    Engine::GameObject* rows = Child(*frame, "Stages", {0.04f, 0.2f}, {0.96f, 0.79f});
    view->rowsRoot = rows;
    view->vaultText =
        Label(*Child(*frame, "Vault", {0.05f, 0.14f}, {0.95f, 0.19f}), "Text", "", 44, Color(0.7f, 1, 0.8f));
    view->claimButton =
        Button(*frame, "ClaimButton", {460, 150}, {-260, 0}, 0.07f, Color(0.22f, 0.63f, 0.3f), "Claim")
            .button;
    view->premiumButton =
        Button(*frame, "PremiumButton", {460, 150}, {260, 0}, 0.07f, Color(0.85f, 0.6f, 0.15f), "Premium")
            .button;
    const ButtonParts close =
        Button(*frame, "CloseButton", {130, 130}, {0, 0}, 1.0f, Color(0.8f, 0.33f, 0.2f), "X");
    Place(*close.pivot, {1, 1}, {1, 1}, {130, 130}, {-40, -40});
    view->closeButton = close.button;
}

void BuildPurchaseView(Engine::GameObject& root) {
    root.AddComponent<Engine::UI::Canvas>();
    Place(root, {0, 0}, {1, 1});
    auto* view = root.AddComponent<SeasonPassPurchaseView>();
    Panel(*Child(root, "Backdrop", {0, 0}, {1, 1}), Color(0.04f, 0.05f, 0.1f, 0.8f));
    Engine::GameObject* frame = Child(root, "Frame", {0.5f, 0.5f}, {0.5f, 0.5f}, {1000, 1200});
    Panel(*frame, FrameColor);
    Label(*Child(*frame, "Header", {0.05f, 0.8f}, {0.95f, 0.95f}), "Title", "Premium Pass", 84, Gold);
    view->perksText =
        Label(*Child(*frame, "Perks", {0.08f, 0.55f}, {0.92f, 0.78f}), "Text", "", 48, Color(1, 1, 1));
    view->statusText =
        Label(*Child(*frame, "Status", {0.08f, 0.4f}, {0.92f, 0.52f}), "Text", "", 52, Color(1, 0.93f, 0.7f));
    const ButtonParts buy =
        Button(*frame, "BuyButton", {520, 170}, {0, 0}, 0.18f, Color(0.22f, 0.63f, 0.3f), "");
    view->buyButton = buy.button;
    view->priceText = buy.label;
    const ButtonParts close =
        Button(*frame, "CloseButton", {130, 130}, {0, 0}, 1.0f, Color(0.8f, 0.33f, 0.2f), "X");
    Place(*close.pivot, {1, 1}, {1, 1}, {130, 130}, {-40, -40});
    view->closeButton = close.button;
}

// The normal state: a radial bar round the stage number; the preview a grey lock panel.
void BuildButton(Engine::GameObject& root) {
    Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 200});
    auto* sideButton = root.AddComponent<SeasonPassFeatureButton>();
    root.AddComponent<Engine::UI::Image>()->SetColor(FrameColor);
    sideButton->button = root.AddComponent<Engine::UI::Button>();
    Engine::GameObject* normal = Child(root, "Normal", {0, 0}, {1, 1});
    sideButton->normalStateRoot = normal;
    Engine::GameObject* bar = Child(*normal, "RadialBar", {0.08f, 0.08f}, {0.92f, 0.92f});
    Engine::UI::Image* fill = Panel(*bar, Gold);
    fill->SetType(Engine::UI::Image::Type::Filled);
    fill->SetFillMethod(Engine::UI::Image::FillMethod::Radial360);
    fill->SetFillAmount(0);
    sideButton->radialBar = fill;
    Panel(*Child(*normal, "Inner", {0.2f, 0.2f}, {0.8f, 0.8f}), FrameColor);
    sideButton->stageText =
        Label(*Child(*normal, "Stage", {0.2f, 0.2f}, {0.8f, 0.8f}), "Label", "1", 64, Gold);
    Engine::GameObject* preview = Child(root, "Preview", {0, 0}, {1, 1});
    Panel(*preview, Color(0.3f, 0.3f, 0.35f, 0.95f));
    sideButton->previewStateRoot = preview;
    sideButton->previewUnlockText = Label(*preview, "UnlockText", "", 24, Color(1, 1, 1));
    preview->SetActive(false);
}

} // namespace

void RegisterSeasonPassTemplates() {
    Engine::ComponentTypes::Register<SeasonPassMainView>("SeasonPassMainView");
    Engine::ComponentTypes::Register<SeasonPassPurchaseView>("SeasonPassPurchaseView");
    Engine::ComponentTypes::Register<SeasonPassFeatureButton>("SeasonPassFeatureButton");
    const std::pair<const char*, Engine::ObjectTemplates::Builder> templates[] = {
        {MainViewTemplate, &BuildMainView},
        {PurchaseViewTemplate, &BuildPurchaseView},
        {ButtonTemplate, &BuildButton},
    };
    for (const auto& [path, builder] : templates)
        if (!Engine::ObjectTemplates::Contains(path)) Engine::ObjectTemplates::Register(path, builder);
}

void RegisterSeasonPassTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry) {
    using namespace KorvaneModules;
    namespace SC = SystemComposition;
    auto assembly = registry.Assembly("SeasonPass2");
    Configuration::RegisterConfigurationModule<SP::SeasonPassConfig>(
        assembly, "KorvaneModules.SeasonPass2.SeasonPassConfig", "SeasonPass2");
    Configuration::RegisterConfigurationModule<SeasonPassClientConfig>(
        assembly, "Client.SeasonPass2.SeasonPassClientConfig", "SeasonPass2Client");
    assembly.Class<SeasonPassFeature>("Client.SeasonPass2.SeasonPassFeature");
    assembly.Class<SeasonPassRules>("Client.SeasonPass2.SeasonPassRules");
    assembly.Class<SP::SeasonPassRewardItemsGiver>("KorvaneModules.SeasonPass2.SeasonPassRewardItemsGiver");
    assembly.Class<SeasonPassClientIntegrationSystem>("Client.SeasonPass2.SeasonPassClientIntegrationSystem")
        .Implements<SC::ISystemComposer>()
        .Constructor<std::shared_ptr<Items::IItems>, std::shared_ptr<GameItems::IGameItemsDistributor>,
                     std::shared_ptr<SeasonPassFeature>>({.Parameters = {"items", "distributor", "feature"}})
        .Field("rewardItemsGiver", &SeasonPassClientIntegrationSystem::rewardItemsGiver);
    assembly
        .Class<SeasonPassFeatureSystemComposer>("Client.SeasonPass2.Feature.SeasonPassFeatureSystemComposer")
        .Implements<SC::ISystemComposer>()
        .Constructor<std::shared_ptr<Configuration::IConfigurationGetterFactory>,
                     std::shared_ptr<FeatureManager::IFeatureManager>,
                     std::shared_ptr<FeatureManager::Analytics::IFeatureInteractionAnalytics>,
                     std::shared_ptr<Analytics::IAnalytics>, std::shared_ptr<Korvane::IUserSettings>>(
            {.Parameters = {"configurationGetterFactory", "featureManager", "featureInteractionAnalytics",
                            "analytics", "userSettings"}})
        .Field("seasonPassFeature", &SeasonPassFeatureSystemComposer::seasonPassFeature);
    assembly.Class<SeasonPassSystemComposer>("KorvaneModules.SeasonPass2.SeasonPassSystemComposer")
        .Implements<SC::ISystemComposer>()
        .Constructor<std::shared_ptr<SeasonPassFeature>, std::shared_ptr<SP::SeasonPassRewardItemsGiver>,
                     std::shared_ptr<Purchasing::IShop>,
                     std::shared_ptr<GameItems::IGameItemConsumerRegistry>,
                     std::shared_ptr<Analytics::IAnalytics>>(
            {.Parameters = {"feature", "rewardItemsGiver", "shop", "consumerRegistry", "analytics"}})
        .Field("seasonPassRules", &SeasonPassSystemComposer::seasonPassRules);
    assembly.Class<SeasonPassClientSystemComposer>("Client.SeasonPass2.SeasonPassClientSystemComposer")
        .Implements<SC::ISystemComposer>()
        .Constructor<
            std::shared_ptr<SeasonPassFeature>, std::shared_ptr<SeasonPassRules>,
            std::shared_ptr<PF::IProgressionFeatureFactory>,
            std::shared_ptr<PF::IProgressionFeatureAssetsFactory>,
            std::shared_ptr<GameItems::IGameItemsDistributor>,
            std::shared_ptr<LevelAbstractions::ILevelSessionEvents>,
            std::shared_ptr<InventoryItems::IMaxItemAdjusterRegistry>, std::shared_ptr<Items::IItems>,
            std::shared_ptr<InventoryItems::IInventoryItems>, std::shared_ptr<RewardGiver::IRewardGiver>,
            std::shared_ptr<CanvasViewPresentation::IViewPresenter>,
            std::shared_ptr<Purchasing::IPurchasePriceFormatter>, std::shared_ptr<Analytics::IAnalytics>>(
            {.Parameters = {"feature", "rules", "progressionFeatureFactory", "featureAssetsFactory",
                            "distributor", "levelSessionEvents", "maxItemAdjusterRegistry", "items",
                            "inventoryItems", "rewardGiver", "viewPresenter", "priceFormatter",
                            "analytics"}});
}

} // namespace Client::SeasonPass2

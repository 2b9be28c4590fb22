#!/usr/bin/env python3
"""Writes the shipped view bundles of the three feature templates and the season pass: each asset is an object template
of the app, named by its path in the app's template table. The view-bundle provider reads
Shipped/<id>.bundle and the bundle prerequisite checks ../Bundles/<id>.assetbundle, so the same
container goes to both."""
import gzip
import pathlib

BUNDLES = {
    "TemplateFeatureDefault": [
        ("TemplateFeatureIntroView.prefab", "TemplateFeature/TemplateFeatureIntroView"),
        ("TemplateFeatureMainView.prefab", "TemplateFeature/TemplateFeatureMainView"),
        ("TemplateFeatureSideButton.prefab", "TemplateFeature/TemplateFeatureSideButton"),
    ],
    "TemplateMiniGameDefault": [
        ("TemplateMiniGameFeatureIntroView.prefab", "TemplateMiniGameFeature/TemplateMiniGameFeatureIntroView"),
        ("TemplateMiniGameFeatureMainView.prefab", "TemplateMiniGameFeature/TemplateMiniGameFeatureMainView"),
        ("TemplateMiniGameFeatureSideButton.prefab", "TemplateMiniGameFeature/TemplateMiniGameFeatureSideButton"),
        ("TemplateMiniGameFeatureEnergyRewardWidget.prefab",
         "TemplateMiniGameFeature/TemplateMiniGameFeatureEnergyRewardWidget"),
    ],
    # The level climb's one theme, "LevelClimbDefault".
    "LevelClimbDefault": [
        ("LevelClimbFeatureButton.prefab", "LevelClimb/LevelClimbFeatureButton"),
        ("LevelClimbIntroView.prefab", "LevelClimb/LevelClimbIntroView"),
        ("LevelClimbProgressView.prefab", "LevelClimb/LevelClimbProgressView"),
        ("LevelClimbCompletedView.prefab", "LevelClimb/LevelClimbCompletedView"),
    ],
    # Level rush's default theme, for a null or blank theme and for a theme naming no shipped bundle.
    "LevelRushDefault": [
        ("LevelRushProgressView.prefab", "LevelRush/LevelRushProgressView"),
        ("LevelRushFeatureSideButton.prefab", "LevelRush/LevelRushFeatureSideButton"),
        ("LevelRushIntroView.prefab", "LevelRush/LevelRushIntroView"),
        ("LevelRushInfoView.prefab", "LevelRush/LevelRushInfoView"),
        ("LevelRushConsequence.prefab", "LevelRush/LevelRushConsequence"),
        ("LevelRushProgressConsequence.prefab", "LevelRush/LevelRushProgressConsequence"),
    ],
    # The template progression feature's one theme, "Default": the theme's name is its bundle's id.
    "Default": [
        ("TemplateProgressionFeatureMainView.prefab", "TemplateProgressionFeature/TemplateProgressionFeatureMainView"),
        ("TemplateProgressionFeatureButton.prefab", "TemplateProgressionFeature/TemplateProgressionFeatureButton"),
        ("TemplateProgressionFeatureIntroView.prefab", "TemplateProgressionFeature/TemplateProgressionFeatureIntroView"),
    ],
    # The season pass's theme for seasons without one of their own.
    "SeasonPassDefault": [
        ("SeasonPassMainView.prefab", "SeasonPass/SeasonPassMainView"),
        ("SeasonPassPurchaseView.prefab", "SeasonPass/SeasonPassPurchaseView"),
        ("SeasonPassFeatureButton.prefab", "SeasonPass/SeasonPassFeatureButton"),
        ("SeasonPassStage.prefab", "SeasonPass/SeasonPassStage"),
        ("SeasonPassRewardFreeCard.prefab", "SeasonPass/SeasonPassRewardFreeCard"),
        ("SeasonPassRewardPremiumCard.prefab", "SeasonPass/SeasonPassRewardPremiumCard"),
        ("SeasonPassReminderView.prefab", "SeasonPass/SeasonPassReminderView"),
        ("SeasonPassPurchasedView.prefab", "SeasonPass/SeasonPassPurchasedView"),
        ("SeasonPassEndView.prefab", "SeasonPass/SeasonPassEndView"),
    ],
}


def write(path, assets):
    payload = b"".join(text.encode() for _, text in assets)
    manifest = "BRVBUNDLE 1\n%d\n" % len(assets)
    manifest += "".join("%d\t%s\n" % (len(text.encode()), name) for name, text in assets)
    path.write_bytes(gzip.compress(manifest.encode() + payload, mtime=0))


if __name__ == "__main__":
    folder = pathlib.Path(__file__).with_name("Shipped")
    folder.mkdir(exist_ok=True)
    for bundle, assets in BUNDLES.items():
        write(folder / (bundle + ".bundle"), assets)
        write(folder.parent.parent / "Bundles" / (bundle + ".assetbundle"), assets)

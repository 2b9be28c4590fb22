#!/usr/bin/env python3
"""Writes the shipped view bundles of the three feature templates and the season pass: each asset is an object template
of the app, named by its path in the app's template table. The view-bundle provider reads
Shipped/<id>.bundle and the bundle prerequisite checks ../Bundles/<id>.assetbundle, so the same
container goes to both."""
import gzip
import json
import pathlib
import re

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
    # The end-of-content league's one theme, "EocTournamentDefault": every screen, row, badge,
    # button and the map-end picture.
    "EocTournamentDefault": [
        ("EocTournamentMainView.prefab", "EocTournament/EocTournamentMainView"),
        ("EocTournamentEndView.prefab", "EocTournament/EocTournamentEndView"),
        ("EocTournamentLeaderboardEntry.prefab", "EocTournament/EocTournamentLeaderboardEntry"),
        ("EocTournamentEntranceView.prefab", "EocTournament/EocTournamentEntranceView"),
        ("EOCTournamentMainViewButtons.prefab", "EocTournament/EOCTournamentMainViewButtons"),
        ("EocTournamentFeatureButton.prefab", "EocTournament/EocTournamentFeatureButton"),
        ("EocTournamentInfoView.prefab", "EocTournament/EocTournamentInfoView"),
        ("EocTournamentConsequence.prefab", "EocTournament/EocTournamentConsequence"),
        ("EocTournamentMapEndSpriteHolder.prefab", "EocTournament/EocTournamentMapEndSpriteHolder"),
    ],
    # The battle royale's one theme, "BattleRoyaleDefault": the five views and the two widgets.
    "BattleRoyaleDefault": [
        ("BattleRoyaleInfoView.prefab", "BattleRoyale/Views/BattleRoyaleInfoView"),
        ("BattleRoyaleIntroView.prefab", "BattleRoyale/Views/BattleRoyaleIntroView"),
        ("BattleRoyaleMainView.prefab", "BattleRoyale/Views/BattleRoyaleMainView"),
        ("BattleRoyaleRewardView.prefab", "BattleRoyale/Views/BattleRoyaleRewardView"),
        ("BattleRoyaleLobbyView.prefab", "BattleRoyale/Views/BattleRoyaleLobbyView"),
        ("BattleRoyaleFeatureButton.prefab", "BattleRoyale/Widgets/BattleRoyaleFeatureButton"),
        ("BattleRoyaleConsequenceWidget.prefab", "BattleRoyale/Widgets/BattleRoyaleConsequenceWidget"),
    ],
    # The team-collection event's one theme, "TeamCollectionDefault".
    "TeamCollectionDefault": [
        ("TeamCollectionConsequenceToken.prefab", "TeamCollection/TeamCollectionConsequenceToken"),
        ("TeamCollectionFeatureButton.prefab", "TeamCollection/TeamCollectionFeatureButton"),
        ("TeamCollectionInfoView.prefab", "TeamCollection/TeamCollectionInfoView"),
        ("TeamCollectionIntroView.prefab", "TeamCollection/TeamCollectionIntroView"),
        ("TeamCollectionMainView.prefab", "TeamCollection/TeamCollectionMainView"),
        ("TeamCollectionGameItem.prefab", "TeamCollection/TeamCollectionGameItem"),
    ],
    # The season pass's theme for seasons without one of their own.
    "SeasonPassDefault": [
        ("SeasonPassMainView.prefab", "SeasonPass/SeasonPassMainView"),
        ("SeasonPassPurchaseView.prefab", "SeasonPass/SeasonPassPurchaseView"),
        ("SeasonPassFeatureButton.prefab", "SeasonPass/SeasonPassFeatureButton"),
        ("SeasonPassRewardStage.prefab", "SeasonPass/SeasonPassStage"),
        ("SeasonPassGameItem.prefab", "SeasonPass/SeasonPassGameItem"),
        ("SeasonPassRewardFreeCard.prefab", "SeasonPass/SeasonPassRewardFreeCard"),
        ("SeasonPassRewardPremiumCard.prefab", "SeasonPass/SeasonPassRewardPremiumCard"),
        ("SeasonPassReminderView.prefab", "SeasonPass/SeasonPassReminderView"),
        ("SeasonPassPurchasedView.prefab", "SeasonPass/SeasonPassPurchasedView"),
        ("SeasonPassEndView.prefab", "SeasonPass/SeasonPassEndView"),
        ("SeasonPassIntroView.prefab", "SeasonPass/SeasonPassIntroView"),
        ("SeasonPassInfoView.prefab", "SeasonPass/SeasonPassInfoView"),
    ],
    # The global leaderboards' one theme, "LeaderboardDefault": the screen, both rows, the tab
    # button and the atlas whose tag the engine asks for when it binds the theme's sprites.
    "LeaderboardDefault": [
        ("LeaderboardView.prefab", "Leaderboard/LeaderboardView"),
        ("LeaderboardPlayerEntry.prefab", "Leaderboard/LeaderboardPlayerEntry"),
        ("LeaderboardTeamEntry.prefab", "Leaderboard/LeaderboardTeamEntry"),
        ("LeaderboardTabButton.prefab", "Leaderboard/LeaderboardTabButton"),
        ("LeaderboardAtlas_Default.asset", json.dumps({
            "type": "LeaderboardSpriteAtlas", "name": "LeaderboardAtlas_Default",
            "sprites": [{"name": "BadgeGold", "color": [1.0, 0.82, 0.3]},
                        {"name": "BadgeSilver", "color": [0.78, 0.8, 0.86]},
                        {"name": "BadgeBronze", "color": [0.8, 0.5, 0.28]},
                        {"name": "Row", "color": [0.24, 0.28, 0.52]}]})),
    ],
}


# The teams bundle is the teams asset catalogue: its rows are read from the one list in
# social/team_views/TeamsAssetModel.h, so the code and the bundle cannot drift apart.
TEAMS_CATALOGUE = pathlib.Path(__file__).resolve().parents[2] / "social/team_views/TeamsAssetModel.h"

# Our own banners: a shield in a colour of its own with a mark; "d" is the default.
TEAM_BANNERS = [
    ("d", [0.25, 0.45, 0.85], 0), ("r", [0.85, 0.25, 0.25], 1), ("g", [0.25, 0.7, 0.35], 2),
    ("o", [0.95, 0.6, 0.15], 3), ("p", [0.6, 0.3, 0.8], 0), ("t", [0.15, 0.7, 0.7], 1),
    ("y", [0.9, 0.8, 0.2], 2), ("k", [0.3, 0.3, 0.35], 3),
]


def teams_bundle():
    rows = re.findall(r'X\((\d+),\s*(\w+),\s*"([^"]+)",\s*(\w+)\)', TEAMS_CATALOGUE.read_text().replace("\\\n", " "))
    assets = []
    for _, _, path, kind in rows:
        name = path.rsplit("/", 1)[-1]
        if kind == "ObjectTemplate":
            assets.append((name + ".prefab", "Teams/" + path))
        elif kind == "SpriteAtlas":
            shields = [{"name": "Banner_" + i, "color": c, "mark": m} for i, c, m in TEAM_BANNERS]
            assets.append((name + ".asset", json.dumps({"type": "TeamsSpriteAtlas", "name": name,
                                                        "shields": shields})))
        else:
            banners = [{"id": i, "icon": "Banner_" + i, "color": c} for i, c, _ in TEAM_BANNERS]
            assets.append((name + ".asset", json.dumps({"type": "TeamBannerContent", "banners": banners})))
    return assets


BUNDLES["TeamsDefault"] = teams_bundle()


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

#!/usr/bin/env python3
"""Writes the shipped English translations: Keys.json and, for each English language file the
start-up looks for, a list of texts in the keys' order.

A key is the upper-case hex MD5 of the text's context followed by the text (every text below has
no context), the key the localization lookup makes. English shows each text as it stands in the
code, so a text is its own translation. Run it from this folder after adding a text.
"""
import hashlib
import json

# The texts the screens and dialogs pass to the lookup, as written in the code.
TEXTS = [
    # Dialogs and errors.
    "Unexpected Error",
    "Unfortunately an unexpected error occurred. The developers have been notified of the error. "
    "The game will now quit.",
    "Ok",
    "OK",
    "Okay",
    "Please wait",
    "Lost connection",
    "Something went wrong! Please try again later.",
    "Something went wrong",
    "Please try again later",
    "You need {0} more coins. Win levels to earn them.",
    # Input fields.
    " cannot be empty",
    "Is not a valid email address",
    # Settings.
    "Notifications are off",
    "Notifications are turned off for Brisevale in your device settings. Turn them on there to get "
    "reminders about your lives and rewards.",
    "Open Settings",
    # Lives.
    "Full",
    "Lives",
    "Lives Full",
    "Out of Lives",
    "Unlimited Lives",
    'Refill <sprite name="Currency_Coin"> {0}',
    # Levels and the level end.
    "Level {0}",
    'Play On <sprite name="Currency_Coin"> {0}',
    "Add {0} more moves\n to keep playing!",
    "Are you sure you want to quit?",
    "No room on the board for your booster: you keep it for your next level",
    # Home, games hub and the daily spin wheel.
    "Day {0}",
    "Start Day {0}",
    "New chapter soon",
    "Download",
    "SPIN!",
    # A new app version.
    "Update Available",
    "A new version is required to continue. Please update now.",
    "A new version is available. Update now for the latest content!",
    "Update Now",
    # Purchases short of coins, and the mini-game's spend.
    "Not enough coins",
    "You need {0} more coins. Get them in the shop.",
    "Shop",
    "Not now",
    "-1 Energy",
    # Items, rewards and features by their display names (InventoryItemsDatabase.json,
    # FeatureDisplayDatabase.json); the daily calendar.
    "Coins",
    "Stars",
    "No Ads",
    "Ad-free Time",
    "Ad-free Play",
    "Rocket Start",
    "Bomb Start",
    "Magic Start",
    "Hammer",
    "Row Sweep",
    "Column Sweep",
    "Shuffle",
    "Storm",
    "Unlimited Rocket Start",
    "Unlimited Bomb Start",
    "Unlimited Magic Start",
    "Unlimited Hammer",
    "Unlimited Row Sweep",
    "Unlimited Column Sweep",
    "Unlimited Shuffle",
    "Unlimited Storm",
    "Energy",
    "Daily Wheel",
    "Daily Gifts",
    "League",
    "Season Pass",
    "Level Climb",
    "Level Rush",
    "Last One Standing",
    "Team Chest",
    "Level Progress",
    "Level Wins",
    "Mini-Game",
    "Special Offer",
    "Teams",
    "Ranks",
    "Today",
    # The development back end's offers, by their titles.
    "Lives Pack",
    "Free Gift",
    "Booster Pack",
    "Mega Pack",
    "Last Chance Gift",
    # ...and the names their side buttons carry without art.
    "Coin offer",
    "Triple offer",
    "Last chance offer",
    # The shop's bundles, named as the store sheet names them.
    "Starter Bundle",
    "Value Bundle",
    "Mega Bundle",
    # The notice line and the profile button.
    "Your progress could not be saved",
    "You left a level without finishing it: it cost a life.",
    "No internet connection",
    "Your profile needs the internet. Please check your connection and try again.",
    # Timers.
    "Ended",
    "d",
    "h",
    "m",
    "s",
]

# Texts whose English is not the text as it stands in the code: the game's groups are teams.
SHOWN = {
    "Here you will be able to see and claim extra Lives shared by your Family members. Other players' "
    "request to join {0} and invitations to join teams will also show up here.":
    "Here you will be able to see and claim extra Lives shared by your team mates. Other players' "
    "requests to join {0} and invitations to join teams will also show up here.",
    "Here you will be able to see and claim extra Lives shared by your Family members. Invitations to "
    "join teams will also show up here.":
    "Here you will be able to see and claim extra Lives shared by your team mates. Invitations to "
    "join teams will also show up here.",
}
TEXTS += [text for text in SHOWN if text not in TEXTS]

# The language files the start-up tries for an English device, most specific first.
LANGUAGES = ["EN_US", "EN"]


def key_of(text, context=""):
    return hashlib.md5((context + text).encode("utf-8")).hexdigest().upper()


def write(name, values):
    with open(name + ".json", "w", encoding="utf-8") as f:
        json.dump(values, f, ensure_ascii=False, indent=1)
        f.write("\n")


def main():
    if len(set(TEXTS)) != len(TEXTS):
        raise SystemExit("a text is listed twice")
    write("Keys", [key_of(text) for text in TEXTS])
    for language in LANGUAGES:
        write(language, [SHOWN.get(text, text) for text in TEXTS])


if __name__ == "__main__":
    main()

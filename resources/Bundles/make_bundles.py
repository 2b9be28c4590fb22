#!/usr/bin/env python3
"""Writes the consequence widgets bundle, ConsequencesDefault.assetbundle, from the widgets below."""

import gzip
import json
import os

WIDGETS = {
    "InfiniteLifeWidget": {
        "title": "Unlimited lives",
        "color": [0.3, 0.55, 0.9],
    },
    "LosingLastLifeWidget": {
        "title": "Last life",
        "color": [0.85, 0.2, 0.25],
        "lossMessage": {
            "firstAndOnlyMessage": "You will lose your last life!",
            "firstOfTwoMessages": "You will lose your last life and {0}",
            "secondMessage": "your last life!",
        },
    },
    "LosingLifeWidget": {
        "title": "-1 life",
        "color": [0.9, 0.35, 0.4],
        "lossMessage": {
            "firstAndOnlyMessage": "You will lose a life!",
            "firstOfTwoMessages": "You will lose a life and {0}",
            "secondMessage": "a life!",
        },
    },
    "WinStreakLossWidget": {
        "title": "Win streak",
        "color": [0.95, 0.6, 0.15],
        "streakLabel": True,
        "lossMessage": {
            "firstAndOnlyMessage": "You will lose your win streak!",
            "firstOfTwoMessages": "You will lose your win streak and {0}",
            "secondMessage": "your win streak!",
        },
    },
}


def write_bundle(path, assets):
    manifest = f"BRVBUNDLE 1\n{len(assets)}\n".encode()
    contents = b""
    for name, data in assets:
        manifest += f"{len(data)}\t{name}\n".encode()
        contents += data
    with open(path, "wb") as out:
        with gzip.GzipFile(fileobj=out, mode="wb", mtime=0, filename="") as stream:
            stream.write(manifest + contents)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    assets = [(name, json.dumps(widget, indent=2).encode() + b"\n") for name, widget in WIDGETS.items()]
    write_bundle(os.path.join(here, "ConsequencesDefault.assetbundle"), assets)


if __name__ == "__main__":
    main()

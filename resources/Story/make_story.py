#!/usr/bin/env python3
"""Writes the shipped story "Main": its content manifest bundle (the story, bundle-ids and preview
databases), one bundle per chapter holding the chapter's tasks, and one translation bundle per
chapter ("<chapter id>Localization": the game's English texts and the chapter's task titles).
Run it from this folder after changing a task; the story content test checks the bundles."""

import gzip
import hashlib
import json
import os

STORY = "Main"
MAP = "MainMap"
BACKGROUNDS = "StoryBackground_Chapter1"
DIALOG_PICTURES = "StoryDialog_Chapter1"
DIALOG_CHARACTERS = "StoryDialog_Characters"

# Per chapter, its tasks: (title, cost in stars, character, rewards, steps, starting stagings,
# ending stagings). A step is a list of actions run together. A chapter is a day: its opening task
# starts by itself, so it is free (the closing one always is), and the day's chest holds what the
# day pays, so its whole reward lies on the last task that counts, the one that opens the chest.
def wait(seconds):
    return {"_type_": "WaitTaskStep", "s": seconds}


def change_background(name):
    return {"_type_": "ChangeBackgroundTaskStep", "bn": name}


def set_background(name):
    return {"_type_": "SetBackgroundStaging", "bn": name}


def message(character, text, expression, right=False, thought=False):
    return {"_type_": "DialogMessage", "c": character, "t": text, "e": expression, "s": right,
            "bt": 1 if thought else 0}


def narration(text):
    return {"_type_": "DialogNarration", "t": text}


def picture(name):
    return {"_type_": "DialogImage", "in": name}


def dialog(*steps):
    return {"_type_": "Dialog", "ds": list(steps)}


def camera_move(x, y):
    return {"_type_": "CameraMovementTaskStep", "x": x, "y": y}


def camera_zoom(zoom):
    return {"_type_": "CameraZoomTaskStep", "zo": zoom}


# The stage a prop takes; the built-in prop-changes database of the map lists the same changes,
# so a finished task's stage comes back after a restart.
def prop(prop_id, stage):
    return {"_type_": "PropSelectionTaskStep", "id": prop_id, "si": stage, "cb": 0}


CHAPTERS = [
    ("Main_Chapter1", "Chapter1/Chapter1Asset", [
        ("Sweep the porch", 0, "Mira", [], [[wait(0.5)]], [], []),
        ("Fix the gate", 1, "Mira", [],
         [[dialog(narration("The old gate has not closed in years."),
                  message("Mira", "This gate squeaks like a goose.", "Happy"),
                  message("Tobin", "Then let us give it a new coat!", "Surprised", right=True),
                  picture("OldHouse"),
                  message("Mira", "I miss how it looked back then.", "Sad", thought=True))],
          [camera_move(2500, 2700)], [prop("Prop1", 0)], [wait(0.5)]], [], []),
        ("Plant the garden", 2, "Tobin", [("Inventory|Coin", 110), ("Inventory|Star", 1)],
         [[change_background("Garden")], [wait(0.5)], [change_background("")], [camera_zoom(1.2)]], [], []),
        ("Light the lanterns", 2, "Mira", [],
         [[wait(0.5)], [wait(0.5)]], [], []),
    ]),
    ("Main_Chapter2", "Chapter2/Chapter2Asset", [
        ("Open the living room", 0, "Tobin", [],
         [[wait(0.5)]], [set_background("LivingRoom")], []),
        ("Air the curtains", 2, "Mira", [],
         [[dialog(message("Tobin", "The harbour looks lovely from here.", "Happy", right=True),
                  picture("Harbour"))], [camera_move(4500, 2700)], [prop("Prop2", 0)], [wait(0.25)]],
         [], []),
        ("Mend the armchair", 3, "Tobin", [], [[wait(1.0)]], [], []),
        ("Hang the pictures", 3, "Mira", [("Inventory|Coin", 200)], [[wait(0.5)], [wait(0.5)]], [], []),
        ("Invite the neighbours", 3, "Tobin", [], [[change_background("")]], [], []),
    ]),
    ("Main_Chapter3", "Chapter3/Chapter3Asset", [
        ("Clear the orchard", 0, "Mira", [], [[change_background("Garden")], [wait(0.5)]], [], []),
        ("Prune the apple trees", 3, "Tobin", [], [[wait(0.75)]], [], []),
        ("Build a bench", 4, "Mira", [], [[camera_move(2500, 2700)], [prop("Prop1", 1)]], [], []),
        ("Pick the apples", 4, "Tobin", [], [[wait(0.5)]], [], []),
        ("Bake a pie", 4, "Mira", [("Inventory|Coin", 320), ("Inventory|Star", 2)], [[wait(0.5)], [change_background("")]], [], []),
        ("Share the pie", 5, "Tobin", [], [[wait(1.0)]], [], []),
    ]),
]


def task_bundles(chapter_id, steps, stagings):
    ids = [chapter_id, MAP]
    kinds = {a["_type_"] for step in steps for a in step}
    if "ChangeBackgroundTaskStep" in kinds or stagings:
        ids.append(BACKGROUNDS)
    if "Dialog" in kinds:
        ids += [DIALOG_PICTURES, DIALOG_CHARACTERS]
    return ids


def preview(title, cost, character, rewards):
    return {"mapId": MAP, "title": title, "cost": cost, "character": character,
            "rewards": [{"id": i, "amount": a} for i, a in rewards]}


def write_bundle(path, assets):
    manifest = f"BRVBUNDLE 1\n{len(assets)}\n".encode()
    contents = b""
    for name, data in assets:
        manifest += f"{len(data)}\t{name}\n".encode()
        contents += data
    with open(path, "wb") as out:
        with gzip.GzipFile(fileobj=out, mode="wb", mtime=0, filename="") as stream:
            stream.write(manifest + contents)


def text(value):
    return (json.dumps(value, indent=1, ensure_ascii=False) + "\n").encode("utf-8")


def key_of(value, context=""):
    return hashlib.md5((context + value).encode("utf-8")).hexdigest().upper()


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    resources = os.path.dirname(here)
    with open(os.path.join(resources, "EN.json"), encoding="utf-8") as f:
        game_texts = json.load(f)
    with open(os.path.join(resources, "Keys.json"), encoding="utf-8") as f:
        game_keys = json.load(f)

    story = {"id": STORY, "chaptersRootPathExtension": "Chapters/", "chaptersAssetBundleData": []}
    bundle_ids = {"id": STORY, "chapterAssetBundleIdsMappings": []}
    previews = {"id": STORY, "chapterMappings": []}
    for chapter_id, path, tasks in CHAPTERS:
        story["chaptersAssetBundleData"].append({"id": chapter_id, "pathExtension": path})
        per_task, chapter_previews, task_assets = [], [], []
        for index, (title, cost, character, rewards, steps, starting, ending) in enumerate(tasks):
            per_task.append({"ids": task_bundles(chapter_id, steps, starting + ending)})
            chapter_previews.append(preview(title, cost, character, rewards))
            script = {"ss": starting, "sg": [{"s": step} for step in steps], "es": ending}
            task_assets.append({"name": f"{chapter_id}_Task{index + 1}",
                                "previewData": preview(title, cost, character, rewards),
                                "json": json.dumps(script, indent=2)})
        bundle_ids["chapterAssetBundleIdsMappings"].append({"assetBundleIdsPerTask": per_task})
        previews["chapterMappings"].append({"tasksPreviewData": chapter_previews})
        asset_name = path.split("/")[1]
        write_bundle(os.path.join(here, chapter_id + ".assetbundle"), [(asset_name, text({"taskAssets": task_assets}))])

        titles = [t[0] for t in tasks if t[0] not in game_texts]
        lines, names = [], []
        for task in tasks:
            for step in task[4]:
                for action in step:
                    for d in action.get("ds", []):
                        if "t" in d and d["t"] not in lines:
                            lines.append(d["t"])
                        if "c" in d and d["c"] not in names and d["c"] not in game_texts + titles:
                            names.append(d["c"])
        texts = game_texts + titles + names + lines
        keys = game_keys + [key_of(t) for t in titles + names] + [key_of(t, "Story") for t in lines]
        write_bundle(os.path.join(here, chapter_id + "Localization.assetbundle"),
                     [("Keys.json", text(keys)), ("EN.json", text(texts)), ("EN_US.json", text(texts))])

    write_bundle(os.path.join(here, "StoryContentManifest.assetbundle"), [
        ("StoryDatabase", text({"stories": [story], "localBundles": []})),
        ("StoryAssetBundleIdsDatabase", text({"storyAssetBundleIdsMappings": [bundle_ids]})),
        ("StoryTaskPreviewDatabase", text({"storyMappings": [previews]})),
    ])


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Fails unless every include between the folders of src/ points down the
layers, naming each file and include that does not:

  platform <- frame  <- sharedmaps <- {shooting, imagedisplay}
              fields <- sharedmaps
              fields <- imageprop
  {shooting, imagedisplay} <- session
  {session, imageprop} <- src/ itself (the exported functions)

  platform      the only code that knows the operating system
  fields        reading and writing record fields: bytes, texts, numbers
  frame         display rows, value maps and catalogue texts
  sharedmaps    the maps and formats both display tables use
  shooting      the shooting-parameter table and KvxSetShootingPrm
  imagedisplay  the image-property table and KvxSetImageProp
  imageprop     the builder, KvxMakeImageProp, and its stream reading
  session       sessions: both tables of a caller's own, in any language

A folder includes its own files and those of the folders it stands on,
directly or further down; frame and fields include none of each other, nor
do shooting, imagedisplay and imageprop, and a folder outside this list is
an error until it is given its place here.

    layering_test.py SOURCE_DIR
"""

import os
import re
import sys

# What each folder stands on; "." is src/ itself.
BELOW = {
    "platform": [],
    "fields": [],
    "frame": ["platform"],
    "sharedmaps": ["frame", "fields", "platform"],
    "shooting": ["sharedmaps", "frame", "fields", "platform"],
    "imagedisplay": ["sharedmaps", "frame", "fields", "platform"],
    "imageprop": ["fields", "platform"],
    "session": ["shooting", "imagedisplay", "sharedmaps", "frame", "fields", "platform"],
    ".": ["session", "shooting", "imagedisplay", "imageprop", "sharedmaps", "frame", "fields",
          "platform"],
}
INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*([<"])([^>"]+)[>"]', re.MULTILINE)

root = os.path.realpath(sys.argv[1])
if not os.path.isdir(root):
    sys.exit(f"not a folder: {sys.argv[1]}")
top = os.path.dirname(root)


def folder_of(path):
    """The folder of src/ that holds a file ("." for src/ itself), or None."""
    relative = os.path.relpath(path, root)
    if relative.startswith(".." + os.sep):
        return None
    return relative.split(os.sep, 1)[0] if os.sep in relative else "."


def shown(folder):
    return "src/" if folder == "." else f"{folder}/"


sources = sorted(os.path.join(here, name) for here, _, names in os.walk(root) for name in names
                 if name.endswith((".h", ".hpp", ".c", ".cpp", ".inc")))
problems = []
edges = 0
for source in sources:
    origin = folder_of(source)
    name = os.path.relpath(source, top)
    if origin not in BELOW:
        problems.append(f"{name}: folder {shown(origin)} has no place in the layers")
        continue
    with open(source, encoding="utf-8", errors="replace") as file:
        includes = INCLUDE.findall(file.read())
    for quote, written in includes:
        # Where the compiler finds it: a quoted name beside the file first,
        # then under src/. Headers found elsewhere (the interface, the
        # system, files generated in the build) are no edge between folders.
        beside = os.path.join(os.path.dirname(source), written)
        if quote == '"' and os.path.exists(beside):
            target = beside
        elif os.path.exists(os.path.join(root, written)):
            target = os.path.join(root, written)
        else:
            continue
        reached = folder_of(os.path.normpath(target))
        if reached is None or reached == origin:
            continue
        edges += 1
        if reached not in BELOW[origin]:
            allowed = ", ".join(f"{folder}/" for folder in BELOW[origin]) or "no other folder"
            problems.append(f'{name}: #include "{written}" reaches {shown(reached)}; '
                            f"{shown(origin)} may include {allowed}")
if problems:
    print("\n".join(problems))
    sys.exit(f"{len(problems)} includes against the layers of src/")
print(f"Layers hold: {edges} includes between the folders of src/")

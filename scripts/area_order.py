#!/usr/bin/env python3
"""The order of the game's areas (docs/areas.txt): checks that includes run downwards, and prints
the diagram docs/design.md shows.

  area_order.py check SRC_DIR AREAS_FILE         every `#include "area/..."` of SRC_DIR runs downwards
  area_order.py diagram AREAS_FILE               prints the diagram
  area_order.py check-page PAGE AREAS_FILE       the page's diagram is the printed one
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
BEGIN = "<!-- areas diagram: printed by scripts/area_order.py diagram, do not edit -->"
END = "<!-- end of areas diagram -->"


def read_areas(path):
    """The areas in file order, each with the areas it builds on directly."""
    areas = {}
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            name, colon, below = line.partition(":")
            if not colon or not name.strip():
                sys.exit(f"{path}:{number}: expected 'area: areas it builds on'")
            areas[name.strip()] = below.split()
    order = list(areas)
    for name, below in areas.items():
        for other in below:
            if other not in areas:
                sys.exit(f"{path}: {name} builds on {other}, which has no line of its own")
            if order.index(other) < order.index(name):
                sys.exit(f"{path}: {name} builds on {other}, whose line is above its own")
    return areas


def reachable(areas):
    """For each area, every area below it; exits on a cycle."""
    below = {}

    def walk(name, path):
        if name in path:
            sys.exit("areas run in a circle: " + " -> ".join(path + [name]))
        if name not in below:
            found = set()
            for other in areas[name]:
                found.add(other)
                found |= walk(other, path + [name])
            below[name] = found
        return below[name]

    for name in areas:
        walk(name, [])
    return below


def area_of(parts, areas):
    """The longest area name that `parts` (a path split at '/') starts with, or None."""
    for length in range(len(parts), 0, -1):
        name = "/".join(parts[:length])
        if name in areas:
            return name
    return None


def check(src, areas_file):
    areas = read_areas(areas_file)
    below = reachable(areas)
    faults = []
    for root, dirs, files in os.walk(src):
        dirs.sort()
        for file in sorted(files):
            path = os.path.join(root, file)
            if not file.endswith((".h", ".cpp")):
                continue
            relative = os.path.relpath(path, src).split(os.sep)
            home = area_of(relative[:-1], areas)
            if home is None:
                faults.append(f"{path}: in no area of {areas_file}")
                continue
            with open(path, encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    match = INCLUDE.match(line)
                    if not match or "/" not in match.group(1):
                        continue
                    target = area_of(match.group(1).split("/")[:-1], areas)
                    if target is None:
                        faults.append(f"{path}:{number}: includes {match.group(1)}, in no area")
                    elif target != home and target not in below[home]:
                        faults.append(f"{path}:{number}: {home} includes {match.group(1)}, but "
                                      f"{target} is not below {home} in {areas_file}")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


def diagram(areas_file):
    """One line per area, top down: what it builds on directly."""
    areas = read_areas(areas_file)
    width = max(len(name) for name in areas)
    lines = []
    for name, below in areas.items():
        lines.append(f"    {name.ljust(width)} ──► {', '.join(below)}" if below else f"    {name}")
    return "\n".join(lines) + "\n"


def check_page(page, areas_file):
    text = open(page, encoding="utf-8").read()
    start, end = text.find(BEGIN), text.find(END)
    if start < 0 or end < start:
        print(f"{page}: no diagram between '{BEGIN}' and '{END}'")
        return 1
    shown = text[start + len(BEGIN):end].strip("\n") + "\n"
    wanted = diagram(areas_file)
    if shown != wanted:
        print(f"{page}: the areas diagram differs from {areas_file}; put this in its place:\n{wanted}")
        return 1
    return 0


def main(argv):
    if len(argv) == 4 and argv[1] == "check":
        return check(argv[2], argv[3])
    if len(argv) == 3 and argv[1] == "diagram":
        sys.stdout.write(diagram(argv[2]))
        return 0
    if len(argv) == 4 and argv[1] == "check-page":
        return check_page(argv[2], argv[3])
    sys.stderr.write(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))

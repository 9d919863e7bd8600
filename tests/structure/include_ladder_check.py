#!/usr/bin/env python3
"""Fails when an area includes a header of an area that it does not stand on.

The areas form a ladder (HACKING.md, "Areas and their order"): the order is SV_AREAS of the root
CMakeLists.txt, lowest first, and an area stands on the areas that the DEPENDS of its
`sv_area(...)` line names, directly or through them (maintenance: platform, core and windows). A
lower area never includes a higher one: where it must reach up, it declares an interface that the
higher area puts in place. Every include of every file of an area, however spelt ("…", <…>, a
path through ..), is followed to the file it names, and the check fails on one that reaches

- an area above the including one;
- an area below it that it does not stand on;
- another folder of the tree (data, tests, bench), which no area links;

on an `sv_area` line that depends on an area that is not below its own, and on a folder of
sources in no area.

Usage: include_ladder_check.py SOURCE_DIR
Each breach is printed as `file:line: ...`; the exit status is 1 when there is one.
"""

import os
import sys

import source_tree


def ladder(source_dir):
    """The areas lowest first, and {area: the areas it stands on}."""
    order = source_tree.areas(source_dir)
    depends = {area: [d for d in source_tree.area_depends(source_dir, area) if d in order] for area in order}
    stands_on = {}
    for area in order:
        seen = []
        todo = list(depends[area])
        while todo:
            below = todo.pop(0)
            if below not in seen and below != area:
                seen.append(below)
                todo += depends[below]
        stands_on[area] = seen
    return order, depends, stands_on


def breaches(source_dir):
    order, depends, stands_on = ladder(source_dir)
    found = []
    for area in order:
        for below in depends[area]:
            if order.index(below) >= order.index(area):
                found.append(f"{area}/CMakeLists.txt: sv_{area} depends on sv_{below}, which is not below it in SV_AREAS")
    for area in order:
        for path in source_tree.source_files(os.path.join(source_dir, area)):
            shown = os.path.relpath(path, source_dir)
            for line, name, target in source_tree.includes(path, source_dir):
                if target is None:
                    continue
                folder = target.split(os.sep)[0]
                if folder == area or not os.path.isdir(os.path.join(source_dir, folder)):
                    continue
                if folder not in order:
                    found.append(f"{shown}:{line}: includes {name}, of {folder}/, which is no area that {area} links")
                elif order.index(folder) > order.index(area):
                    found.append(f"{shown}:{line}: includes {name}, of {folder}, an area above {area}")
                elif folder not in stands_on[area]:
                    found.append(f"{shown}:{line}: includes {name}, of {folder}, which {area} does not stand on "
                                 f"(it stands on {', '.join(stands_on[area]) or 'no area'})")
    return found


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    source_dir = os.path.abspath(argv[1])
    failed = source_tree.report_strays(source_dir)
    found = breaches(source_dir)
    for breach in found:
        print(breach)
    if found:
        print(f"{len(found)} breach(es): a lower area reaches a higher one through an interface that the higher "
              f"one puts in place (HACKING.md, \"Where calls go back up\"), never by including it.")
    return 1 if failed or found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

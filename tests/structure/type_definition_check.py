#!/usr/bin/env python3
"""Fails when a program defines one type name twice.

Two definitions of a class, struct, union or enum of the same name at namespace scope (outside
anonymous namespaces, classes and function bodies) that are linked into one program break the
one-definition rule: the compiler sees no fault, and the first inline function or container
shared between them corrupts memory. The linker does not find it either, so this check reads the
sources.

Usage:
    type_definition_check.py SOURCE_DIR     checks the program (the areas of SV_AREAS and the other
                                            folders the build adds) and every test and benchmark
                                            program; fails on a folder of sources in no area
    type_definition_check.py --files F...   checks the given files as one program

Each duplicate is printed as `NAME: file:line, file:line`; the exit status is 1 when there is one.
"""

import functools
import os
import re
import sys

import source_tree

RECORD_HEAD = re.compile(
    r"\b(?:struct|class|union|enum(?:\s+(?:class|struct))?)\s+"
    r"(?:" + source_tree.RECORD_SPECIFIER + r")*"
    r"([A-Za-z_]\w*)\s*(?:final\s*)?(?::(?!:)[^{;]*)?$")
NAMESPACE_HEAD = re.compile(r"\bnamespace\s*([A-Za-z_][\w:]*)?\s*$")
EXTERN_HEAD = re.compile(r"\bextern\s*\"\"\s*$")


def strip_code(text):
    """The text with comments, literals and preprocessor lines blanked, line breaks kept."""
    out = []
    i = 0
    n = len(text)
    at_line_start = True
    while i < n:
        c = text[i]
        if at_line_start and c == "#":
            # A directive runs to the end of the line, on over escaped line breaks.
            while i < n and text[i] != "\n":
                if text[i] == "\\" and i + 1 < n and text[i + 1] == "\n":
                    out.append("\n")
                    i += 2
                    continue
                i += 1
            continue
        if c == "\n":
            at_line_start = True
            out.append(c)
            i += 1
            continue
        if not c.isspace():
            at_line_start = False
        if text.startswith("//", i):
            while i < n and text[i] != "\n":
                i += 1
            continue
        if text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            out.append("\n" * text.count("\n", i, end))
            i = end
            continue
        raw = re.match(r'(?:u8|u|U|L)?R"([^()\\\s]{0,16})\(', text[i:i + 20])
        if raw and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            close = ")" + raw.group(1) + '"'
            end = text.find(close, i + raw.end())
            end = n if end < 0 else end + len(close)
            out.append('""' + "\n" * text.count("\n", i, end))
            i = end
            continue
        if c in "\"'":
            # A digit separator (1'000) is no literal.
            if c == "'" and i > 0 and text[i - 1].isalnum() and i + 1 < n and text[i + 1].isalnum():
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(c + c)
            i = j + 1
            continue
        out.append(c)
        i += 1
    return "".join(out)


@functools.lru_cache(maxsize=None)
def definitions(path):
    """(qualified name, line) of every type defined at namespace scope in the file."""
    with open(path, encoding="utf-8", errors="replace") as f:
        code = strip_code(f.read())
    found = []
    # Each open brace: ("ns", name), ("anon",), ("extern",) or ("other",).
    scopes = []
    head_start = 0
    line = 1
    for i, c in enumerate(code):
        if c == "\n":
            line += 1
        if c not in "{};":
            continue
        head = code[head_start:i].strip()
        head_start = i + 1
        if c == ";":
            continue
        if c == "}":
            if scopes:
                scopes.pop()
            continue
        at_namespace_scope = all(s[0] in ("ns", "extern") for s in scopes)
        ns = NAMESPACE_HEAD.search(head)
        if ns and at_namespace_scope:
            scopes.append(("ns", ns.group(1)) if ns.group(1) else ("anon",))
            continue
        if EXTERN_HEAD.search(head) and at_namespace_scope:
            scopes.append(("extern",))
            continue
        record = RECORD_HEAD.search(head)
        if record and at_namespace_scope:
            names = [s[1] for s in scopes if s[0] == "ns"] + [record.group(1)]
            found.append(("::".join(names), line))
        scopes.append(("other",))
    return tuple(found)


def source_files(folders):
    for folder in folders:
        yield from source_tree.source_files(folder)


def duplicates(files, base=None):
    """{name: [place, ...]} of every name defined in more than one place among `files`."""
    places = {}
    for path in files:
        shown = os.path.relpath(path, base) if base else path
        for name, line in definitions(path):
            places.setdefault(name, []).append(f"{shown}:{line}")
    return {name: where for name, where in places.items() if len(where) > 1}


def programs(source_dir):
    """(name, folders) of the program and of every test and benchmark program."""
    def existing(names):
        return [os.path.join(source_dir, n) for n in names if os.path.isdir(os.path.join(source_dir, n))]

    program = existing(source_tree.program_folders(source_dir))
    yield "the program", program
    tests = os.path.join(source_dir, source_tree.TESTS)
    for area in sorted(os.listdir(tests)) if os.path.isdir(tests) else []:
        folder = os.path.join(tests, area)
        if os.path.isdir(folder) and area not in ("support", "structure"):
            yield f"tests/{area}", program + existing(["tests/support", f"tests/{area}"])
    if os.path.isdir(os.path.join(source_dir, source_tree.BENCH)):
        yield "bench", program + existing([source_tree.BENCH])


def report(label, found):
    for name in sorted(found):
        print(f"{label}: {name} defined {len(found[name])} times: {', '.join(found[name])}")


def main(argv):
    if len(argv) >= 2 and argv[1] == "--files":
        found = duplicates(argv[2:])
        report("files", found)
        return 1 if found else 0
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    source_dir = os.path.abspath(argv[1])
    failed = source_tree.report_strays(source_dir)
    seen = set()
    for label, folders in programs(source_dir):
        found = duplicates(source_files(folders), source_dir)
        # A duplicate inside the program shows once, not again for every test program.
        fresh = {name: where for name, where in found.items() if (name, tuple(where)) not in seen}
        seen.update((name, tuple(where)) for name, where in found.items())
        report(label, fresh)
        failed = failed or bool(found)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

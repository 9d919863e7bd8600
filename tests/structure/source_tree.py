"""The source tree as the build sees it, for the checks of this folder.

The areas and their order come from the one list the build uses, `SV_AREAS` in the root
CMakeLists.txt, and what each area stands on from the `sv_area(<name> DEPENDS ...)` line of its
own CMakeLists.txt; the other folders the build adds are the `add_subdirectory` calls of the root
CMakeLists.txt. A folder of sources that the build does not add is compiled by nothing and seen
by no check: `stray_folders` names it, and every check fails on it.
"""

import os
import re

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".cxx", ".c")
# The folders of the test and benchmark programs; every other folder the build adds holds
# libraries of the program.
TESTS = "tests"
BENCH = "bench"

# What may stand between `class`/`struct`/`union`/`enum` and the name: attributes, alignment,
# compiler specifiers and macros in capitals (an export macro), each perhaps with arguments.
_ARGS = r"\((?:[^()]|\((?:[^()]|\([^()]*\))*\))*\)"
RECORD_SPECIFIER = (r"(?:\[\[.*?\]\]|alignas\s*" + _ARGS + r"|__attribute__\s*" + _ARGS + r"|__declspec\s*" + _ARGS
                    + r"|[A-Z][A-Z0-9_]*(?:\s*" + _ARGS + r")?(?=\s+(?!final\b)[A-Za-z_[]))\s*")

_CMAKE_COMMENT = re.compile(r"#[^\n]*")
_INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*([<"])([^>"\n]+)[>"]', re.M)


def _cmake_text(path):
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            return _CMAKE_COMMENT.sub("", f.read())
    except OSError:
        return ""


def areas(source_dir):
    """The areas, lowest first, as `SV_AREAS` of the root CMakeLists.txt names them."""
    match = re.search(r"\bset\s*\(\s*SV_AREAS\b([^)]*)\)", _cmake_text(os.path.join(source_dir, "CMakeLists.txt")))
    if not match:
        raise SystemExit(f"{source_dir}/CMakeLists.txt sets no SV_AREAS")
    return match.group(1).split()


def built_folders(source_dir):
    """Every folder of the root that the build adds: the areas and the `add_subdirectory` calls."""
    added = re.findall(r"\badd_subdirectory\s*\(\s*([\w.-]+)", _cmake_text(os.path.join(source_dir, "CMakeLists.txt")))
    return list(dict.fromkeys(areas(source_dir) + added))


def program_folders(source_dir):
    """The folders of the program's libraries: every built folder but the tests and benchmarks."""
    return [f for f in built_folders(source_dir) if f not in (TESTS, BENCH)
            and os.path.isdir(os.path.join(source_dir, f))]


def area_depends(source_dir, area):
    """The areas named in the DEPENDS of `sv_area(<area> ...)` in the area's CMakeLists.txt."""
    text = _cmake_text(os.path.join(source_dir, area, "CMakeLists.txt"))
    match = re.search(r"\bsv_area\s*\(\s*" + re.escape(area) + r"\b([^)]*)\)", text)
    if not match:
        return []
    words = match.group(1).split()
    depends = words[words.index("DEPENDS") + 1:] if "DEPENDS" in words else []
    return [w[len("sv_"):] for w in depends if w.startswith("sv_")]


def is_build_tree(folder):
    return os.path.isfile(os.path.join(folder, "CMakeCache.txt"))


def source_files(folder):
    """The C++ sources below `folder`, in a stable order, build trees left out."""
    for root, dirs, files in os.walk(folder):
        dirs[:] = sorted(d for d in dirs if not d.startswith(".") and not is_build_tree(os.path.join(root, d)))
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.join(root, name)


def stray_folders(source_dir):
    """The folders of the root that hold C++ sources and that the build does not add."""
    built = set(built_folders(source_dir))
    stray = []
    for name in sorted(os.listdir(source_dir)):
        path = os.path.join(source_dir, name)
        if name in built or name.startswith(".") or not os.path.isdir(path) or is_build_tree(path):
            continue
        if next(source_files(path), None):
            stray.append(name)
    return stray


def report_strays(source_dir):
    """Prints each stray folder; true when there is one."""
    stray = stray_folders(source_dir)
    for name in stray:
        print(f"{name}/: a folder of sources in no area: add it to SV_AREAS in CMakeLists.txt (or move its "
              f"files into the area they belong to)")
    return bool(stray)


def without_comments(text):
    """The text with its comments blanked, line breaks kept; literals stay as they are."""
    return re.sub(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'',
                  lambda m: m.group(0) if m.group(0)[0] in "\"'" else "\n" * m.group(0).count("\n"),
                  text, flags=re.S)


def includes(path, source_dir):
    """(line, spelt name, resolved file relative to `source_dir` or None) of every include of `path`.

    A quoted name is looked for beside the including file first, as the compiler does; then, like
    every bracketed one, from the root of the tree (the include folder of every area)."""
    with open(path, encoding="utf-8", errors="replace") as f:
        text = without_comments(f.read())
    found = []
    for m in _INCLUDE.finditer(text):
        name = m.group(2).strip()
        candidates = [os.path.join(os.path.dirname(path), name)] if m.group(1) == '"' else []
        candidates.append(os.path.join(source_dir, name))
        resolved = None
        for candidate in candidates:
            candidate = os.path.normpath(candidate)
            if os.path.isfile(candidate) and not os.path.relpath(candidate, source_dir).startswith(".."):
                resolved = os.path.relpath(candidate, source_dir)
                break
        if resolved is None and m.group(1) == '"':
            # A name that no file answers (yet): where it would be, from the root of the tree.
            resolved = os.path.relpath(os.path.normpath(os.path.join(source_dir, name)), source_dir)
            if resolved.startswith(".."):
                resolved = None
        found.append((text.count("\n", 0, m.start()) + 1, name, resolved))
    return found

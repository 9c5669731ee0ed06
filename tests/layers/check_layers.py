#!/usr/bin/env python3
"""Include check: every source folder is a library that may include only itself and the
libraries it links (directly or through them), as CMakeLists.txt's module lines say, and only
src/platform/ may include the system libraries the platform layer wraps. Inside src/modes/ too,
includes run one way, down MODES_ORDER.

usage: check_layers.py SOURCE_DIR
"""
import os
import re
import sys

THIRD_PARTY = re.compile(r'^(SDL[^/]*\.h|sqlite3\.h|curl/|nettle/|fribidi|zip\.h)')
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')

# The parts of src/modes/, lowest first; a part includes only its own level and those below.
# A part is a folder, '.' (the files directly in src/modes/) or one file named without its
# extension. A file of src/modes/ that no part holds is reported, so a new folder gets a place.
MODES_ORDER = [
    # the screens and popups a mode opens
    ('popups', 'result', 'settings', 'store', 'statistics', 'endless'),
    # the mode objects and their factory, which know a board's screen only as IBoardScreen
    ('.',),
    # the post-card screens, which start boards through the modes and sit on the main screen
    ('postcard',),
    # the main screen, which starts boards through the modes
    ('game',),
    # the daily calendar, a screen of its own whose boards go back to it over the main screen
    ('daily',),
    # the library's component registration, which names every part
    ('ModesComponents',),
]


def modules(cmake_text):
    """{module name: (folder, [linked names])} from the sumlace_module(...) calls."""
    found = {}
    for m in re.finditer(r'^\s*sumlace_module\(([^)]*)\)', cmake_text, re.M):
        words = m.group(1).split()
        if len(words) >= 2:
            found[words[0]] = (words[1].rstrip('/'), words[2:])
    return found


def closure(name, mods, seen=None):
    seen = set() if seen is None else seen
    if name in seen or name not in mods:
        return seen
    seen.add(name)
    for dep in mods[name][1]:
        closure(dep, mods, seen)
    return seen


def owner(path, folders):
    """The module whose folder holds `path` (the longest matching folder)."""
    best = None
    for name, folder in folders.items():
        if path == folder or path.startswith(folder + '/'):
            if best is None or len(folder) > len(folders[best]):
                best = name
    return best


def modes_level(path):
    """The level in MODES_ORDER of a path below src/modes/ (None: no part holds it)."""
    rel = path[len('src/modes/'):]
    stem = os.path.splitext(rel)[0]
    part = rel.split('/')[0] if '/' in rel else '.'
    for level, parts in enumerate(MODES_ORDER):
        if stem in parts:
            return level
    for level, parts in enumerate(MODES_ORDER):
        if part in parts:
            return level
    return None


def modes_problem(path, number, target):
    """An include inside src/modes/ against MODES_ORDER, or None."""
    if not path.startswith('src/modes/'):
        return None
    mine = modes_level(path)
    if mine is None:
        return f'{path}:{number}: no part of the modes\' order holds this file'
    if not target.startswith('modes/'):
        return None
    theirs = modes_level('src/' + target)
    if theirs is not None and theirs > mine:
        return f'{path}:{number}: includes "{target}", which stands above it in the modes\' order'
    return None


def main():
    src_dir = sys.argv[1] if len(sys.argv) > 1 else '.'
    with open(os.path.join(src_dir, 'CMakeLists.txt'), encoding='utf-8') as f:
        mods = modules(f.read())
    folders = {name: folder for name, (folder, _) in mods.items()}
    problems = []
    for root, _, files in os.walk(os.path.join(src_dir, 'src')):
        for fname in sorted(files):
            if not fname.endswith(('.h', '.cpp')):
                continue
            path = os.path.relpath(os.path.join(root, fname), src_dir).replace(os.sep, '/')
            me = owner(os.path.dirname(path), folders)
            if me is None:
                continue  # main() and other files outside a library
            allowed = closure(me, mods)
            with open(os.path.join(src_dir, path), encoding='utf-8', errors='replace') as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    target = m.group(2)
                    if m.group(1) == '<':
                        if THIRD_PARTY.match(target) and not path.startswith('src/platform/'):
                            problems.append(f'{path}:{number}: includes <{target}>, which only src/platform/ may use')
                        continue
                    their = owner(os.path.dirname('src/' + target), folders)
                    if their is not None and their not in allowed:
                        problems.append(f'{path}:{number}: {me} includes "{target}" of {their}, which it does not link')
                    inside = modes_problem(path, number, target)
                    if inside:
                        problems.append(inside)
    # main() too: no system library outside the platform layer.
    for path in ('src/app/main.cpp',):
        full = os.path.join(src_dir, path)
        if os.path.exists(full):
            with open(full, encoding='utf-8') as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if m and m.group(1) == '<' and THIRD_PARTY.match(m.group(2)):
                        problems.append(f'{path}:{number}: includes <{m.group(2)}>, which only src/platform/ may use')
    for p in problems:
        print(p)
    print(f'{len(problems)} include(s) across layers' if problems else 'layers: every include stays within its links')
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main())

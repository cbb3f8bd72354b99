#!/usr/bin/env python3
"""A reader finds a name's file from its namespace: every namespace opened in
a header under src/ is the header's file name lower-cased without accents
(LectureMontant.h -> lecturemontant, TaxeSéjour.h -> taxesejour). Lists each
header whose namespaces differ, with what they are and what they should be.

Also: every source file under src/ has its header, X.cpp beside X.h; a class
defined over several files (X.cpp, XPart.cpp) includes X.h first; main.cpp
has none.

Usage: check_namespaces.py <source root>
"""
import os
import re
import sys
import unicodedata

# Kept apart, with the reason: "clock" is the C library's function of that
# name, which a namespace at global scope may not take.
EXCEPTIONS = {"src/platform/Clock.h": "appclock"}

FIRST_INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+\.h)"', re.M)
NAMESPACE = re.compile(r"^\s*namespace\s+([A-Za-z_][\w:]*)\s*\{", re.M)


def folded(name):
    decomposed = unicodedata.normalize("NFD", name)
    return "".join(c for c in decomposed if unicodedata.category(c) != "Mn").lower()


def main(root):
    wrong = []
    for folder, _, files in os.walk(os.path.join(root, "src")):
        for file in sorted(files):
            if not file.endswith(".h"):
                continue
            path = os.path.join(folder, file)
            relative = os.path.relpath(path, root)
            with open(path, encoding="utf-8") as f:
                text = f.read()
            expected = EXCEPTIONS.get(relative, folded(file[:-2]))
            found = sorted(set(NAMESPACE.findall(text)))
            if any(n != expected for n in found):
                wrong.append(f"{relative}: namespace {', '.join(found)} (expected {expected})")
    for folder, _, files in os.walk(os.path.join(root, "src")):
        for file in sorted(files):
            if not file.endswith(".cpp") or file == "main.cpp":
                continue
            stem = file[:-4]
            if os.path.exists(os.path.join(folder, stem + ".h")):
                continue
            with open(os.path.join(folder, file), encoding="utf-8") as f:
                first = FIRST_INCLUDE.search(f.read())
            included = os.path.basename(first.group(1))[:-2] if first else ""
            if not (included and stem.startswith(included) and os.path.exists(os.path.join(folder, included + ".h"))):
                wrong.append(f"{os.path.relpath(os.path.join(folder, file), root)}: no header of its own")
    for line in sorted(wrong):
        print(line)
    if wrong:
        print(f"{len(wrong)} file(s) whose namespace is not their file's name or without a header.", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))

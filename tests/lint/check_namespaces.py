#!/usr/bin/env python3
"""A reader finds a name's file from its namespace: every namespace opened in
a header under src/ is the header's file name lower-cased without accents
(LectureMontant.h -> lecturemontant, TaxeSéjour.h -> taxesejour). Lists each
header whose namespaces differ, with what they are and what they should be.

Usage: check_namespaces.py <source root>
"""
import os
import re
import sys
import unicodedata

# Kept apart, with the reason: "clock" is the C library's function of that
# name, which a namespace at global scope may not take.
EXCEPTIONS = {"src/platform/Clock.h": "appclock"}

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
    for line in sorted(wrong):
        print(line)
    if wrong:
        print(f"{len(wrong)} header(s) whose namespace is not their file's name.", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))

#!/usr/bin/env bash
# The lint on a small tree with includes against the order of its libraries,
# a map that does not match it and a README whose Layout does not link the
# map: it must fail and name each fault, and only those.
set -u
here="$(cd "$(dirname "$0")" && pwd)"
out=$("$here/check_sources.sh" "$here/lint-fixture" "$here/lint-fixture/libraries.txt" 2>&1)
rc=$?
status=0
expect() {
  if ! grep -qF -- "$1" <<<"$out"; then
    echo "missing from the lint's output: $1" >&2
    status=1
  fi
}
[ $rc -eq 1 ] || { echo "the lint should fail (exit 1), it gave $rc" >&2; status=1; }
expect "src/left/Gauche.cpp:2: includes right/Droite.h: left (level 1) uses only the libraries below it, not right (level 1)"
expect "src/left/Gauche.h:2: includes top/Haut.h: left (level 1) uses only the libraries below it, not top (level 2)"
expect "documented: 2 right"
expect "built:      1 right"
expect "README.md: its Layout does not link docs/architecture.md."
if [ "$(grep -c ': includes ' <<<"$out")" -ne 2 ]; then
  echo "the lint should name two includes only" >&2
  status=1
fi
[ $status -eq 0 ] || printf '%s\n' "$out" >&2
exit $status

#!/usr/bin/env bash
# Source checks that the compiler does not make:
# - QLatin1String / QLatin1Char read their bytes as Latin-1, so a literal with
#   accents (UTF-8 in our sources) silently becomes another text;
# - user text must never be shown as rich text: no Qt::RichText anywhere;
# - an alert title ("… impossible") is written once in each library, and the
#   headers' comments name it rather than quote it.
set -u
root="$1"
status=0
if grep -rnP 'QLatin1(String|Char)\(\s*"[^"]*[^\x00-\x7F]' "$root/src" "$root/tests" --include='*.cpp' --include='*.h'; then
  echo "QLatin1String with non-ASCII text: use QStringLiteral." >&2
  status=1
fi
if grep -rn 'Qt::RichText' "$root/src" --include='*.cpp' --include='*.h'; then
  echo "Qt::RichText in the sources: show user text as plain text." >&2
  status=1
fi
for lib in "$root"/src/*/; do
  repeated=$(grep -rhoP 'QStringLiteral\("[^"]* impossible"\)' "$lib" --include='*.cpp' --include='*.h' | sort | uniq -d)
  if [ -n "$repeated" ]; then
    echo "$lib: alert titles written more than once: $repeated" >&2
    status=1
  fi
done
if grep -rnP '^\s*//.*"[^"]* impossible"' "$root/src" --include='*.h'; then
  echo "Header comments quoting an alert title: name its constant instead." >&2
  status=1
fi
exit $status

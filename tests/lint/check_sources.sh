#!/usr/bin/env bash
# Source checks that the compiler does not make:
# - QLatin1String / QLatin1Char read their bytes as Latin-1, so a literal with
#   accents (UTF-8 in our sources) silently becomes another text;
# - user text must never be shown as rich text: no Qt::RichText anywhere;
# with the table of the libraries that the configuration writes
# (<build>/tavronik-libraries.txt, from tavronik_libraries() in CMakeLists.txt):
# - a file of src/ includes headers of its own library or of the levels below
#   it only, as its library links only those;
# - docs/architecture.md lists the same libraries at the same levels (so the
#   links it allows are those that CMake allows), and the README's Layout
#   links it.
# - an alert title ("… impossible") is written once in each library, and the
#   headers' comments name it rather than quote it.
set -u
root="$1"
libraries="${2:-}"
status=0
if grep -rnP 'QLatin1(String|Char)\(\s*"[^"]*[^\x00-\x7F]' "$root/src" "$root/tests" --include='*.cpp' --include='*.h'; then
  echo "QLatin1String with non-ASCII text: use QStringLiteral." >&2
  status=1
fi
if grep -rn 'Qt::RichText' "$root/src" --include='*.cpp' --include='*.h'; then
  echo "Qt::RichText in the sources: show user text as plain text." >&2
  status=1
fi
if [ -n "$libraries" ]; then
  # <level> <folder> <name> [<linked name> ...]: a file belongs to the library
  # of the longest folder that holds it, a header to the one of the longest
  # folder its path begins with.
  if ! find "$root/src" \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z | xargs -0 awk -v src="$root/src/" -v TABLE="$libraries" '
    FNR == 1 && NR == 1 {
      while ((getline line < TABLE) > 0) {
        n = split(line, f, " ")
        level[f[2]] = f[1]
      }
    }
    function library(path,    best, folder) {
      best = ""
      for (folder in level)
        if (index(path, folder "/") == 1 && length(folder) > length(best))
          best = folder
      return best
    }
    FNR == 1 { own = library(substr(FILENAME, length(src) + 1)) }
    /^[ \t]*#[ \t]*include[ \t]*"/ {
      start = index($0, "\"")
      rest = substr($0, start + 1)
      header = substr(rest, 1, index(rest, "\"") - 1)
      used = library(header)
      if (own != "" && used != "" && used != own && level[used] + 0 >= level[own] + 0) {
        printf "%s:%d: includes %s: %s (level %d) uses only the libraries below it, not %s (level %d)\n", \
          FILENAME, FNR, header, own, level[own], used, level[used]
        bad = 1
      }
    }
    END { exit bad }'; then
    echo "An include against the order of the libraries (CMakeLists.txt, tavronik_libraries): move the code down or call up through a hook (ui/Crochet.h)." >&2
    status=1
  fi
  # The map is linked from the README's Layout.
  if ! sed -n '/^## Layout/,/^## /p' "$root/README.md" 2>/dev/null | grep -q '(docs/architecture.md)'; then
    echo "README.md: its Layout does not link docs/architecture.md." >&2
    status=1
  fi
  # The table of docs/architecture.md: "| <level> | `folder`, `folder` | ...".
  doc="$root/docs/architecture.md"
  documented=$(grep -E '^\| *[0-9]+ *\|' "$doc" 2>/dev/null | awk -F'|' '{
      gsub(/[ `]/, "", $3); n = split($3, f, ","); for (i = 1; i <= n; i++) print $2 + 0, f[i] }' | sort)
  built=$(awk '{ print $1, $2 }' "$libraries" | sort)
  if [ "$documented" != "$built" ]; then
    echo "docs/architecture.md: its table of the libraries is not the order CMake builds:" >&2
    diff <(echo "$documented") <(echo "$built") | sed -n 's/^</  documented:/p; s/^>/  built:     /p' >&2
    status=1
  fi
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

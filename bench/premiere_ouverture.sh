#!/usr/bin/env bash
# The first opening of each form in a session, and the longest turn of the
# event loop while the application makes them ready after its launch
# overlay: medians of a few fresh processes (premiere_ouverture), clock and
# processor time in milliseconds, offscreen, as a markdown table.
#   bench/premiere_ouverture.sh [build folder] [stays ...]   (default: build 1000 10000 100000)
#   RUNS=7 bench/premiere_ouverture.sh
set -euo pipefail
build=${1:-build}
shift || true
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(1000 10000 100000)
probe="$build/bench/premiere_ouverture"
runs=${RUNS:-5}
export QT_QPA_PLATFORM=offscreen
unset DISPLAY WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS
cmake --build "$build" --target premiere_ouverture >/dev/null

# The median of column $1 and of column $2 over the lines read.
medianes() {
  local lignes
  lignes=$(cat)
  local n
  n=$(grep -c . <<<"$lignes" || true)
  [ "$n" -gt 0 ] || { echo "–"; return; }
  local m=$(((n + 1) / 2))
  echo "$(awk -v c="$1" '{print $c}' <<<"$lignes" | sort -n | sed -n "${m}p") ($(awk -v c="$2" '{print $c}' <<<"$lignes" | sort -n | sed -n "${m}p"))"
}

"$probe" reservation --stays="${sizes[0]}" >/dev/null 2>&1 # the stores are written once, outside the timing
echo "| figure | $(printf '%s | ' "${sizes[@]}")"
echo "|---|$(printf -- '---|%.0s' "${sizes[@]}")"
for ligne in "reservation" "reservation --froid" "facture" "facture --froid" "--prechauffage"; do
  cellules=()
  for n in "${sizes[@]}"; do
    [ "$n" = "${sizes[0]}" ] || "$probe" reservation --stays="$n" >/dev/null 2>&1 || true
    sorties=""
    for _ in $(seq "$runs"); do
      # shellcheck disable=SC2086
      sorties+="$(timeout "${BOUND:-120}" "$probe" $ligne --stays="$n" 2>/dev/null | grep -E '^(reservation|facture|prechauffage) ' || true)"$'\n'
    done
    # "reservation first N <ms> ms <cpu> cpu_ms", "prechauffage longest turn <ms> ms <cpu> cpu_ms, ..."
    cellules+=("$(grep . <<<"$sorties" | awk '{print $4, $6}' | medianes 1 2)")
  done
  case "$ligne" in
    reservation) nom="first opening: reservation form (forms made ready)" ;;
    "reservation --froid") nom="first opening: reservation form, right after the overlay (not ready yet)" ;;
    facture) nom="first opening: invoice form (forms made ready)" ;;
    "facture --froid") nom="first opening: invoice form, right after the overlay (not ready yet)" ;;
    *) nom="making the forms ready: longest turn" ;;
  esac
  echo "| $nom | $(printf '%s | ' "${cellules[@]}")"
done

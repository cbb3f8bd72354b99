#!/usr/bin/env bash
# The start-up probe against its baselines: the application's own start-up to
# its first painted frame, beside an empty QMainWindow and a raw QtSql read of
# every row of the same store; the median of a few runs of each, offscreen.
# content_ms: from the start until the main view under the launch overlay is
# built, which follows the first frame. The app columns are for a first start
# (a fresh home each run); the usual_ columns for usual starts, each in the
# home the previous start left (one first start made beforehand, untimed).
#   bench/startup.sh [build folder] [stays ...]     (default: build 1000 10000 100000)
set -euo pipefail
build=${1:-build}
shift || true
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(1000 10000 100000)
probe="$build/bench/startup_probe"
runs=${RUNS:-5}
export QT_QPA_PLATFORM=offscreen
unset DISPLAY WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS

# "<mode> <stays> <ms> ms <MiB> MiB <content ms>": the median time, the peak
# memory of that run, and the median time until the main view is built
# (the application only; "-" otherwise).
median() {
  local out=() contenus=() sortie
  # A bound on each run: its figures are printed at the first frame and once
  # the main view is built; what follows (the reminders window over a large
  # store) is not timed.
  for _ in $(seq "$runs"); do
    sortie=$(timeout "${BOUND:-60}" "$probe" "$@" 2>/dev/null || true)
    out+=("$(grep -E '^(app|window|raw) ' <<<"$sortie" || true)")
    contenus+=("$(grep -E '^content ' <<<"$sortie" | awk '{print $3}' || true)")
  done
  local contenu
  contenu=$(printf '%s\n' "${contenus[@]}" | grep . | sort -n | sed -n "$(((runs + 1) / 2))p" || true)
  echo "$(printf '%s\n' "${out[@]}" | sort -t' ' -k3 -n | sed -n "$(((runs + 1) / 2))p") ${contenu:--}"
}

"$probe" raw --stays="${sizes[0]}" >/dev/null 2>&1 # the stores are written once, outside the timing
window=$(median window)
wms=$(echo "$window" | awk '{print $3}')
maisons=$(mktemp -d)
trap 'rm -rf "$maisons"' EXIT
printf '%-8s %10s %12s %12s %12s %8s %10s %12s %10s %12s %14s\n' stays app_ms window_ms raw_ms ratio app_MiB raw_MiB \
  content_ms usual_ms usual_ratio usual_content
for n in "${sizes[@]}"; do
  "$probe" raw --stays="$n" >/dev/null 2>&1
  app=$(median app --stays="$n")
  raw=$(median raw --stays="$n")
  maison="$maisons/$n"
  timeout "${BOUND:-60}" "$probe" app --stays="$n" --home="$maison" >/dev/null 2>&1 || true
  usuel=$(median app --stays="$n" --home="$maison")
  ams=$(echo "$app" | awk '{print $3}')
  rms=$(echo "$raw" | awk '{print $3}')
  ums=$(echo "$usuel" | awk '{print $3}')
  amib=$(echo "$app" | awk '{print $5}')
  rmib=$(echo "$raw" | awk '{print $5}')
  contenu=$(echo "$app" | awk '{print $7}')
  ucontenu=$(echo "$usuel" | awk '{print $7}')
  ratio=$(awk -v a="$ams" -v w="$wms" -v r="$rms" 'BEGIN { printf "%.2f", a / (w + r) }')
  uratio=$(awk -v a="$ums" -v w="$wms" -v r="$rms" 'BEGIN { printf "%.2f", a / (w + r) }')
  printf '%-8s %10s %12s %12s %12s %8s %10s %12s %10s %12s %14s\n' "$n" "$ams" "$wms" "$rms" "$ratio" "$amib" "$rmib" \
    "$contenu" "$ums" "$uratio" "$ucontenu"
done

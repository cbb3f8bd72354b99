#!/usr/bin/env bash
# The start-up probe against its baselines: the application's own start-up to
# its first painted frame, beside an empty QMainWindow and a raw QtSql read of
# every row of the same store; the median of a few runs of each, offscreen.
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

# "<mode> <stays> <ms> ms <MiB> MiB": the median time, and the peak memory of that run.
median() {
  local out=()
  # A bound on each run: its figure is printed at the first frame, and what
  # follows it (the reminders window over a large store) is not timed.
  for _ in $(seq "$runs"); do
    out+=("$(timeout "${BOUND:-60}" "$probe" "$@" 2>/dev/null | grep -E '^(app|window|raw) ')")
  done
  printf '%s\n' "${out[@]}" | sort -t' ' -k3 -n | sed -n "$(((runs + 1) / 2))p"
}

"$probe" raw --stays="${sizes[0]}" >/dev/null 2>&1 # the stores are written once, outside the timing
window=$(median window)
wms=$(echo "$window" | awk '{print $3}')
printf '%-8s %10s %12s %12s %12s %8s %10s\n' stays app_ms window_ms raw_ms ratio app_MiB raw_MiB
for n in "${sizes[@]}"; do
  "$probe" raw --stays="$n" >/dev/null 2>&1
  app=$(median app --stays="$n")
  raw=$(median raw --stays="$n")
  ams=$(echo "$app" | awk '{print $3}')
  rms=$(echo "$raw" | awk '{print $3}')
  amib=$(echo "$app" | awk '{print $5}')
  rmib=$(echo "$raw" | awk '{print $5}')
  ratio=$(awk -v a="$ams" -v w="$wms" -v r="$rms" 'BEGIN { printf "%.2f", a / (w + r) }')
  printf '%-8s %10s %12s %12s %12s %8s %10s\n' "$n" "$ams" "$wms" "$rms" "$ratio" "$amib" "$rmib"
done

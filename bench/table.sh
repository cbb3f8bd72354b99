#!/usr/bin/env bash
# Every figure of the pages, the forms, the saves, the memory and the calendar
# pass at 1,000 / 10,000 / 100,000 stays, with their baselines of the same
# runs, printed as one markdown table on the standard output (progress on the
# standard error):
#   bench/table.sh [options]
#     -b, --build DIR        build folder (default build); the benchmarks are
#                            built in it first
#     -r, --repetitions N    repetitions of each benchmark, medians kept (default 5)
#     -m, --min-time S       least timed seconds per repetition (Google Benchmark's
#                            default when not given)
#     -f, --filter REGEX     the bench_pages benchmarks to run (default all)
#         --no-100k          1,000 and 10,000 stays only
#         --no-memory        without memoire_pages
#         --no-calendar      without bench_calendarsync
#         --fresh-stores     write the cached stores of these sizes again first
#         --keep DIR         keep the JSON results and the logs in DIR
#
# Cells: the median on the clock, with the median processor time in
# parentheses, in milliseconds (memory in MiB). Growth: 100k ÷ 10k. The ratio
# column reads a figure against its baseline at 10,000 stays: the forms
# against an empty dialog opened the same way, the saves followed by the
# window against the save alone, the memory against the empty application.
# The raw read of the same store (every row, plain queries, no object) is a
# row of its own, to read any figure against.
#
# Each size's store is written once (untimed) under the build folder and kept
# for later runs (bench/StoreFixture.cpp, cachedStore): bench_pages and
# memoire_pages each copy it into a temporary home of their own, and run all
# their benchmarks and repetitions in one process. bench_calendarsync writes
# its own stores of 1,000 and 10,000 stays in a temporary folder, once per
# run; its desktop benchmarks run in a private session bus with the calendar
# service (tests/support/run-in-dbus-session.sh), left out without one.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build=build
repetitions=5
min_time=
filter=
sizes=(1000 10000 100000)
memory=1
calendar=1
fresh=0
keep=

usage() {
  sed -n '2,/^set -euo/p' "$0" | sed '$d' | sed 's/^# \{0,1\}//' >&2
  exit 2
}

while [ $# -gt 0 ]; do
  case "$1" in
    -b | --build) build="$2"; shift 2 ;;
    -r | --repetitions) repetitions="$2"; shift 2 ;;
    -m | --min-time) min_time="$2"; shift 2 ;;
    -f | --filter) filter="$2"; shift 2 ;;
    --no-100k) sizes=(1000 10000); shift ;;
    --no-memory) memory=0; shift ;;
    --no-calendar) calendar=0; shift ;;
    --fresh-stores) fresh=1; shift ;;
    --keep) keep="$2"; shift 2 ;;
    -h | --help) usage ;;
    *) echo "unknown option: $1" >&2; usage ;;
  esac
done
[[ "$repetitions" =~ ^[1-9][0-9]*$ ]] || { echo "--repetitions: a positive whole number" >&2; exit 2; }

cd "$root"
build="$(cd "$build" && pwd)"
targets=(bench_pages)
[ "$memory" -eq 0 ] || targets+=(memoire_pages)
[ "$calendar" -eq 0 ] || targets+=(bench_calendarsync)
echo "building ${targets[*]} in $build" >&2
cmake --build "$build" --target "${targets[@]}" >/dev/null

if [ -n "$keep" ]; then
  mkdir -p "$keep"
  work="$(cd "$keep" && pwd)"
else
  work="$(mktemp -d "${TMPDIR:-/tmp}/tavronik-table-XXXXXX")"
  trap 'rm -rf "$work"' EXIT
fi

# A failed program leaves its cells empty; its log (and the whole folder) is
# kept to be read.
failed() {
  echo "$1 failed: see $2" >&2
  trap - EXIT
}

if [ "$fresh" -eq 1 ]; then
  for n in "${sizes[@]}"; do
    rm -f "$build/bench-stores/stays-$n.sqlite"
  done
fi

# The offscreen platform, no display, no session bus, no terminal locale's
# surprises: as the tests run.
run_offscreen() {
  env -u DISPLAY -u WAYLAND_DISPLAY -u DBUS_SESSION_BUS_ADDRESS QT_QPA_PLATFORM=offscreen LANG=C.UTF-8 "$@"
}

google_options=(--benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true
  --benchmark_out_format=json)
[ -z "$min_time" ] || google_options+=(--benchmark_min_time="$min_time")

for n in "${sizes[@]}"; do
  [ -f "$build/bench-stores/stays-$n.sqlite" ] || echo "writing the store of $n stays (once, untimed)" >&2
  echo "bench_pages, $n stays, $repetitions repetitions" >&2
  options=("${google_options[@]}" --benchmark_out="$work/pages-$n.json")
  [ -z "$filter" ] || options+=(--benchmark_filter="$filter")
  run_offscreen "$build/bench/bench_pages" --stays="$n" "${options[@]}" >"$work/pages-$n.log" 2>&1 ||
    failed "bench_pages at $n stays" "$work/pages-$n.log"
done

if [ "$memory" -eq 1 ]; then
  for n in 0 "${sizes[@]}"; do
    echo "memoire_pages, $n stays, $repetitions runs" >&2
    for i in $(seq "$repetitions"); do
      run_offscreen "$build/bench/memoire_pages" --stays="$n" >"$work/memoire-$n-$i.txt" 2>"$work/memoire-$n-$i.log" ||
        failed "memoire_pages at $n stays (run $i)" "$work/memoire-$n-$i.log"
    done
  done
fi

if [ "$calendar" -eq 1 ]; then
  calendar_options=("${google_options[@]}" --benchmark_out="$work/calendar.json")
  bus="$root/tests/support/run-in-dbus-session.sh"
  if command -v dbus-run-session >/dev/null && [ -x /usr/libexec/evolution-calendar-factory ]; then
    echo "bench_calendarsync in a private session bus, $repetitions repetitions" >&2
    # The set-up and the dbus-run-session call of the script, with the
    # benchmark's own options.
    "$bus" "$build/bench/bench_calendarsync" --benchmark_filter='^FullPass' "${calendar_options[@]}" \
      >"$work/calendar.log" 2>&1 || failed bench_calendarsync "$work/calendar.log"
  else
    echo "bench_calendarsync without a calendar service: the in-memory store only" >&2
    home="$work/calendar-home"
    mkdir -p -m 0700 "$home/config" "$home/cache" "$home/runtime"
    HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_CACHE_HOME="$home/cache" XDG_RUNTIME_DIR="$home/runtime" \
      run_offscreen "$build/bench/bench_calendarsync" --benchmark_filter='^FullPassMemory' "${calendar_options[@]}" \
      >"$work/calendar.log" 2>&1 || failed bench_calendarsync "$work/calendar.log"
  fi
fi

python3 - "$work" "$repetitions" "${sizes[@]}" <<'PY'
import glob, json, os, re, statistics, sys

work, repetitions, sizes = sys.argv[1], int(sys.argv[2]), [int(s) for s in sys.argv[3:]]
columns = [1000, 10000, 100000]


def load(path):
    """The medians of a Google Benchmark JSON file, by run name."""
    if not os.path.exists(path):
        return {}
    try:
        runs = json.load(open(path))["benchmarks"]
    except (ValueError, KeyError):
        return {}
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
    medians = {}
    for run in runs:
        if run.get("error_occurred"):
            continue
        # One repetition: no aggregate, the run itself.
        if run.get("run_type") == "aggregate" and run.get("aggregate_name") != "median":
            continue
        if run.get("run_type") == "iteration" and repetitions > 1:
            continue
        unit = scale[run.get("time_unit", "ns")]
        run = dict(run)
        run["clock"] = run["real_time"] * unit
        run["cpu"] = run["cpu_time"] * unit
        # The iterations a benchmark fixes are part of its name.
        medians[re.sub(r"/iterations:\d+", "", run["run_name"])] = run
    return medians


pages = {n: load(os.path.join(work, f"pages-{n}.json")) for n in sizes}


def figure(name):
    """(clock, cpu) per size of a bench_pages benchmark."""
    found = {}
    for n in sizes:
        run = pages[n].get(f"{name}/{n}")
        if run:
            found[n] = (run["clock"], run["cpu"])
    return found


def number(v):
    return f"{v:.0f}" if v >= 100 else f"{v:.1f}" if v >= 10 else f"{v:.2f}"


def cell(pair):
    return "—" if pair is None else f"{number(pair[0])} ({number(pair[1])})"


def growth(values):
    a, b = values.get(10000), values.get(100000)
    if not a or not b or not a[0] or not a[1]:
        return "—"
    return f"{b[0] / a[0]:.1f}× ({b[1] / a[1]:.1f}×)"


def ratio(values, base):
    a, b = values.get(10000), (base or {}).get(10000)
    if not a or not b or not b[0] or not b[1]:
        return "—"
    return f"{a[0] / b[0]:.1f}× ({a[1] / b[1]:.1f}×)"


rows = []


def row(label, values, base_values=None, base_label=""):
    rows.append((label, [cell(values.get(n)) for n in columns], growth(values),
                 ratio(values, base_values) + (f" {base_label}" if base_values and base_label else "")))


names = []
for n in sizes:
    for name in pages[n]:
        base = name.rsplit("/", 1)[0]
        if base not in names:
            names.append(base)

order = ["Baseline/", "FirstVisitTo/", "SwitchTo/", "SwitchAfterSaveTo/", "OpenFormOnStay", "OpenInvoiceFormOnStay",
         "SaveArrivalThenPage/", "SaveNoteThenPage/", "SaveAlone"]
names.sort(key=lambda name: next((i for i, p in enumerate(order) if name.startswith(p)), len(order)))
dialog, save = figure("Baseline/EmptyDialog"), figure("SaveAlone")
for name in names:
    if name.startswith("Open"):
        row(name, figure(name), dialog, "EmptyDialog")
    elif name.startswith("Save") and name != "SaveAlone":
        row(name, figure(name), save, "SaveAlone")
    else:
        row(name, figure(name))

# The calendar pass: its longest main-thread turn (a counter), per size.
calendar = load(os.path.join(work, "calendar.json"))
for bench in ["FullPassMemoryNewCalendar", "FullPassMemoryUpToDate", "FullPassDesktopNewCalendar",
              "FullPassDesktopUpToDate"]:
    values = {}
    for n in columns:
        run = calendar.get(f"{bench}/stays:{n}")
        if run and "longest_turn_ms" in run:
            values[n] = (run["longest_turn_ms"], run["longest_turn_cpu_ms"])
    if values:
        row(f"{bench}: longest turn (1k and 10k only)", values)

# The resident memory after every page, median of the runs, per size.
def memory(n):
    figures = []
    for path in glob.glob(os.path.join(work, f"memoire-{n}-*.txt")):
        m = re.search(r"^every page ([\d.]+) MiB \(peak ([\d.]+) MiB\)", open(path).read(), re.M)
        if m:
            figures.append((float(m.group(1)), float(m.group(2))))
    if not figures:
        return None
    return statistics.median(f[0] for f in figures), statistics.median(f[1] for f in figures)


empty = memory(0)
if empty or any(memory(n) for n in sizes):
    resident = {n: memory(n) for n in sizes if memory(n)}

    def mib(pair, per_stay=None):
        if pair is None:
            return "—"
        text = f"{pair[0]:.0f} (peak {pair[1]:.0f})"
        if per_stay and empty:
            text += f", {(pair[0] - empty[0]) * 1024 / per_stay:.2f} KiB/stay"
        return text

    # No stay at all: the same figure under every size.
    rows.append(("Baseline/EmptyApplication: RSS after every page, MiB",
                 [mib(empty) if n in sizes else "—" for n in columns], "—", "—"))
    a, b = resident.get(10000), resident.get(100000)
    grows = f"{b[0] / a[0]:.1f}× (beyond the empty application {(b[0] - empty[0]) / (a[0] - empty[0]):.1f}×)" \
        if a and b and empty and a[0] > empty[0] else "—"
    base = f"{a[0] / empty[0]:.1f}× EmptyApplication" if a and empty else "—"
    rows.append(("RSS after every page, MiB", [mib(resident.get(n), n) for n in columns], grows, base))

print(f"Medians of {repetitions} repetitions; ms on the clock (processor time), offscreen.")
print()
print("| figure | 1k | 10k | 100k | growth 10k→100k | 10k ÷ baseline |")
print("|---|---|---|---|---|---|")
for label, cells, grows, base in rows:
    print(f"| {label} | {' | '.join(cells)} | {grows} | {base} |")
PY

#!/usr/bin/env bash
# The same invoice drawn as PDF 50 times by bench_facture_pdf (our drawing
# kit), then its own HTML export rendered 50 times by WeasyPrint in one Python
# process, in the same run. Each side times its rendering loop only, after one
# untimed rendering (process start, library imports and font loading left out).
#   bench/facture_pdf_weasyprint.sh [build folder, default build]
set -euo pipefail
source "$(dirname "$0")/../scripts/setup.sh"
cd "$tavronik_root"
dir="${1:-build}"
rounds=50

# Set-up of this comparison only (never of ./run or ./test): WeasyPrint from
# Debian (its package is "weasyprint" on Debian 12, with python3-weasyprint
# the name it is known by elsewhere).
if ! /usr/bin/python3 -c 'import weasyprint' 2>/dev/null; then
  install=(apt-get install -y --no-install-recommends weasyprint)
  if [ "$(id -u)" -eq 0 ]; then
    DEBIAN_FRONTEND=noninteractive apt-get update -qq && DEBIAN_FRONTEND=noninteractive "${install[@]}"
  elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
    sudo DEBIAN_FRONTEND=noninteractive apt-get update -qq && sudo DEBIAN_FRONTEND=noninteractive "${install[@]}"
  else
    echo "Installez WeasyPrint avec : sudo apt-get install --no-install-recommends weasyprint" >&2
    exit 1
  fi
fi

tavronik_install_packages
tavronik_configure "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$dir" --target bench_facture_pdf >/dev/null

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
bench="$dir/bench/bench_facture_pdf"
export QT_QPA_PLATFORM=offscreen
"$bench" --html "$work/facture.html" --pdf "$work/facture.pdf"
"$bench" --benchmark_filter='FirstInvoicePdf|InvoicePdf' --benchmark_format=json >"$work/kit.json" 2>/dev/null

/usr/bin/python3 - "$work/facture.html" "$work/kit.json" "$rounds" <<'PY'
import json, sys, time
from weasyprint import HTML

html_path, kit_path, rounds = sys.argv[1], sys.argv[2], int(sys.argv[3])
html = open(html_path, encoding="utf-8").read()
HTML(string=html).write_pdf()  # untimed: fonts and caches warmed up
start = time.perf_counter()
for _ in range(rounds):
    HTML(string=html).write_pdf()
weasy_ms = (time.perf_counter() - start) / rounds * 1000

runs = {b["name"].split("/")[0]: b for b in json.load(open(kit_path))["benchmarks"]}
def ms(run, key):
    value = run[key]
    return value if run["time_unit"] == "ms" else value / 1e6 if run["time_unit"] == "ns" else value / 1e3

warm = runs["InvoicePdf"]
first = runs["FirstInvoicePdf"]
kit_ms = ms(warm, "real_time")
print(f"Invoice PDF, drawing kit: {kit_ms:.2f} ms per invoice warm ({rounds} in one process; "
      f"CPU {ms(warm, 'cpu_time'):.2f} ms), first one {ms(first, 'real_time'):.2f} ms")
print(f"Invoice HTML export, WeasyPrint: {weasy_ms:.2f} ms per invoice ({rounds} in one process)")
print(f"Ratio: {weasy_ms / kit_ms:.1f} x (target: at least 20 x, and under 16 ms warm)")
PY

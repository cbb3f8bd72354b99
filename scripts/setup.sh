#!/usr/bin/env bash
# Shared set-up of ./run and ./test: installs the Debian packages that are
# missing, then configures a build folder. Sourced, not executed.

tavronik_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

tavronik_missing_packages() {
  local pkg missing=()
  while read -r pkg; do
    pkg="${pkg%%#*}"
    pkg="$(echo "$pkg" | tr -d '[:space:]')"
    [ -n "$pkg" ] || continue
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$pkg")
    fi
  done < "$tavronik_root/scripts/debian-packages.txt"
  echo "${missing[@]}"
}

tavronik_install_packages() {
  local missing
  missing="$(tavronik_missing_packages)"
  [ -n "$missing" ] || return 0
  echo "Paquets manquants : $missing"
  # --no-install-recommends keeps dbus-x11 and desktop extras off the machine:
  # with dbus-x11, a client with DISPLAY but no bus spawns a stray session bus.
  local cmd=(apt-get install -y --no-install-recommends $missing)
  if [ "$(id -u)" -eq 0 ]; then
    DEBIAN_FRONTEND=noninteractive apt-get update -qq && DEBIAN_FRONTEND=noninteractive "${cmd[@]}"
  elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
    sudo DEBIAN_FRONTEND=noninteractive apt-get update -qq && sudo DEBIAN_FRONTEND=noninteractive "${cmd[@]}"
  else
    echo "Installez les paquets manquants avec :"
    echo "  sudo apt-get install --no-install-recommends $missing"
    return 1
  fi
}

# tavronik_configure <build dir> [extra cmake arguments...]
tavronik_configure() {
  local dir="$1"; shift
  cmake -S "$tavronik_root" -B "$dir" -G Ninja "$@" >/dev/null
}

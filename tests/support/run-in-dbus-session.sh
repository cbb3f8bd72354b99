#!/usr/bin/env bash
# Runs one test inside a private D-Bus session of its own, with fresh HOME and
# XDG folders that the bus and every service it starts (the calendar service,
# a notification daemon) share with the test. Nothing of the real session, its
# bus or its data is reachable. Removes the folders and ends the bus after.
set -u
home="$(mktemp -d "${TMPDIR:-/tmp}/tavronik-bus-XXXXXX")" || exit 1
mkdir -m 0700 -p "$home/config" "$home/data" "$home/cache" "$home/state" "$home/runtime"
export HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" \
       XDG_CACHE_HOME="$home/cache" XDG_STATE_HOME="$home/state" XDG_RUNTIME_DIR="$home/runtime" \
       TMPDIR="$home" GSETTINGS_BACKEND=memory TAVRONIK_TEST_HOME="$home"
unset DBUS_SESSION_BUS_ADDRESS DISPLAY WAYLAND_DISPLAY
dbus-run-session -- "$@"
rc=$?
rm -rf "$home"
exit "$rc"

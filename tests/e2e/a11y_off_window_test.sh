#!/usr/bin/env bash
# Where no accessibility bus runs the game connects to nothing and says
# nothing: with no session bus at all (and none autolaunched), and with a
# session bus that has no accessibility bus to give, it holds the sockets
# it holds when told to keep off the bus (NO_AT_BRIDGE=1, as GTK has it).
# Beside them, a session with an accessibility bus, where it holds one
# more: the count is the one that would catch a connection left open.
set -euo pipefail
GAME=$(realpath "$1") XCLOSE=$(realpath "$2")
. "$(dirname "$0")/lib.sh"
command -v dbus-run-session >/dev/null || { echo "SKIP: the test needs dbus-run-session"; exit 77; }

here=$(dirname "$(realpath "$0")")
scratch=$(scratch_dir)
# A session bus that starts no services: its service folder is empty.
mkdir -p "$scratch/services"
cat >"$scratch/session.conf" <<EOF_CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=$scratch</listen>
  <servicedir>$scratch/services</servicedir>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
EOF_CONF

own_display
# Runs the game under the command given until its menu shows; then counts
# its sockets, closes the window and checks that it said nothing.
sockets=0
run_game() {
  local err=$scratch/err
  workdir=$(scratch_dir)
  (cd "$workdir" && exec "$@" "$GAME" 2>"$err" >/dev/null) &
  local runner=$!
  local deadline=$((SECONDS + patience_s))
  pid=""
  until [ -n "$pid" ]; do
    pid=$(pgrep -P "$runner" -x letrivo || true)
    [ -n "$pid" ] || { [ "$(cat /proc/$runner/comm 2>/dev/null)" = letrivo ] && pid=$runner; } || true
    [ $SECONDS -lt $deadline ] || fail "the game did not start under $*"
    [ -n "$pid" ] || sleep 0.1
  done
  wid=$(timeout "$patience_s" xdotool search --sync --all --onlyvisible --pid "$pid" --name '^Letrivo$' | head -1) ||
    fail "no window under $*"
  wait_for_menu
  sockets=$(find /proc/"$pid"/fd -lname 'socket:*' 2>/dev/null | wc -l)
  "$XCLOSE" "$wid"
  local waited=$((SECONDS + patience_s))
  while kill -0 "$pid" 2>/dev/null && [ $SECONDS -lt $waited ]; do sleep 0.1; done
  wait "$runner" 2>/dev/null || true
  pid=""
  # What the buses say of themselves as they start is theirs, not the game's.
  grep -v 'Failed to set fd limit\|Activating service\|Successfully activated\|SpiRegistry daemon' \
    "$err" >"$err.game" || true
  [ ! -s "$err.game" ] || fail "under $* the game wrote: $(cat "$err.game")"
}

# Each way is measured against the same environment with the game told to
# keep off the bus: what else the process connects to (SDL takes the session
# bus and the system bus where they are there) is not the game's bridge.
kept_off() {
  run_game "$@" env NO_AT_BRIDGE=1
  alone=$sockets
}

empty_runtime=$(scratch_dir)
chmod 700 "$empty_runtime"
no_session=(env -u DBUS_SESSION_BUS_ADDRESS -u AT_SPI_BUS_ADDRESS XDG_RUNTIME_DIR="$empty_runtime")
kept_off "${no_session[@]}"
run_game "${no_session[@]}"
[ "$sockets" -eq "$alone" ] || fail "with no session bus the game holds $sockets sockets, not $alone"
echo "no session bus: $sockets sockets, as kept off the bus, nothing printed"

no_accessibility=(dbus-run-session --config-file="$scratch/session.conf" -- env -u AT_SPI_BUS_ADDRESS)
kept_off "${no_accessibility[@]}"
run_game "${no_accessibility[@]}"
[ "$sockets" -eq "$alone" ] || fail "with no accessibility bus the game holds $sockets sockets, not $alone"
echo "a session bus with no accessibility bus: $sockets sockets, as kept off the bus, nothing printed"

runtime=$(scratch_dir)
chmod 700 "$runtime"
on_bus=(env -u AT_SPI_BUS_ADDRESS XDG_RUNTIME_DIR="$runtime" dbus-run-session --)
kept_off "${on_bus[@]}"
run_game "${on_bus[@]}"
[ "$sockets" -gt "$alone" ] || fail "on an accessibility bus the game holds no connection to it"
echo "with an accessibility bus: $sockets sockets, $alone kept off it"

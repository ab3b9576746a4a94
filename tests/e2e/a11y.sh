# Helpers for reading the game's accessibility tree: sourced after lib.sh
# (and servers.sh) by a test that first calls a11y_session "$@".

# Runs the test again inside a D-Bus session of its own, where the session
# bus starts the accessibility bus and its registry when the game asks for
# them; skips (status 77) where the tools are missing.
# What the buses say of themselves as they start, which is no finding.
bus_chatter='Failed to set fd limit\|Activating service\|Successfully activated\|SpiRegistry daemon'

a11y_session() {
  local missing=""
  command -v dbus-run-session >/dev/null || missing+=" dbus-run-session (dbus-daemon)"
  [ -x /usr/libexec/at-spi-bus-launcher ] || missing+=" at-spi-bus-launcher (at-spi2-core)"
  /usr/bin/python3 -c 'import pyatspi' 2>/dev/null || missing+=" pyatspi (python3-pyatspi)"
  command -v xdotool >/dev/null || missing+=" xdotool"
  if [ -n "$missing" ]; then
    echo "SKIP: the accessibility test needs$missing"
    exit 77
  fi
  [ -n "${LETRIVO_A11Y_SESSION:-}" ] && return 0
  # The buses' sockets go in a runtime folder of the test's own, whoever runs it.
  local runtime
  runtime=$(mktemp -d)
  chmod 700 "$runtime"
  local status=0
  LETRIVO_A11Y_SESSION=1 XDG_RUNTIME_DIR=$runtime dbus-run-session -- "$0" "$@" \
    2> >(grep -v "$bus_chatter" >&2) || status=$?
  rm -rf "$runtime"
  exit "$status"
}

probe=$(dirname "${BASH_SOURCE[0]}")/a11y_probe.py

# The game's tree as a screen reader reads it now; empty while it is not on the bus.
a11y_tree() { /usr/bin/python3 "$probe" tree 2>/dev/null || true; }

# Waits until the tree has a line matching each extended regex given;
# leaves the tree in $tree.
wait_for_tree() {
  local deadline=$((SECONDS + patience_s)) pattern missing
  for (( ; ; )); do
    tree=$(a11y_tree)
    missing=""
    for pattern in "$@"; do
      grep -qE -- "$pattern" <<<"$tree" || { missing=$pattern; break; }
    done
    [ -z "$missing" ] && return 0
    [ $SECONDS -lt $deadline ] || fail "the tree never showed /$missing/; it was:
$(head -40 <<<"$tree")"
    sleep 0.3
  done
}

# Fails when the tree has a line matching the extended regex.
expect_not_in_tree() {
  ! grep -qE -- "$1" <<<"$tree" || fail "the tree still shows /$1/: $(grep -E -- "$1" <<<"$tree" | head -3)"
}

# Records the focus events and announcements into $events from now on.
listen_to_events() {
  events=$(scratch_dir)/events
  /usr/bin/python3 "$probe" events "$events" 2>/dev/null &
  if declare -p owned_pids >/dev/null 2>&1; then owned_pids+=($!); else at_exit "kill $! 2>/dev/null"; fi
  local deadline=$((SECONDS + patience_s))
  until grep -q listening "$events" 2>/dev/null; do
    [ $SECONDS -lt $deadline ] || fail "the event listener did not start"
    sleep 0.1
  done
}

# Waits until an event line matching the extended regex was heard.
wait_for_event() {
  local deadline=$((SECONDS + patience_s))
  until grep -qE -- "$1" "$events"; do
    [ $SECONDS -lt $deadline ] || fail "no event /$1/ came; heard: $(tail -8 "$events")"
    sleep 0.2
  done
}

#!/usr/bin/env bash
# A key held in another window is not the kit's: under a headless sway two
# bare windows with the seat, "here" and then "there", which sway focuses.
# A key goes down in there and stays held while the focus moves here: here
# must get no press of it and no repeat, while a key typed after the move
# reaches it. The seat's keyboard is a virtual one that came while there
# had the focus, so its first enter here lists the held key.
set -euo pipefail
PROBE=$(realpath "$1")
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/servers.sh"

start_sway 800x600
ipc=$(ls "$runtime"/sway-ipc.*.sock | head -1)
# Starts a window whose input goes to the file $1; sets started.
start_probe() {
  XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=$socket LANG=C.UTF-8 "$PROBE" >"$runtime/$1" 2>"$runtime/$1.err" &
  started=$!
  owned_pids+=("$started")
  name=$1
  ready() { kill -0 "$started" 2>/dev/null || fail "$name ended: $(cat "$runtime/$name.err")"; grep -qx ready "$runtime/$name"; }
  deadline_s=30 poll_until ready || fail "the $name window never came up"
}
start_probe here
here_pid=$started
start_probe there
there_pid=$started
# The pid of the window sway has focused: the tree gives a node's
# "focused" before its "pid".
focused_pid() {
  swaymsg -s "$ipc" -t get_tree |
    awk '/"focused": true/ { f = 1 } f && /"pid":/ { gsub(/[^0-9]/, ""); print; exit }'
}
there_focused() { [ "$(focused_pid)" = "$there_pid" ]; }
deadline_s=30 poll_until there_focused || fail "sway did not focus the second window"

# x held for four seconds in there, the focus moved here meanwhile.
XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=$socket timeout 30 wtype -s 300 -P x -s 4000 -p x &
holder=$!
owned_pids+=("$holder")
x_in_there() { grep -qx x "$runtime/there"; }
deadline_s=30 poll_until x_in_there || fail "the held x never reached the focused window"
swaymsg -s "$ipc" "[pid=$here_pid] focus" >/dev/null
here_focused() { [ "$(focused_pid)" = "$here_pid" ]; }
deadline_s=30 poll_until here_focused || fail "sway did not move the focus"
wait "$holder" || fail "wtype failed"
# A key typed now reaches here: the window had the keyboard all the while.
XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=$socket timeout 20 wtype -s 300 y || fail "wtype y failed"
y_here() { grep -qx y "$runtime/here"; }
deadline_s=30 poll_until y_here || fail "a key typed after the focus moved never came: $(tr '\n' ' ' <"$runtime/here")"
got=$(grep -v -x ready "$runtime/here" | tr '\n' ' ' | sed 's/ $//')
[ "$got" = y ] || fail "the window the focus moved to got \"$got\", expected only the y typed there"
echo "a key held across the focus change: no press and no repeat; the key typed after it: \"$got\""

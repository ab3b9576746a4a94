#!/usr/bin/env bash
# Runs a command with an Xvfb of its own in DISPLAY, for programs that open
# the real window without the helpers of lib.sh; stops it afterwards and
# gives the command's status.
# Usage: own_xvfb.sh command [args...]
set -uo pipefail
. "$(dirname "$0")/../../scripts/xvfb.sh"
unset WAYLAND_DISPLAY
start_xvfb 1024x768x24 -noreset || exit 1
trap 'kill "$xvfb_pid" 2>/dev/null' EXIT
"$@"

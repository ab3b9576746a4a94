# shellcheck shell=bash
# Sourced by the idle benchmarks: what the game (pid) costs while nobody
# touches it, over $seconds seconds.

# "nanoseconds-on-CPU wakeups" of all the game's threads so far.
usage() { cat /proc/"$pid"/task/*/schedstat | awk '{ ns += $1; runs += $3 } END { print ns, runs }'; }

# CPU share and wakeups a second of the game over the next $seconds seconds.
idle_cost() {
  local before after
  read -r -a before <<<"$(usage)"
  sleep "$seconds"
  read -r -a after <<<"$(usage)"
  awk -v n0="${before[0]}" -v n1="${after[0]}" -v r0="${before[1]}" -v r1="${after[1]}" -v s="$seconds" \
    'BEGIN { printf "%.3f %% of one core, %.1f wakeups/s", (n1 - n0) / 1e7 / s, (r1 - r0) / s }'
}

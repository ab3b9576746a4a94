# Orca itself as the listener: sourced after lib.sh and a11y.sh by a test
# that runs inside a11y_session. Orca runs with no speech server (its
# speech-dispatcher client finds none and may start none), so it only logs
# what it would say, as "SPEECH OUTPUT" lines of its debug log.

# Skips (77) where Orca is missing or another Orca of this user runs:
# Orca starts no second one, and the test will not replace the player's own.
# $1 names the test in the first reason.
orca_available() {
  [ -x /usr/bin/orca ] || { echo "SKIP: $1 needs orca"; exit 77; }
  # The Orca of a test that has just ended may take a moment to go.
  local deadline=$((SECONDS + 10))
  while pgrep -u "$(id -u)" -x orca >/dev/null; do
    if [ $SECONDS -ge $deadline ]; then
      echo "SKIP: an Orca of this user runs already, and Orca starts no second one"
      exit 77
    fi
    sleep 0.2
  done
}

# Ends the Orca of process $1 and waits for it to go, for the next test's
# sake; one whose bus has gone may not end when asked, and is killed.
stop_orca() {
  kill "$1" 2>/dev/null || return 0
  local i
  for i in $(seq 50); do
    kill -0 "$1" 2>/dev/null || return 0
    sleep 0.1
  done
  kill -9 "$1" 2>/dev/null || true
}

# Starts Orca with its home, debug log (orca.log) and output (orca.out) in
# folder $1, in the known locale, and waits until it listens: sets orca_pid.
launch_orca() {
  local home=$1
  HOME=$home LC_ALL=C.UTF-8 SPEECHD_ADDRESS="unix_socket:$home/no-speech.sock" \
    SPEECHD_CMD=/bin/false \
    /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/orca_line_log.py" --debug-file="$home/orca.log" \
    >"$home/orca.out" 2>&1 &
  orca_pid=$!
  if declare -p owned_pids >/dev/null 2>&1; then owned_pids+=("$orca_pid"); else at_exit "stop_orca $orca_pid"; fi
  # Orca 43 says the first, Orca 48 the second, as it begins to listen.
  orca_ready() { grep -aqE "ORCA: Starting (ATSPI registry|Atspi main event loop)" "$home/orca.log" 2>/dev/null; }
  # Another Orca of this user that orca_available could not see (another
  # run of a test, in another folder or chroot, under python3's name) makes
  # Orca refuse as it starts: the same reason to skip.
  refused() { grep -aq "Another screen reader process is already running" "$home/orca.out"; }
  local deadline=$((SECONDS + patience_s))
  until orca_ready; do
    if refused; then
      echo "SKIP: another Orca of this user started first, and Orca starts no second one"
      exit 77
    fi
    [ $SECONDS -lt $deadline ] || fail "Orca did not start: $(tail -3 "$home/orca.out")"
    sleep 0.2
  done
  heard_mark=0
}

# Starts Orca as launch_orca does, in a folder of its own, for said and
# wait_for_speech; the game must be on the bus already.
start_orca() {
  orca_home=${LETRIVO_ORCA_HOME:-$(scratch_dir)}
  orca_log=$orca_home/orca.log
  launch_orca "$orca_home"
}

# The utterances in Orca's debug log $1, one a line, each between two $2
# (none, or the quotes the log has). A line of a text that Orca reads ends
# in its newline, which Orca logs inside the quotes: it is dropped, and the
# breaks of an utterance of several lines are read as spaces.
utterances() {
  [ -f "$1" ] || return 0
  Q=$2 perl -0777 -ne "while (/SPEECH OUTPUT: '([^']*)'/g) { (my \$s = \$1) =~ s/\n\s*\z//; \$s =~ s/\n\s*/ /g; print \"\$ENV{Q}\$s\$ENV{Q}\n\" }" "$1"
}
# Every utterance so far, without its quotes; a test may define its own
# said before it waits.
said() { utterances "$orca_log" ""; }
# What Orca said since the last mark_heard.
said_since() { said | tail -n +$((heard_mark + 1)); }
mark_heard() { heard_mark=$(said | wc -l); }

# Waits until Orca has said, since the mark, an utterance matching the
# extended regex whole.
wait_for_speech() {
  local deadline=$((SECONDS + patience_s))
  until said_since | grep -qxE -- "$1"; do
    [ $SECONDS -lt $deadline ] || fail "Orca never said /$1/; it said: $(said_since | tr '\n' '|')"
    sleep 0.2
  done
}

# Prints what Orca said since the mark under a heading, for the test's log.
show_heard() { echo "--- $1:"; said_since | sed 's/^/  /'; }

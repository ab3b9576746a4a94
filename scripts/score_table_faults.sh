#!/usr/bin/env bash
# Plays one game's end (tests/scores/record_as) into each hostile or careless
# score table a co-player can make, and prints what became of it: a reader's
# shared lock, a lock file hard-linked to the table, a sparse 20 GB table, the
# temporary copy's mode at creation (strace), a full disk with no table, and
# an own leftover copy two hours old. Asserts nothing; run it against the
# record_as of two builds to compare them. Needs root (a second user, a
# mount) and strace.
# Usage: scripts/score_table_faults.sh build/tests/scores/test_record_as
set -uo pipefail
# What the tools here print is read in a known language.
export LC_ALL=C.UTF-8
unset LANGUAGE
RA=$(realpath "$1")
[ "$(id -u)" -eq 0 ] || { echo "needs root: a second user and a small mount" >&2; exit 1; }
table='AMY 70\nBEN 60\nCAL 55\nMAX 50\nNED 40\nOLA 30\nPIA 20\nQUE 10\nRAY -5\n'
d=$(mktemp -d)
trap 'umount "$d/full" 2>/dev/null; rm -rf "$d"' EXIT
cd "$d" && chmod 755 .
fresh() { rm -rf Highscores.txt*; printf "$table" >Highscores.txt; chmod 644 Highscores.txt; }
game() { "$RA" ANN 2 45 2>&1 | head -1; return "${PIPESTATUS[0]}"; }

fresh
setpriv --reuid=64102 --regid=64102 --clear-groups sh -c 'exec 9<Highscores.txt && flock -s 9 && exec sleep 60' &
holder=$!
until ! flock -n -x Highscores.txt true; do sleep 0.1; done
began=$SECONDS
game
echo "1. another user's shared lock on the table: status $? after $((SECONDS - began)) s"
kill "$holder"
wait "$holder" 2>/dev/null

fresh
ln Highscores.txt Highscores.txt.lock
began=$SECONDS
game
echo "2. the lock file a hard link to the table: status $? after $((SECONDS - began)) s"

rm -rf Highscores.txt*
truncate -s 20G Highscores.txt
began=$(date +%s.%N)
timeout 300 "$RA" ANN 2 45
status=$?
echo "3. a sparse 20 GB table: status $status after $(echo "$(date +%s.%N) - $began" | bc) s"

fresh
chmod 600 Highscores.txt
echo "4. $(strace -f -qq -e trace=openat "$RA" ANN 2 45 2>&1 | grep 'Highscores.txt.new-')"

rm -rf Highscores.txt*
mkdir full && mount -t tmpfs -o size=64k tmpfs full
(cd full && head -c 1M /dev/zero >filler 2>/dev/null; game; echo "5. a full disk with no table: status $?; left there: $(ls | tr '\n' ' ')")
umount full

fresh
printf "$table" >Highscores.txt.new-Ab3dE6gH9jK1
touch -d '2 hours ago' Highscores.txt.new-Ab3dE6gH9jK1
"$RA" ANN 2 45
echo "6. an own leftover copy two hours old: $(ls Highscores.txt.new-* 2>/dev/null || echo removed)"

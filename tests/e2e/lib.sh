# Helpers for driving the real game window under an X server with xdotool.
# Each test sources this with the game binary in $GAME and xclose in $XCLOSE.

fail() {
  echo "FAIL: $*" >&2
  [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null
  exit 1
}

# Starts the game in a fresh folder and waits for its window: sets pid, wid.
start_game() {
  workdir=$(mktemp -d)
  (cd "$workdir" && exec "$GAME") &
  pid=$!
  wid=$(timeout 20 xdotool search --sync --onlyvisible --pid "$pid" --name '^Letrivo$' | head -1) ||
    fail "no window titled Letrivo appeared"
}

# The colours of a w x h area at (x, y), one "r g b" line per pixel, in decimal.
# The timeout: import waits for a click to pick a window once the game's is gone.
pixels_in() {
  timeout 10 import -window "$wid" -crop "$1x$2+$3+$4" -depth 8 txt:- 2>/dev/null |
    sed -n 's/^[0-9]*,[0-9]*: *(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3/p'
}

# The colour of one window pixel as rrggbb.
pixel_at() {
  timeout 10 import -window "$wid" -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null |
    sed -n 's/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p' | tr 'A-F' 'a-f' | head -1
}

# Waits until pixel ($1, $2) has colour $3, for at most $4 seconds.
wait_for_pixel() {
  local deadline=$((SECONDS + ${4:-30}))
  while [ "$(pixel_at "$1" "$2")" != "$3" ]; do
    [ $SECONDS -lt $deadline ] || fail "pixel ($1, $2) never became $3 (is $(pixel_at "$1" "$2"))"
    sleep 0.2
  done
}

click() { xdotool mousemove --window "$wid" "$1" "$2" click 1; }

# Waits for the game to end and checks its exit status.
expect_exit() {
  local want=$1 status=0
  for _ in $(seq 200); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$pid" 2>/dev/null && { kill "$pid"; fail "the game did not end"; }
  wait "$pid" || status=$?
  [ "$status" -eq "$want" ] || fail "exit status $status, expected $want"
}

# The menu is up once the "Exit Game" box is drawn.
wait_for_menu() { wait_for_pixel 150 460 000000 "${1:-30}"; }

# The board takes clicks once its clock number has moved from x 120 to 130,
# on the first pass of the game loop: before that, presses are dropped.
wait_for_live_board() {
  local deadline=$((SECONDS + ${1:-30}))
  until [ "$(pixels_in 7 12 134 444 | awk '$1 + $2 + $3 < 384 { n++ } END { print n + 0 }')" -gt 0 ]; do
    [ $SECONDS -lt $deadline ] || fail "the board never started its clock"
    sleep 0.1
  done
}

# Counts the inked pixels of a w x h area at (x, y).
inked_in() { pixels_in "$@" | awk '$1 + $2 + $3 < 384 { n++ } END { print n + 0 }'; }

# Waits until a w x h area at (x, y) holds ink, for at most $5 seconds.
wait_for_ink() {
  local deadline=$((SECONDS + ${5:-30}))
  until [ "$(inked_in "$1" "$2" "$3" "$4")" -gt 0 ]; do
    [ $SECONDS -lt $deadline ] || fail "no ink in the $1x$2 area at ($3, $4)"
    sleep 0.1
  done
}

# A screen takes input once its last shape is drawn: the prompt of the name
# entry, the "Hard" label of the level chooser.
wait_for_name_prompt() { wait_for_ink 48 12 152 244 "${1:-10}"; } # clear of the menu
wait_for_chooser() { wait_for_ink 30 12 235 344 "${1:-10}"; }

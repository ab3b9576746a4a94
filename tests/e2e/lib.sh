# Helpers for driving the real game window under an X server with xdotool.
# Each test sources this with the game binary in $GAME and xclose in $XCLOSE.
# A test owns its X server: start_game starts one for it unless the test
# has started its own, so that tests never share a display and can run side
# by side. Whatever is started here is stopped when the test exits.
#
# Coordinates given to these helpers are the game's logical ones (500x600).
# They reach the device through the picture's placement: its top-left corner
# (origin_x, origin_y) in the captured window $wid and its scale. A plain
# 96-dpi window keeps the identity placement below.
origin_x=0 origin_y=0 scale=1
# The tools the tests read (ImageMagick, grep's ranges, xprop, Orca) answer
# in the tester's language and collation: under tr_TR ImageMagick reads
# "info:" as no format it knows and grep's [A-Z] leaves out I. They run in
# a known locale; LANGUAGE would still choose gettext's and Python's
# language. A test whose point is a locale gives the game its own (game_env).
export LC_ALL=C.UTF-8
unset LANGUAGE
# What start_game passes to the game through env: NAME=VALUE words.
game_env=()
# The board's letters, listed: a range's members depend on the collation.
letters=ABCDEFGHIJKLMNOPQRSTUVWXYZ
# xdotool drives X11 windows: the game is not to take a Wayland desktop's
# compositor first here. Tests of Wayland name their compositor themselves.
unset WAYLAND_DISPLAY
# Seconds the pointer rests on its target before a press; only a nested
# compositor needs it.
pointer_settle=""
# How long any wait for the game may take: a busy two-core machine running
# other tests beside this one can take many seconds over a step that takes
# a fraction of one on an idle machine. Only a failure waits this long.
patience_s=${LETRIVO_PATIENCE_S:-90}

. "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xvfb.sh"
# The display the test was started with is someone else's.
inherited_display=${DISPLAY:-}
lib_xvfb_pid=""
lib_dirs=()
exit_commands=()

# Runs command $1 (a string) when the test exits, with the rest of the
# clean-up; a trap of the test's own would replace that clean-up.
at_exit() { exit_commands+=("$1"); }

lib_cleanup() {
  local c
  for c in "${exit_commands[@]}"; do eval "$c" || true; done
  # The game first: its X server gone, it would complain of a broken
  # connection.
  if [ -n "${pid:-}" ]; then kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null; fi
  if [ -n "$lib_xvfb_pid" ]; then kill "$lib_xvfb_pid" 2>/dev/null || true; fi
  if [ ${#lib_dirs[@]} -gt 0 ]; then rm -rf "${lib_dirs[@]}"; fi
}
trap lib_cleanup EXIT

# A folder removed when the test exits.
scratch_dir() {
  local d
  d=$(mktemp -d)
  lib_dirs+=("$d")
  # A test that took over the exit trap (servers.sh) removes its own list.
  if declare -p owned_dirs >/dev/null 2>&1; then owned_dirs+=("$d"); fi
  echo "$d"
}

# Starts the test's own Xvfb unless it already has one.
own_display() {
  [ -z "${DISPLAY:-}" ] || [ "$DISPLAY" = "$inherited_display" ] || return 0
  xvfb_deadline_s=$patience_s start_xvfb 1024x768x24 -noreset || fail "no Xvfb of the test's own came up"
  lib_xvfb_pid=$xvfb_pid
  if declare -p owned_pids >/dev/null 2>&1; then owned_pids+=("$xvfb_pid"); fi
}

fail() {
  echo "FAIL: $*" >&2
  [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null
  exit 1
}

# Starts the game in a fresh folder and waits for its window: sets pid, wid.
start_game() {
  own_display
  workdir=$(scratch_dir)
  (cd "$workdir" && exec env "${game_env[@]}" "$GAME") &
  pid=$!
  # --all: without it xdotool takes a window that meets any one condition,
  # such as another game's window with the same title.
  wid=$(timeout "$patience_s" xdotool search --sync --all --onlyvisible --pid "$pid" --name '^Letrivo$' | head -1) ||
    fail "no window titled Letrivo appeared"
}

# The device pixel "x y" covering the top-left corner of logical pixel ($1, $2).
to_device() {
  awk -v x="$1" -v y="$2" -v s="$scale" -v ox="$origin_x" -v oy="$origin_y" \
    'BEGIN { printf "%d %d\n", ox + int(x * s + 1e-9), oy + int(y * s + 1e-9) }'
}

# A length in logical pixels as device pixels, at least one.
to_device_length() {
  awk -v n="$1" -v s="$scale" 'BEGIN { d = int(n * s + 0.5); print (d < 1 ? 1 : d) }'
}

# The colours of the device area that shows the logical w x h area at (x, y),
# one "r g b" line per pixel, in decimal. The timeout: import waits for a
# click to pick a window once the game's is gone.
pixels_in() {
  local at w h
  read -r -a at <<<"$(to_device "$3" "$4")"
  w=$(to_device_length "$1") h=$(to_device_length "$2")
  timeout 30 import -window "$wid" -crop "${w}x${h}+${at[0]}+${at[1]}" -depth 8 txt:- 2>/dev/null |
    sed -n 's/^[0-9]*,[0-9]*: *(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3/p'
}

# The colour of one device pixel of the window as rrggbb.
device_pixel_at() {
  timeout 30 import -window "$wid" -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null |
    sed -n 's/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p' | tr 'A-F' 'a-f' | head -1
}

# The colour of the device pixel under the centre of logical pixel ($1, $2)
# as rrggbb. At a fractional scale a logical pixel's top-left corner may lie
# on a device pixel that mostly shows its neighbour.
pixel_at() {
  local at
  read -r -a at <<<"$(to_device "$1.5" "$2.5")"
  device_pixel_at "${at[0]}" "${at[1]}"
}

# Waits until pixel ($1, $2) has colour $3, for at most $4 seconds.
wait_for_pixel() {
  local deadline=$((SECONDS + ${4:-$patience_s}))
  while [ "$(pixel_at "$1" "$2")" != "$3" ]; do
    [ $SECONDS -lt $deadline ] || fail "pixel ($1, $2) never became $3 (is $(pixel_at "$1" "$2"))"
    sleep 0.2
  done
}

# A press at device pixel ($1, $2) of the window.
device_click() {
  if [ -n "$pointer_settle" ]; then
    xdotool mousemove --window "$wid" "$1" "$2"
    sleep "$pointer_settle"
    xdotool click 1
  else
    xdotool mousemove --window "$wid" "$1" "$2" click 1
  fi
}

click() {
  local at
  read -r -a at <<<"$(to_device "$1" "$2")"
  device_click "${at[0]}" "${at[1]}"
}

# Waits for the game to end and checks its exit status.
expect_exit() {
  local want=$1 status=0
  local deadline=$((SECONDS + patience_s))
  while kill -0 "$pid" 2>/dev/null && [ $SECONDS -lt $deadline ]; do sleep 0.1; done
  kill -0 "$pid" 2>/dev/null && { kill "$pid"; fail "the game did not end"; }
  wait "$pid" || status=$?
  [ "$status" -eq "$want" ] || fail "exit status $status, expected $want"
}

# The menu is up once the "Exit Game" box is drawn.
wait_for_menu() { wait_for_pixel 150 460 000000 "${1:-$patience_s}"; }

# Places the picture as the game does in a window of $1 x $2 device pixels,
# asking the kit's own placement code (place_picture, built beside xclose).
place_in_window() {
  local placed
  placed=$("$(dirname "$XCLOSE")/place_picture" "$1" "$2") && [ -n "$placed" ] ||
    fail "place_picture gave no placement for $1x$2"
  read -r scale origin_x origin_y <<<"$placed"
}

# The window's size in device pixels as "w h".
window_size() {
  xdotool getwindowgeometry "$wid" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p'
}

# Counts the pixels of the logical area (w h x y) that are not white.
ink_in() { pixels_in "$@" | awk '$1 + $2 + $3 < 3 * 235 { n++ } END { print n + 0 }'; }

# How sharply the banner's blue "Welcome to Letrivo!" is drawn: among the
# pixels its ink touches, the share of half-tones. Ink is blue on white, so a
# pixel's coverage is read from its red channel: over 0.1 it is ink, and
# under 0.9 a half-tone. Text drawn at the device's resolution has a solid
# core, about half its ink pixels are half-tones (0.52 at 2x); text drawn at
# 1x has 0.78, and an enlarged 1x picture keeps that or, smoothed, nears 1.
# The area stays inside the banner's innermost frame.
banner_halftone_share() {
  pixels_in 140 22 180 64 | awk '{ c = 1 - $1 / 255; if (c > 0.1) { ink++; if (c < 0.9) half++ } }
    END { if (ink < 50) print "none"; else printf "%.3f\n", half / ink }'
}

# Text drawn at the device's resolution stays under this share; see above.
sharp_halftone_share=0.65

# Fails unless the banner text is drawn at the device's resolution.
expect_sharp_banner() {
  local share
  share=$(banner_halftone_share)
  [ "$share" != none ] || fail "no banner text found at scale $scale"
  awk -v s="$share" -v t="$sharp_halftone_share" 'BEGIN { exit !(s < t) }' ||
    fail "the banner text is blurred at scale $scale: $share of its ink pixels are half-tones (sharp is under $sharp_halftone_share)"
  echo "banner text at scale $scale: $share of its ink pixels are half-tones"
}

# BGI colours 1 to 14 in their EGA shades: the banner's fourteen frames.
banner_colours=(000000 0000aa 00aa00 00aaaa aa0000 aa00aa aa5500 aaaaaa 555555 5555ff 55ff55 55ffff ff5555 ff55ff ffff55)

# The first thing missing from the menu at the current placement, if any:
# the banner's frames in their colours, and the left edge of every button
# box with white inside it.
menu_drawn_problem() {
  local i x got y
  for i in $(seq 1 14); do
    # Frame i is 170 + 5i wide around x 250; its left stroke covers the two
    # pixels left of its rounded edge.
    x=$(awk -v i="$i" 'BEGIN { print int(165 - 2.5 * i + 0.5) - 1 }')
    got=$(pixel_at "$x" 75)
    [ "$got" = "${banner_colours[$i]}" ] ||
      { echo "banner frame $i at logical x $x is $got, expected ${banner_colours[$i]}"; return; }
  done
  for y in 240 290 340 390 440; do
    [ "$(pixel_at 150 "$y")" = 000000 ] || { echo "no button box edge at logical (150, $y)"; return; }
    [ "$(pixel_at 160 "$y")" = ffffff ] || { echo "no white inside the button box at logical (160, $y)"; return; }
  done
}

# Waits up to $1 seconds for the whole menu at the current
# placement; a window just resized may show unpainted pixels for a while.
expect_menu_drawn() {
  local deadline=$((SECONDS + ${1:-$patience_s})) problem
  while problem=$(menu_drawn_problem) && [ -n "$problem" ]; do
    [ $SECONDS -lt $deadline ] || fail "$problem (scale $scale, origin $origin_x, $origin_y)"
    sleep 0.2
  done
}

# The "How to play" screen has a line of text where the level description
# has none, at the height of "The time left displayed below the wordsearch".
showing_how_to_play() { [ "$(ink_in 80 12 40 324)" -gt 20 ]; }

# Waits for a help screen: its "Back to main menu" box is drawn and the
# menu's "Exit Game" box is gone.
wait_for_help_screen() {
  wait_for_pixel 150 550 000000 "${1:-$patience_s}"
  wait_for_pixel 150 460 ffffff
}

# The board takes clicks once its clock number has moved from x 120 to 130,
# on the first pass of the game loop: before that, presses are dropped.
wait_for_live_board() {
  local deadline=$((SECONDS + ${1:-$patience_s}))
  until [ "$(pixels_in 7 12 134 444 | awk '$1 + $2 + $3 < 384 { n++ } END { print n + 0 }')" -gt 0 ]; do
    [ $SECONDS -lt $deadline ] || fail "the board never started its clock"
    sleep 0.1
  done
}

# Counts the inked pixels of a w x h area at (x, y).
inked_in() { pixels_in "$@" | awk '$1 + $2 + $3 < 384 { n++ } END { print n + 0 }'; }

# Waits until a w x h area at (x, y) holds ink, for at most $5 seconds.
wait_for_ink() {
  local deadline=$((SECONDS + ${5:-$patience_s}))
  until [ "$(inked_in "$1" "$2" "$3" "$4")" -gt 0 ]; do
    [ $SECONDS -lt $deadline ] || fail "no ink in the $1x$2 area at ($3, $4)"
    sleep 0.1
  done
}

# A screen takes input once its last shape is drawn: the prompt of the name
# entry, the "Hard" label of the level chooser.
wait_for_name_prompt() { wait_for_ink 48 12 152 244 "${1:-$patience_s}"; } # clear of the menu
wait_for_chooser() { wait_for_ink 30 12 235 344 "${1:-$patience_s}"; }

# Gives each character of $1 outside ASCII a key of its own in the test's
# keymap. Else xdotool type lends a spare key to each such character in turn
# and takes it back after the last: a game that reads a press late, as on a
# busy machine, asks for the keymap then and finds the key bound to another
# character or to none.
bind_keys_for() {
  local free=() i=0 cp
  read -r -a free <<<"$(xmodmap -pke | awk 'NF == 3 { print $2 }' | tr '\n' ' ')"
  for cp in $(printf '%s' "$1" | iconv -f UTF-8 -t UTF-32BE | od -An -v -tx4 --endian=big); do
    [ $((16#$cp)) -ge 128 ] || continue
    [ "$i" -lt ${#free[@]} ] || fail "no free key left in the keymap for U+$cp"
    xmodmap -e "keycode ${free[i]} = $(printf 'U%04X' $((16#$cp)))" || fail "could not bind a key to U+$cp"
    i=$((i + 1))
  done
}

# From the menu to the level chooser: "Start Game", the name typed, Enter.
enter_name() {
  bind_keys_for "$1"
  click 250 250
  wait_for_name_prompt
  timeout "$patience_s" xdotool windowfocus --sync "$wid" 2>/dev/null || true
  xdotool type --delay 50 "$1"
  xdotool key Return
  wait_for_chooser
}

# From the menu to a submitted Easy game without a letter picked, which
# scores below zero. The prompt "Enter your name: " ends left of x 232, so
# ink past it is the typed name.
play_to_submit() {
  wait_for_menu
  enter_name "$1"
  click 250 250 # Easy
  wait_for_live_board
  click 425 460
}

# Waits for the game to write Highscores.txt in its folder; sets scores.
wait_for_score_file() {
  scores="$workdir/Highscores.txt"
  local deadline=$((SECONDS + ${1:-$patience_s}))
  # Not just there: the game makes an empty table to lock before it places
  # the score and puts the written one in its place.
  until [ -s "$scores" ]; do
    [ $SECONDS -lt $deadline ] || fail "no Highscores.txt was written"
    sleep 0.2
  done
}

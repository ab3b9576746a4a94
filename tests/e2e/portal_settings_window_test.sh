#!/usr/bin/env bash
# The kit's title bar follows the desktop's settings through the XDG
# desktop portal, on Weston's desktop shell, in a D-Bus session of the
# test's own where xdg-desktop-portal and its GTK backend read gsettings
# (dconf). The game opens before the portal runs, with its own bar (it
# starts no portal itself); the portal started, the bar must show the dark
# style and GNOME's buttons at the left ('close,minimize,maximize:appmenu');
# then, while it runs, the light style, the close button alone at the right
# ('appmenu:close') and a text scaling factor of 1.5. Skipped where the portal or
# its backend is missing. Set LETRIVO_PICTURES to a folder to keep the
# bar's pictures there.
set -euo pipefail
GAME=$(realpath "$1") XCLOSE=$(realpath "$2")
export LC_ALL=C.UTF-8
for needed in /usr/libexec/xdg-desktop-portal /usr/libexec/xdg-desktop-portal-gtk; do
  [ -x "$needed" ] || { echo "SKIP: the test needs $needed"; exit 77; }
done
command -v dbus-run-session >/dev/null || { echo "SKIP: the test needs dbus-run-session"; exit 77; }
if [ -z "${LETRIVO_PORTAL_SESSION:-}" ]; then
  # The session bus starts the portal, its backend and dconf with this
  # environment: a home, settings and runtime folder of the test's own.
  home=$(mktemp -d)
  chmod 700 "$home"
  # The portal's backend: by its desktop (GNOME) up to xdg-desktop-portal
  # 1.16, by this file from 1.18 on.
  mkdir -p "$home/config/xdg-desktop-portal"
  printf '%s\n' '[preferred]' 'default=gtk' >"$home/config/xdg-desktop-portal/portals.conf"
  status=0
  LETRIVO_PORTAL_SESSION=1 HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_RUNTIME_DIR="$home" \
    XDG_CURRENT_DESKTOP=GNOME GDK_BACKEND=x11 GSETTINGS_BACKEND=dconf NO_AT_BRIDGE=1 \
    dbus-run-session -- "$0" "$@" 2>"$home/session.err" || status=$?
  [ "$status" -eq 0 ] || grep -v 'Activat\|WARNING\|pw.conf\|^$' "$home/session.err" | tail -20 >&2
  # The portal's document store mounts its file system in the runtime
  # folder, and may still hold it as the session ends.
  if [ -d "$home/doc" ]; then
    fusermount3 -u -z "$home/doc" 2>/dev/null || fusermount -u -z "$home/doc" 2>/dev/null ||
      umount -l "$home/doc" 2>/dev/null || true
  fi
  rm -rf "$home"
  exit "$status"
fi
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/servers.sh"

start_own_xvfb 1280x1280x24
# The portal's GTK backend opens the X display.
dbus-update-activation-environment DISPLAY
gsettings set org.gnome.desktop.interface color-scheme prefer-dark
gsettings set org.gnome.desktop.wm.preferences button-layout 'close,minimize,maximize:appmenu'
gsettings set org.gnome.desktop.interface text-scaling-factor 1.0
weston_shell=desktop-shell.so start_weston 1 1200 900
start_wayland_game
deadline_s=$patience_s poll_until content_is 500 600 || fail "the window never showed at 500x600: ${box[*]:-none}"
origin_x=${box[2]} origin_y=${box[3]}
xdotool mousemove 1250 1250
sleep "$pointer_settle"
xdotool mousemove --window "$wid" 600 10
pictures=$(scratch_dir)

# The grey level (the red channel) of the bar's logical pixel (x, y).
bar_grey() {
  local c
  c=$(device_pixel_at $((origin_x + $1)) $((origin_y - 28 + $2)))
  c=${c:-000000}
  echo $((16#${c:0:2}))
}
# The bar's colour at (2, 2) is near grey level $1, with no blue tint.
bar_is() {
  local c
  c=$(device_pixel_at $((origin_x + 2)) $((origin_y - 26)))
  [ -n "$c" ] && awk -v r=$((16#${c:0:2})) -v b=$((16#${c:4:2})) -v want="$1" \
    'BEGIN { exit !(r - want < 8 && want - r < 8 && r - b < 4 && b - r < 4) }'
}
# The number of columns of the title's ink, between the buttons.
title_columns() {
  timeout 10 import -window "$wid" -crop "300x28+$((origin_x + 100))+$((origin_y - 28))" png:- 2>/dev/null |
    convert png:- +repage -colorspace gray -threshold 50% -scale 300x1! -depth 8 txt:- 2>/dev/null |
    sed -n 's/^[0-9]*,0: *(\([0-9]*\).*/\1/p' | awk '$1 > 0 && $1 < 255 { n++ } END { print n + 0 }'
}
keep() {
  timeout 10 import -window "$wid" -crop "500x28+$origin_x+$((origin_y - 28))" +repage "$pictures/$1"
  if [ -n "${LETRIVO_PICTURES:-}" ]; then cp "$pictures/$1" "$LETRIVO_PICTURES/"; fi
}

# The kit's own bar, its buttons at the right: no portal runs yet.
own_right() { [ "$(bar_grey 486 14)" -gt 200 ] && [ "$(bar_grey 14 14)" -lt 80 ] && ! bar_is 48; }
deadline_s=$patience_s poll_until own_right ||
  fail "without a portal the bar is not the kit's own: grey $(bar_grey 2 2), $(bar_grey 486 14) at the right button"
keep own.png
gdbus call --session --dest org.freedesktop.portal.Desktop --object-path /org/freedesktop/portal/desktop \
  --method org.freedesktop.DBus.Peer.Ping >/dev/null || fail "the portal did not start"

# Dark, active: Adwaita's dark bar (grey 48); the close button's cross at
# the left end (its middle is ink), none at the right.
dark_left() { bar_is 48 && [ "$(bar_grey 14 14)" -gt 200 ] && [ "$(bar_grey 486 14)" -lt 80 ]; }
deadline_s=$patience_s poll_until dark_left ||
  fail "the bar does not show the dark style with close at the left: grey $(bar_grey 2 2), $(bar_grey 14 14) at the left button, $(bar_grey 486 14) at the right end"
keep dark-left.png
wide_before=$(title_columns)
echo "with the portal come: the desktop's dark style and its buttons at the left; the title $wide_before columns wide"

gsettings set org.gnome.desktop.interface color-scheme prefer-light
gsettings set org.gnome.desktop.wm.preferences button-layout 'appmenu:close'
gsettings set org.gnome.desktop.interface text-scaling-factor 1.5
# Light, active: Adwaita's light bar (grey 235), close alone at the right
# (its cross's middle dark), nothing at the left, the title larger.
light_right() { bar_is 235 && [ "$(bar_grey 486 14)" -lt 100 ] && [ "$(bar_grey 14 14)" -gt 200 ] &&
  [ "$(bar_grey 42 14)" -gt 200 ] && [ "$(title_columns)" -ge $((wide_before * 13 / 10)) ]; }
deadline_s=$patience_s poll_until light_right ||
  fail "the bar did not follow the changed settings: grey $(bar_grey 2 2), $(bar_grey 486 14) at the right end, $(bar_grey 14 14) at the left, the title $(title_columns) columns (was $wide_before)"
keep light-right.png
echo "followed live: the light style, close alone at the right, the title $(title_columns) columns wide"

# Close, where it now is, ends the game.
xdotool mousemove --window "$wid" $((origin_x + 486)) $((origin_y - 14))
sleep "$pointer_settle"
xdotool click 1
expect_exit 0
echo "the close button at its new place ended the game"

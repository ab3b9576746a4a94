# shellcheck shell=bash
# Sourced: starts an Xvfb that picks its own display number (-displayfd), so
# it can never take, or attach to, a server someone else runs, and waits
# with a deadline until that server answers.
#   start_xvfb WxHxD [Xvfb options...]
# On success exports DISPLAY and sets xvfb_pid (the caller stops it); on
# failure says why on standard error, stops what it started and returns 1.
# A child that has exited stays a zombie until waited for, and kill -0
# still reaches it.
xvfb_alive() {
  local state=""
  read -r _ _ state _ 2>/dev/null <"/proc/$1/stat" && [ "$state" != Z ]
}

start_xvfb() {
  local screen=$1 out
  shift
  out=$(mktemp -d)
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp "$@" 3>"$out/display" >/dev/null 2>"$out/log" &
  xvfb_pid=$!
  local deadline=$((SECONDS + ${xvfb_deadline_s:-30})) number=""
  # The shell may not have made the file yet when the first look comes.
  until number=$(grep -x '[0-9][0-9]*' "$out/display" 2>/dev/null); do
    if ! xvfb_alive "$xvfb_pid" || [ $SECONDS -ge $deadline ]; then
      echo "Xvfb did not come up: $(tail -n 3 "$out/log")" >&2
      kill "$xvfb_pid" 2>/dev/null || true
      rm -rf "$out"
      xvfb_pid=""
      return 1
    fi
    sleep 0.1
  done
  rm -rf "$out"
  export DISPLAY=:$number
  if ! timeout 10 xdpyinfo >/dev/null 2>&1; then
    echo "Xvfb on $DISPLAY does not answer" >&2
    kill "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=""
    return 1
  fi
}

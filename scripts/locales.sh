# make_locale DIR NAME: compiles the locale NAME (such as tr_TR.UTF-8) into
# DIR, where programs given LOCPATH=DIR find it. Needs no root, and leaves
# the system's locales alone. Where it cannot, it prints why and fails.
make_locale() {
  local source=${2%%.*} charmap=${2#*.} out
  [ -e "$1/$2/LC_CTYPE" ] && return 0
  command -v localedef >/dev/null || { echo "localedef is missing"; return 1; }
  [ -e "/usr/share/i18n/locales/$source" ] ||
    { echo "the sources of $source are missing (Debian's locales package)"; return 1; }
  # localedef fails on mere warnings too: what it wrote is what counts.
  out=$(localedef -i "$source" -f "$charmap" "$1/$2" 2>&1) || true
  [ -e "$1/$2/LC_CTYPE" ] || { echo "localedef could not make $2: $out"; return 1; }
}

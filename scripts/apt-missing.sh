# Sourced by the set-up scripts.
#   missing_packages PKG...   sets the array `missing` to those not installed
#   install_missing WHO WHAT  installs `missing` with apt-get, after saying what it installs,
#                             for what, and that it needs root (sudo when not root and sudo is
#                             there; otherwise it says what to run and fails), showing
#                             apt-get's progress
missing_packages() {
  missing=()
  local p
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$p")
    fi
  done
}

# The packages' apt-get lines, for a person to run.
apt_lines() {
  echo "    apt-get update"
  echo "    apt-get install --no-install-recommends ${missing[*]}"
}

# Says what is missing and for what; sets `as_root` to the command prefix that runs as root
# (empty or sudo), or says what to run by hand and exits when there is none.
announce_missing() {
  local who=$1 what=$2
  echo "$who: $what needs Debian packages that are not installed: ${missing[*]}" >&2
  as_root=()
  if [ "$(id -u)" != 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
      echo "$who: installing them needs root, and sudo is not installed. As root, run:" >&2
      apt_lines >&2
      echo "$who: then start this script again." >&2
      exit 1
    fi
    echo "$who: installing them with apt-get needs root: running it through sudo (it may ask for your password)" >&2
    as_root=(sudo)
  else
    echo "$who: installing them with apt-get" >&2
  fi
}

install_missing() {
  local who=$1 what=$2
  [ ${#missing[@]} -eq 0 ] && return 0
  [ -n "${as_root+set}" ] || announce_missing "$who" "$what"
  export DEBIAN_FRONTEND=noninteractive
  "${as_root[@]}" apt-get update
  "${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
  echo "$who: installed ${missing[*]}" >&2
}

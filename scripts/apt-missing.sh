# Sourced by the set-up scripts. missing_packages PKG...: sets the array `missing` to those
# not installed; as_root CMD...: runs CMD as root (through sudo when needed).
missing_packages() {
  missing=()
  local p
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$p")
    fi
  done
}

as_root() {
  if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi
}

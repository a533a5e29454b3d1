#!/usr/bin/env bash
# Checks that the demo's command configures on a machine that has only what `setup.sh demo`
# installs: every installed package outside that list (with what it depends on) and outside
# the base system is hidden, and `run-demo.sh --configure-only` runs in that view of the
# machine. The view is an overlay over /usr in a mount namespace of this command alone (so
# it needs root); nothing on the machine changes. Quick: it configures and builds nothing.
#   check-demo-packages.sh [BUILD_DIR]   (default: a fresh temporary folder)
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "$(id -u)" != 0 ]; then
  echo "check-demo-packages: needs root (a mount namespace with an overlay over /usr)" >&2
  exit 77
fi
./scripts/setup.sh demo
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
build=${1:-$work/build}

# What a fresh machine with the demo's packages has: the base system and the closure of the
# demo's packages over their dependencies.
mapfile -t demo < <(./scripts/setup.sh --list demo)
{
  dpkg-query -W -f='${Package} ${Essential} ${Priority}\n' | awk '$2 == "yes" || $3 == "required" { print $1 }'
  apt-cache depends --recurse --installed --no-recommends --no-suggests --no-conflicts --no-breaks \
    --no-replaces --no-enhances "${demo[@]}" 2>/dev/null | grep -v '^ '
} | sed 's/:.*//' | sort -u >"$work/keep"
dpkg-query -W -f='${db:Status-Status} ${Package}\n' | awk '$1 == "installed" { print $2 }' | sort -u >"$work/installed"
comm -23 "$work/installed" "$work/keep" >"$work/hidden"

# Every file under /usr of a hidden package becomes a whiteout in the overlay's upper layer
# (dpkg's own file lists; /bin, /lib and the like are merged into /usr on Debian 12).
upper=$work/upper
mkdir -p "$upper" "$work/overlay-work"
count=$(python3 - "$work/hidden" "$upper" <<'PY'
import glob, os, sys
hidden, upper = sys.argv[1], sys.argv[2]
count = 0
for pkg in open(hidden).read().split():
    for lst in glob.glob(f"/var/lib/dpkg/info/{pkg}.list") + glob.glob(f"/var/lib/dpkg/info/{pkg}:*.list"):
        for f in open(lst, errors="replace").read().splitlines():
            if f.startswith("/usr/"):
                rel = f[5:]
            elif f.split("/")[1:2] in (["bin"], ["sbin"], ["lib"], ["lib64"], ["libx32"]):
                rel = f[1:]
            else:
                continue
            full = "/usr/" + rel
            if os.path.isdir(full) or not os.path.lexists(full):
                continue
            target = os.path.join(upper, rel)
            if os.path.lexists(target):
                continue
            os.makedirs(os.path.dirname(target), exist_ok=True)
            os.mknod(target, 0o600 | 0o020000, 0)   # a character device 0:0 is a whiteout
            count += 1
print(count)
PY
)
echo "check-demo-packages: hiding $count files of $(wc -l <"$work/hidden") packages outside the demo's list" >&2

unshare --mount bash -c '
  set -e
  mount --make-rprivate /
  mount -t overlay overlay -o "lowerdir=/usr,upperdir=$1,workdir=$2" /usr
  ./scripts/run-demo.sh --configure-only "$3"
' check "$upper" "$work/overlay-work" "$build" >"$work/log" 2>&1 || {
  cat "$work/log" >&2
  echo "check-demo-packages: the demo's configure needs a package outside 'setup.sh demo'" >&2
  exit 1
}
echo "check-demo-packages: the demo configures with the packages of 'setup.sh demo' alone" >&2

#!/bin/sh
# Runs a test program on an Xvfb of its own: run_under_xvfb.sh XVFB_RUN PROGRAM [ARGS...]
# The server keeps its screen in a file (-fbdir) in a folder of this run only, so the tests can
# read what it shows; a folder shared between runs could lose its file to a server shutting down,
# and -noreset keeps the server from writing the file anew whenever its last client leaves.
# -nocursor keeps the pointer out of the screen images. The display number search starts at a
# number of this run's own, so that runs started together rarely try the same one.
set -u
xvfb_run=$1
shift
dir=$(mktemp -d "${TMPDIR:-/tmp}/outbox-xvfb.XXXXXX") || exit 1
trap 'rm -rf "$dir"' EXIT
trap 'exit 143' INT TERM
"$xvfb_run" -a -n $((100 + $$ % 800)) -s "-screen 0 1280x1024x24 -noreset -nocursor -fbdir $dir" \
  env OUTBOX_PRIVATE_DISPLAY=1 OUTBOX_XVFB_FBDIR="$dir" "$@"

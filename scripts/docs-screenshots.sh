#!/usr/bin/env bash
# Renews the pictures in docs/ from the default build: the demo's start screen (at scale 1 and 2), the three
# arrangements of the page browser and the classic look of the standard controls.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset default >/dev/null
cmake --build --preset default -j "${JOBS:-4}" --target outbox-demo test_outbox test_controls
bin=build/bin
"$bin/outbox-demo" --headless --screenshot docs/demo.png
"$bin/outbox-demo" --headless --scale 2 --screenshot docs/demo-scale2.png
OUTBOX_DOCS=$PWD/docs "$bin/test_outbox" --gtest_filter='Layout.EachArrangementRendered' >/dev/null
"$bin/test_controls" --gtest_filter='ClassicLook.FormRendersHeadless' >/dev/null
cp build/test-out/classic-look.png docs/classic-look.png
echo "docs/: demo.png, demo-scale2.png, outbox-verticale.png, outbox-orizzontale.png, outbox-nessuna.png, classic-look.png"

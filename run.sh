#!/usr/bin/env bash
# Sets up Rodanza and starts it on the demo database in ./demo/.
# Without a display it starts the program offscreen and saves a screenshot and the reports.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$BUILD_DIR" -j"$(nproc)" --target rodanza
APP="$PWD/$BUILD_DIR/rodanza"
DEMO="$PWD/demo"

if [ ! -f "$DEMO/dat_serv50.abs" ]; then
  mkdir -p "$DEMO"
  "$APP" --demo "$DEMO" | tee "$DEMO/logins.txt"
else
  echo "Demo database: $DEMO/dat_serv50.abs"
  [ -f "$DEMO/logins.txt" ] && cat "$DEMO/logins.txt"
fi

cd "$DEMO"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display is available: starting offscreen and saving demo/main-window.png and demo/reports/."
  QT_QPA_PLATFORM=offscreen "$APP" --screenshot "$DEMO/main-window.png"
  mkdir -p "$DEMO/reports"
  for r in $("$APP" report --list 2>/dev/null || true); do
    QT_QPA_PLATFORM=offscreen "$APP" report "$r" --folder "$DEMO" --pdf "$DEMO/reports/$r.pdf" || true
  done
  ls "$DEMO"/main-window.png "$DEMO"/reports/ 2>/dev/null || true
else
  exec "$APP"
fi

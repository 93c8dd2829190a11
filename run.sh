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
  # The passwords are random and shown only here; they are not kept in any file.
  "$APP" --demo "$DEMO" > "$DEMO/demo-made.log.tmp"
  sed '/Demo logins/,+2d' "$DEMO/demo-made.log.tmp" > "$DEMO/demo-made.log"
  sed -n '/Demo logins/,+2p' "$DEMO/demo-made.log.tmp"
  rm -f "$DEMO/demo-made.log.tmp"
else
  echo "Demo database: $DEMO/dat_serv50.abs"
  echo "Its logins were printed when it was made; remove ./demo to make a new demo with new logins."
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

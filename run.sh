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
  # The passwords are random and shown only here; they are not kept in any file.
  LOG=$(mktemp)
  trap 'rm -f "$LOG"' EXIT
  "$APP" --demo "$DEMO" > "$LOG"
  sed '/Demo logins/,+2d' "$LOG" > "$DEMO/demo-made.log"
  sed -n '/Demo logins/,+2p' "$LOG"
  rm -f "$LOG"
else
  echo "Demo database: $DEMO/dat_serv50.abs"
  echo "Its logins were printed when it was made; remove ./demo to make a new demo with new logins."
fi

cd "$DEMO"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display is available: starting offscreen and saving demo/main-window.png and demo/reports/."
  # --force: each run replaces the pictures and reports of the last one.
  "$APP" --screenshot "$DEMO/main-window.png" --force
  mkdir -p "$DEMO/reports"
  for r in $("$APP" report --list); do
    "$APP" report "$r" --folder "$DEMO" --pdf "$DEMO/reports/$r.pdf" --force || true
  done
  # The printed documents of one demo job in every style: a returned job that has lines.
  JOB=$(sqlite3 "$DEMO/dat_serv50.abs" "select serv_no from service s where process = 2 and exists
    (select 1 from service1 l where l.serv_no = s.serv_no) order by serv_no desc limit 1;" 2>/dev/null || true)
  if [ -n "$JOB" ]; then
    for s in 1 2 3 4; do
      "$APP" print receipt "$JOB" --style "$s" --folder "$DEMO" --pdf "$DEMO/reports/receipt-$s.pdf" --force || true
    done
    for s in 1 2 3 4 5 6; do
      "$APP" print return-note "$JOB" --style "$s" --folder "$DEMO" --pdf "$DEMO/reports/return-note-$s.pdf" --force || true
    done
    "$APP" print parts-list "$JOB" --folder "$DEMO" --pdf "$DEMO/reports/parts-list.pdf" --force || true
  fi
  DOC=$(sqlite3 "$DEMO/dat_serv50.abs" "select inv_no from order0 order by inv_no desc limit 1;" 2>/dev/null || true)
  if [ -n "$DOC" ]; then
    "$APP" print purchase "$DOC" --folder "$DEMO" --pdf "$DEMO/reports/purchase.pdf" --force || true
  fi
  ls "$DEMO"/main-window.png "$DEMO"/reports/ 2>/dev/null || true
else
  exec "$APP"
fi

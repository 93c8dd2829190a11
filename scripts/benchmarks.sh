#!/usr/bin/env bash
# The benchmark suite: the scale-100 demo (about ten years of a large organisation) on the
# embedded file and on a throwaway local PostgreSQL server, measured by bench/bench_scale and
# the program's own start-up; prints one table and writes it to docs/benchmarks.md.
#
#   scripts/benchmarks.sh [--scale N] [--no-doc]
#
# The demo is made once and kept in ${XDG_CACHE_HOME:-~/.cache}/rodanza-bench/demo-N/ (remove it
# to make it again; it is made again by itself when the demo or schema code changes).
# BUILD_DIR (default build) is the build folder; the script builds what it runs.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
SCALE=100
WRITE_DOC=1
while [ $# -gt 0 ]; do
  case "$1" in
    --scale) SCALE=$2; shift 2 ;;
    --no-doc) WRITE_DOC=0; shift ;;
    *) echo "usage: $0 [--scale N] [--no-doc]" >&2; exit 2 ;;
  esac
done

# LibreOffice is the peer the reports are measured beside (CSV to xlsx and to PDF); the tests
# never need it, so only this script installs it.
if ! command -v soffice >/dev/null 2>&1; then
  echo "installing LibreOffice Calc, the peer measured beside the reports ..." >&2
  { apt-get install -y --no-install-recommends libreoffice-calc-nogui >/dev/null 2>&1 \
      || { apt-get update >/dev/null 2>&1 && apt-get install -y --no-install-recommends libreoffice-calc-nogui >/dev/null 2>&1; }; } \
    || echo "LibreOffice could not be installed: its columns stay empty" >&2
fi

BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$BUILD_DIR" -j"$(nproc)" --target rodanza bench_scale >/dev/null
APP="$ROOT/$BUILD_DIR/rodanza"
BENCH="$ROOT/$BUILD_DIR/bench/bench_scale"
export QT_QPA_PLATFORM=offscreen

CACHE=${XDG_CACHE_HOME:-$HOME/.cache}/rodanza-bench
DEMO="$CACHE/demo-$SCALE"
mkdir -p "$CACHE"
# A demo made by other demo or schema code is made again.
VERSION=$(cat src/data/Demo*.cpp src/data/Demo*.h src/data/Schema.cpp | sha1sum | cut -c1-16)
if [ -f "$DEMO/dat_serv50.abs" ] && [ "$(cat "$DEMO/.made-by" 2>/dev/null)" != "$VERSION" ]; then
  rm -rf "$DEMO"
fi
DEMO_SECONDS=""
if [ ! -f "$DEMO/dat_serv50.abs" ]; then
  rm -rf "$DEMO"
  echo "making the scale-$SCALE demo in $DEMO ..." >&2
  start=$(date +%s%N)
  # The logins it prints are of no use here.
  "$APP" --demo "$DEMO" --scale "$SCALE" >/dev/null
  DEMO_SECONDS=$((($(date +%s%N) - start) / 1000000000))
  echo "$VERSION" >"$DEMO/.made-by"
  echo "$DEMO_SECONDS" >"$DEMO/.made-in-seconds"
fi
DEMO_SECONDS=${DEMO_SECONDS:-$(cat "$DEMO/.made-in-seconds" 2>/dev/null || echo "")}

WORK=$(mktemp -d)
PG_STATE=$(mktemp -d)
cleanup() {
  "$ROOT/scripts/test-postgres.sh" stop "$PG_STATE" >/dev/null 2>&1 || true
  rm -rf "$WORK"
}
trap 'status=$?; cleanup; exit $status' EXIT
trap 'exit 130' INT TERM

# The server: a throwaway cluster, a database of its own, the demo copied in.
CONNINFO=$("$ROOT/scripts/test-postgres.sh" start "$PG_STATE")
PSQL=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)/psql
"$PSQL" "$CONNINFO" -qAtc "create database rodanza_bench" >/dev/null
SERVER_CONNINFO="${CONNINFO% dbname=*} dbname=rodanza_bench"
SERVER_FOLDER="$WORK/server"
# The server's folder keeps the pictures and names the server; the file is only read by the copy.
mkdir -p "$SERVER_FOLDER"
cp -al "$DEMO/." "$SERVER_FOLDER/"
rm -f "$SERVER_FOLDER/app_path.txt"
printf '%s/' "$SERVER_FOLDER" >"$SERVER_FOLDER/app_path.txt"
echo "copying the demo to the server ..." >&2
start=$(date +%s%N)
"$APP" --copy-to-server "$SERVER_FOLDER" "$SERVER_CONNINFO" >/dev/null
COPY_SECONDS=$((($(date +%s%N) - start) / 1000000000))
rm -f "$SERVER_FOLDER/dat_serv50.abs"
"$PSQL" "$SERVER_CONNINFO" -qAtc "analyze" >/dev/null

echo "measuring ..." >&2
python3 "$ROOT/scripts/benchmarks.py" \
  --app "$APP" --bench "$BENCH" --file-folder "$DEMO" --server-folder "$SERVER_FOLDER" \
  --scale "$SCALE" --demo-seconds "$DEMO_SECONDS" --copy-seconds "$COPY_SECONDS" \
  --work "$WORK" --out "$ROOT/docs/benchmarks.md" --write-doc "$WRITE_DOC"

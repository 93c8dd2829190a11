#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through CTest: the tests that touch SQL
# once on the embedded file and once on a throwaway PostgreSQL cluster that this script starts
# and stops. A cluster that cannot start fails the run.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$BUILD_DIR" -j"$(nproc)"

ROOT=$PWD
PG_STATE=$(mktemp -d)
# Stops the cluster on every exit path, keeping the run's own exit status.
trap 'status=$?; "$ROOT/scripts/test-postgres.sh" stop "$PG_STATE" || true; exit $status' EXIT
trap 'exit 130' INT TERM
RODANZA_TEST_SERVER=$(./scripts/test-postgres.sh start "$PG_STATE")
export RODANZA_TEST_SERVER

cd "$BUILD_DIR"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)"

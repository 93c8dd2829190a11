#!/usr/bin/env bash
# A throwaway PostgreSQL cluster for the tests that run on the server engine.
#
#   test-postgres.sh start STATE_DIR   initdb into STATE_DIR/data, start the server on a free
#                                      port with its unix socket in STATE_DIR, write the
#                                      connection string to STATE_DIR/conninfo
#   test-postgres.sh stop STATE_DIR    stop that server and remove STATE_DIR
#   test-postgres.sh fixture-start BASE   for CTest: when RODANZA_TEST_SERVER names a server
#                                      already (./test.sh started one), check that it answers;
#                                      else start a cluster in a new temporary folder and leave
#                                      its connection string in BASE.conninfo
#   test-postgres.sh fixture-stop BASE    stop what fixture-start started
#
# STATE_DIR is a fresh empty folder (mktemp -d). Run as root, the server runs as the postgres
# system user, which then owns the folder. The cluster trusts its superuser on the unix socket:
# it serves tests only, lives in a temporary folder and listens on no network address.
set -euo pipefail

cmd=${1:-}
state=${2:-}
if [ -z "$cmd" ] || [ -z "$state" ]; then
  echo "usage: $0 start|stop STATE_DIR | fixture-start|fixture-stop BASE" >&2
  exit 2
fi

bindir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1 || true)
if [ -z "$bindir" ] || [ ! -x "$bindir/pg_ctl" ]; then
  echo "test-postgres: no PostgreSQL server found under /usr/lib/postgresql (package postgresql)" >&2
  exit 1
fi

as_owner() {
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u postgres -- "$@"
  else
    "$@"
  fi
}

free_port() {
  local port
  for _ in $(seq 1 200); do
    port=$((20000 + RANDOM % 30000))
    # A port nobody listens on, and no socket file of another test cluster.
    if ! (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
      echo "$port"
      return 0
    fi
  done
  return 1
}

case "$cmd" in
start)
  mkdir -p "$state"
  if [ "$(id -u)" -eq 0 ]; then
    chown postgres: "$state"
    chmod 700 "$state"
  fi
  as_owner "$bindir/initdb" -D "$state/data" -U postgres -A trust -E UTF8 --locale=C.UTF-8 --locale-provider=icu --icu-locale=th-TH \
    >"$state/initdb.log" 2>&1 || { cat "$state/initdb.log" >&2; exit 1; }
  # The tests' own user needs no password; any other role must give one, so that a test can
  # see the password come from where libpq looks for it.
  printf '%s\n' 'local all postgres trust' 'local all all scram-sha-256' >"$state/data/pg_hba.conf"
  if [ "$(id -u)" -eq 0 ]; then chown postgres: "$state/data/pg_hba.conf"; fi
  for attempt in 1 2 3 4 5; do
    port=$(free_port)
    # Durability is of no use to a cluster that is thrown away.
    if as_owner "$bindir/pg_ctl" -D "$state/data" -l "$state/server.log" -w -t 60 \
        -o "-p $port -k $state -c listen_addresses='' -c max_connections=300 -c fsync=off -c synchronous_commit=off -c full_page_writes=off" \
        start >/dev/null 2>&1; then
      echo "host=$state port=$port user=postgres dbname=postgres" >"$state/conninfo"
      # The tests read it as whoever runs them.
      chmod 711 "$state"
      chmod 644 "$state/conninfo"
      cat "$state/conninfo"
      exit 0
    fi
    echo "test-postgres: start on port $port failed (attempt $attempt)" >&2
  done
  cat "$state/server.log" >&2 || true
  exit 1
  ;;
stop)
  if [ -d "$state/data" ]; then
    as_owner "$bindir/pg_ctl" -D "$state/data" -m immediate -w stop >/dev/null 2>&1 || true
  fi
  rm -rf "$state"
  ;;
fixture-start)
  base=$state
  if [ -n "${RODANZA_TEST_SERVER:-}" ]; then
    if ! "$bindir/psql" "$RODANZA_TEST_SERVER" -qAtc "select 1" >/dev/null; then
      echo "test-postgres: the server RODANZA_TEST_SERVER names does not answer" >&2
      exit 1
    fi
    exit 0
  fi
  if [ -f "$base.state" ]; then
    "$0" stop "$(cat "$base.state")"
    rm -f "$base.state" "$base.conninfo"
  fi
  dir=$(mktemp -d)
  echo "$dir" >"$base.state"
  "$0" start "$dir" >"$base.conninfo"
  ;;
fixture-stop)
  base=$state
  if [ -f "$base.state" ]; then
    "$0" stop "$(cat "$base.state")"
  fi
  rm -f "$base.state" "$base.conninfo"
  ;;
*)
  echo "usage: $0 start|stop STATE_DIR | fixture-start|fixture-stop BASE" >&2
  exit 2
  ;;
esac

#!/usr/bin/env bash
# Builds the programs, starts the local demo database (created in var/ on first use)
# and starts GXR on it.
set -euo pipefail
top=$(cd "$(dirname "$0")" && pwd)
cd "$top"

scripts/bootstrap
scripts/build

cluster=$top/var/pg
scripts/pg-cluster init "$cluster" "${GXR_PG_PORT:-54329}"
eval "$(scripts/pg-cluster env "$cluster")"
load=0; scripts/db-load --demo gxr 2>/dev/null || load=$?
case $load in
  0) echo "run: demo database \"gxr\" created in $cluster" ;;
  3) ;;  # already there
  *) scripts/db-load --demo gxr ;;  # shows why it failed
esac
echo "run: PostgreSQL is running on $PGHOST (port $PGPORT); stop it with: scripts/pg-cluster stop var/pg"

gxr=build/apps/GXR
if [ ! -x "$gxr" ]; then
  echo "run: the database is ready; the GXR program is not part of this build yet."
  exit 0
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "run: no display. Run it under a virtual one: xvfb-run -a ./run.sh" >&2
  exit 1
fi
exec "$gxr" "dc=host=$PGHOST port=$PGPORT dbname=gxr" "$@"

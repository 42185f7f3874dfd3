#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole suite against a throwaway
# PostgreSQL cluster, which is removed afterwards. Exits with CTest's status.
set -euo pipefail
top=$(cd "$(dirname "$0")" && pwd)
cd "$top"

scripts/bootstrap
scripts/build

tmp=$(mktemp -d /tmp/gxr-test.XXXXXX)
chmod 755 "$tmp"
cleanup() {
  "$top/scripts/pg-cluster" stop "$tmp/pg" >/dev/null 2>&1 || true
  rm -rf "$tmp"
}
trap cleanup EXIT

port=$(scripts/free-port)
PG_FAST=1 scripts/pg-cluster init "$tmp/pg" "$port"
eval "$(scripts/pg-cluster env "$tmp/pg")"
scripts/db-load --demo gxr_modelo >/dev/null
# The demo users log on with one password known to this run only (the screen tests take it
# from GXR_TEST_SENHA_DEMO); the roles live in this throwaway cluster alone.
senha_demo=Teste-$(head -c 12 /dev/urandom | base64 | tr -dc 'A-Za-z0-9')
psql -X -q -v ON_ERROR_STOP=1 -d gxr_modelo -v senha="$senha_demo" >/dev/null <<'SQL'
SELECT gxr.glb_definesenha(login, :'senha', NULL) FROM gxr.glb_usuario
 WHERE login IN ('admin', 'joao', 'maria', 'pedro');
SQL
export GXR_TEST_SENHA_DEMO=$senha_demo

export GXR_TEST_PGHOST=$PGHOST GXR_TEST_PGPORT=$PGPORT GXR_TEST_MODELO=gxr_modelo
cd "${GXR_BUILD_DIR:-$top/build}"
status=0
ctest -j "${GXR_JOBS:-$(nproc)}" --output-on-failure --timeout 300 "$@" || status=$?
exit $status

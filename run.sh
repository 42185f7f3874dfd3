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
# The demo database is rebuilt when the database definition in db/ (and the demo modules'
# objects in demo/sql) has changed since it was loaded (it holds demo data only).
versao=$(find db demo/sql -type f -print0 | sort -z | xargs -0 sha256sum | sha256sum | cut -d' ' -f1)
load=0; scripts/db-load --vitrine gxr 2>/dev/null || load=$?
if [ "$load" = 3 ] && [ "$(cat "$top/var/db-versao" 2>/dev/null)" != "$versao" ]; then
  echo "run: the database definition changed; rebuilding the demo database \"gxr\""
  dropdb gxr
  load=0; scripts/db-load --vitrine gxr 2>/dev/null || load=$?
fi
case $load in
  0) echo "run: demo database \"gxr\" created in $cluster"; rm -f "$top/var/demo-senhas"
     echo "$versao" >"$top/var/db-versao" ;;
  3) ;;  # already there
  *) scripts/db-load --vitrine gxr ;;  # shows why it failed
esac
echo "run: PostgreSQL is running on $PGHOST (port $PGPORT); stop it with: scripts/pg-cluster stop var/pg"

gxr=build/apps/GXR
if [ ! -x "$gxr" ]; then
  echo "run: the database is ready; the GXR program is not part of this build yet."
  exit 0
fi

# The demo users' passwords: random, made once, kept only in a file readable by this user.
# They are set over the trusted local socket; a lost file gives new ones.
senhas=$top/var/demo-senhas
if [ ! -s "$senhas" ]; then
  (umask 077; : >"$senhas.novo")
  for usuario in admin maria joao pedro; do
    senha=$(head -c 48 /dev/urandom | base64 | tr -dc 'A-Za-z0-9'); senha=${senha:0:16}
    printf "SELECT gxr.glb_definesenha('%s', '%s', NULL);\n" "$usuario" "$senha" \
      | psql -X -q -v ON_ERROR_STOP=1 -d gxr >/dev/null
    printf '%s=%s\n' "$usuario" "$senha" >>"$senhas.novo"
  done
  mv "$senhas.novo" "$senhas"
  echo "run: passwords of the demo users (admin, maria, joao, pedro) are in $senhas"
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "run: no display. Run it under a virtual one: xvfb-run -a ./run.sh" >&2
  exit 1
fi

# GXR reads one-time logon files from the user's runtime folder only.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  export XDG_RUNTIME_DIR=$top/var/run-$(id -u)
  mkdir -p "$XDG_RUNTIME_DIR"; chmod 700 "$XDG_RUNTIME_DIR"
fi
servidor="host=127.0.0.1 port=$PGPORT dbname=gxr"

# WQM, the quality program, with its logon dialog on the same database.
if [ "${1:-}" = "--wqm" ]; then
  shift
  exec build/apps/WQM "dc=$servidor" "uc=gxr" "$@"
fi

if [ "${1:-}" = "--logon" ]; then
  shift
  exec "$gxr" "dc=$servidor" "uc=gxr" "$@"
fi

# Logged on as the demo administrator through a one-time logon file: the command line
# carries only its token and its name; GXR deletes the file as it reads it.
token=$(head -c 16 /dev/urandom | od -An -tx1 | tr -d ' \n')
bilhete=$XDG_RUNTIME_DIR/gxr-logon-$token
senha=$(sed -n 's/^admin=//p' "$senhas")
(umask 077
 printf 'token=%s\ncriado=%s\ndc=%s\nuc=gxr\nlg=admin\nsenha=%s\n' "$token" "$(date +%s)" "$servidor" "$senha" >"$bilhete")
exec "$gxr" "$token" "bl=$bilhete" "$@"

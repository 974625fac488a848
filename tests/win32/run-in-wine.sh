#!/bin/sh
# run-in-wine.sh WINE PROGRAM.exe [ARGS...]: runs a Windows program under Wine in a
# fresh prefix of its own (on the display there is) and removes the prefix afterwards;
# the program's exit status is the result.
set -eu
wine=$1
shift
prefix=$(mktemp -d)
trap 'WINEPREFIX="$prefix" "$(dirname "$wine")/wineserver" -k 2>/dev/null || true; rm -rf "$prefix"' EXIT
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
"$wine" wineboot -i >/dev/null 2>&1 || true
status=0
"$wine" "$@" || status=$?
exit "$status"

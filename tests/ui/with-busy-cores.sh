#!/bin/sh
# with-busy-cores.sh COMMAND [ARGS...]: runs COMMAND beside one busy loop per core (as
# many as nproc says), and stops the loops however COMMAND ends; COMMAND's exit status
# is the result.
set -u
loops=
trap 'for pid in $loops; do kill "$pid" 2>/dev/null; done' EXIT INT TERM
n=$(nproc 2>/dev/null || echo 2)
i=0
while [ "$i" -lt "$n" ]; do
  sh -c 'while :; do :; done' &
  loops="$loops $!"
  i=$((i + 1))
done
"$@"

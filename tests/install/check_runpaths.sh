#!/usr/bin/env bash
# Fails when a staged ELF file has a run path other than $ORIGIN.
set -euo pipefail
stage=$1
checked=0
bad=0
while IFS= read -r -d '' f; do
  head -c 4 "$f" | grep -q $'\x7fELF' || continue
  checked=$((checked + 1))
  paths=$(readelf -d "$f" | sed -n 's/.*(\(RPATH\|RUNPATH\)).*\[\(.*\)\]/\2/p')
  IFS=: read -ra parts <<<"$paths"
  for p in "${parts[@]}"; do
    if [ "$p" != '$ORIGIN' ]; then
      echo "$f: run path $p"
      bad=1
    fi
  done
done < <(find "$stage" -type f -print0)
if [ "$checked" -eq 0 ]; then
  echo "no ELF files under $stage"
  exit 1
fi
exit $bad

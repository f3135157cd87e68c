#!/usr/bin/env bash
# no_board_check.sh PROGRAM...: each machine game runs without a cabinet
# board: it neither links the arcade library nor the board driver, carries
# none of the arcade library's class, and has no way to load a library by
# name (which is how the board driver is reached).
set -euo pipefail
[ $# -gt 0 ] || { echo "usage: no_board_check.sh PROGRAM..." >&2; exit 2; }
for tool in readelf nm; do
  command -v "$tool" >/dev/null || { echo "no_board_check: $tool is missing (Debian: binutils)" >&2; exit 1; }
done
bad=0
for p in "$@"; do
  [ -f "$p" ] || { echo "no_board_check: $p is missing" >&2; exit 1; }
  needed=$(readelf -d "$p" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
  [ -n "$needed" ] || { echo "no_board_check: $p: no dynamic section read" >&2; exit 1; }
  if grep -E '^lib(MorvantaAC|AC)\.so' <<<"$needed"; then
    echo "no_board_check: $p links a board library" >&2
    bad=1
  fi
  symbols=$(nm -C "$p"; nm -D -C "$p")
  if grep -E 'cArcadeChip|win::DynamicLibrary::Open|\bdlopen\b' <<<"$symbols"; then
    echo "no_board_check: $p can reach the board" >&2
    bad=1
  fi
done
exit "$bad"

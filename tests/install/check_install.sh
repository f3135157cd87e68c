#!/usr/bin/env bash
# Installs into a temporary prefix and compares the file list and modes with
# the stage.
set -euo pipefail
build=$1
stage=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
list() { (cd "$1" && find . -printf '%P %y %m\n' | sort); }
if ! diff <(list "$stage") <(list "$prefix"); then
  echo "installed layout differs from the stage"
  exit 1
fi

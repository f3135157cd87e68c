#!/usr/bin/env bash
# demo_check.sh SOURCE_DIR ROAD_PEERS: the demo's parts agree. scripts/demo-run
# and every play file parse; each play file defines play() and names a game
# of the demo's list; the list gives every game a name; and every game that
# road-peers can host has its join answered in the demo scenario, so that the
# lobby can reach it.
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: demo_check.sh SOURCE_DIR ROAD_PEERS" >&2; exit 2; }
src=$1
peers=$2
run="$src/scripts/demo-run"
scenario="$src/peers/lobby-server/scenarios/demo.txt"
bad=0
fail() { echo "demo_check: $*" >&2; bad=1; }

bash -n "$run" || fail "scripts/demo-run does not parse"
# The demo's list of games and their names, as demo-run sets them.
eval "$(grep -E '^(games|names)=\(' "$run")"
[ "${#games[@]}" -eq "${#names[@]}" ] || fail "demo-run lists ${#games[@]} games but ${#names[@]} names"

for play in "$src"/scripts/demo.d/*.sh; do
  [ -e "$play" ] || continue
  n=$(basename "$play" .sh)
  bash -n "$play" || fail "$play does not parse"
  (unset -f play; source "$play"; declare -F play >/dev/null) || fail "$play defines no play()"
  printf '%s\n' "${games[@]}" | grep -qx "$n" || fail "$play: game $n is not in demo-run's list"
done

hosted=$("$peers" --games) || fail "road-peers --games failed"
while read -r game name; do
  [ -n "$game" ] || continue
  grep -qx "on 15011 game=$game" "$scenario" || fail "game $game ($name) has a server but no join section in demo.txt"
  grep -qE "^start $game 127\.0\.0\.1 @GAME_PORT@ [0-9]+" "$scenario" || fail "game $game ($name) has no start line to its server in demo.txt"
  printf '%03d\n' "$game" | grep -qxf - <(printf '%s\n' "${games[@]}") || fail "game $game ($name) has a server but is not in demo-run's list"
done <<<"$hosted"
exit "$bad"

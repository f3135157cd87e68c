#!/bin/bash
# bench/startup.sh BUILD_DIR [RUNS]
#
# Start-up time and peak memory, against the local test peers on free
# loopback ports, offscreen:
#   lobby  the staged Client (automatic login from NoUpdata.txt, the sample
#          skin configures no web page, so the web engine stays off) from its
#          start to the first bytes of its login reaching the lobby server;
#   game   the staged Game019.exe from its start to its first frame, seen as
#          the table join it sends from that frame reaching the slot server
#          (the library's own login comes before it).
# The program is stopped with SIGTERM once the bytes are in; /usr/bin/time -v
# gives its peak resident memory. Each figure is the median of RUNS (5).
set -euo pipefail

build=${1:?usage: bench/startup.sh BUILD_DIR [RUNS]}
build=$(cd "$build" && pwd)
runs=${2:-5}
stage=$build/stage
bin=$build/bin
[ -x /usr/bin/time ] || { echo "startup.sh: /usr/bin/time missing (Debian package time)" >&2; exit 1; }
for f in "$stage/Client" "$stage/Dunmoral/Game019.exe" "$bin/lobby-server" "$bin/slot-server"; do
    [ -x "$f" ] || { echo "startup.sh: $f not built" >&2; exit 1; }
done

work=$(mktemp -d)
peer_pids=()
cleanup() {
    for p in "${peer_pids[@]}"; do kill "$p" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
export QT_QPA_PLATFORM=offscreen

free_port() {
    python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])'
}

# Bytes the listening peer on port has received from its one client.
received() {
    ss -Htni state established "( sport = :$1 )" 2>/dev/null |
        grep -o 'bytes_received:[0-9]*' | head -n1 | cut -d: -f2 || true
}

now_ns() { date +%s%N; }

# measure PORT THRESHOLD OUT -- command...: runs the command under time -v,
# waits until the peer on PORT got more than THRESHOLD bytes, stops it and
# appends "milliseconds kilobytes" to OUT.
measure() {
    local port=$1 threshold=$2 out=$3
    shift 4
    local report=$work/time.$$.$RANDOM
    local t0 t1 tpid child n=""
    t0=$(now_ns)
    /usr/bin/time -v -o "$report" "$@" >"$work/program.log" 2>&1 &
    tpid=$!
    while :; do
        n=$(received "$port")
        if [ -n "$n" ] && [ "$n" -gt "$threshold" ]; then break; fi
        if ! kill -0 "$tpid" 2>/dev/null; then
            echo "startup.sh: $1 ended before it was up; its output:" >&2
            cat "$work/program.log" >&2
            return 1
        fi
        if [ $(( ($(now_ns) - t0) / 1000000 )) -gt 20000 ]; then
            echo "startup.sh: $* not up after 20 s" >&2
            kill "$tpid" 2>/dev/null || true
            return 1
        fi
    done
    t1=$(now_ns)
    child=$(pgrep -P "$tpid" | head -n1 || true)
    [ -n "$child" ] && kill -TERM "$child" 2>/dev/null || true
    wait "$tpid" 2>/dev/null || true
    local kb
    kb=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$report")
    echo "$(( (t1 - t0) / 1000000 )) $kb" >>"$out"
}

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

summary() {  # name file ms_goal mb_goal
    local ms kb
    ms=$(cut -d' ' -f1 "$2" | median)
    kb=$(cut -d' ' -f2 "$2" | median)
    local mb t=met m=met
    mb=$(awk -v kb="$kb" 'BEGIN {printf "%.1f", kb / 1024}')
    [ "$ms" -lt "$3" ] || t="NOT met"
    [ "$kb" -lt $(($4 * 1024)) ] || m="NOT met"
    printf '%-6s start-up %4d ms (goal < %d: %s)  peak memory %5s MB (goal < %d: %s)  [runs: %s]\n' \
        "$1" "$ms" "$3" "$t" "$mb" "$4" "$m" "$(cut -d' ' -f1 "$2" | tr '\n' ' ')"
}

# A copy of the staged installation; the game runs in a window.
copy=$work/stage
cp -r "$stage" "$copy"
echo 1 >"$copy/Dunmoral/WindowMode.txt"

# The lobby, the lobby server on its port.
lobby_out=$work/lobby.txt
for ((i = 0; i < runs; ++i)); do
    port=$(free_port)
    rm -f "$work/lobby-server.log"
    "$bin/lobby-server" --port "$port" >"$work/lobby-server.log" 2>&1 &
    peer_pids+=($!)
    until grep -qs listening "$work/lobby-server.log"; do sleep 0.01; done
    (cd "$copy" && export CASINO_LOBBY_PORT=$port && measure "$port" 0 "$lobby_out" -- ./Client)
    kill "${peer_pids[-1]}" 2>/dev/null || true
    wait "${peer_pids[-1]}" 2>/dev/null || true
done

# The game: the slot server's library login is 60 bytes with its length word;
# anything beyond it is the join of the first frame.
game_out=$work/game.txt
for ((i = 0; i < runs; ++i)); do
    rm -f "$work/slot-server.log"
    "$bin/slot-server" 0 1 >"$work/slot-server.log" 2>&1 &
    peer_pids+=($!)
    until grep -qsE '^[0-9]+$' "$work/slot-server.log"; do sleep 0.01; done
    port=$(grep -E '^[0-9]+$' "$work/slot-server.log" | head -n1)
    (cd "$copy/Dunmoral" && measure "$port" "${LOGIN_BYTES:-64}" "$game_out" -- ./Game019.exe player secret 127.0.0.1 "$port" 19)
    kill "${peer_pids[-1]}" 2>/dev/null || true
    wait "${peer_pids[-1]}" 2>/dev/null || true
done

summary lobby "$lobby_out" 300 120
summary game "$game_out" 300 60

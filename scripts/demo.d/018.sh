# Game018, blackjack on three boxes: chips on two boxes, the deal, insurance
# or stand until the round is settled; then leave and close the window (the
# program stays open after its leave until its window is closed).
play() {
  click 366 579          # the 100 chip
  click 647 280          # the own box
  click 647 280
  click 458 320          # the box to its left
  shoot 018-bets "皇家二十一點：下注"
  click 368 534 3        # 發牌
  shoot 018-dealt "皇家二十一點：發牌"
  for _ in $(seq 12); do
    click 368 534 1.5    # insurance when offered, else stand
  done
  shoot 018-result "皇家二十一點：結算之後"
  blackjack_leave 754 114
}

# blackjack_leave X Y: the exit button (shown while the next round takes
# bets), then the window's close until the program has gone.
blackjack_leave() {
  for _ in $(seq 30); do
    game_gone && return 0
    xdotool mousemove --window "$game" "$1" "$2" click 1 2>/dev/null || true
    sleep 1
    close_window
    until_ok 30 game_gone && return 0
  done
  game_gone
}

# close_window: asks the game's window to close through the suite's window
# registry, as a title bar's close button would.
close_window() {
  local pid
  pid=$(xdotool getwindowpid "$game" 2>/dev/null) || return 0
  python3 - "$pid" <<'PY' || true
import glob, os, socket, sys
runtime = os.environ.get("XDG_RUNTIME_DIR")
folder = os.path.join(runtime, "casino-windows") if runtime else "/tmp/casino-windows-%d" % os.getuid()
for info in glob.glob(os.path.join(folder, "*.info")):
    try:
        with open(info, "rb") as f:
            if f.readline().strip() != sys.argv[1].encode():
                continue
        s = socket.socket(socket.AF_UNIX)
        s.settimeout(5)
        s.connect(info[:-len(".info")] + ".sock")
        s.sendall(b"post\n")
        s.recv(16)
        s.close()
    except OSError:
        pass
PY
}

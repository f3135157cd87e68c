# Game023, sixteen-tile mahjong: the seat draw and the deal, the drawn tile
# discarded when the turn comes, then the server plays the own seat (自動)
# to the hand's end; at the continue prompt 離開 and its 確定.
play() {
  sleep 12
  shoot 023-table "十六張麻將：發牌之後"
  for _ in $(seq 8); do click 688 560 1; done   # the drawn tile, once the turn is ours
  shoot 023-discard "十六張麻將：打出一張"
  click 758 547                                 # 自動
  # With 自動 on the prompt stays 3 s: 離開 and 確定 in turn until the game goes.
  for _ in $(seq 600); do
    xdotool mousemove --window "$game" 688 515 click 1 2>/dev/null || true   # 離開
    sleep 0.2
    xdotool mousemove --window "$game" 356 315 click 1 2>/dev/null || true   # 確定
    sleep 0.2
    game_gone && return 0
  done
  return 1
}

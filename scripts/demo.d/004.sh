# Game004, the fruit machine: stakes on two fruits, one run of the light, then
# leave.
play() {
  click 172 550          # stake on fruit 1
  click 172 550
  click 316 550          # stake on fruit 4
  shoot 004-bets "水果盤：押注"
  click 623 550 8        # 開始
  shoot 004-result "水果盤：跑燈之後"
  leave_by 733 552 623 550   # 離開, else 開始 takes the win
}

# Game003, roulette: two chips on 17, confirmed; the wheel, the ball and the
# payout; then leave in the next betting.
play() {
  sleep 2                # the table opens its betting
  click 371 214          # 17
  click 371 214
  shoot 003-bets "輪盤：下注中"
  click 561 580          # 確定
  sleep 24               # the betting time runs out, the ball lands, the win is paid
  shoot 003-result "輪盤：開獎與派彩"
  leave_by 744 59        # 離開 (only while betting)
}

# Game016, sic bo: chips on 大 and on the pair of 3s, confirmed; the dice and
# the payout; then leave.
play() {
  click 749 441          # the 10 chip
  click 727 160          # 大
  click 226 160          # 對3
  shoot 016-bets "骰寶：下注中"
  click 530 578          # 確定
  sleep 30               # the betting time runs out, the dice roll and pay
  shoot 016-result "骰寶：開骰與派彩"
  leave_by 28 570        # 離開
}

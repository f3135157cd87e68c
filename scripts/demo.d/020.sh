# Game020, baccarat: the 500 chip on the banker, ready; the cards, the result
# and the payout; then leave.
play() {
  click 398 579          # the 500 chip
  click 478 518          # 莊 of the own seat
  click 454 432          # 閒 of the own seat
  shoot 020-bets "百家樂：下注中"
  click 394 525 6        # 完成: the cards come at once
  shoot 020-result "百家樂：開牌與派彩"
  sleep 6
  leave_by 744 23        # 離開
}

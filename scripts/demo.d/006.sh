# Game006, video poker: a stake of 10, the deal, two cards held, the draw,
# then leave.
play() {
  click 513 575          # 10
  click 678 555 3        # 開始: the deal
  shoot 006-dealt "五張撲克：發牌"
  click 180 380          # hold the first two cards
  click 290 380
  click 678 555 4        # 開始: the draw
  shoot 006-result "五張撲克：換牌之後"
  leave_by 120 557 450 562   # 離開, else 得分 takes the win
}

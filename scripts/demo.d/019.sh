# Game019, the slot: one spin, then leave.
play() {
  click 498 540 4        # 開始
  shoot 019-spin "五輪二十線：一次旋轉之後"
  leave_by 738 541       # 離開
}

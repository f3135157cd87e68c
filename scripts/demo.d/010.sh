# Game010, blackjack at the banker table between two bots: a chip on the box,
# the deal, insurance or stand until the round is settled; then leave with
# the exit question's yes; the program closes itself when the table has
# been silent for 55 s after the leave.
# shellcheck source=scripts/demo.d/018.sh
source "$(dirname "${BASH_SOURCE[0]}")/018.sh"
play() {
  click 380 579          # the 100 chip
  click 402 350          # the own box
  click 402 350
  shoot 010-bets "二十一點：下注"
  click 499 485 3        # 發牌
  shoot 010-dealt "二十一點：發牌"
  for _ in $(seq 16); do
    click 337 236 0.5    # insurance when offered
    click 579 485 1      # stand
  done
  shoot 010-result "二十一點：結算之後"
  for _ in $(seq 60); do
    game_gone && return 0
    click 763 565 0.5 2>/dev/null    # 離開, shown while the next round takes bets
    game_gone && return 0
    click 337 236 1.5 2>/dev/null    # yes
  done
  blackjack_leave 763 565
}

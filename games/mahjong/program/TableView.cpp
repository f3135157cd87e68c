// The table's screen.
#include "Main.h"

std::unique_ptr<mahjong::MahjongView> MakeTableView(TForm1&) {
    return std::make_unique<mahjong::PlainView>();
}

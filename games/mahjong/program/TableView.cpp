// The table's screen: the media screen, on the library once it has started.
#include "Main.h"
#include "TableScreen.h"

std::unique_ptr<mahjong::MahjongView> MakeTableView(TForm1& form) {
    return std::make_unique<mahjong::screen::TableScreen>([&form] { return form.Lib(); },
                                                          form.Places, &form);
}

// The money button and panel, drawn in the library's layer.
#include "Internal.h"
#include "bytes/Bytes.h"

namespace vantrel {

namespace {
constexpr int kButtonW = 64, kButtonH = 24;
}

MoneyPanel::MoneyPanel(cVantrel::Impl& d) : d_(d) {}
MoneyPanel::~MoneyPanel() = default;

std::string MoneyPanel::Format(int amount) const {
    // A unit of 1 or less counts as 1, which also keeps the divisions below from dividing by zero.
    const int unit = d_.link.params[4] > 1 ? d_.link.params[4] : 1;
    int decimals = 0;
    // A unit of 100 gives two decimals, so 12345 becomes 123.45; a unit of 1 gives none and no
    // point.
    for (int u = unit; u >= 10 && u % 10 == 0; u /= 10) ++decimals;
    const long long v = amount;
    // The sign is taken off in 64 bits, so the lowest int has a magnitude too.
    const unsigned long long a = v < 0 ? 0ULL - (unsigned long long)v : (unsigned long long)v;
    // Appended piece by piece: g++ 12 warns falsely (-Wrestrict) on a text
    // put before a temporary string.
    std::string s = v < 0 ? "-" : "";
    s += std::to_string(a / unsigned(unit));
    if (decimals > 0) {
        const std::string frac = std::to_string(a % unsigned(unit));
        s += '.';
        // Puts back the leading zeros the remainder lost: 12305 with unit 100 leaves 5, which is
        // padded to 05. The min keeps the unsigned subtraction from wrapping.
        s.append(size_t(decimals) - std::min(frac.size(), size_t(decimals)), '0');
        s += frac;
    }
    return s;
}

const char* MoneyPanel::Text(int amount) {
    text_ = Format(amount);
    return text_.c_str();
}

void MoneyPanel::Tell(bool open) {
    auto m = d_.link.Make(wire::kMoneyPanel, wire::kMoneyPanelSize);
    bytes::Writer(m).I32(16, open ? 1 : 0);
    d_.link.Send(m);
}

void MoneyPanel::Press(int x, int y) {
    // Both coordinates start at -1, so the button takes no clicks until Place has given it a
    // position.
    if (!visible_ || x_ < 0 || y_ < 0 || !d_.link.Ready()) return;
    // Tested before the button's rectangle, so a click on the button while the panel is open
    // closes it and does not open it again.
    if (open_) {
        open_ = false;  // any click closes the panel
        Tell(false);
        return;
    }
    if (x >= x_ && y >= y_ && x < x_ + kButtonW && y < y_ + kButtonH) {
        open_ = true;
        Tell(true);
    }
}

void MoneyPanel::Draw() {
    const uint16_t gold = Rgb565(200, 160, 40), dark = Rgb565(20, 20, 40);
    auto& surface = d_.surface;
    if (visible_ && x_ >= 0 && y_ >= 0) {
        surface.FillRect({x_, y_, kButtonW, kButtonH}, gold);
        // The dark inside is two pixels smaller on each side, which leaves a gold frame.
        surface.FillRect({x_ + 2, y_ + 2, kButtonW - 4, kButtonH - 4}, dark);
        if (!mark_) mark_ = d_.MakeText("$", 16, 0x40A0C8, 0, nullptr, 0);
        mark_->SetPosition(float(x_ + 26), float(y_ + 3));
        mark_->Render();
    }
    if (open_) {
        surface.FillRect({250, 220, 300, 120}, gold);
        surface.FillRect({254, 224, 292, 112}, dark);
        const PlayerRecord* own = d_.link.Player(-1);
        // Made anew on each draw because the money may have changed, unlike the mark, which is
        // made once and kept. Without a player record it shows zero.
        amount_ = d_.MakeText(Format(own ? own->money : 0).c_str(), 24, 0xFFFFFF, 0, nullptr, 0);
        // 400 is the middle of the panel, 250 + 300 / 2; a text 80 wide starts at 360.
        amount_->SetPosition(float(400 - amount_->GetWidth() / 2), 266.0f);
        amount_->Render();
    }
}

}  // namespace vantrel

// The library's money button and the panel it opens.
#pragma once

#include <memory>
#include <string>

#include "Vantrel.h"

namespace vantrel {

class MoneyPanel {
public:
    explicit MoneyPanel(cVantrel::Impl& d);
    ~MoneyPanel();

    void Place(int x, int y) { x_ = x, y_ = y; }
    void SetVisible(bool visible) { visible_ = visible; }
    int Status() const { return open_ ? 1 : 0; }
    // A click of the owner form: opens or closes the panel.
    void Press(int x, int y);
    void Draw();
    // The amount divided by MoneyUnit, with its trailing zeros as decimals.
    std::string Format(int amount) const;
    // GetMoneyString's text, valid until its next call.
    const char* Text(int amount);

private:
    void Tell(bool open);

    cVantrel::Impl& d_;
    int x_ = -1, y_ = -1;
    bool visible_ = true, open_ = false;
    std::unique_ptr<cImage> mark_, amount_;
    std::string text_;
};

}  // namespace vantrel

// Where the lobby window's hint panels find their texts.
#pragma once

struct HotHint;

// Where a hint finds the text the table list last wrote for its hot button.
class HintTextSource {
public:
    virtual const HotHint* HotButtonHint(int index) const = 0;  // nullptr: none yet

protected:
    ~HintTextSource() = default;
};

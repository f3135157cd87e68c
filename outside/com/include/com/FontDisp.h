#pragma once
// IFontDisp over a TFont: Name, Size (currency, points), Bold, Italic,
// Underline, Strikethrough, Weight and Charset under the standard font
// dispids. The font is shared, so the object stays sound after its owner.
#include <memory>

#include "com/Interfaces.h"
#include "vcl/Font.h"

namespace com {

// A new font object with one reference, bound to font.
IFontDisp* CreateFontDisp(std::shared_ptr<TFont> font);
// Reads every attribute of any font object into font. E_POINTER for none.
HRESULT AssignFont(IDispatch* from, TFont& font);

}  // namespace com

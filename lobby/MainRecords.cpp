// Access to the lobby records and the money text.
#include "Main.h"

std::string TForm1::FormatMoney(int32_t amount) const { return ::FormatMoney(amount, GetMoneyDivisor()); }

// The credit label belongs to the lobby screen; until it exists the seam
// does nothing with the text.
void TForm1::ShowMoney() { ShowCredit(FormatMoney(records.user.credit)); }

// The pages of the skin's hot buttons: the lobby buttons 15 and 16 step
// through them, wrapping at either end.
#pragma once

// Hot-button page after -1 or +1; the page unchanged when there are no pages.
int StepHotButtonPage(int page, int count, int perPage, int direction);

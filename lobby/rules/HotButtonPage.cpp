/*
 * Steps a page number counted from zero by one and wraps it at either end.
 */
#include "HotButtonPage.h"

int StepHotButtonPage(int page, int count, int perPage, int direction) {
    if (perPage <= 0 || count <= 0) return page;  // no pages to step through
    if (direction < 0) {
        --page;
        // The last page: 10 buttons at 4 per page give 2, while 8 give 1.
        if (page < 0) page = count / perPage - (count % perPage == 0 ? 1 : 0);
        return page;
    }
    ++page;
    if (page * perPage >= count) page = 0;
    return page;
}

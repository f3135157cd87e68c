// Counts the paint events of the widgets it is installed on, for tests that
// check a change redraws only what it must. Header only.
#pragma once

#include <QEvent>
#include <QObject>

namespace support {

struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        paints += e->type() == QEvent::Paint;
        return false;
    }
};

}  // namespace support

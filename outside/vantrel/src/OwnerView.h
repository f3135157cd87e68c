// The surface shown in the owner form, and the form's mouse for the buttons
// and the money panel.
#pragma once

#include <QPointer>
#include <QWidget>

#include "Vantrel.h"

class QObject;
class QWidget;

namespace vantrel {

class OwnerView {
public:
    explicit OwnerView(cVantrel::Impl& d);
    ~OwnerView();
    void Attach(QWidget* owner, bool fullScreen);
    bool Attached() const { return !owner_.isNull(); }
    QWidget* Owner() const { return owner_; }
    void Present();

private:
    cVantrel::Impl& d_;
    QPointer<QWidget> owner_;
    QPointer<QWidget> display_;
    QObject* filter_ = nullptr;
};

}  // namespace vantrel

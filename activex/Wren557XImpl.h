#pragma once
// TWren557X: the push-button control. A click starts "Patch557.exe" from the
// folder "Ondell.ini" records, or tells the user nothing is installed; key
// presses pass through the container's sink, which may change them.
#include <string>

#include "Wren557XControl_TLB.h"
#include "com/AxCtrls.h"

class TButton;

namespace Wren557XControl_TLB {

class TWren557X final : public com::TActiveXControlImpl<IWren557X> {
public:
    TWren557X();

    // The folder of "Patch557.exe", ending in one '/', or "" when none is recorded.
    static std::string ReadInstallPath();

    HRESULT get_Cancel(VARIANT_BOOL* value) override;
    HRESULT put_Cancel(VARIANT_BOOL value) override;
    HRESULT get_Caption(BSTR* value) override;
    HRESULT put_Caption(BSTR value) override;
    HRESULT get_Default(VARIANT_BOOL* value) override;
    HRESULT put_Default(VARIANT_BOOL value) override;
    HRESULT get_DragCursor(int16_t* value) override;
    HRESULT put_DragCursor(int16_t value) override;
    HRESULT get_DragMode(TxDragMode* value) override;
    HRESULT put_DragMode(TxDragMode value) override;
    HRESULT get_Enabled(VARIANT_BOOL* value) override;
    HRESULT put_Enabled(VARIANT_BOOL value) override;
    HRESULT get_Font(IFontDisp** value) override;
    HRESULT put_Font(IFontDisp* value) override;
    HRESULT putref_Font(IFontDisp* value) override;
    HRESULT get_Visible(VARIANT_BOOL* value) override;
    HRESULT put_Visible(VARIANT_BOOL value) override;
    HRESULT get_WordWrap(VARIANT_BOOL* value) override;
    HRESULT put_WordWrap(VARIANT_BOOL value) override;
    HRESULT get_DoubleBuffered(VARIANT_BOOL* value) override;
    HRESULT put_DoubleBuffered(VARIANT_BOOL value) override;
    HRESULT get_AlignDisabled(VARIANT_BOOL* value) override;
    HRESULT get_VisibleDockClientCount(int32_t* value) override;
    HRESULT DrawTextBiDiModeFlagsReadingOnly(int32_t* value) override;
    HRESULT InitiateAction() override;
    HRESULT IsRightToLeft(VARIANT_BOOL* value) override;
    HRESULT UseRightToLeftReading(VARIANT_BOOL* value) override;
    HRESULT UseRightToLeftScrollBar(VARIANT_BOOL* value) override;
    HRESULT SetSubComponent(VARIANT_BOOL IsSubComponent) override;

protected:
    void EventSinkChanged(IDispatch* sink) override;
    void DefinePropertyPages() override {}
    void InitializeControl() override;
    void EmbedControl(QWidget* parent) override;

private:
    void HandleClick();
    void HandleKeyPress(char& key);
    void BuildDispatch();
    // The button, or a ComError when the container destroyed it.
    TButton& Button() const;

    TButton* button_ = nullptr;
    IDispatch* events_ = nullptr;  // the connection point holds the reference
};

// The class factory, made when the library loads.
com::TActiveXControlFactory& Wren557XFactory();

}  // namespace Wren557XControl_TLB

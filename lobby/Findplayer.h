// The find-player dialog TForm10 (unit Findplayer) and the frame it shares
// with the table password dialog TForm11 (unit Pass): one line and two
// picture buttons, laid out by a section of the skin file when it has one.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "DialogKit.h"
#include "Main.h"
#include "fc/ImageBtn.h"
#include "fc/Imager.h"
#include "vcl/Forms.h"
#include "vcl/Graphics.h"

class QLineEdit;

// What tells the two dialogs apart.
struct SkinEditLayout {
    const char* section;       // of the skin file
    const char* background;    // picture of the skin folder
    const char* buttonFormat;  // "%s...%02d.src" with the skin folder and 0 or 1
    int maxChars;              // Edit1
    size_t maxBytes;           // Edit1, Big5 bytes of its field without the zero
};

class TSkinEditDialog : public TForm {
public:
    TSkinEditDialog(TForm1* lobby, const SkinEditLayout& layout, QWidget* owner);

    void fcImageBtnMouseEnter(QWidget* sender);
    void fcImageBtnMouseLeave(QWidget* sender);
    void fcImageBtnMouseUp(QWidget* sender, TMouseButton button, TShiftState shift, int x, int y);
    // Whether the skin file's section laid the dialog out.
    bool Skinned() const { return skinned_; }

    TfcImageForm* fcImageForm1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    TfcImageBtn* fcImageBtn1 = nullptr;
    TfcImageBtn* fcImageBtn2 = nullptr;
    TImageList ImageList1, ImageList2;

protected:
    // A release on the button of Tag 0 or 1.
    virtual void ButtonReleased(int tag) = 0;
    TImageList& ListOf(int tag) { return tag == 0 ? ImageList1 : ImageList2; }
    TForm1* lobby_;

private:
    void LoadLayout(const std::filesystem::path& skinFile, const std::filesystem::path& skinFolder);
    const SkinEditLayout layout_;
    bool skinned_ = false;
};

class TForm10 : public TSkinEditDialog {
public:
    explicit TForm10(TForm1* lobby, QWidget* owner = nullptr);

protected:
    void ButtonReleased(int tag) override;
};

// Name to search for: the text without blanks at either end; empty when
// nothing is to be sent (nothing typed, or the text "0").
std::string SearchName(std::string_view typed);

extern TForm10* Form10;

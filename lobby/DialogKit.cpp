/*
 * Helpers for the lobby dialogs' buttons, text lines and lists. A strip is cut into an image list
 * once, and hover and leave then only copy frames out of that list. Text is Big5 on the caller's
 * side and QString inside the widgets.
 */
#include "DialogKit.h"

#include <QComboBox>
#include <QLineEdit>
#include <algorithm>
#include <exception>

#include "text/Big5.h"
#include "win/Debug.h"

// A strip 192 pixels wide gives frames of 64. One narrower than 3 pixels gives width 0, and the
// function returns before it touches the faces.
void SetUpPictureButton(TfcImageBtn* button, TImageList& list, const TBitmap& picture) {
    list.Clear();
    list.Width = picture.Width() / 3;
    list.Height = picture.Height();
    button->resize(list.Width, list.Height);
    if (list.Width <= 0 || list.Height <= 0) return;
    list.Add(picture);
    list.GetBitmap(kFrameNormal, button->NormalPicture());
    list.GetBitmap(kFramePressed, button->PressedPicture());
    button->NormalPicture().Transparent = button->PressedPicture().Transparent = true;
    button->Invalidate();
}

void ShowButtonFrame(TfcImageBtn* button, const TImageList& list, int frame) {
    if (!list.GetBitmap(frame, button->NormalPicture())) return;
    button->NormalPicture().Transparent = true;
    button->Invalidate();
}

// The setText below fires textChanged again; that second pass finds the text within the limit and
// returns, so the recursion ends. setText also moves the cursor to the end, hence the saved
// position, clamped to the shortened text.
void LimitBig5Bytes(QLineEdit* edit, size_t maxBytes) {
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit, maxBytes](const QString& now) {
        const std::string big5 = text::FromQString(now);
        if (big5.size() <= maxBytes) return;
        const int cursor = edit->cursorPosition();
        edit->setText(text::ToQString(text::CutBig5(big5, maxBytes)));
        edit->setCursorPosition(std::min(cursor, int(edit->text().size())));
    });
}

bool TryLoadPictures(std::string_view dialog, const std::function<void()>& load) {
    try {
        load();
        return true;
    } catch (const std::exception& e) {
        win::OutputDebugString("lobby: " + std::string(dialog) +
                               " pictures not loaded: " + e.what());
        return false;
    }
}

std::string EditText(const QLineEdit* edit) {
    return text::FromQString(edit->text());
}

std::vector<std::string> ComboEntries(const QComboBox* box) {
    std::vector<std::string> out;
    for (int i = 0; i < box->count(); ++i) out.push_back(text::FromQString(box->itemText(i)));
    return out;
}

void FillCombo(QComboBox* box, const std::vector<std::string>& entries, int selected) {
    box->clear();
    for (const std::string& e : entries) box->addItem(text::ToQString(e));
    // Qt selects the first item added to an empty box, so -1 must be set explicitly.
    box->setCurrentIndex(selected >= 0 && selected < int(entries.size()) ? selected : -1);
}

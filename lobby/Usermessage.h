// The user message window TForm13 (unit Usermessage): the server's notice to
// the player, shown by each user message and hidden by its close button.
#pragma once

#include "vcl/Forms.h"
#include "vcl/Graphics.h"

#include <memory>
#include <string>

class ChatView;
class TfcImageBtn;
class TfcImageForm;

class TForm13 : public TForm {
public:
    explicit TForm13(QWidget* owner = nullptr);
    ~TForm13() override;

    // Replaces the text by `text` alone and shows the window.
    void ShowText(const std::string& text);

    void fcImageBtn1MouseEnter();
    void fcImageBtn1MouseLeave();
    void fcImageBtn1MouseUp();

    TfcImageForm* fcImageForm1 = nullptr;
    ChatView* RichEdit1 = nullptr;
    TfcImageBtn* fcImageBtn1 = nullptr;
    TImageList ImageList1;

protected:
    void FormDestroy() override;

private:
    std::unique_ptr<TBitmap> work_;
};

extern TForm13* Form13;

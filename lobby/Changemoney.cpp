/*
 * Shows a money exchange and tells the server when it ends. The dialog opens through ShowExchange
 * with the current credit on both sides and an amount of 0; each result from the server then
 * passes through OnExchangeResult, which updates the user record and the three labels. The button
 * calls EndMoneyExchange before closing. kFlagExchangeOpen in the shared records tells whether an
 * end still has to be sent.
 */
#include "Changemoney.h"

#include <QGuiApplication>
#include <QScreen>

#include "Findplayer.h"
#include "wire/Messages.h"
#include "Skin.h"

TForm4* Form4 = nullptr;

namespace {
constexpr int kClientWidth = 200;
constexpr int kClientHeight = 167;
constexpr int kButtonTop = 132;

// The labels share one column and differ only in height; the parent widget owns them.
TfcLabel* MakeLabel(QWidget* parent, int top) {
    auto* l = new TfcLabel(parent);
    l->SetBounds(72, top, 100, 18);
    l->SetTransparent(true);
    return l;
}

// The credit label's text; before the screen has one, the credit itself.
std::string CreditText(TForm1& form) {
    if (TfcLabel* credit = form.skin().fcLabel[2]) return credit->Caption();
    return form.FormatMoney(form.records.user.credit);
}
}  // namespace

TForm4::TForm4(TForm1* lobby, QWidget* owner) : TForm(owner), lobby_(lobby) {
    setWindowFlag(Qt::Dialog);
    SetBorderless(true);
    SetStayOnTop(true);
    resize(kClientWidth, kClientHeight);
    // The picture is drawn inside the form's own size.
    fcImageForm1 = new TfcImageForm(this);
    fcImageForm1->setGeometry(0, 0, kClientWidth, kClientHeight);
    Label1 = MakeLabel(this, 52);
    Label2 = MakeLabel(this, 84);
    Label3 = MakeLabel(this, 114);
    fcImageBtn1 = new TfcImageBtn(this);
    fcImageBtn1->SetBounds(68, kButtonTop, 64, 24);
    fcImageBtn1->OnMouseEnter = [this](QWidget* s) { fcImageBtn1MouseEnter(s); };
    fcImageBtn1->OnMouseLeave = [this](QWidget* s) { fcImageBtn1MouseLeave(s); };
    fcImageBtn1->OnMouseUp = [this](QWidget* s, TMouseButton b, TShiftState sh, int x, int y) {
        fcImageBtn1MouseUp(s, b, sh, x, y);
    };
    // Without a lobby there is no skin folder, so the dialog keeps its plain controls.
    if (lobby_) {
        const std::filesystem::path folder = lobby_->GetSkinFolder();
        TryLoadPictures("money exchange", [&] {
            TBitmap& bg = fcImageForm1->Picture();
            bg.Transparent = true;
            bg.TransparentColor = clLime;
            bg.LoadFromFile(folder / "MoneyBG.src");
            fcImageForm1->Invalidate();
        });
        TryLoadPictures("money exchange", [&] { buttonPicture_.LoadFromFile(folder / "MoneyBtn.src"); });
    }
    // Centred by the form's size, 200 by 167, so the corner lies 100 left of and 83 above the
    // screen's centre.
    if (QScreen* s = QGuiApplication::primaryScreen())
        move(s->geometry().center() - QPoint(width() / 2, height() / 2));
}

void TForm4::FormCreate() {
    if (!buttonPicture_.Empty()) SetUpPictureButton(fcImageBtn1, ImageList1, buttonPicture_);
    // Centred again because the button's picture may have changed its width. At 64 in a form of
    // 200 the left edge is (200 - 64) / 2 = 68.
    fcImageBtn1->move((fcImageForm1->Width() - fcImageBtn1->Width()) / 2, kButtonTop);
}

void TForm4::ShowExchange(const std::string& creditText) {
    Label1->SetCaption(creditText);
    Label2->SetCaption("0");
    Label3->SetCaption(Label1->Caption());
    Show();
}

void TForm4::fcImageBtn1MouseEnter(QWidget*) {
    ShowButtonFrame(fcImageBtn1, ImageList1, kFrameHover);
}

void TForm4::fcImageBtn1MouseLeave(QWidget*) {
    ShowButtonFrame(fcImageBtn1, ImageList1, kFrameNormal);
}

void TForm4::fcImageBtn1MouseUp(QWidget*, TMouseButton, TShiftState, int, int) {
    if (lobby_) lobby_->dialogs().EndMoneyExchange();
    Close();
}

TForm4& LobbyDialogs::MoneyDialog() {
    return exchange_.Get(lobby_, Form4);
}

void LobbyDialogs::SendMoneyExchange(int32_t value) {
    const auto m = BuildIntMessage(kMsgMoneyExchange, value);
    sender_.SendPacket(m.data(), int(m.size()));
}

// Sends the closing 0 only while the flag is set and then clears it, so repeated calls send it
// once per opening.
void LobbyDialogs::EndMoneyExchange() {
    if (!(records_.flags & kFlagExchangeOpen)) return;
    SendMoneyExchange(0);
    records_.flags &= ~kFlagExchangeOpen;
}

// ---- Seams of the lobby window ----------------------------------------------

void TForm1::OnExchangeResult(const ExchangeResult& result) {
    TForm4& dialog = dialogs().MoneyDialog();
    // The order matters: the old credit text is read before the record and the label change, the
    // new one after ShowMoney. With 500 shown and a result of credit 700, amount 200, the labels
    // read 500, 200 and 700. The credit is taken from the result, not added up here.
    dialog.Label1->SetCaption(CreditText(*this));
    records.user.credit = result.credit;
    dialog.Label2->SetCaption(FormatMoney(result.amount));
    ShowMoney();
    dialog.Label3->SetCaption(CreditText(*this));
}

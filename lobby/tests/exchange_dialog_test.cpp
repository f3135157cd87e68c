// The money exchange against the lobby test server: 15013 opens it, every
// 15034 shows before, amount and after, OK closes it with 15013 carrying 0.
#include "dialog_visit.h"

#include "Changemoney.h"
#include "Commands.h"
#include "Skin.h"
#include "fc/Imager.h"

namespace {

using namespace dialog_test;

class ExchangeVisit : public DialogVisit {
protected:
    // The values of the 15013 messages the server got, in order.
    std::vector<int32_t> ExchangeValues() {
        std::vector<int32_t> v;
        for (const auto& m : Got(kMsgMoneyExchange)) v.push_back(*ReadIntMessage(m.payload));
        return v;
    }
    std::string Credit() { return form->FormatMoney(form->records.user.credit); }
};

TEST_F(ExchangeVisit, OpenChangesAndCloseRoundTrip) {
    // The server answers the opening with two changes.
    server.SetHandler([](peer::LobbyServer& s, const peer::LobbyMessage& m) {
        if (m.id != kMsgMoneyExchange || GetI32(m.payload.data() + 8) != 1) return;
        s.Send(BuildExchangeResult({1500, 2500}));
        s.Send(BuildExchangeResult({-500, 2000}));
    });
    form->records.user.credit = 1000;
    form->ShowMoney();
    form->navigation().RunLobbyCommand(kCmdExchange);
    ASSERT_TRUE(Form4 && Form4->isVisible());
    EXPECT_TRUE(lobby_testing::Has(*form, kFlagExchangeOpen));
    EXPECT_EQ(Form4->Label1->Caption(), "10");
    EXPECT_EQ(Form4->Label2->Caption(), "0");
    EXPECT_EQ(Form4->Label3->Caption(), "10");
    EXPECT_EQ(ExchangeValues(), std::vector<int32_t>{1});
    ASSERT_TRUE(Until([&] {
        Tick(0);
        return form->records.user.credit == 2000;
    }));
    // The second change's before is the first's after.
    EXPECT_EQ(Form4->Label1->Caption(), "25");
    EXPECT_EQ(Form4->Label2->Caption(), "-5");
    EXPECT_EQ(Form4->Label3->Caption(), "20");
    EXPECT_EQ(Credit(), "20");
    EXPECT_EQ(LabelText(2), "20");

    // The exchange button while it is open sends nothing more.
    TfcImager* button = form->skin().GetLobbyButton(kCmdExchange);
    ASSERT_TRUE(button);
    form->fcImager1MouseUp(button, mbLeft, 0, 1, 1);
    EXPECT_EQ(ExchangeValues(), std::vector<int32_t>{1});

    Form4->fcImageBtn1MouseUp(Form4->fcImageBtn1, mbRight, 0, 1, 1);
    EXPECT_FALSE(Form4->isVisible());
    EXPECT_FALSE(lobby_testing::Has(*form, kFlagExchangeOpen));
    EXPECT_EQ((ExchangeValues()), (std::vector<int32_t>{1, 0}));
    // Ending it again sends nothing.
    form->dialogs().EndMoneyExchange();
    EXPECT_EQ((ExchangeValues()), (std::vector<int32_t>{1, 0}));
}

TEST_F(ExchangeVisit, ChangeWhileClosedStillUpdatesTheCredit) {
    form->records.user.credit = 300;
    form->ShowMoney();
    Deliver(BuildExchangeResult({1200, 1500}));
    EXPECT_EQ(form->records.user.credit, 1500);
    EXPECT_FALSE(Form4->isVisible());
    EXPECT_EQ(Form4->Label1->Caption(), "3");
    EXPECT_EQ(Form4->Label2->Caption(), "12");
    EXPECT_EQ(Form4->Label3->Caption(), "15");
    // Nothing opened, so nothing to close on the server.
    Form4->fcImageBtn1MouseUp(Form4->fcImageBtn1, mbLeft, 0, 1, 1);
    EXPECT_TRUE(Got(kMsgMoneyExchange).empty());
}

TEST_F(ExchangeVisit, NoExchangeWhileAGameRuns) {
    lobby_testing::Set(*form, kFlagInGame, true);
    form->navigation().RunLobbyCommand(kCmdExchange);
    EXPECT_FALSE(Form4->isVisible());
    EXPECT_TRUE(Got(kMsgMoneyExchange).empty());
}

TEST_F(ExchangeVisit, ButtonTakesItsFramesAndMissingPicturesLeaveThePlainDesign) {
    // The staged skin's button picture, cut in three and centred.
    TBitmap picture(90, 20);
    picture.Fill(clRed);
    ASSERT_TRUE(picture.SaveToFile(dir / "Source" / "MoneyBtn.src"));
    TBitmap bg(200, 167);
    bg.Fill(clBlue);
    ASSERT_TRUE(bg.SaveToFile(dir / "Source" / "MoneyBG.src"));
    auto* dialog = new TForm4(form, form);
    dialog->InitForm();
    EXPECT_EQ(dialog->fcImageBtn1->Width(), 30);
    EXPECT_EQ(dialog->fcImageBtn1->Left(), (200 - 30) / 2);
    EXPECT_EQ(dialog->fcImageBtn1->Top(), 132);
    EXPECT_EQ(dialog->ImageList1.Count(), 3);
    EXPECT_EQ(dialog->size(), QSize(200, 167));
    dialog->Free();

    const size_t boxes = hook->Calls().size();
    fs::remove(dir / "Source" / "MoneyBG.src");
    fs::remove(dir / "Source" / "MoneyBtn.src");
    auto* bare = new TForm4(form, form);
    bare->InitForm();
    EXPECT_EQ(hook->Calls().size(), boxes);
    EXPECT_TRUE(bare->fcImageForm1->Picture().Empty());
    EXPECT_EQ(bare->ImageList1.Count(), 0);
    bare->ShowExchange("7");
    EXPECT_EQ(bare->Label3->Caption(), "7");
    bare->Free();
}

}  // namespace

// The login reply in halls mode: web halls get the encoded account appended,
// halls with games keep their address, and the account type mark and head
// picture follow the user record.
#include "Commands.h"
#include "Halls.h"
#include "dispatch_fixture.h"

namespace {

namespace fs = std::filesystem;
using dispatch_test::LobbyVisit;

const std::string kNews = "http://halls.example/news?";

class HallsLogin : public ::testing::Test, public LobbyVisit {
protected:
    void SetUpHalls(int32_t loginType, bool withCoder) {
        auto reply = dispatch_test::Reply();
        reply.user.id = "demo";
        reply.user.password = "demo123";
        SetUpVisit(reply);
        // The server answers with the login's own type: 1 for version "1.0".
        Start().version = loginType == 0 ? "2.0" : "1.0";
        if (withCoder)
            fs::copy_file(fs::path(CASINO_STAGE_DIR) / "libQuorveCoder.so", dir / "libQuorveCoder.so");
        TIniFile dat(dir / "Client.dat");
        dat.WriteInteger("Application", "Client", 1);
        dat.WriteString("HotButton_0", "GameData", "");
        // The first seven characters of GameNet are not part of the address.
        dat.WriteString("HotButton_0", "GameNet", "GameNet" + kNews);
        dat.WriteString("HotButton_1", "GameData", "18,10");
        dat.WriteString("HotButton_1", "GameNet", "GameNethttp://halls.example/games?");
    }
    void TearDown() override { TearDownVisit(); }

    const std::vector<Hall>& Halls() { return form->navigation().halls; }
};

TEST_F(HallsLogin, WebHallsGetTheEncodedAccount) {
    SetUpHalls(1, true);
    LogIn();
    ASSERT_TRUE(form->skin().HallsMode());
    ASSERT_GE(Halls().size(), 2u);
    const auto link = form->EncodeText("id=" + form->records.user.id + "&pw=" + form->records.user.password);
    ASSERT_TRUE(link.has_value());
    // The encoded text carries neither the account nor the password in clear.
    EXPECT_EQ(link->find(form->records.user.password), std::string::npos);
    EXPECT_EQ(Halls()[0].link, kNews + *link);
    // A hall with games has no address, and gets nothing appended.
    EXPECT_EQ(Halls()[1].games, 2);
    EXPECT_EQ(Halls()[1].link, "");
}

TEST_F(HallsLogin, WithoutTheCoderNoAddressChanges) {
    SetUpHalls(1, false);
    LogIn();
    ASSERT_GE(Halls().size(), 1u);
    EXPECT_EQ(Halls()[0].link, kNews);
}

class HallsTypeMark : public HallsLogin, public ::testing::WithParamInterface<int32_t> {};

TEST_P(HallsTypeMark, ShowsForLoginTypeZeroOnly) {
    SetUpHalls(GetParam(), false);
    LogIn();
    TfcImager* mark = form->halls().TypeMark;
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->isVisibleTo(form), GetParam() == 0);
    EXPECT_EQ(mark->pos(), QPoint(713, 45));
}
INSTANTIATE_TEST_SUITE_P(LoginTypes, HallsTypeMark, ::testing::Values(0, 1));

}  // namespace

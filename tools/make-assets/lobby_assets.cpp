// The lobby's sample installation: start files, settings and message texts.
#include "assets/Writer.h"

#include <string>
#include <vector>

namespace {

using assets::fs::path;

// Display names, one per game number.
const std::vector<std::string> kGameNames = {
    "這是空的", "賽馬", "拉霸", "輪盤", "水果盤", "骰子", "五張撲克", "夜總會",
    "老虎機", "十三支", "二十一點", "百家樂", "梭哈", "撲克十三", "二人麻將", "大老二",
    "骰寶", "危險", "皇家二十一點", "五輪二十線", "百家樂(舊)", "五輪九線", "鬥地主",
    "十六張麻將", "三人大老二", "德州撲克", "三人十三支", "十三張麻將", "新拉霸", "熱火",
    "籌畫中"};

// Texts of the ClientMessage list, by number. Status code c shows text
// kStatusStart + c.
constexpr int kStatusStart = 60;

std::vector<std::string> ClientMessages() {
    std::vector<std::string> t(kStatusStart + 41);
    t[0] = "系統訊息";
    t[1] = " 檔案不存在!!";
    t[2] = "無法在時間內連線到大廳伺服器，請稍後再試。";
    t[3] = "尚未連線到大廳伺服器。";
    t[4] = "您已經送出進入遊戲的要求，請稍候";
    t[5] = "您的遊戲點數不足，至少需要 ";
    t[6] = "程式即將結束。";
    t[7] = "與大廳伺服器的連線已中斷。";
    t[8] = "可能是網路不穩或伺服器維護中，";
    t[9] = "請檢查您的網路連線，";
    t[10] = "並重新登入遊戲。";
    t[11] = "您的帳號已在其他地方登入。";
    t[12] = "若非本人操作，請立即更改密碼，";
    t[13] = "或與客服人員聯絡。";
    for (int i = 14; i <= 26; ++i) t[i] = "保留訊息 " + std::to_string(i);
    t[27] = "您目前正在遊戲中";
    for (int i = 28; i <= 34; ++i) t[i] = "保留訊息 " + std::to_string(i);
    t[35] = "桌數";
    t[36] = "空位";
    t[37] = "歡迎加入!";
    t[38] = "目前客滿";
    t[39] = "保留訊息 39";
    t[40] = "保留訊息 40";
    t[41] = " 正在遊戲中，無法私聊。";
    t[42] = "玩家狀態";
    t[43] = " 正在等待遊戲開始。";
    t[44] = "此遊戲尚未安裝。\\n是否現在下載並安裝?";
    t[45] = "無法建立遊戲資料夾，請確認磁碟空間與權限。";
    t[46] = "您的等級不足，無法進入此押注額的遊戲。";
    for (int i = 47; i < kStatusStart; ++i) t[i] = "保留訊息 " + std::to_string(i);

    const std::vector<std::pair<int, std::string>> status = {
        {0, "帳號或密碼錯誤，請重新登入。"},
        {1, "您的帳號重複登入，連線已被中止。"},
        {2, "伺服器人數已滿，請稍後再試。"},
        {3, "回報問題"},
        {4, "您的帳號已被停用，請洽客服人員。"},
        {5, "點數不足，無法加入此桌。"},
        {6, "此桌已滿。"},
        {7, "伺服器維護中，請稍後再登入。"},
        {8, "您已被禁止發言。"},
        {9, "您已可以發言。"},
        {10, "找不到此玩家。"},
        {11, "無法建立遊戲桌。"},
        {12, "此桌密碼錯誤。"},
        {13, "狀態更新"},
        {14, "遊戲伺服器忙碌中，請稍後再試。"},
        {15, "此桌已開始遊戲。"},
        {16, "此遊戲目前暫停開放。"},
        {17, "您的等級不足以進入此桌。"},
        {18, "押注額不符合此桌的限制。"},
        {19, "此桌不存在。"},
        {20, "遊戲伺服器沒有回應。"},
        {32, "您的要求已被拒絕。"},
        {40, "伺服器已中斷連線。"},
    };
    for (int c = 0; c <= 40; ++c) t[kStatusStart + c] = "伺服器訊息 " + std::to_string(c);
    for (const auto& [code, text] : status) t[kStatusStart + code] = text;
    return t;
}

bool WriteLobby(const path& stage) {
    bool ok = true;

    // Line 1: a window closed at start; 2: application title; 3: the helper
    // program that the update step renews (none in the sample installation).
    ok &= assets::WriteBig5Lines(stage / "Client.fil", {"娛樂城更新程式", "娛樂城大廳", "ClientHelper"});

    auto cfg = assets::IniFile::Open(stage / "Client.cfg");
    cfg.Set("Setup", "GameNo", -1);
    cfg.Set("Setup", "GameParam", 0);
    cfg.Set("Setup", "FullScreen", 0);
    cfg.Set("Setup", "Sound", 1);
    // Installation secrets: the cabinet's login password and the coder key.
    cfg.Set("Setup", "CabinetPassword", "QuillHarbor");
    cfg.Set("Setup", "CoderKey", "PlovaxWebTide");
    cfg.Set("Setup", "SupportMail", "support@example.com");
    cfg.Set("Setup", "SupportSubject", "問題回報");
    cfg.Set("Login", "IDSave", 1);
    cfg.Set("Login", "UserID", "demo");
    ok &= cfg.Save();
    // Settings and start file hold the installation's secrets and the
    // account's password: readable by the player's account only.
    const auto keepPrivate = [&](const assets::fs::path& file) {
        std::error_code permErr;
        assets::fs::permissions(file,
                                assets::fs::perms::owner_read | assets::fs::perms::owner_write,
                                assets::fs::perm_options::replace, permErr);
        return !permErr;
    };
    ok &= keepPrivate(stage / "Client.cfg");

    auto dat = assets::IniFile::Open(stage / "Client.dat");
    dat.Set("Application", "ArcadeMode", 0);
    dat.Set("Application", "IEColseTitle", "");
    dat.Set("Application", "IEOpenTitle", "");
    ok &= dat.Save();

    ok &= assets::WriteBig5Lines(stage / "NoUpdata.txt", {"127.0.0.1", "demo", "demo123"});
    ok &= keepPrivate(stage / "NoUpdata.txt");
    ok &= assets::WriteBig5Lines(stage / "PortList.txt", {"AP=127.0.0.1"});
    ok &= assets::WriteBig5Lines(stage / "GameName.dat", kGameNames);

    // The install check wants each installed game's folder beside its program.
    std::error_code ec;
    assets::fs::create_directories(stage / "Dunmoral" / "Game019", ec);
    ok &= !ec;

    auto msg = assets::IniFile::Open(stage / "Dunmoral" / "Vantrel.dat");
    const auto texts = ClientMessages();
    for (size_t i = 0; i < texts.size(); ++i) msg.Set("ClientMessage", std::to_string(i), texts[i]);
    msg.Set("APMessage", "Start", kStatusStart);
    ok &= msg.Save();
    return ok;
}

const assets::Registration reg("lobby", WriteLobby);

}  // namespace

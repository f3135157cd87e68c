// Section and key names of the slot game's media settings `Source`, read by
// the game's loader and written by the assets tool. The general keys
// (FileName, Left, Top, ...) are the kit's (shell/MediaKeys.h). Names with
// N take a number (kit::Numbered). Plain constants, no dependencies.
#pragma once

namespace slot::media {

// Inline constants give all including sources one shared definition, so the header can be included
// anywhere without link errors.
inline constexpr const char* kSettingsFile = "Source";
// Pads to at least two digits: level 3 gives Source03 and level 12 gives Source12.
inline constexpr const char* kSetFolder = "Source%02d";  // one media set per room level

// The strings are lookup names and must match the stored settings letter for letter. A constant
// can be renamed freely; changing its text breaks the link to settings already written.
inline constexpr const char* kBGBackColor = "Game019_BGBackColor";
inline constexpr const char* kBaseMoney = "Game019_BaseMoney";
inline constexpr const char* kButtonAutoRun = "Game019_Button_AutoRun";
inline constexpr const char* kButtonBack = "Game019_Button_Back";
inline constexpr const char* kButtonBackGame = "Game019_Button_BackGame";
inline constexpr const char* kButtonBetperLine = "Game019_Button_BetperLine";
inline constexpr const char* kButtonExit = "Game019_Button_Exit";
inline constexpr const char* kButtonFreeSpinContinue = "Game019_Button_FreeSpinContinue";
inline constexpr const char* kButtonJackpotBack = "Game019_Button_JackpotBack";
inline constexpr const char* kButtonJackpotHelp = "Game019_Button_JackpotHelp";
inline constexpr const char* kButtonMax = "Game019_Button_Max";
// Not usable as it stands: the number has to be filled in first. 2 gives
// Game019_Button_MinGameSelect2, without padding.
inline constexpr const char* kButtonMinGameSelectN = "Game019_Button_MinGameSelect%d";
inline constexpr const char* kButtonSelectLine = "Game019_Button_SelectLine";
inline constexpr const char* kButtonSpin = "Game019_Button_Spin";
inline constexpr const char* kButtonStop = "Game019_Button_Stop";
// The stored name has a small p, unlike the constant.
inline constexpr const char* kButtonPayTable = "Game019_Button_payTable";
inline constexpr const char* kChipMove = "Game019_ChipMove";
inline constexpr const char* kDesk = "Game019_Desk";
inline constexpr const char* kDinosaurAniN = "Game019_DinosaurAni%d";
inline constexpr const char* kEndScore = "Game019_EndScore";
// The spelling Txet is part of the stored name, so it has to stay the same in the settings and
// here.
inline constexpr const char* kEndScoreTxet = "Game019_EndScore_Txet";
inline constexpr const char* kFreeBG = "Game019_FreeBG";
inline constexpr const char* kFreeSpin01 = "Game019_FreeSpin01";
inline constexpr const char* kFreeSpinTab = "Game019_FreeSpinTab";
inline constexpr const char* kFreeSpinsAni = "Game019_FreeSpinsAni";
// Nane is likewise the stored spelling.
inline constexpr const char* kGameNane = "Game019_GameNane";
inline constexpr const char* kHammerAni = "Game019_HammerAni";
inline constexpr const char* kHelp = "Game019_Help";
inline constexpr const char* kJackpotAni = "Game019_JackpotAni";
inline constexpr const char* kJackpotBG = "Game019_JackpotBG";
inline constexpr const char* kJackpotCon = "Game019_JackpotCon";
inline constexpr const char* kJackpotLEDAni = "Game019_JackpotLEDAni";
inline constexpr const char* kJackpotNumberbig = "Game019_JackpotNumberbig";
// Differs from the name above in its small n as well as in its ending; these are two separate
// entries.
inline constexpr const char* kJackpotnumber = "Game019_Jackpotnumber";
// Here the numbered part follows an underscore and a small e: 1 gives Game019_Knockout_eggsAni1.
inline constexpr const char* kKnockoutEggsAniN = "Game019_Knockout_eggsAni%d";
inline constexpr const char* kLinkLineN = "Game019_LinkLine%d";
inline constexpr const char* kLinkOff = "Game019_LinkOff";
inline constexpr const char* kLoop = "Game019_Loop";
inline constexpr const char* kMinGame = "Game019_MinGame";
// A name of its own, not a numbered form of kMinGame: the 2 is fixed text.
inline constexpr const char* kMinGame2 = "Game019_MinGame2";
inline constexpr const char* kMinGame2BG = "Game019_MinGame2BG";
// Only the last digit varies: 3 gives Game019_MinGame2Egg3.
inline constexpr const char* kMinGame2EggN = "Game019_MinGame2Egg%d";
inline constexpr const char* kMinGame2Front = "Game019_MinGame2Front";
inline constexpr const char* kMinGameDeffectAni = "Game019_MinGameDeffectAni";
inline constexpr const char* kMusic = "Game019_Music";
inline constexpr const char* kNoBetMin = "Game019_NoBetMin";
inline constexpr const char* kNumberBET = "Game019_Number_BET";
inline constexpr const char* kNumberCurrent = "Game019_Number_Current";
inline constexpr const char* kNumberFreeSpinBonus1 = "Game019_Number_FreeSpinBonus1";
inline constexpr const char* kNumberFreeSpinBonus2 = "Game019_Number_FreeSpinBonus2";
inline constexpr const char* kNumberFreeSpinSelectTime = "Game019_Number_FreeSpinSelectTime";
inline constexpr const char* kNumberLine = "Game019_Number_Line";
// Separate from the plain kNumberLine above: 1 gives Game019_Number_Line1, while the plain name
// carries no number.
inline constexpr const char* kNumberLineN = "Game019_Number_Line%d";
inline constexpr const char* kNumberLineBet = "Game019_Number_LineBet";
inline constexpr const char* kNumberMinGame2Win = "Game019_Number_MinGame2Win";
inline constexpr const char* kNumberReShowWinScore = "Game019_Number_ReShowWinScore";
inline constexpr const char* kNumberWinScore = "Game019_Number_WinScore";
inline constexpr const char* kOutChipPort = "Game019_OutChipPort";
inline constexpr const char* kOutChipPortCLR2 = "Game019_OutChipPort_CLR2";
inline constexpr const char* kReadJackpot = "Game019_Read_Jackpot";
// Capitals throughout, also in the stored name.
inline constexpr const char* kSWAPNUMBERN = "Game019_SWAPNUMBER%d";
inline constexpr const char* kSetMoneyPos = "Game019_SetMoneyPos";
inline constexpr const char* kWheel = "Game019_Wheel";
// These three are fixed names whose digits are not filled in. They are stored with a small n in
// number, unlike the Game019_Number_ names above.
inline constexpr const char* kNumberFreeSpin1 = "Game019_number_FreeSpin1";
inline constexpr const char* kNumberFreeSpin2 = "Game019_number_FreeSpin2";
inline constexpr const char* kNumberFreeSpin3 = "Game019_number_FreeSpin3";
// Stored with a small w, although kWheel has a capital one.
inline constexpr const char* kWheeldeffectAni = "Game019_wheeldeffectAni";
// The settings spell this one differently.
inline constexpr const char* kMsgNumber = "Gane019_MsgNumber";

namespace keys {
// These keys carry no game prefix, and the nested namespace keeps them apart from the names above.
// The list is alphabetical, so the colour keys B, G and R stand far from each other.
inline constexpr const char* kBlue = "B";
inline constexpr const char* kBGM = "BGM";
inline constexpr const char* kBGMVolume = "BGMVolume";
inline constexpr const char* kBonusBGM = "BonusBGM";
inline constexpr const char* kBonusBGMVolume = "BonusBGMVolume";
inline constexpr const char* kBonusShowTime = "BonusShowTime";
// The number sits in the middle: 1 gives EndScoreText1_PosX.
inline constexpr const char* kEndScoreTextNPosX = "EndScoreText%d_PosX";
inline constexpr const char* kEndScoreTextNPosY = "EndScoreText%d_PosY";
// This colour is spread over three keys with the endings _B, _G and _R, not the plain single
// letters.
inline constexpr const char* kEndScoreTextBGColorB = "EndScoreTextBGColor_B";
inline constexpr const char* kEndScoreTextBGColorG = "EndScoreTextBGColor_G";
inline constexpr const char* kEndScoreTextBGColorR = "EndScoreTextBGColor_R";
inline constexpr const char* kEndScoreTextColorB = "EndScoreTextColor_B";
inline constexpr const char* kEndScoreTextColorG = "EndScoreTextColor_G";
inline constexpr const char* kEndScoreTextColorR = "EndScoreTextColor_R";
inline constexpr const char* kGreen = "G";
// Small d here, whereas the name kMinGameDeffectAni has a capital one.
inline constexpr const char* kMinGamedeffectCnt = "MinGamedeffectCnt";
inline constexpr const char* kMode = "Mode";
// Mack is the stored spelling, as in kShowMack below.
inline constexpr const char* kMoneyMack = "MoneyMack";
inline constexpr const char* kName = "Name";
inline constexpr const char* kPosX = "PosX";
inline constexpr const char* kPosY = "PosY";
inline constexpr const char* kRed = "R";
inline constexpr const char* kSelectX = "SelectX";
// The 2 is fixed text that marks a second key beside SelectX; it is not a number to fill in.
inline constexpr const char* kSelectX2 = "SelectX2";
inline constexpr const char* kSelectY = "SelectY";
inline constexpr const char* kSelectY2 = "SelectY2";
inline constexpr const char* kSetShowBigJackpot = "SetShowBigJackpot";
inline constexpr const char* kShiftLeft = "ShiftLeft";
// Distinct from ShiftLeft, just as ShiftPosY is distinct from ShiftTop; one pair does not stand in
// for the other.
inline constexpr const char* kShiftPosX = "ShiftPosX";
inline constexpr const char* kShiftPosY = "ShiftPosY";
inline constexpr const char* kShiftTop = "ShiftTop";
inline constexpr const char* kShowMack = "ShowMack";
// No padding here, unlike kSetFolder: 7 gives Sound7 and 12 gives Sound12.
inline constexpr const char* kSoundN = "Sound%d";
// The number goes before the underscore: 2 gives Text2_Visible.
inline constexpr const char* kTextNVisible = "Text%d_Visible";
inline constexpr const char* kTextSize = "TextSize";
inline constexpr const char* kWheelLoop = "WheelLoop";
}  // namespace keys

}  // namespace slot::media

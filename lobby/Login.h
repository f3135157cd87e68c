// The login window TForm3 (unit Login): account and password for the manual
// start, the remembered account in the program's ".cfg", exit and the
// join-member page.
#pragma once

#include "vcl/Forms.h"
#include "vcl/Graphics.h"

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

class QCheckBox;
class QLineEdit;
class TfcImageBtn;
class TfcImageForm;

inline constexpr int kAccountInputLength = 24;
inline constexpr int kPasswordInputLength = 36;

class TForm3 : public TForm {
public:
    explicit TForm3(QWidget* owner = nullptr);
    ~TForm3() override;

    // 4 to 20 characters, each 0-9, A-Z or a-z.
    static bool IsValidLoginText(std::string_view text);

    // Shared by the three buttons; the button's Tag tells them apart.
    void fcImageBtn1MouseEnter(QWidget* sender);
    void fcImageBtn1MouseLeave(QWidget* sender);
    void fcImageBtn1MouseDown(QWidget* sender, TMouseButton button);

    TfcImageForm* fcImageForm1 = nullptr;
    QLineEdit* Edit1 = nullptr;  // account
    QLineEdit* Edit2 = nullptr;  // password
    QCheckBox* CheckBox1 = nullptr;
    std::array<TfcImageBtn*, 3> fcImageBtn{};
    std::array<TImageList, 3> ImageList{};

    const std::string& JoinAddress() const { return loginWeb_; }

protected:
    void FormCreate() override;
    void FormDestroy() override;

private:
    void SetUp();
    void LogIn();
    std::unique_ptr<TBitmap> work_;
    std::filesystem::path cfgPath_;
    std::string loginWeb_;
    bool pressing_ = false;
};

extern TForm3* Form3;

#pragma once
// A form over QWidget with the VCL events as virtual methods. Captions are
// Big5. Every event runs guarded: an exception goes to the application.
#include <QWidget>
#include <cstdint>
#include <string>
#include <string_view>

enum TCloseAction { caNone, caHide, caFree, caMinimize };
enum TMouseButton { mbLeft, mbRight, mbMiddle };

using TShiftState = unsigned;
constexpr TShiftState ssShift = 0x01;
constexpr TShiftState ssAlt = 0x02;
constexpr TShiftState ssCtrl = 0x04;
constexpr TShiftState ssLeft = 0x08;
constexpr TShiftState ssRight = 0x10;
constexpr TShiftState ssMiddle = 0x20;
constexpr TShiftState ssDouble = 0x40;

constexpr int mrNone = 0;
constexpr int mrOk = 1;
constexpr int mrCancel = 2;

class TForm : public QWidget {
    Q_OBJECT
public:
    explicit TForm(QWidget* owner = nullptr);
    ~TForm() override;

    // Runs FormCreate once (CreateForm and the first Show do it).
    void InitForm();
    // Runs FormDestroy once and deletes the form later. Use instead of
    // delete; forms owned by a form are also destroyed properly with it.
    void Free();

    void SetCaption(std::string_view big5);
    const std::string& Caption() const { return caption_; }
    void SetBounds(int left, int top, int width, int height);
    int Left() const { return x(); }
    int Top() const { return y(); }
    int Width() const { return width(); }
    int Height() const { return height(); }
    void SetStayOnTop(bool on);
    void SetBorderless(bool on);

    void Show();
    void Hide();
    // Asks the form to close: FormCloseQuery, then FormClose with caHide.
    void Close();
    // Runs a local event loop until ModalResult is set or the form closes.
    int ShowModal();
    // Setting it through SetModalResult ends ShowModal.
    int ModalResult = mrNone;
    void SetModalResult(int result);
    bool IsMainForm() const;

protected:
    virtual void FormCreate() {}
    virtual void FormDestroy() {}
    virtual void FormShow() {}
    virtual void FormHide() {}
    virtual void FormActivate() {}
    virtual void FormDeactivate() {}
    virtual void FormCanResize(int& newWidth, int& newHeight, bool& resize) {}
    virtual void FormResize() {}
    virtual void FormCloseQuery(bool& canClose) {}
    virtual void FormClose(TCloseAction& action) {}
    virtual void FormKeyDown(uint16_t& key, TShiftState shift) {}
    virtual void FormKeyUp(uint16_t& key, TShiftState shift) {}
    virtual void FormKeyPress(char& key) {}
    virtual void FormMouseDown(TMouseButton button, TShiftState shift, int x, int y) {}
    virtual void FormMouseMove(TShiftState shift, int x, int y) {}
    virtual void FormMouseUp(TMouseButton button, TShiftState shift, int x, int y) {}
    virtual void FormDblClick() {}
    virtual void FormPaint() {}

    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void changeEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void RunDestroy();
    bool created_ = false;
    bool destroyed_ = false;
    bool inCanResize_ = false;
    class QEventLoop* modalLoop_ = nullptr;
    std::string caption_;
};

// The shift state of a Qt event's modifiers and buttons.
TShiftState ShiftStateFromQt(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);
TMouseButton ButtonFromQt(Qt::MouseButton button);

// libVantrel: the game-frame library every game program runs on.
//
// It owns the 800x600 16-bit surface, the frame timer, sounds, the
// connection to the game server, the players' data and the money panel. A
// game derives cBridge from cVantrel and gets its logic called through the
// virtual slots below; every call and callback runs on the GUI thread.
// Every object a load call returns stays the library's until Release.
#pragma once

#include <cstdint>

class QWidget;

typedef uint32_t COLORREF;  // 0x00BBGGRR, red in the low byte
typedef void* HWND;
typedef void* HINSTANCE;

class cTexture;
class cVantrel;

// A drawable picture with a place, cells, colour, scale and rotation.
class cSpriteBase {
public:
    virtual void Render() = 0;
    virtual int GetWidth() = 0;
    virtual int GetHeight() = 0;
    virtual int GetCellWidth() = 0;
    virtual int GetCellHeight() = 0;
    virtual void SetPosition(float x, float y) = 0;
    virtual void MoveBy(float dx, float dy) = 0;
    virtual float GetX() = 0;
    virtual float GetY() = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual bool GetVisible() = 0;
    virtual void SetScale(float sx, float sy) = 0;
    virtual void GetScale(float* sx, float* sy) = 0;
    virtual void SetRotateCenter(float x, float y) = 0;
    virtual void SetRotation(float radians) = 0;
    virtual void SetColor(int r, int g, int b, int a) = 0;
    virtual uint32_t GetColor() = 0;  // ARGB, alpha in the top byte
    virtual void SetDrawFlag1(uint16_t flag) = 0;
    virtual void SetDrawFlag2(uint16_t flag) = 0;
    virtual uint32_t GetDrawFlag() = 0;  // flag 1 in the low word, flag 2 in the high word

    // Takes radians despite its name. Kept in every program that includes
    // this header, which exports it.
    [[gnu::used]] void SetRotateDegree(float radians) { SetRotation(radians); }

protected:
    virtual ~cSpriteBase() = default;
    friend class cVantrel;
};

// Pixels shared by every copy of a picture.
class cTexture {
public:
    int GetWidth() const;
    int GetHeight() const;
    // Draws a rectangle of the texture at once (inside RenderFrame). color is
    // ARGB; 0xFFFFFFFF draws the pixels as they are.
    void Blit(int x, int y, int srcX, int srcY, int width, int height, float scaleX = 1.0f,
              float scaleY = 1.0f, uint32_t color = 0xFFFFFFFF);

    struct Data;
    explicit cTexture(Data* data) : m_Data(data) {}
    Data* m_Data;
};

class cImage : public cSpriteBase {
public:
    void Render() override;
    int GetWidth() override;
    int GetHeight() override;
    int GetCellWidth() override;
    int GetCellHeight() override;
    void SetPosition(float x, float y) override;
    void MoveBy(float dx, float dy) override;
    float GetX() override;
    float GetY() override;
    void SetVisible(bool visible) override;
    bool GetVisible() override;
    void SetScale(float sx, float sy) override;
    void GetScale(float* sx, float* sy) override;
    void SetRotateCenter(float x, float y) override;
    void SetRotation(float radians) override;
    void SetColor(int r, int g, int b, int a) override;
    uint32_t GetColor() override;
    void SetDrawFlag1(uint16_t flag) override;
    void SetDrawFlag2(uint16_t flag) override;
    uint32_t GetDrawFlag() override;

    // Cuts the picture into cells of this size, row by row.
    void SetIndex(int cellWidth, int cellHeight);
    void SetIndexNo(int cell);
    int GetIndexNo();
    // Draws only this rectangle of the picture (a width of 0 draws it whole).
    void SetSplite(int x, int y, int width, int height);
    cTexture* GetTexture();

    struct State;
    explicit cImage(State* state) : m_State(state) {}
    ~cImage() override;
    State* m_State;
};

class cButton : public cImage {
public:
    using cImage::cImage;
    int GetEven();  // the id given to LoadButton
    void SetEnable(bool enable);
    bool GetEnable();
    void SetDownFlag(bool on);
    void SetMoveFlag(bool on);
    void SetUpFlag(bool on);
};

// One motion of an animation: its frames and delays.
struct sAniMotion {
    int number;
    char name[32];
    int loop;  // 1: starts again after its last frame
    int frameCount;
    const int* frames;  // cell numbers
    const int* delays;  // frames of the surface each cell stays
};

class cAnimate {
public:
    void Play();
    void Stop();
    void Render();
    void SetVisible(bool visible);
    bool GetVisible();
    int GetStatus();  // 0 once the motion has ended or stopped
    void SetMotionNo(int motion);
    void SetMotionNo(const char* name);
    int GetMotionNo();
    void SetIndexNo(int frame);  // step within the motion
    int GetIndexNo();
    int GetRenderIndexNo();  // the cell being drawn
    void SetAppear(int x, int y);
    void SetAppearAdd(int dx, int dy);
    int GetX();
    int GetY();
    // The motion records; count receives their number when not null.
    const sAniMotion* GetAniMotion(int* count = nullptr);
    cImage* GetImage();

    struct State;
    explicit cAnimate(State* state) : m_State(state) {}
    ~cAnimate();
    State* m_State;
};

// Alignments of LoadNumber: horizontal 0 left, 1 centre, 2 right of the
// place; vertical 0 top, 1 centre, 2 bottom.
class cNumberImage {
public:
    void SetNumber(int64_t number);
    int64_t GetNumber();
    void SetAppear(int x, int y);
    void SetVisible(bool visible);
    bool GetVisible();
    void SetNumberSpace(int pixels);
    void SetFillZero(bool on);
    int GetWidth();  // of the digits drawn now
    int GetHeight();
    int GetTop();
    int GetLeft();
    void Render();

    struct State;
    explicit cNumberImage(State* state) : m_State(state) {}
    ~cNumberImage();
    State* m_State;
};

class cFloatNumber {
public:
    void SetNumber(double number);
    double GetNumber();
    void SetAppear(int x, int y);
    void SetVisible(bool visible);
    bool GetVisible();
    void ShowMark(bool on);  // the money mark before the digits; on from the load
    int GetDotWidth();
    int GetDotHeight();
    void SetDotSize(int width, int height);
    cImage* GetPointImage();
    int GetWidth();
    void Render();

    struct State;
    explicit cFloatNumber(State* state) : m_State(state) {}
    ~cFloatNumber();
    State* m_State;
};

class cGraphics {
public:
    int GetWidth();
    int GetHeight();

    struct State;
    explicit cGraphics(State* state) : m_State(state) {}
    State* m_State;
};

// One named place of a screen layout file.
struct ScreenImageRecord {
    const char* name;  // any length; stays valid while the layout is loaded
    int32_t x;
    int32_t y;
    int32_t cellWidth;
    int32_t cellHeight;
    int32_t frame;
    uint16_t drawFlag1;
    uint16_t drawFlag2;
    int32_t scaleX;  // per cent
    int32_t scaleY;
    uint8_t red;
    uint8_t green;
    uint8_t blue;
    uint8_t alpha;
};

class cScreenReader {
public:
    bool LoadFromFile(const char* path);
    ScreenImageRecord* FindImage(const char* name);  // null when absent

    struct State;
    explicit cScreenReader(State* state) : m_State(state) {}
    ~cScreenReader();
    State* m_State;
};

class cVantrel {
public:
    cVantrel();
    // Undoes a construction only; the object ends through Release.
    virtual ~cVantrel();
    cVantrel(const cVantrel&) = delete;
    cVantrel& operator=(const cVantrel&) = delete;

    // Slots the library calls, in this order. The empty bodies are kept in
    // every program that includes this header, which exports them.
    virtual void ReceivePacket(char* buffer) {}  // 12-byte prefix, then the message
    virtual void RenderFrame() {}
    virtual void LogicFrame() {}
    virtual void GameScreen();
    [[gnu::used]] virtual void WEBChangeMoney(int amount) {}
    [[gnu::used]] virtual void LogicCloseGame(bool* close) {}
    [[gnu::used]] virtual void GetTalkMessage(char* text, bool* handled) {}
    [[gnu::used]] virtual void MoviePlayOver() {}
    virtual void WaitSyncOver(int id);

    // Life.
    bool Initial(QWidget* owner, HWND window, HINSTANCE instance, const char* commandLine,
                 bool fullScreen, bool flag1, int width, int height, int bits, bool flag2);
    void Release();
    void ShowLogo(bool show);
    void SetStop();
    void ScreenSnap();
    void SetBackgroundColor(uint8_t r, uint8_t g, uint8_t b);
    // The program's game number: its media folder is then Game%03d in the
    // program folder. The game shell says it before Initial.
    void SetGameNumber(int game);
    // The media folder; bare file names of the load calls are found there,
    // then in the program folder.
    const char* GetSourcePath();
    cGraphics* GetGraphics();
    cScreenReader* GetScreenReader();

    // Game server connection.
    void InitialPacket(void* buffer, int length);
    int Send(const void* buffer, int length);
    int SendSimple(int id);
    int LoginToServer(int id, int stamp);
    void CloseFrameSocket();
    // True once the connection to the game server has ended (never for a
    // program started without a server).
    bool LinkClosed();
    void SetWaitSync(unsigned int id, int frames);
    void ErsWaitSync();

    // Players and money; who is a seat or -1 for the own player.
    int GetPlayerHandle();
    const char* GetPlayerName(int who);
    int GetPlayerMoney(int who);
    int GetPlayerSex(int who);
    int GetPlayerMax();
    void AddMan(int seat, const char* name, int money, int sex);
    int GetGameParam(int index);
    void SetPlayerMoneyStatus(int money, int who);
    int GetMoneyStatus();
    const char* GetMoneyString(int amount);
    void SetMoneyButton(int x, int y);
    void SetMoneyVisible(bool visible);

    // Chat.
    void InitialEdit(HWND window, HINSTANCE instance, int x, int y, int width, int height,
                     int maxLength, int fontSize, const char* font);
    void ShowEdit(bool show);
    void ShowTalk(bool show);
    void ShowButton(bool show);
    void SetTalkData(int x, int y, int fontSize, int lines, int style, const char* font,
                     COLORREF color, COLORREF backColor, COLORREF nameColor);
    void TalkMessage(const char* text);

    // Pictures, texts, numbers, animations and buttons.
    cImage* LoadFromFile(const char* file, bool mipmap, uint32_t colorKey, int format);
    cImage* LoadFromTexture(cImage* image);
    cImage* LoadText(const char* text, int size, COLORREF color, COLORREF backColor,
                     const char* font, int style);
    bool ReloadText(cImage* image, const char* text, int size, COLORREF color, COLORREF backColor,
                    const char* font, int style);
    // One picture of images that stay where they are, drawn in one go: the
    // target takes their pixels as they would draw now one after the other
    // (places, cuts, cells) and stands at their top left. Only images drawn
    // as they are (no scale, turn, tint or mirror) join; false, and the
    // target left alone, for any other or for none.
    bool JoinImages(cImage* target, cImage* const* images, int count);
    // Until EndCover (or the clip changes), what would land wholly under
    // the place `top` is drawn at this frame is not drawn (animations under
    // it still take their steps). Only a top that paints every pixel of its
    // place covers (shown, opaque there, not blended, scaled or turned);
    // false for any other. The caller draws top after the covered ones.
    bool CoverWith(cImage* top);
    bool CoverWith(cAnimate* top);
    void EndCover();
    cNumberImage* LoadNumber(const char* file, int digits, int start, int hAlignment,
                             int vAlignment, bool mipmap, uint32_t colorKey, int format);
    cNumberImage* LoadNumberImage(cNumberImage* source, int digits, int start, int hAlignment,
                                  int vAlignment, bool mipmap, uint32_t colorKey, int format);
    cFloatNumber* LoadFloatNumber(const char* file, int digits, int decimals);
    cFloatNumber* LoadFloatNumber(cFloatNumber* source, int digits, int decimals);
    cAnimate* LoadQuorveAnimate(const char* file, int x, int y);
    cAnimate* LoadQuorveAnimate(cAnimate* source, int x, int y);
    cButton* LoadButton(const char* file, int cellWidth, int cellHeight, int x, int y, int id);

    // Buttons: hover on a move, the pressed button on down and up.
    void CheckButtonMove(int x, int y);
    cButton* CheckButtonDown();
    cButton* CheckButtonUp();

    // Motion helpers.
    float GetRadian(float degrees);
    bool PlayLineMove(cSpriteBase* sprite, float x, float y, float step);
    void SetTrail(const int* pairs);  // dx, dy pairs ended by 255
    bool PlayTrail(cSpriteBase* sprite);
    void SetMotion(const int* frames);  // cell numbers ended by 255
    bool PlayMotion(cImage* image);

    // Sounds in numbered slots.
    bool SoundLoad(int slot, const char* file);
    void SoundVolume(int slot, int volume);
    void SoundPlay(int slot, bool loop);
    void SoundPlay(int slot, float fromSeconds, float toSeconds);
    void SoundStop(int slot);
    bool SoundPlaying(int slot);

    struct Impl;
    Impl* Internal() { return m_Impl; }

private:
    Impl* m_Impl;
};

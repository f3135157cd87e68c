// Every object the load calls made, where their files are found, and which
// button the cursor is over.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Raster.h"
#include "Vantrel.h"

namespace vantrel {

class MediaRegistry {
public:
    explicit MediaRegistry(cVantrel::Impl& d);
    ~MediaRegistry();

    // The program's media folder Game%03d in its folder, once it has said its
    // number; the program folder before.
    void SetGame(int game);
    void ResetFolders();
    const std::string& SourcePath() const { return sourcePath_; }
    std::filesystem::path Find(const char* file) const;

    // A picture shared by every load of one file and key; an empty one and a
    // debug line naming the file when it cannot be read.
    std::shared_ptr<cTexture::Data> Picture(const char* file, uint32_t colorKey);
    std::shared_ptr<cTexture::Data> Adopt(vantrel::Picture picture);
    std::shared_ptr<cTexture::Data> Empty() { return Adopt({}); }

    cImage* AddImage(std::shared_ptr<cTexture::Data> tex, bool button = false);
    cImage* Keep(std::unique_ptr<cImage> image);
    cAnimate* Keep(cAnimate* animation);
    cNumberImage* Keep(cNumberImage* number);
    cFloatNumber* Keep(cFloatNumber* number);

    // Buttons: hidden by ShowButton(false), hit only where they have a picture.
    void ShowButtons(bool show);
    bool ButtonsShown() const { return buttonsShown_; }
    void Mouse(int x, int y) { mouseX_ = x, mouseY_ = y; }
    void Move(int x, int y);
    cButton* Down();
    cButton* Up();
    // Forgets the button's hover, press and pending release.
    void Reset(cButton* button);
    // The visible buttons the game did not draw in this frame.
    void DrawUndrawnButtons(uint64_t frame);

private:
    cButton* ButtonAt(int x, int y) const;

    cVantrel::Impl& d_;
    int game_ = -1;
    std::filesystem::path program_;
    std::string sourcePath_;
    std::vector<std::unique_ptr<cImage>> images_;  // buttons too
    std::vector<cButton*> buttons_;
    std::vector<std::unique_ptr<cAnimate>> animations_;
    std::vector<std::unique_ptr<cNumberImage>> numbers_;
    std::vector<std::unique_ptr<cFloatNumber>> floats_;
    std::map<std::string, std::weak_ptr<cTexture::Data>> textures_;
    bool buttonsShown_ = true;
    int mouseX_ = -1, mouseY_ = -1;
    cButton* pressed_ = nullptr;
};

}  // namespace vantrel

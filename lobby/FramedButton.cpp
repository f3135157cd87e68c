/*
 * Cuts a three-frame picture into an image list and puts single frames on a button.
 * LoadFramedButton fills the list that later SetButtonFace calls read, so it has to run first.
 */
#include "FramedButton.h"

void LoadFramedButton(TfcImageBtn& button, TImageList& list, const std::filesystem::path& picture) {
    TBitmap strip;
    strip.LoadFromFile(picture);
    list.Clear();
    // The list needs its frame size before the strip is added.
    list.Width = strip.Width() / 3;
    list.Height = strip.Height();
    button.resize(list.Width, list.Height);
    list.Add(strip);
    SetButtonFace(button, list, 0);
    TBitmap pressed;
    if (list.GetBitmap(2, pressed)) {
        pressed.Transparent = true;
        button.PressedPicture() = pressed;
    }
    button.Invalidate();
}

void SetButtonFace(TfcImageBtn& button, const TImageList& list, int frame) {
    TBitmap face;
    if (!list.GetBitmap(frame, face)) return;
    face.Transparent = true;
    button.NormalPicture() = face;
    button.Invalidate();
}

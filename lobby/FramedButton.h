// Dialog picture buttons: a picture of three frames side by side (normal,
// hover, pressed) cut into an image list; the button shows one frame as its
// normal picture and frame 2 while pressed.
#pragma once

#include "fc/ImageBtn.h"
#include "vcl/Graphics.h"

#include <filesystem>

// Loads the picture (EFOpenError when it cannot be read), cuts it into
// `list`, sizes `button` to one frame, normal picture frame 0 and pressed
// picture frame 2.
void LoadFramedButton(TfcImageBtn& button, TImageList& list, const std::filesystem::path& picture);
// Frame `frame` of `list` becomes the button's normal picture; no change
// when the list has no such frame.
void SetButtonFace(TfcImageBtn& button, const TImageList& list, int frame);

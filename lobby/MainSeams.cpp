// Default bodies of the lobby window's seams (see the top of Main.h). Each
// area replaces its own: define the function in your file and delete its
// default here in the same commit.
#include "Main.h"

#include "win/Debug.h"

#include <filesystem>

// ---- Messages and dispatch ------------------------------------------------
bool TForm1::VipBackgroundVisible() { return false; }

// ---- Skin -------------------------------------------------------------------
void TForm1::LayoutVipView() {}


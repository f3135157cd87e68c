// The main form's life and the bridge from the library to the form.
#include "Main.h"


TForm1* Form1 = nullptr;

TForm1::TForm1(QWidget* owner) : cGameForm(::Variant(19), owner) { SetBounds(0, 0, 800, 600); }

TForm1::~TForm1() = default;


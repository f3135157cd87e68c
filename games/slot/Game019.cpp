// Program entry of Game019.
#include "Main.h"

#include "vcl/Application.h"

#include <exception>
#include <string>

int main(int argc, char** argv) {
    std::string line;
    for (int i = 1; i < argc; ++i) line += std::string(" ") + argv[i];
    if (argc > 1) line += " ";
    SetCommandLine(line);
    TApplication app(argc, argv);
    try {
        Application->Initialize();
        Application->SetTitle("Tamsel");
        Application->CreateForm(Form1);
        return Application->Run();
    } catch (const std::exception& e) {
        Application->ShowException(e);
    } catch (...) {
        Application->ShowException(std::string_view());
    }
    return 0;
}

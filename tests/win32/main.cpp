// The Windows test program: runs the cases that drive the real main window.
// Arguments: --language=en|ru (the user's language the run is started with),
// --dump=FOLDER (pictures for an outside decoder), --filter=TEXT.
#include <windows.h>
#include <ole2.h>

#include <string>

#include "Harness.hpp"

namespace vellumark::wintest {
int runRegisteredCases(const std::string& filter);
}

int main(int argc, char** argv) {
    using vellumark::wintest::options;
    std::string filter;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--language=ru") options().russian = true;
        else if (argument.rfind("--dump=", 0) == 0) options().dumpFolder = argument.substr(7);
        else if (argument.rfind("--filter=", 0) == 0) filter = argument.substr(9);
    }
    // OLE as the program has it: the controls' accessible objects go through
    // it, and so does dragging the picture out.
    OleInitialize(nullptr);
    const int result = vellumark::wintest::runRegisteredCases(filter);
    OleUninitialize();
    return result;
}

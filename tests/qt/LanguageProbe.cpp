// Prints the language identifier the front end reads from the system locale
// and exits 0 when it is the expected one (argv[1], e.g. 0x0419).
#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>

#include "SystemLanguage.hpp"

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s EXPECTED_LANGUAGE_ID\n", argv[0]);
        return 2;
    }
    const long expected = std::strtol(argv[1], nullptr, 16);
    const std::int32_t actual = vellumark::systemLanguageId();
    std::printf("language 0x%04x, expected 0x%04lx\n", static_cast<unsigned>(actual), expected);
    return actual == expected ? 0 : 1;
}

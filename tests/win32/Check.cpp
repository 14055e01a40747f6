/*
 * Keeps the running case's state in two file-level variables: a failure count that recordFailure
 * raises and a context note that setContext sets, both reset before each case. runRegisteredCases
 * walks the cases that Registration objects pushed into the registry and runs those matching the
 * filter. It counts an exception that escapes a case as one more failure, and prints a RUN line
 * and then an OK or FAIL line per case, then a total. Every line goes out through writeLine.
 */
#include "Check.hpp"

#include <cstdio>
#include <exception>

#include "vellumark/Utf.hpp"

namespace vellumark::wintest {
namespace {

int failuresInCase = 0;
std::string context;

void writeLine(const std::string& line) {
    // msvcrt's wide printing drops what is not ASCII: write the UTF-8 bytes.
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    // Flushed after each line, so what was written is out before a later crash or hang.
    std::fflush(stdout);
}

}  // namespace

std::vector<TestCase>& registeredCases() {
    // A function-local static exists from its first call on, so Registration objects in other
    // files can push into it during static initialization.
    static std::vector<TestCase> cases;
    return cases;
}

void recordFailure(const char* file, int line, const std::string& what) {
    ++failuresInCase;
    std::string where = file;
    const auto slash = where.find_last_of("/\\");
    if (slash != std::string::npos) where = where.substr(slash + 1);
    writeLine("    " + where + ":" + std::to_string(line) + ": " + what +
              (context.empty() ? "" : "\n      in: " + context));
}

std::string describe(const std::u16string& value) {
    std::string text = toUtf8(value);
    // For example, 5596 code units of '1' show as 200 digits followed by "... (5596 code units)".
    if (text.size() > 200) text = text.substr(0, 200) + "... (" + std::to_string(value.size()) + " code units)";
    return '"' + text + '"';
}

std::string describe(const std::string& value) { return '"' + value + '"'; }

void setContext(const std::string& note) { context = note; }

// Runs every case whose name contains filter (all when it is empty).
int runRegisteredCases(const std::string& filter) {
    int passed = 0;
    int failed = 0;
    for (const TestCase& testCase : registeredCases()) {
        if (!filter.empty() && std::string(testCase.name).find(filter) == std::string::npos)
            continue;
        failuresInCase = 0;
        context.clear();
        writeLine("[ RUN  ] " + std::string(testCase.name));
        try {
            testCase.run();
        } catch (const std::exception& error) {
            recordFailure(__FILE__, __LINE__, std::string("exception: ") + error.what());
        } catch (...) {
            recordFailure(__FILE__, __LINE__, "unknown exception");
        }
        if (failuresInCase == 0) {
            ++passed;
            writeLine("[  OK  ] " + std::string(testCase.name));
        } else {
            ++failed;
            writeLine("[ FAIL ] " + std::string(testCase.name));
        }
    }
    writeLine(std::to_string(passed) + " passed, " + std::to_string(failed) + " failed");
    // The process exit code: nonzero when any case failed.
    return failed == 0 ? 0 : 1;
}

}  // namespace vellumark::wintest

// A tiny test runner for the Windows test program (GoogleTest is not built
// for mingw-w64 here): cases register themselves, checks record failures and
// let the case go on, and the run ends with the line "N passed, N failed".
#pragma once

#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace vellumark::wintest {

struct TestCase {
    const char* name;
    void (*run)();
};

std::vector<TestCase>& registeredCases();

struct Registration {
    Registration(const char* name, void (*run)()) { registeredCases().push_back({name, run}); }
};

#define WIN_TEST(name)                                                                 \
    static void name();                                                                \
    static const ::vellumark::wintest::Registration name##Registration{#name, &name}; \
    static void name()

// Records a failure of the running case (where, and what was seen).
void recordFailure(const char* file, int line, const std::string& what);

// Text for values in failure messages; UTF-16 is written as UTF-8.
std::string describe(const std::u16string& value);
std::string describe(const std::string& value);
inline std::string describe(const char* value) { return describe(std::string(value)); }
inline std::string describe(const std::wstring& value) {
    return describe(std::u16string(value.begin(), value.end()));
}
template <class T>
std::string describe(const T& value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

template <class A, class B>
bool checkEqual(const A& actual, const B& expected, const char* actualText,
                const char* expectedText, const char* file, int line) {
    if (actual == expected) return true;
    recordFailure(file, line,
                  std::string(actualText) + " == " + expectedText + "\n      actual:   " +
                      describe(actual) + "\n      expected: " + describe(expected));
    return false;
}

// A note that is printed with the next failure of the running case, naming
// the row of a table that is being checked.
void setContext(const std::string& context);

}  // namespace vellumark::wintest

#define CHECK(condition)                                                                 \
    ((condition) ? true                                                                  \
                 : (::vellumark::wintest::recordFailure(__FILE__, __LINE__, #condition), \
                    false))
#define CHECK_EQ(actual, expected) \
    ::vellumark::wintest::checkEqual((actual), (expected), #actual, #expected, __FILE__, __LINE__)

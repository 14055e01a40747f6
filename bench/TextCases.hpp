// The texts the benchmarks type: the longest that still fit version 40 at
// level Medium in each segment mode, a typical URL and a short word.
#pragma once

#include <string>
#include <vector>

namespace vellumark::bench {

struct TextCase {
    std::string name;     // the benchmark's case name, e.g. "latin2331"
    std::u16string text;  // as the memo holds it
    bool fullSize;        // the symbol is version 40
};

// digits5596, alnum3391, latin2331, cyrillic1165, url200, word5, in this
// order. Their characters vary (a fixed pseudo-random sequence), so the
// encoder does the work of a real text; the same on every run.
const std::vector<TextCase>& textCases();

// The case of that name; throws std::out_of_range for an unknown one.
const TextCase& textCase(const std::string& name);

}  // namespace vellumark::bench

// The texts a screen reader reads for a control (its name, its description)
// are given again at every painting, and each resize step paints: the reader
// is told only of real changes.
#pragma once

#include <string>

namespace vellumark {

// Makes current the new text and answers true when the two differ: the front
// end then tells the screen reader. Equal texts leave current as it is and
// answer false, and the reader hears nothing.
inline bool changeAccessibleText(std::u16string& current, const std::u16string& text) {
    if (current == text) return false;
    current = text;
    return true;
}

}  // namespace vellumark

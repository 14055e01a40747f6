#include "SystemLanguage.hpp"

#include <QLocale>

#include "vellumark/Texts.hpp"

namespace vellumark {

// Only Russian is told apart: languageIdFor receives a flag, not the locale.
std::int32_t systemLanguageId() {
    return languageIdFor(QLocale::system().language() == QLocale::Russian);
}

}  // namespace vellumark

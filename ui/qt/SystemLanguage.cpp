#include "SystemLanguage.hpp"

#include <QLocale>

namespace vellumark {

std::int32_t systemLanguageId() {
    constexpr std::int32_t kRussian = 0x0419;  // LANG_RUSSIAN, SUBLANG_DEFAULT
    constexpr std::int32_t kEnglish = 0x0409;  // LANG_ENGLISH, SUBLANG_ENGLISH_US
    return QLocale::system().language() == QLocale::Russian ? kRussian : kEnglish;
}

}  // namespace vellumark

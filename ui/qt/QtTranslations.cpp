#include "QtTranslations.hpp"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "SystemLanguage.hpp"
#include "vellumark/Texts.hpp"

namespace vellumark {
namespace {

// Qt's Russian catalogue leaves its standard button "OK" in Latin letters;
// the Russian system's boxes read "ОК" in Cyrillic. Asked before Qt's
// catalogue, this gives that one text and leaves every other to it.
class RussianOkButton : public QTranslator {
public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override {
        Q_UNUSED(disambiguation);
        Q_UNUSED(n);
        if (qstrcmp(context, "QPlatformTheme") == 0 && qstrcmp(sourceText, "OK") == 0)
            return QStringLiteral("ОК");
        return {};
    }

    bool isEmpty() const override { return false; }
};

}  // namespace

bool installQtTranslations() {
    // The same rule that picks the program's own texts.
    if (!isRussian(primaryLanguage(systemLanguageId()))) return false;
    // Owned by the application, which keeps using them until it ends.
    auto* catalogue = new QTranslator(QCoreApplication::instance());
    if (!catalogue->load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete catalogue;
        return false;
    }
    // The translator installed last is asked first.
    return QCoreApplication::installTranslator(catalogue) &&
           QCoreApplication::installTranslator(new RussianOkButton(QCoreApplication::instance()));
}

}  // namespace vellumark

/*
 * Builds the picture's one-line description in Russian or English: the symbol version, its modules
 * per side written twice around "×", and the picture width in pixels, each number written by
 * decimal and each noun put in the form its count calls for.
 */
#include "vellumark/PictureDescription.hpp"

#include "vellumark/StatusText.hpp"
#include "vellumark/Texts.hpp"

namespace vellumark {
namespace {

// The three Russian forms of a counted noun: for 1 (21, 31, ...), for 2 to 4
// (22 to 24, ...), and for the rest, 11 to 14 included.
struct RussianForms {
    const char16_t* one;
    const char16_t* few;
    const char16_t* many;

    // Checks the last two digits before the last one, so 11 to 14 take the "many" form even though
    // they end in 1 to 4; for example 21 gives one, 112 gives many, 103 gives few and 25 gives
    // many.
    const char16_t* forCount(std::int64_t n) const {
        const std::int64_t lastTwo = n % 100;
        const std::int64_t last = n % 10;
        if (lastTwo >= 11 && lastTwo <= 14) return many;
        if (last == 1) return one;
        if (last >= 2 && last <= 4) return few;
        return many;
    }
};

const RussianForms kRussianModules{u"модуль", u"модуля", u"модулей"};
const RussianForms kRussianPixels{u"пиксель", u"пикселя", u"пикселей"};

}  // namespace

std::u16string pictureDescription(std::int32_t langId, int version, int modulesPerSide,
                                  int pictureWidth) {
    const std::u16string side = decimal(modulesPerSide);
    const std::u16string width = decimal(pictureWidth);
    const std::u16string number = decimal(version);
    // decimal throws on a negative argument, so a negative version, side or width throws before
    // any text is built. Russian takes its noun forms from RussianForms, while English adds "s" to
    // every count except exactly 1.
    if (isRussian(langId))
        return u"Версия " + number + u", " + side + u" × " + side + u" " +
               kRussianModules.forCount(modulesPerSide) + u", " + width + u" " +
               kRussianPixels.forCount(pictureWidth);
    return u"Version " + number + u", " + side + u" × " + side +
           (modulesPerSide == 1 ? u" module, " : u" modules, ") + width +
           (pictureWidth == 1 ? u" pixel" : u" pixels");
}

}  // namespace vellumark

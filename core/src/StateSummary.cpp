#include "vellumark/StateSummary.hpp"

#include "vellumark/StatusText.hpp"
#include "vellumark/Texts.hpp"

namespace vellumark {

std::u16string stateSummary(std::int32_t langId, std::int64_t characterCount,
                            const std::optional<std::u16string>& pictureDescription) {
    if (characterCount == 0) return promptText(langId);
    const std::u16string count = decimal(characterCount);
    // The label ends in a blank, and ", image width" is left to the
    // description, which says the width in pixels.
    if (!pictureDescription) return countLabel(langId) + count + u".";
    return countLabel(langId) + count + u". " + *pictureDescription;
}

}  // namespace vellumark

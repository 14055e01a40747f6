#include "PictureActions.hpp"

#include "vellumark/Texts.hpp"

namespace vellumark {
namespace {

// A chord's name: modifiers as their keys are labelled, then the key's own
// name, a word for a named key and the letter for a letter key.
std::u16string chordName(KeyChord chord, std::int32_t langId) {
    std::u16string name;
    if (chord.shift.control) name += u"Ctrl+";
    if (chord.shift.alt) name += u"Alt+";
    if (chord.shift.shift) name += u"Shift+";
    if (chord.key == kVkReturn)
        name += enterKeyName(langId);
    else if (chord.key == kVkSpace)
        name += spaceKeyName(langId);
    else
        name += static_cast<char16_t>(chord.key);
    return name;
}

PictureAction action(PictureKeyAction does, std::u16string name, std::u16string description,
                     std::vector<KeyChord> chords, std::int32_t langId) {
    std::vector<std::u16string> keys;
    for (const KeyChord chord : chords) keys.push_back(chordName(chord, langId));
    return {does, std::move(name), std::move(description), std::move(chords), std::move(keys)};
}

}  // namespace

std::vector<PictureAction> pictureActions(std::int32_t langId) {
    constexpr ShiftState kNone{};
    constexpr ShiftState kControl{false, true, false, false};
    return {
        action(PictureKeyAction::Click, autoScaleActionName(langId),
               autoScaleActionDescription(langId), {{kVkReturn, kNone}, {kVkSpace, kNone}}, langId),
        action(PictureKeyAction::Copy, kCopyCaption, copyActionDescription(langId),
               {{kVkC, kControl}}, langId),
    };
}

}  // namespace vellumark

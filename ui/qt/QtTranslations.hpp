// Qt's own texts (the standard buttons of its dialogs) in the user's
// language, as the system's boxes have them on Windows.
#pragma once

namespace vellumark {

// For a Russian user, installs Qt's Russian translation of its own texts into
// the application; for every other user Qt's English texts stay, as the
// program's own do. Returns whether a translation was installed: false also
// when Qt's translations are not on the machine. Call once, after the
// application object exists.
bool installQtTranslations();

}  // namespace vellumark

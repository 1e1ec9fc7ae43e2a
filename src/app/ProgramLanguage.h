// The language the program speaks, switched while it runs.
//
// The texts are written in Hungarian; English comes from the program's own
// translation, built into its resources. Qt's dialogs, buttons and context
// menus speak Hungarian through Qt's translation of its own texts (when it is
// installed) and are English without it. Switching installs one translator
// and removes the other; Qt then sends every window a LanguageChange, on
// which each window sets its texts again. The system's locale plays no part.
#pragma once

#include "core/Language.h"

namespace vetrolia {

// Installs the translators of a language on the application. Needs a
// QCoreApplication; a language already in use changes nothing.
void installLanguage(Language language);

} // namespace vetrolia

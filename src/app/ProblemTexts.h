// The window's Hungarian words for what the file layer and the format readers
// report as codes: a refused text's reason with its line and values, and the
// system's error numbers.
//
// The system's own text (strerror) follows the locale and is English wherever
// Hungarian locale data is missing, so the errors a user meets when reading
// and writing files have their wording here; any other number falls back to
// the system's text. The command-line tool keeps English (IoResult::reason).
#pragma once

#include "storage/IoResult.h"

#include <QString>

namespace vetrolia {

// "N. sor: " and the reason, e.g. "2. sor: váratlan karakter: 'h'".
QString refusalText(const Refusal &refusal);

// The error number as a sentence, e.g. "Nincs ilyen fájl vagy mappa.".
QString systemErrorText(int code);

} // namespace vetrolia

// The languages the program's texts come in. The settings file keeps the
// choice and the settings dialog offers it; the texts themselves live in the
// window's layers, with Qt's translation files.
#pragma once

namespace vetrolia {

// Hungarian, the language the texts are written in, unless the user chose another.
enum class Language { Hungarian, English };

} // namespace vetrolia

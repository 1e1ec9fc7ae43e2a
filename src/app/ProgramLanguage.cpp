#include "app/ProgramLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace vetrolia {

namespace {

// The application owns the translators, found again by name, so they live
// as long as it does and every window of the program shares them.
QTranslator *translator(const char *name, const QString &file, const QString &folder)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (auto *existing = app->findChild<QTranslator *>(QLatin1String(name), Qt::FindDirectChildrenOnly))
        return existing;
    auto *made = new QTranslator(app);
    made->setObjectName(QLatin1String(name));
    // A file that does not load leaves an empty translator, which Qt refuses
    // to install: those texts simply stay as they are written.
    (void)made->load(file, folder);
    return made;
}

// Qt sends a LanguageChange on every installation and removal, so each is
// made only when it changes something.
void setInstalled(QTranslator *translator, bool installed)
{
    if (translator->property("installed").toBool() == installed)
        return;
    translator->setProperty("installed", installed);
    if (installed)
        QCoreApplication::installTranslator(translator);
    else
        QCoreApplication::removeTranslator(translator);
}

} // namespace

void installLanguage(Language language)
{
    QTranslator *english = translator("VetroliaEnglish", QStringLiteral("vetrolia_en"),
                                      QStringLiteral(":/translations"));
    QTranslator *qtHungarian = translator("QtHungarian", QStringLiteral("qtbase_hu"),
                                          QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    const bool inEnglish = language == Language::English;
    setInstalled(qtHungarian, !inEnglish);
    setInstalled(english, inEnglish);
}

} // namespace vetrolia

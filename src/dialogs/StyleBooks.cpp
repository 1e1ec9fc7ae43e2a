#include "StyleBooks.h"

#include <QFile>
#include <QHash>
#include <QWidget>

QString styleSheetOf(int number)
{
    if (!isStyleBook(number) || QLatin1String(StyleBooks[number].styleName) == QLatin1String("NONE"))
        return {};
    // Each sheet is read from the resources once and kept for later switches.
    static QHash<int, QString> sheets;
    auto found = sheets.constFind(number);
    if (found != sheets.constEnd())
        return *found;
    QFile file(QStringLiteral(":/styles/%1.qss").arg(QString::fromLatin1(StyleBooks[number].styleName).toLower()));
    QString sheet;
    if (file.open(QIODevice::ReadOnly | QIODevice::Text))
        sheet = QString::fromUtf8(file.readAll());
    sheets.insert(number, sheet);
    return sheet;
}

void applyStyleBook(QWidget &window, int number)
{
    const QString sheet = styleSheetOf(number);
    if (window.styleSheet() != sheet)
        window.setStyleSheet(sheet);
}

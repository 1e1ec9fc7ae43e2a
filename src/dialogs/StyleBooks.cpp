/*
 * Turns a style number into a sheet, sets it on a window and then restores the fonts that the
 * change disturbs. The fonts to restore travel as a dynamic property on the widgets themselves, so
 * no separate list has to follow their lifetimes.
 */
#include "dialogs/StyleBooks.h"

#include <QFile>
#include <QFont>
#include <QHash>
#include <QVariant>
#include <QWidget>

namespace vetrolia {

namespace {

// The dynamic property that marks a widget whose font is kept.
constexpr const char *KeptFontProperty = "vetroliaKeptFont";

// Attributes set in font win, and the rest come from each widget. A descendant that is a window
// keeps its font, though the widgets inside it are still reached.
void setFontBelow(QWidget &widget, const QFont &font)
{
    widget.setFont(font.resolve(widget.font()));
    for (QWidget *child : widget.findChildren<QWidget *>()) {
        if (!child->isWindow())
            child->setFont(font.resolve(child->font()));
    }
}

} // namespace

QString styleSheetOf(int number)
{
    if (!isStyleBook(number) || QLatin1String(StyleBooks[number].styleName) == QLatin1String("NONE"))
        return {};
    // Each sheet is read from the resources once and kept for later switches.
    static QHash<int, QString> sheets;
    auto found = sheets.constFind(number);
    if (found != sheets.constEnd())
        return *found;
    // Number 7 gives ":/styles/rubygraphite.qss": the file follows styleName, not listText.
    QFile file(QStringLiteral(":/styles/%1.qss").arg(QString::fromLatin1(StyleBooks[number].styleName).toLower()));
    QString sheet;
    if (file.open(QIODevice::ReadOnly | QIODevice::Text))
        sheet = QString::fromUtf8(file.readAll());
    // A sheet that could not be opened is kept too, as an empty string.
    sheets.insert(number, sheet);
    return sheet;
}

void applyStyleBook(QWidget &window, int number)
{
    const QString sheet = styleSheetOf(number);
    if (window.styleSheet() != sheet)
        window.setStyleSheet(sheet);
    for (QWidget *widget : window.findChildren<QWidget *>()) {
        const QVariant kept = widget->property(KeptFontProperty);
        if (kept.isValid())
            setFontBelow(*widget, kept.value<QFont>());
    }
}

void keepFont(QWidget &widget, const QFont &font)
{
    widget.setProperty(KeptFontProperty, font);
    setFontBelow(widget, font);
}

} // namespace vetrolia

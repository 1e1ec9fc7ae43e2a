// The style sheets as the build makes them from the template and the token
// files: each style's resource is its own, complete sheet that Qt parses, and
// every image it names is in the resources (Qt draws nothing, and says
// nothing, for a missing one).
#include "dialogs/StyleBooks.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QRegularExpression>
#include <QStringList>
#include <QWidget>

using namespace vetrolia;

namespace {

QStringList messages;

void keepMessage(QtMsgType, const QMessageLogContext &, const QString &message) { messages << message; }

TEST(StyleSheets, EachStyleHasItsOwnCompleteSheetThatQtParses)
{
    for (int number = 0; number < static_cast<int>(StyleBooks.size()); ++number) {
        const QString name = QString::fromLatin1(StyleBooks[number].styleName);
        if (name == QLatin1String("NONE"))
            continue;
        SCOPED_TRACE(name.toStdString());
        const QString sheet = styleSheetOf(number);
        ASSERT_FALSE(sheet.isEmpty());
        // The resource under the style's name holds that style's sheet.
        EXPECT_TRUE(sheet.startsWith(QStringLiteral("/* %1: ").arg(name))) << sheet.left(80).toStdString();
        // Nothing of the template is left: no token, no note.
        EXPECT_FALSE(sheet.contains(QLatin1Char('@')));
        EXPECT_FALSE(sheet.contains(QRegularExpression(QStringLiteral("(^|\n)##"))));

        const QRegularExpression url(QStringLiteral("url\\(([^)]*)\\)"));
        int images = 0;
        for (const QRegularExpressionMatch &match : url.globalMatch(sheet)) {
            EXPECT_FALSE(QImage(match.captured(1)).isNull()) << match.captured(1).toStdString();
            ++images;
        }
        EXPECT_GT(images, 0) << "the arrows and check marks are images";

        messages.clear();
        const QtMessageHandler previous = qInstallMessageHandler(keepMessage);
        QWidget widget;
        widget.setStyleSheet(sheet);
        widget.ensurePolished();
        qInstallMessageHandler(previous);
        EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
    }
}

} // namespace

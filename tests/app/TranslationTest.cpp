// Qt's own dialogs speak the program's language.
#include "app/ApplicationWindows.h"
#include "MainWindowTest.h"

#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QPushButton>

using namespace vetrolia;

namespace {

// Checks that Qt's stock Cancel button reads Hungarian in two places: the button box inside the
// main window's save dialog, and a box the test builds itself once the window has started.
class QtTexts : public MainWindowTest {};

TEST_F(QtTexts, FileDialogsAndButtonsAreHungarian)
{
    // Without Qt's own catalogue the button would keep its English text, so a machine lacking it
    // skips the test instead of failing.
    if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_hu.qm"))
        GTEST_SKIP() << "Qt's Hungarian translation is not installed";
    TMainForm &f = start();
    // The widget-based dialog, as on a desktop without a platform file dialog.
    f.SaveDialog1->setOption(QFileDialog::DontUseNativeDialog);
    const auto boxes = f.SaveDialog1->findChildren<QDialogButtonBox *>();
    ASSERT_FALSE(boxes.isEmpty());
    const QPushButton *cancel = boxes.first()->button(QDialogButtonBox::Cancel);
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text(), "Mégse");
    QDialogButtonBox standalone(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    EXPECT_EQ(standalone.button(QDialogButtonBox::Cancel)->text(), "Mégse");
}

} // namespace

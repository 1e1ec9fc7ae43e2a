// Renders the program's windows in each of the nine visual styles into PNG
// files, so that the looks of two builds can be compared pixel for pixel
// (scripts/compare-styles).
//
// Each style is chosen as a click in the settings dialog's list chooses it
// (TSetForm::ListBox1Click, which gives it to the main window through
// TMainForm::chooseStyleBook and then to the dialog). The windows are grabbed
// without being shown and without running the event loop: no timer fires, so
// the board keeps its start-up pattern and two runs draw the same pictures.
//
// Besides the main window, the settings dialog and the about box, a sampler
// dialog owned by the main window holds the kinds of controls the sheets
// style but the windows do not show (menus, combo boxes, text fields,
// disabled buttons, trees with headers), so their rules are compared too.
//
// Usage: vetrolia-style-shots OUTPUT_FOLDER
// Writes N-NAME-WINDOW.png for each style number N (NAME its name in lower
// case, WINDOW one of main, settings, about, sampler, menu). The settings
// and home folders are private to the run.
#include "app/ApplicationWindows.h"
#include "app/VetroliaApplication.h"
#include "dialogs/StyleBooks.h"
#include "dialogs/TAbout.h"
#include "dialogs/TSetForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>

#include <cstdio>
#include <exception>
#include <memory>

using namespace vetrolia;

namespace {

// Controls in the states the sheets give rules for, one of each.
QDialog *makeSampler(QWidget *owner, QMenu *&menu)
{
    auto *sampler = new QDialog(owner);
    sampler->setObjectName(QStringLiteral("StyleSampler"));
    auto *grid = new QGridLayout(sampler);

    auto *combo = new QComboBox;
    combo->addItems({QStringLiteral("Kombó"), QStringLiteral("Második")});
    auto *editableCombo = new QComboBox;
    editableCombo->setEditable(true);
    editableCombo->addItem(QStringLiteral("Szerkeszthető"));
    auto *edit = new QLineEdit(QStringLiteral("Szövegmező"));
    auto *disabledEdit = new QLineEdit(QStringLiteral("Tiltott"));
    disabledEdit->setEnabled(false);
    grid->addWidget(combo, 0, 0);
    grid->addWidget(editableCombo, 0, 1);
    grid->addWidget(edit, 1, 0);
    grid->addWidget(disabledEdit, 1, 1);

    auto *defaultButton = new QPushButton(QStringLiteral("Alapgomb"));
    defaultButton->setDefault(true);
    auto *disabledButton = new QPushButton(QStringLiteral("Tiltott gomb"));
    disabledButton->setEnabled(false);
    grid->addWidget(defaultButton, 2, 0);
    grid->addWidget(disabledButton, 2, 1);

    auto *checked = new QCheckBox(QStringLiteral("Bejelölt"));
    checked->setChecked(true);
    auto *disabledLabel = new QLabel(QStringLiteral("Tiltott felirat"));
    disabledLabel->setEnabled(false);
    grid->addWidget(checked, 3, 0);
    grid->addWidget(disabledLabel, 3, 1);

    auto *spin = new QSpinBox;
    spin->setRange(0, 10); // at its minimum: the down arrow is off
    auto *disabledSpin = new QSpinBox;
    disabledSpin->setValue(5);
    disabledSpin->setEnabled(false);
    grid->addWidget(spin, 4, 0);
    grid->addWidget(disabledSpin, 4, 1);

    auto *checkedTool = new QToolButton;
    checkedTool->setText(QStringLiteral("Eszköz"));
    checkedTool->setCheckable(true);
    checkedTool->setChecked(true);
    grid->addWidget(checkedTool, 5, 0);

    auto *tree = new QTreeWidget;
    tree->setHeaderLabels({QStringLiteral("Név"), QStringLiteral("Érték")});
    tree->setAlternatingRowColors(true);
    for (int i = 0; i < 12; ++i)
        tree->addTopLevelItem(new QTreeWidgetItem({QStringLiteral("Sor %1").arg(i), QString::number(i * i)}));
    tree->setCurrentItem(tree->topLevelItem(1));
    tree->setFixedHeight(120);
    tree->setColumnWidth(0, 240); // wider than the view: both scroll bars and their corner
    grid->addWidget(tree, 6, 0, 1, 2);

    sampler->setFixedSize(420, 340);

    menu = new QMenu(sampler);
    menu->addAction(QStringLiteral("Megnyitás"));
    menu->addAction(QStringLiteral("Mentés"))->setEnabled(false);
    menu->addSeparator();
    QAction *selected = menu->addAction(QStringLiteral("Kilépés"));
    menu->setActiveAction(selected);
    return sampler;
}

bool save(QWidget &widget, const QString &path)
{
    const QImage image = widget.grab().toImage();
    if (image.isNull() || !image.save(path)) {
        std::fprintf(stderr, "vetrolia-style-shots: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    VetroliaApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: vetrolia-style-shots OUTPUT_FOLDER\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(out.path())) {
        std::fprintf(stderr, "vetrolia-style-shots: cannot create %s\n", argv[1]);
        return 1;
    }

    std::unique_ptr<TMainForm> form;
    try {
        form = createApplicationWindows();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "vetrolia-style-shots: %s\n", e.what());
        return 1;
    }
    QMenu *menu = nullptr;
    QDialog *sampler = makeSampler(form.get(), menu);

    bool written = true;
    for (int number = 0; number < static_cast<int>(StyleBooks.size()); ++number) {
        form->SetForm->ListBox1->setCurrentRow(number);
        form->SetForm->ListBox1Click();
        QCoreApplication::sendPostedEvents(); // not timers: the board stays still
        const QString prefix =
            out.filePath(QStringLiteral("%1-%2-").arg(number).arg(QString::fromLatin1(StyleBooks[number].styleName).toLower()));
        written = save(*form, prefix + "main.png") && written;
        written = save(*form->SetForm, prefix + "settings.png") && written;
        written = save(*form->About, prefix + "about.png") && written;
        written = save(*sampler, prefix + "sampler.png") && written;
        written = save(*menu, prefix + "menu.png") && written;
    }
    return written ? 0 : 1;
}

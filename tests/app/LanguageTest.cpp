// The program's language: Hungarian unless the settings file says Nyelv=en,
// never the system's; English for every text the windows keep on show, for
// their messages, at once when chosen in the settings dialog and back again.
#include "app/ApplicationWindows.h"
#include "app/PopulationWindow.h"
#include "core/Rule.h"
#include "dialogs/TAbout.h"
#include "dialogs/TSetForm.h"
#include "MainWindowTest.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QPlainTextEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTableWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>

#include <map>
#include <vector>

using namespace vetrolia;

namespace {

// Where a text is shown, and the text.
using Texts = std::map<QString, QString>;

// The texts that read the same in both languages.
bool sameInBothLanguages(const QString &text)
{
    static const QStringList same = {"Emoji", "Start/Stop", "OK"};
    return same.contains(text);
}

class LanguageChoice : public MainWindowTest {
protected:
    TMainForm &startIn(const QByteArray &vetroliaSection)
    {
        if (!vetroliaSection.isEmpty())
            writeSettingsFile("[Vetrolia]\r\n" + vetroliaSection);
        startStopped();
        processPendingEvents();
        return *form;
    }

    void choose(int languageRow)
    {
        form->SetForm->show();
        form->SetForm->LanguageComboBox->setCurrentIndex(languageRow);
        emit form->SetForm->LanguageComboBox->activated(languageRow);
        processPendingEvents();
    }

    // Every text the windows keep on show, after the status bar's labels
    // have something to say.
    Texts walk()
    {
        TMainForm &f = *form;
        f.setRule(*parseRule("B36/S23").rule);
        if (f.editing.placementOrientation.isIdentity()) {
            f.TurnActionExecute();
            f.MirrorActionExecute();
        }
        f.setWrapAround(true); // the feedback box's hint shows only on a wrap-around board
        f.showPopulation();    // as the window's next repaint does
        f.About->show();       // the settings file's path is filled as it shows
        processPendingEvents();

        Texts texts;
        for (QAction *title : f.MenuBar1->actions()) {
            texts["menu " + QString::number(f.MenuBar1->actions().indexOf(title))] = title->text();
            for (const QAction *entry : title->menu()->actions())
                if (!entry->isSeparator())
                    texts["entry " + entry->objectName()] = entry->text().section('\t', 0, 0);
        }
        texts["toolbar"] = f.GroupBox1->title();
        for (const QToolButton *button : f.ToolBar1->findChildren<QToolButton *>())
            texts["hint " + button->objectName()] = button->toolTip();
        // The counter's caption stands on the toolbar or, in a narrow window, in the status bar.
        for (const QLabel *label :
             f.ToolBar1->findChildren<QLabel *>() + f.toolBar().statusBarCounter()->findChildren<QLabel *>())
            if (label != f.IteraciosLabel)
                texts["toolbar " + label->objectName()] = label->text();
        texts["feedback"] = f.InverseCheckBox->text();
        texts["feedback hint"] = f.InverseCheckBox->toolTip();
        for (const QLabel *label : {f.ruleLabel, f.orientationLabel, f.populationLabel})
            texts["status " + label->objectName()] = label->text();

        const TSetForm &s = *f.SetForm;
        texts["settings"] = s.windowTitle();
        texts["settings caption"] = s.Label1->text();
        for (const QPushButton *button : s.findChildren<QPushButton *>())
            texts["settings " + button->objectName()] = button->text();
        for (const QLabel *label : {s.RuleLabel, s.LanguageLabel})
            texts["settings " + label->objectName()] = label->text();
        texts["settings rule hint"] = s.RuleComboBox->toolTip();

        const TAbout &a = *f.About;
        texts["about"] = a.windowTitle();
        for (int i = 0; i < a.TabControl1->count(); ++i)
            texts["about tab " + QString::number(i)] = a.TabControl1->tabText(i);
        texts["about path"] = a.PathLabel->text().section('\n', 0, 0);
        texts["about button"] = a.OKButton->text();
        texts["about agreement"] = a.Memo1->toPlainText().section('\n', 1); // after the name and version

        const PopulationWindow &p = f.populationWindow();
        texts["population"] = p.windowTitle();
        for (const QWidget *w : p.findChildren<QWidget *>())
            if (auto *button = qobject_cast<const QPushButton *>(w))
                texts["population " + button->objectName()] = button->text();
            else if (auto *label = qobject_cast<const QLabel *>(w))
                texts["population " + label->objectName()] = label->text().section(QRegularExpression("\\d"), 0, 0);
        return texts;
    }

    // The English walk against the Hungarian one: the same places, and a new
    // text in each unless the two languages share the word.
    static void expectAllTranslated(const Texts &hungarian, const Texts &english)
    {
        ASSERT_EQ(hungarian.size(), english.size());
        for (auto h = hungarian.begin(), e = english.begin(); h != hungarian.end(); ++h, ++e) {
            ASSERT_EQ(h->first, e->first);
            EXPECT_FALSE(e->second.isEmpty()) << qPrintable(h->first);
            if (!sameInBothLanguages(h->second)) {
                EXPECT_NE(h->second, e->second) << qPrintable(h->first) << " still reads " << qPrintable(e->second);
            }
        }
    }

    // The same places with the same texts, each difference named.
    static void expectSame(const Texts &expected, const Texts &actual, const char *what)
    {
        EXPECT_EQ(expected.size(), actual.size()) << what;
        for (const auto &[place, text] : expected) {
            const auto found = actual.find(place);
            if (found == actual.end()) {
                ADD_FAILURE() << what << ": " << qPrintable(place) << " is missing";
            } else if (found->second != text) {
                ADD_FAILURE() << what << ": " << qPrintable(place) << " reads \"" << qPrintable(found->second)
                              << "\", not \"" << qPrintable(text) << "\"";
            }
        }
    }

    static QString cancelText()
    {
        const QDialogButtonBox box(QDialogButtonBox::Cancel);
        return box.button(QDialogButtonBox::Cancel)->text();
    }

    static QStringList menuTitles(const TMainForm &f)
    {
        QStringList titles;
        for (const QAction *title : f.MenuBar1->actions())
            titles << title->text();
        return titles;
    }
};

TEST_F(LanguageChoice, NyelvEnGivesEveryShownTextInEnglish)
{
    startIn({});
    const Texts hungarian = walk();
    EXPECT_EQ(menuTitles(*form), QStringList({"&Fájl", "&Nézet", "&Beállítások", "&Alakzatok", "&Segítség"}));
    closeAndDestroy();

    writeSettingsFile("[Vetrolia]\r\nNyelv=en\r\n");
    startIn({});
    EXPECT_EQ(menuTitles(*form), QStringList({"&File", "&View", "&Settings", "Sh&apes", "&Help"}));
    const Texts english = walk();
    expectAllTranslated(hungarian, english);
    // The action names are the English entries where the program has them.
    const std::pair<const char *, const char *> entries[] = {{"ActionClickEnableItem", "Click Enabled"},
                                                             {"GosperActionItem", "Gosper Glider Gun"},
                                                             {"CovidaActionItem", "Random"},
                                                             {"ActionChessItem", "Chess"}};
    for (const auto &[item, text] : entries)
        EXPECT_EQ(english.at(QString("entry ") + item), text);
    // The actions themselves keep their names in both languages.
    EXPECT_EQ(form->action("GosperAction")->text(), "Gosper Glider Gun");
}

// A choice in the settings dialog takes effect at once, is kept, and going
// back gives every Hungarian text exactly as it was.
TEST_F(LanguageChoice, SwitchingToEnglishAndBackRestoresTheHungarian)
{
    startIn({});
    const Texts before = walk();
    choose(1);
    EXPECT_EQ(form->language, vetrolia::Language::English);
    const Texts english = walk();
    expectAllTranslated(before, english);
    EXPECT_EQ(cancelText(), "Cancel") << "Qt's own texts follow";
    closeAndDestroy();
    EXPECT_TRUE(readSettingsFile().contains("\r\nNyelv=en\r\n")) << readSettingsFile().constData();

    startIn({});
    expectSame(english, walk(), "the choice lasts to the next start");
    form->SetForm->show();
    EXPECT_EQ(form->SetForm->LanguageComboBox->currentIndex(), 1) << "the dialog shows the language in use";
    choose(0);
    expectSame(before, walk(), "back in Hungarian");
    if (QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_hu.qm")) {
        EXPECT_EQ(cancelText(), "Mégse");
    }
}

// A hidden status label is retranslated as it stands: with shapes landing as
// drawn, the orientation label stays empty, as at start-up.
TEST_F(LanguageChoice, AHiddenOrientationLabelStaysEmptyAcrossSwitches)
{
    startIn({});
    ASSERT_TRUE(form->editing.placementOrientation.isIdentity());
    EXPECT_EQ(form->orientationLabel->text(), "");
    for (const int row : {1, 0}) {
        choose(row);
        EXPECT_TRUE(form->orientationLabel->isHidden());
        EXPECT_EQ(form->orientationLabel->text(), "") << "language " << row;
    }
    form->TurnActionExecute();
    EXPECT_EQ(form->orientationLabel->text(), "Forgatás: 90°");
}

// The system's language plays no part.
TEST_F(LanguageChoice, SystemLocaleLeavesTheTextsHungarian)
{
    startIn({});
    const Texts hungarian = walk();
    closeAndDestroy();
    const QLocale previousLocale;
    const QByteArray previousLang = qgetenv("LANG");
    for (const char *lang : {"en_US.UTF-8", "de_DE.UTF-8"}) {
        qputenv("LANG", lang);
        qputenv("LC_ALL", lang);
        QLocale::setDefault(QLocale(QString::fromLatin1(lang).section('.', 0, 0)));
        for (const QByteArray &settings : {QByteArray(), QByteArray("Nyelv=hu\r\n"), QByteArray("Nyelv=EN\r\n")}) {
            QDir(settingsFolder()).removeRecursively();
            startIn(settings);
            expectSame(hungarian, walk(), lang);
            closeAndDestroy();
        }
    }
    QLocale::setDefault(previousLocale);
    qputenv("LANG", previousLang);
    qunsetenv("LC_ALL");
}

// Messages made as they are needed come in the language in use.
TEST_F(LanguageChoice, MessagesInEnglish)
{
    startIn("Nyelv=en\r\n");
    QTemporaryDir folder;
    desktop->answer = folder.filePath("missing.dat");
    form->ActionOpenExecute();
    ASSERT_EQ(desktop->failures.size(), 1);
    EXPECT_TRUE(desktop->failures.front().startsWith("The board could not be loaded: ")) << qPrintable(desktop->failures.front());
    EXPECT_TRUE(desktop->failures.front().endsWith("No such file or folder.")) << qPrintable(desktop->failures.front());

    form->BackActionExecute();
    EXPECT_EQ(form->statusBar()->currentMessage(), "No earlier state is kept");
}

// English texts are longer or shorter than the Hungarian ones: at the
// window's narrowest none is cut, and the dialog's controls stay in place.
TEST_F(LanguageChoice, EnglishTextsFitTheirPlaces)
{
    startIn({});
    form->SetForm->show();
    processPendingEvents();
    const TSetForm &s = *form->SetForm;
    // The dialog's controls at their fixed places; the strips' own layouts
    // may give the rule's and the language's fields other widths.
    const QWidget *const fixed[] = {s.FelsoPanel,  s.Label1,    s.ListBox1,    s.ColorListBox1,
                                    s.StringGrid1, s.StringGrid2, s.AlsoPanel, s.CloseButton,
                                    s.DefaultColorsButton, s.LanguageComboBox->parentWidget(),
                                    s.RuleComboBox->parentWidget()};
    std::vector<QRect> hungarianPlaces;
    for (const QWidget *w : fixed)
        hungarianPlaces.push_back(w->geometry());
    choose(1);

    form->show();
    processPendingEvents();
    form->setWindowState(Qt::WindowNoState);
    form->resize(form->minimumSizeHint().width(), 700);
    processPendingEvents();
    ASSERT_LT(form->ToolBar1->width(), 1268) << "narrower than the toolbar's controls";
    for (const QWidget *w : form->ToolBar1->findChildren<QWidget *>())
        if ((qobject_cast<const QLabel *>(w) || qobject_cast<const QCheckBox *>(w)) && w != form->IteraciosLabel) {
            EXPECT_LE(w->sizeHint().width(), w->width()) << qPrintable(w->objectName());
        }
    const QMenuBar &bar = *form->MenuBar1;
    for (QAction *title : bar.actions()) {
        const QRect place = bar.actionGeometry(title);
        EXPECT_TRUE(bar.rect().contains(place)) << qPrintable(title->text());
        EXPECT_GE(place.width(), bar.fontMetrics().horizontalAdvance(QString(title->text()).remove('&')))
            << qPrintable(title->text());
    }

    for (std::size_t i = 0; i < std::size(fixed); ++i)
        EXPECT_EQ(fixed[i]->geometry(), hungarianPlaces[i]) << qPrintable(fixed[i]->objectName());
    for (const QWidget *w : {static_cast<const QWidget *>(s.RuleLabel), static_cast<const QWidget *>(s.LanguageLabel),
                             static_cast<const QWidget *>(s.CloseButton),
                             static_cast<const QWidget *>(s.DefaultColorsButton)})
        EXPECT_LE(w->sizeHint().width(), w->width()) << qPrintable(w->objectName());
    const QRect language = s.LanguageComboBox->geometry().translated(s.LanguageComboBox->parentWidget()->pos());
    EXPECT_LE(language.right(), s.CloseButton->geometry().left()) << "the language's field keeps off the buttons";
    EXPECT_GE(s.LanguageComboBox->width(), s.LanguageComboBox->minimumSizeHint().width());
}

} // namespace

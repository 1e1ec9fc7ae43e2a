// The about box "Infó": the program's name, version and date, its icon, where
// the settings file lives, and the end-user agreement on a second tab.
//
// Created once at start-up and kept until exit; closing only hides it. It has
// no parent window, so it keeps its own look whatever style the main window
// wears.
#pragma once

#include "core/Language.h"

#include "Version.h"

#include <QDialog>

#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace vetrolia {

class TAbout : public QDialog {
    Q_OBJECT

public:
    // settingsFile gives the full path of the settings file when asked;
    // language, the language the licence agreement is shown in.
    TAbout(std::function<QString()> settingsFile, std::function<Language()> language, QWidget *parent = nullptr);

    static constexpr const char *VersionText = "Vetrolia  " VETROLIA_VERSION "  " VETROLIA_RELEASE_DATE;

    QTabWidget *TabControl1 = nullptr;
    QWidget *TabItem1 = nullptr;      // the "Névjegy" page
    QWidget *TabItem2 = nullptr;      // the "Eula" page
    QLabel *Label5 = nullptr;         // the program's name, version and date
    QLabel *Image1 = nullptr;         // the program's icon
    QLabel *PathLabel = nullptr;      // where the settings file is
    QWidget *Panel1 = nullptr;        // the strip of the OK button; a click on it closes the box too
    QPushButton *OKButton = nullptr;
    QPlainTextEdit *Memo1 = nullptr;  // the licence agreement

    void FormActivate();  // each activation shows the settings file's path afresh
    void OKButtonClick(); // hides the box
    void Panel1Click();   // hides the box

protected:
    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void retranslate();
    QWidget *buildAboutPage();
    std::function<QString()> settingsFile_;
    std::function<Language()> language_;
};

} // namespace vetrolia

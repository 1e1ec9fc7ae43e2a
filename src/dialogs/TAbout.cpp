/*
 * Builds a fixed-size, two-tab box once and refreshes its texts as events arrive. The constructor
 * makes the widgets without most of their wording, and retranslate fills that in, both at the end
 * of construction and on each language change. The settings path and the language are asked for
 * through callbacks at the moment of use, so the box holds no copy that could go stale. The button
 * and the strip around it both hide the box.
 */
#include "dialogs/TAbout.h"

#include "dialogs/ProgramIcon.h"

#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vetrolia {

namespace {

// The agreement is a text of its own in each language.
QString agreementText(Language language)
{
    // Any language but English gets the Hungarian text; a file that cannot be opened gives an
    // empty page.
    QFile file(language == Language::English ? QStringLiteral(":/text/eula_en.txt") : QStringLiteral(":/text/eula.txt"));
    return file.open(QIODevice::ReadOnly | QIODevice::Text) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

// Both callbacks are already called in here, through retranslate, so they must be set and usable
// before the box is made. An empty std::function would throw.
TAbout::TAbout(std::function<QString()> settingsFile, std::function<Language()> language, QWidget *parent)
    : QDialog(parent), settingsFile_(std::move(settingsFile)), language_(std::move(language))
{
    setObjectName("About");
    setWindowIcon(programIcon());
    setFixedSize(350, 291);
    // A window of its own, but it must not keep the program running.
    setAttribute(Qt::WA_QuitOnClose, false);

    TabControl1 = new QTabWidget(this);
    TabControl1->setObjectName("TabControl1");
    auto *whole = new QVBoxLayout(this);
    whole->setContentsMargins(0, 0, 0, 0);
    whole->addWidget(TabControl1);

    TabItem1 = buildAboutPage();
    TabControl1->addTab(TabItem1, QString());

    TabItem2 = new QWidget;
    TabItem2->setObjectName("TabItem2");
    Memo1 = new QPlainTextEdit(TabItem2);
    Memo1->setObjectName("Memo1");
    Memo1->setReadOnly(true);
    auto *eula = new QVBoxLayout(TabItem2);
    eula->setContentsMargins(0, 0, 0, 0);
    eula->addWidget(Memo1);
    TabControl1->addTab(TabItem2, QString());
    // Has to come last: it writes to PathLabel, OKButton and Memo1 and names the tabs by index, so
    // both pages must exist and be added in this order.
    retranslate();
}

void TAbout::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QDialog::changeEvent(event);
}

void TAbout::retranslate()
{
    setWindowTitle(tr("Infó"));
    TabControl1->setTabText(0, tr("Névjegy"));
    TabControl1->setTabText(1, tr("Eula"));
    Memo1->setPlainText(agreementText(language_()));
    OKButton->setText(tr("OK"));
    // The path label's caption is translated as well, so it is rebuilt with the rest.
    FormActivate();
}

// The page is made without a parent; the caller's addTab hands it to the tab widget, which then
// owns it. OKButton's text is left to retranslate.
QWidget *TAbout::buildAboutPage()
{
    auto *page = new QWidget;
    page->setObjectName("TabItem1");
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(5, 12, 5, 0);
    column->setSpacing(8);

    Label5 = new QLabel(QString::fromUtf8(VersionText), page);
    Label5->setObjectName("Label5");
    Label5->setAlignment(Qt::AlignCenter);
    QFont name = Label5->font();
    name.setPointSizeF(name.pointSizeF() * 1.25);
    name.setBold(true);
    Label5->setFont(name);
    column->addWidget(Label5);

    Image1 = new QLabel(page);
    Image1->setObjectName("Image1");
    Image1->setFixedSize(48, 48);
    Image1->setPixmap(programIcon().pixmap(48, 48));
    column->addWidget(Image1, 0, Qt::AlignHCenter);

    PathLabel = new QLabel(page);
    PathLabel->setObjectName("PathLabel");
    // The dialog's 350 less the column's margins of 5 on either side.
    PathLabel->setFixedSize(340, 42);
    PathLabel->setWordWrap(true);
    PathLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    PathLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(PathLabel, 0, Qt::AlignHCenter);
    column->addStretch(1);

    Panel1 = new QWidget(page);
    Panel1->setObjectName("Panel1");
    Panel1->setFixedHeight(40);
    // A plain QWidget has no clicked signal, so the dialog watches the strip's mouse presses in
    // eventFilter.
    Panel1->installEventFilter(this);
    OKButton = new QPushButton(Panel1);
    OKButton->setObjectName("OKButton");
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &TAbout::OKButtonClick);
    auto *strip = new QHBoxLayout(Panel1);
    strip->addStretch(1);
    strip->addWidget(OKButton);
    strip->addStretch(1);
    column->addWidget(Panel1);
    return page;
}

bool TAbout::event(QEvent *event)
{
    // Refreshes the path first, then lets QDialog handle the activation as usual.
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return QDialog::event(event);
}

// The path is filled on every activation, so it is right before any
// settings file has been written.
void TAbout::FormActivate() { PathLabel->setText(tr("Ini fájl útvonala:\n") + settingsFile_()); }

bool TAbout::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Panel1 && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        Panel1Click();
        // The press has been dealt with, so it goes no further; other buttons and events take the
        // normal route.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Centres the box on each show, so a place the user dragged it to is not kept. The frame rectangle
// is used so that the title bar counts, and the available area leaves out taskbars and the like.
void TAbout::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

void TAbout::OKButtonClick() { hide(); }

void TAbout::Panel1Click() { hide(); }

} // namespace vetrolia

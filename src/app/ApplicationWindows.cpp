#include "app/ApplicationWindows.h"

#include "dialogs/TAbout.h"
#include "dialogs/TSetForm.h"

#include <QDir>
#include <QMetaObject>

namespace vetrolia {

std::unique_ptr<TMainForm> createApplicationWindows()
{
    auto MainForm = std::make_unique<TMainForm>();
    auto *SetForm = new TSetForm(*MainForm, MainForm.get());
    auto *About = new TAbout([form = MainForm.get()] { return form->IniFile; },
                             [form = MainForm.get()] { return form->language; });
    MainForm->setDialogs(SetForm, About);
    return MainForm;
}

void showApplicationWindows(TMainForm &MainForm, const QStringList &arguments, std::ostream &err)
{
    MainForm.show();
    // A launcher starts the program once for each file it opens (Exec=vetrolia
    // %f), so several names come only from a shell (`vetrolia *.rle`), where
    // the first is the one its user reads first; the window has one board.
    if (arguments.size() < 2)
        return;
    if (arguments.size() > 2)
        err << "vetrolia: opens one file at a time; not opened: "
            << arguments.mid(2).join(QStringLiteral(", ")).toLocal8Bit().constData() << std::endl;
    // The name the label and the messages show is the whole path, as the
    // open dialog gives it.
    const QString FileName = QDir::current().absoluteFilePath(arguments.at(1));
    // Queued, so that a failure's message box comes up over the shown window
    // from the running event loop, where a request to end the program (a
    // signal, a logout) still ends it as it would during Open.
    QMetaObject::invokeMethod(
        &MainForm, [&MainForm, FileName] { MainForm.DatFileBetoltes(FileName); }, Qt::QueuedConnection);
}

} // namespace vetrolia

#include "app/Desktop.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QUrl>

namespace vetrolia {

Desktop::DialogRun SystemDesktop::runFileDialog(QFileDialog &dialog)
{
    return {dialog.exec() == QDialog::Accepted, {}};
}

void SystemDesktop::showFailure(QWidget *window, const QString &text)
{
    QMessageBox::warning(window, window ? window->windowTitle() : QString(), text);
}

bool SystemDesktop::openUrl(const QUrl &address) { return QDesktopServices::openUrl(address); }

} // namespace vetrolia

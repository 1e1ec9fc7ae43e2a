#include "TAbout.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TAbout::TAbout(QWidget *parent) : QDialog(parent)
{
    setObjectName("About");
    setWindowTitle(QStringLiteral("Infó"));
    setFixedSize(350, 291);
    auto *layout = new QVBoxLayout(this);
    auto *name = new QLabel(QString::fromUtf8(VersionText), this);
    name->setObjectName("Label5");
    name->setAlignment(Qt::AlignCenter);
    layout->addWidget(name, 1);
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName("OKButton");
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
}

#include "TSetForm.h"

#include "SettingsHost.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TSetForm::TSetForm(SettingsHost &host, QWidget *parent) : QDialog(parent), host_(host)
{
    setObjectName("SetForm");
    setWindowTitle(QStringLiteral("Beállítások"));
    setFixedSize(629, 381);
    auto *layout = new QVBoxLayout(this);
    Label1 = new QLabel(this);
    Label1->setObjectName("Label1");
    Label1->setAlignment(Qt::AlignCenter);
    QFont title = Label1->font();
    title.setPointSize(22);
    Label1->setFont(title);
    layout->addWidget(Label1);
    layout->addStretch(1);
    auto *close = new QPushButton(QStringLiteral("Bezár"), this);
    close->setObjectName("CloseButton");
    connect(close, &QPushButton::clicked, this, &QDialog::hide);
    layout->addWidget(close, 0, Qt::AlignHCenter);
    FormCreate();
}

void TSetForm::FormCreate()
{
    Label1->setText(QStringLiteral("Beállítások"));
    DEfaultColorsCElls();
    host_.Indulaskori_beallitasok(*this);
    setSampleTextColor(host_.mainColour(6));
    host_.RowHeightSpinBoxChange();
    host_.repaintBoard();
}

void TSetForm::DEfaultColorsCElls()
{
    LColor = DefaultColours;
    for (int i = 0; i < static_cast<int>(LColor.size()); ++i)
        host_.setMainColour(i, LColor[i]);
    host_.repaintBoard();
}

void TSetForm::setSampleTextColor(std::uint32_t argb) { sampleTextColor_ = argb; }

// The about box "Infó": the program's name, version and date.
#pragma once

#include <QDialog>

class TAbout : public QDialog {
    Q_OBJECT

public:
    explicit TAbout(QWidget *parent = nullptr);

    static constexpr const char *VersionText = "Vetrolia  1.0.0.2  2022-12-14";
};

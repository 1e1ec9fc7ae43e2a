// The settings dialog "Beállítások": the visual style and the seven colours.
//
// Created once at start-up after the main window and kept until exit; closing
// only hides it. Every change goes at once to both the dialog's colours
// (LColor) and the main window's.
#pragma once

#include <QDialog>

#include <array>
#include <cstdint>

class QLabel;
class SettingsHost;

class TSetForm : public QDialog {
    Q_OBJECT

public:
    // The colours the program starts with before any settings are read.
    static constexpr std::array<std::uint32_t, 7> DefaultColours = {
        0xFF3AD9FF, 0xFFFFFFFF, 0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFF6347, 0xFF00FFFF};

    // Runs the dialog's start-up (FormCreate) against the main window.
    TSetForm(SettingsHost &host, QWidget *parent);

    std::array<std::uint32_t, 7> LColor{};

    // Sets the seven colours to the defaults, here and in the main window.
    void DEfaultColorsCElls();
    void setSampleTextColor(std::uint32_t argb);
    std::uint32_t sampleTextColor() const { return sampleTextColor_; }

private:
    void FormCreate();

    SettingsHost &host_;
    QLabel *Label1 = nullptr;
    std::uint32_t sampleTextColor_ = DefaultColours[6];
};

// The settings file of the program as the widget tests see it: under the
// private configuration folder the test entry sets up.
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QString>

inline QString settingsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/Morvaki";
}

inline QString settingsFile() { return settingsFolder() + "/beallit.ini"; }

inline void writeSettingsFile(const QByteArray &text)
{
    QDir().mkpath(settingsFolder());
    QFile file(settingsFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

inline QByteArray readSettingsFile()
{
    QFile file(settingsFile());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

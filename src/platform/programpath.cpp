// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/programpath.h"

#include <QCoreApplication>
#include <QDir>

#ifndef KELVANE_BIN_TO_DATA
#error "The build passes the data folder relative to the bin folder as KELVANE_BIN_TO_DATA"
#endif

namespace kelvane {

QString programBeside(const QString &name)
{
#ifdef Q_OS_WIN
    const QString file = name + QStringLiteral(".exe");
#else
    const QString file = name;
#endif
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + file;
}

QString programDataFolder(const QString &sub)
{
    const QDir bin(QCoreApplication::applicationDirPath());
    return QDir::cleanPath(bin.filePath(QStringLiteral(KELVANE_BIN_TO_DATA "/") + sub));
}

}  // namespace kelvane

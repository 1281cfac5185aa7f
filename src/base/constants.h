#pragma once

#include <QString>
#include <QStringList>

// Program-wide constants, one copy per translation unit (internal linkage).

// The version is kept as a number and turned into text the way the settings file writes it:
// no trailing zeros ("9.8").
static const double NVK_VERSION_NUMBER = 9.8;
static const QString NVK_VER = QStringLiteral("Norvek Editor ") + QString::number(NVK_VERSION_NUMBER, 'g', 6);

// The extensions the rename dialog offers, in the order it shows them.
static const QStringList SUPPORTED_EXTENSIONS = {QStringLiteral(".txt"), QStringLiteral(".nvk"), QStringLiteral(".htm"),
                                                 QStringLiteral(".html")};

// Dates of the recent files list.
static const QString DATE_FORMAT = QStringLiteral("dd/MM/yyyy");

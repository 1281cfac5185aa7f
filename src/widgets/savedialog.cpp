/*
 * Runs the save dialog with the editor's four name filters and keeps its default suffix in step
 * with the selected filter. defaultSuffixOf reads that suffix from the filter's first pattern.
 */
#include "widgets/savedialog.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QRegularExpression>

namespace NVKGlobal {

QString defaultSuffixOf(const QString& filter)
{
    // Captures the extension of a "*.ext" pattern that directly follows the opening parenthesis.
    // "HTML rich text (*.htm *.html)" gives "htm". "(*)" and "(*.*)" do not match, since the
    // capture may not start with '*', so they give no suffix.
    static const QRegularExpression firstPattern(QStringLiteral("\\(\\s*\\*\\.([^\\s)*?\\[]+)[\\s)]"));
    const QRegularExpressionMatch match = firstPattern.match(filter);
    return match.hasMatch() ? match.captured(1) : QString();
}

QString askSaveFileName(QWidget* parent, bool richFirst)
{
    // Patterns are separated by spaces: Qt reads "*.htm;" as a pattern of its own. "*" and not
    // "*.*", so that files without an extension, which the editor writes too, are shown.
    const QString raw = QCoreApplication::translate("Editor", "Raw text (*.txt)");
    const QString nvk = QCoreApplication::translate("Editor", "NVK rich text (*.nvk)");
    const QString html = QCoreApplication::translate("Editor", "HTML rich text (*.htm *.html)");
    const QString other = QCoreApplication::translate("Editor", "Other file (*)");
    // richFirst swaps the first two filters, and the first filter is the one selected at the
    // start.
    const QStringList filters = richFirst ? QStringList{nvk, raw, html, other} : QStringList{raw, nvk, html, other};

    QFileDialog dialog(parent, QCoreApplication::translate("Editor", "Save a file"));
    dialog.setObjectName(QStringLiteral("saveDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(filters.first());
    // Set here for the starting filter; the connection below follows the filters chosen later.
    dialog.setDefaultSuffix(defaultSuffixOf(filters.first()));
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog](const QString& filter) { dialog.setDefaultSuffix(defaultSuffixOf(filter)); });
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    const QStringList chosen = dialog.selectedFiles();
    // An accepted dialog that returns no file also gives an empty string.
    return chosen.isEmpty() ? QString() : chosen.first();
}

} // namespace NVKGlobal

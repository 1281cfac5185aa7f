#pragma once

#include <QSize>
#include <QString>

class QTextStream;
class QWidget;

// All user settings, kept in "params.set" in the settings folder (see NVKGlobal::OwnFolders).
class Params {
public:
    static constexpr int toolbarItemCount = 19;

    Params();

    QString path;            // the settings file; never written into it
    QString defaultFont;     // QFont::toString() of the default document font; empty: never chosen
    QSize windowSize;        // the window's normal size; invalid until set: the window picks its own
    int windowMaximized = 0; // 0 normal, 1 maximized, 2 full screen
    bool darkTheme = false;
    int autosaveDelay = 300000; // milliseconds; 0: no autosave
    bool autosaveGlobal = false;
    int toolbarArea = 4; // a Qt::ToolBarArea; 0: the toolbar is not in the window
    bool toolbarActions[toolbarItemCount];
    bool switchToNewTab = true;
    bool switchToOpenedTab = true;
    bool warnOnTabClose = true;
    bool warnOnWindowClose = true;
    bool tabCloseButtons = false;
    bool switchToAlreadyOpen = true;
    bool fullRecentPaths = false;
    int tabStopDistance = 40; // pixels
    bool askFileListOpening = true;
    bool richTextByDefault = true;
    int searchMinLength = 2;

    // Reads the file; false only when it cannot be opened, and then nothing changes. Anything in
    // its place that is no settings file (a FIFO, a device, a huge file) is skipped with a line in
    // the error log: true, and the defaults stay.
    bool load();
    // Applies the text of a settings file; load() after the file was read.
    void read(QString text);
    // Writes the whole record, replacing the file; false when it could not be written.
    bool save() const;
};

namespace NVKGlobal {

// Whether the folder of the settings files (made on first use) can be written. The first time it
// cannot, the user is told, in a box parented to parent, that no setting will be kept; afterwards
// false is answered without a word, so that failed saves need not each report it.
bool settingsFolderUsable(QWidget* parent);

} // namespace NVKGlobal

// Reads an integer; any non-zero value is true.
QTextStream& operator>>(QTextStream& stream, bool& value);

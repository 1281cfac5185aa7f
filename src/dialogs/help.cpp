/*
 * Builds the help window out of translated texts. Each display slot joins its sections with blank
 * lines, passes them through prepare to make HTML, then hands them to showPage, which swaps the
 * enabled state of the page buttons and fills the browser and the title. All widgets and the grid
 * are members held by value inside the dialog. The General page also ends with whereFilesAreKept,
 * which describes the folders that NVKGlobal::ownFolders reports for this run.
 */
#include "dialogs/help.h"

#include "io/paths.h"

#include <QFont>
#include <QPixmap>

#include <algorithm>

namespace {
// Written into the style of each link on the pages that ask prepare to colour links; only the
// General page does.
const QString linkColour = QStringLiteral("#2A78CC");
}

Help::Help(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("helpWindow"));
    setWindowTitle(tr("Norvek Editor help"));
    // Removes the context-help button from the title bar, since the dialog offers no "What's This"
    // help.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    //: The 'need help' image. Leave it to 'need help.png' if there is is not a more fitting image.
    imageLabel.setPixmap(QPixmap(NVKGlobal::resourcePath(QStringLiteral("help/") + tr("need help.png"))));
    // The image sits at the right of its two grid columns, and the maximum height keeps the top
    // row from growing with a large picture.
    imageLabel.setAlignment(Qt::AlignRight);
    imageLabel.setMaximumHeight(30);
    imageLabel.setObjectName(QStringLiteral("imageLabel"));

    // Called before the layout is set; the layout's minimum sizes, such as the browser's 450-pixel
    // width, still apply afterwards.
    setInitialSize(parent);

    // One QFont is used twice: setFont copies it, so lowering it to 10 points for the browser
    // leaves the 14-point title unchanged.
    QFont font;
    font.setPointSize(14);
    titleLabel.setFont(font);
    titleLabel.setObjectName(QStringLiteral("titleLabel"));
    font.setPointSize(10);
    browser.setFont(font);
    browser.setMinimumWidth(450);
    // Links open in the desktop's own program through QDesktopServices instead of inside the
    // browser, which is how the mail link on the General page works.
    browser.setOpenExternalLinks(true);
    browser.setObjectName(QStringLiteral("browser"));

    generalButton.setText(tr("General"));
    generalButton.setObjectName(QStringLiteral("generalButton"));
    formatsButton.setText(tr("Supported formats"));
    formatsButton.setObjectName(QStringLiteral("formatsButton"));
    autosaveButton.setText(tr("Autosave"));
    autosaveButton.setObjectName(QStringLiteral("autosaveButton"));
    // In button text "&&" stands for one ampersand, because a single "&" marks a keyboard
    // mnemonic; the page title in displaySearch is not button text and uses a single "&".
    searchButton.setText(tr("Search && replace"));
    searchButton.setObjectName(QStringLiteral("searchButton"));
    fileListsButton.setText(tr("File lists"));
    fileListsButton.setObjectName(QStringLiteral("fileListsButton"));
    okButton.setText(tr("Okay, thanks!"));
    okButton.setObjectName(QStringLiteral("okButton"));
    // With auto-default off on these page buttons, Return presses the default button, okButton,
    // instead of whichever page button has focus.
    for (QPushButton* button : {&generalButton, &formatsButton, &autosaveButton, &searchButton})
        button->setAutoDefault(false);
    okButton.setDefault(true);

    connect(&generalButton, &QPushButton::clicked, this, &Help::displayGeneral);
    connect(&formatsButton, &QPushButton::clicked, this, &Help::displayFormats);
    connect(&autosaveButton, &QPushButton::clicked, this, &Help::displayAutosave);
    connect(&searchButton, &QPushButton::clicked, this, &Help::displaySearch);
    connect(&fileListsButton, &QPushButton::clicked, this, &Help::displayFileLists);
    connect(&okButton, &QPushButton::clicked, this, &Help::close);

    // Layout: the title at row 0 over columns 0–2 and the image over columns 5–6; the page buttons
    // run down column 6 in rows 1–5; the browser covers rows 1–7 and columns 0–5; Ok sits at the
    // bottom of column 6, in row 7.
    grid.addWidget(&titleLabel, 0, 0, 1, 3);
    grid.addWidget(&imageLabel, 0, 5, 1, 2);
    grid.addWidget(&generalButton, 1, 6, 1, 1);
    grid.addWidget(&formatsButton, 2, 6, 1, 1);
    grid.addWidget(&autosaveButton, 3, 6, 1, 1);
    grid.addWidget(&searchButton, 4, 6, 1, 1);
    grid.addWidget(&fileListsButton, 5, 6, 1, 1);
    grid.addWidget(&browser, 1, 0, 7, 6);
    grid.addWidget(&okButton, 7, 6, 1, 1);
    setLayout(&grid);

    // Shows the General page and disables its button, so the window always opens on that page.
    displayGeneral();
}

void Help::setInitialSize(const QWidget* parent)
{
    // Without a parent there is nothing to take three quarters of: the smallest size is used.
    const QSize base = parent ? parent->size() : QSize(0, 0);
    // The cast truncates: a parent 801 × 600 gives 600 × 450, which fits within both bounds; a
    // parent 1600 × 900 gives 1200 × 675, clamped to 1000 × 500; no parent gives 0 × 0, raised to
    // 500 × 300.
    const int width = std::clamp(static_cast<int>(base.width() * 0.75), 500, 1000);
    const int height = std::clamp(static_cast<int>(base.height() * 0.75), 300, 500);
    resize(width, height);
}

QString Help::prepare(QString text, bool colourLinks, bool convertLineBreaks)
{
    if (colourLinks)
        text.replace(QStringLiteral("<a"), QStringLiteral("<a style=\"color: %1;\"").arg(linkColour));
    // Each entity becomes the no-break character itself, which keeps the three-space indent of the
    // shortcut list on the General page and keeps values such as "5 minutes" on one line.
    text.replace(QStringLiteral("&nbsp;"), QString(QChar(0x00A0)));
    if (convertLineBreaks)
        text.replace(QStringLiteral("\n"), QStringLiteral("<br />"));
    return text;
}

void Help::showPage(QPushButton* button, const QString& title, const QString& html)
{
    // The page's own button is disabled, so clicking the page on show again does nothing.
    button->setEnabled(false);
    // When the same page is shown twice, its button must stay disabled. At the first call
    // currentButton is formatsButton, which is already enabled, so enabling it changes nothing.
    if (currentButton != button)
        currentButton->setEnabled(true);
    currentButton = button;
    browser.setHtml(html);
    titleLabel.setText(title);
}

void Help::displayGeneral()
{
    // The only page text with a mail link, which is why the General page is the one that colours
    // links.
    const QString text = tr("All the keyboard shortcuts are shown in the menus, beside their entries. The usual ones "
                            "work too:\n"
                            "&nbsp;&nbsp;&nbsp;Ctrl+C: copy\n"
                            "&nbsp;&nbsp;&nbsp;Ctrl+X: cut\n"
                            "&nbsp;&nbsp;&nbsp;Ctrl+V: paste\n"
                            "&nbsp;&nbsp;&nbsp;Ctrl+Shift+V: paste without formatting\n"
                            "&nbsp;&nbsp;&nbsp;Ctrl+Z: undo\n"
                            "&nbsp;&nbsp;&nbsp;Ctrl+Y: redo\n"
                            "\n"
                            "<b>Opening a type of file with Norvek Editor by default</b>\n"
                            "In your file manager, right-click a file of that type and open its Properties. In the "
                            "\"Open with\" tab (or \"Open With\" section), choose Norvek Editor, adding it by the path "
                            "of its program if it is not listed, then choose \"Set as default\". From then on, "
                            "double-clicking any file of that type opens it in Norvek Editor.\n"
                            "\n"
                            "<b>In case of trouble</b>\n"
                            "Read the \"Read me\" file that lies beside the program.\n"
                            "\n"
                            "<b>Reporting a bug</b>\n"
                            "Write to the developer at <a href=\"mailto:norvek.editor@example.org\">"
                            "norvek.editor@example.org</a>. Describe the circumstances of the bug (what you did, "
                            "what you expected and what happened) so that it can be reproduced.");
    // The sections below are separate translated strings; displayGeneral joins them into one page
    // with blank lines between them.
    const QString aroundTheText =
        tr("<b>Around the text</b>\n"
           "The status bar at the bottom of the window (Display, \"Show the status bar\") shows the line and column "
           "of the cursor, the length of the selection, the encoding and line ends of the file, and whether the "
           "document is plain or rich text.\n"
           "Each tab has its own zoom: Ctrl++ and Ctrl+- (or Ctrl with the mouse wheel) make the text larger or "
           "smaller, Ctrl+Alt+0 brings it back to its normal size. The zoom changes neither the document nor its "
           "file.\n"
           "File, \"Print...\" (Ctrl+P), \"Print preview...\" and \"Export as PDF...\" print the document as it "
           "looks, with its fonts, colours and lists.\n"
           "\n"
           "<b>When another program changes a file</b>\n"
           "A document without unsaved changes is read again by itself. One with unsaved changes keeps them, and "
           "the bar above it offers \"Reload\" or \"Keep my version\"; a save that would overwrite the other "
           "program's change asks first. A deleted file is written again by the next save.\n"
           "\n"
           "<b>Crash recovery</b>\n"
           "Your unsaved documents, new ones included, are kept a few seconds after your last change. If the "
           "editor did not close normally, the next start offers to restore them. Nothing is written to their "
           "files until you save them, and autosave waits for that first save.");
    const QString encodings =
        tr("<b>Encodings and line ends</b>\n"
           "A file is read as UTF-8, or as the encoding its byte order mark names; other bytes are read as Latin-1. "
           "When a file was written in another encoding, File, \"Reopen with encoding\" reads it again in the one "
           "you choose (Windows-1252, Shift_JIS, GB18030, Windows-1251 and others); a document with unsaved changes "
           "asks first. File, \"Save with encoding\" saves it in the encoding you choose, and its last entries give "
           "every line the same line end (LF, CRLF or CR). Clicking the encoding in the status bar offers both. The "
           "choice stays with the document while it is open: saves, autosaves and reloads use it. When the encoding "
           "cannot hold some characters of the text, nothing is written: a message names them, with their line and "
           "column, so that you can change them or choose another encoding. Bytes that the encoding cannot read are "
           "shown as \uFFFD and saved unchanged. Rich text is always stored as UTF-8.");
    const QString spelling =
        tr("<b>Spelling</b>\n"
           "Words that are not in the dictionary are underlined in red as you type (Tools, \"Check spelling as you "
           "type\"). Right-click such a word, or press the menu key in it, for the dictionary's suggestions, \"Add to "
           "dictionary\" (your own word list, kept with your settings) or \"Ignore\" (in this document, until it is "
           "closed). Tools, \"Spelling language\" chooses among the dictionaries installed on the system (for "
           "example the Debian packages hunspell-en-us and hunspell-fr); \"Check spelling…\" (F7) goes through the "
           "mistakes one by one from the cursor. The underline is only drawn: it is never part of the document or "
           "its file.");
    const QString plainText =
        tr("<b>Plain text</b>\n"
           "Edit, \"Sort lines\" puts the lines that the selection touches (all the lines of the document without a "
           "selection) in the alphabetical order of the interface's language, \"Ascending (A to Z)\" or "
           "\"Descending (Z to A)\"; with \"Case-sensitive\" checked, upper and lower case are told apart. Lines "
           "that compare equal keep their order, a last empty line stays last, and one undo takes the sort back. It "
           "works in plain text documents.\n"
           "With Options, \"Indent new lines of plain text like the previous one\" (checked by default), Return "
           "starts the new line with the spaces and tabs that begin the current one.\n"
           "\n"
           "<b>The last session</b>\n"
           "With Options, \"Reopen the documents of the last session at start\" checked, a start without files "
           "opens again the documents that were open when you quit, in the same order, with the same current tab, "
           "each cursor and scroll position where it was. Only their files are opened: unsaved changes are never "
           "kept this way (crash recovery keeps them, and its offer comes first), and new documents never saved are "
           "not part of the session. Files that no longer exist are skipped and named in a bar above the text. With "
           "several windows open, the last one to close keeps its documents.");
    // Each "\n\n" becomes two <br /> in prepare, giving one blank line between sections. The order
    // on the page (spelling after plain text, the settings folders last) is set here, not by the
    // order in which the texts are declared.
    showPage(&generalButton, tr("General"),
             prepare(text + QStringLiteral("\n\n") + aroundTheText + QStringLiteral("\n\n") + encodings +
                         QStringLiteral("\n\n") + plainText + QStringLiteral("\n\n") + spelling +
                         QStringLiteral("\n\n") + whereFilesAreKept(),
                     true, true));
}

QString Help::whereFilesAreKept()
{
    // Which folder rule applies depends on this run, so the paragraph is built each time the
    // General page is shown, not taken from a fixed translation.
    const NVKGlobal::OwnFolders& folders = NVKGlobal::ownFolders();
    // The closing "\n" puts the sentence for this run on its own line once prepare converts the
    // line breaks; this text goes through prepare as part of the General page.
    const QString rule =
        tr("<b>Where your settings are kept</b>\n"
           "When you may write in the program's folder, the settings, the recent files list, the unsaved documents "
           "kept for crash recovery and the error logs are kept beside the program, so that a copy of the folder "
           "carries them along. Otherwise, as for a program installed for every user, each user's settings and "
           "recent files go to $XDG_CONFIG_HOME/norvek-editor (~/.config/norvek-editor), and the recovery data and "
           "error logs to $XDG_STATE_HOME/norvek-editor (~/.local/state/norvek-editor).\n");
    // The paths are HTML-escaped because they go into HTML; a "&" or "<" in a folder name would
    // otherwise be read as markup.
    if (folders.besideProgram)
        return rule + tr("Here, they are kept beside the program, in %1.").arg(folders.settings.toHtmlEscaped());
    // The two-argument arg fills %1 and %2 in one pass, so a "%2" inside the first path is not
    // replaced in turn.
    return rule + tr("Here, the settings are kept in %1, the recovery data and error logs in %2.")
                      .arg(folders.settings.toHtmlEscaped(), folders.state.toHtmlEscaped());
}

void Help::displayFormats()
{
    // "*.nvk", "*.htm" and "*.html" here are plain text; the page has no links, so links are not
    // coloured.
    const QString text = tr("Norvek Editor supports three formats.\n"
                            "\n"
                            "<b>Raw text (*.txt)</b>\n"
                            "Text only: the formatting (font size, underlining, lists...) and the special elements "
                            "such as horizontal bars are lost, but the file is lighter.\n"
                            "\n"
                            "<b>Rich text (*.nvk, *.htm, *.html)</b>\n"
                            "The formatting is kept. The three extensions hold the same HTML&nbsp;4; *.nvk is offered "
                            "because *.htm and *.html are rather meant for web pages.\n"
                            "\n"
                            "<b>Other file</b>\n"
                            "This choice of the file dialog takes any extension that you type. Such a file is always "
                            "saved as raw text.");
    // Each "\n" inside a section becomes a line break, so a paragraph break within a section is a
    // single "\n", while sections are set apart by "\n\n".
    const QString writing =
        tr("<b>Writing rich text</b>\n"
           "The Paragraph menu acts on every paragraph that the selection touches: Align left (Ctrl+L), Center "
           "(Ctrl+E), Align right (Ctrl+Shift+R) and Justify (Ctrl+J), and the styles Normal, Heading&nbsp;1, "
           "Heading&nbsp;2 and Heading&nbsp;3, also offered by a box of the toolbar. Headings are bold and larger "
           "than the default font, and follow it; Return at the end of a heading goes on with a Normal paragraph.\n"
           "With lines selected, \"Insert a list\" makes them the items of the list; without a selection it starts a "
           "new list at the cursor. At the start of a list item, Tab moves it one level deeper and Shift+Tab one level "
           "back up.\n"
           "These commands work in rich text documents only; each one is undone in one step.");
    const QString linksAndPictures =
        tr("<b>Links and pictures</b>\n"
           "Insert, \"Link…\" (Ctrl+K) makes the selected text a link: the dialog asks for the text shown and the "
           "address. On a link, it shows both and changes them. \"Remove the link\" turns the link under the cursor, "
           "or every link that the selection touches, back into plain text. The address of a link shows when the "
           "pointer rests on it; Ctrl+click opens web (http, https) and mail (mailto) addresses with the desktop's "
           "program, and refuses any other, such as a local file or a script.\n"
           "Insert, \"Picture…\" puts a picture file (PNG, JPEG, GIF, SVG, and any other kind that can be read) "
           "at the cursor; pictures can also be pasted or dropped on the text. The picture is stored inside the "
           "document, so the saved file is complete on its own and a browser shows it. Files over 50&nbsp;MiB and "
           "pictures of more than 67&nbsp;million pixels are refused. \"Picture properties…\", or a double-click "
           "on a picture, sets the width at which it is shown (its height follows) and an alternative text, read out "
           "or shown in its place by other programs. A picture wider than the window is shown narrower, to fit, "
           "without changing its width in the document.\n"
           "These commands also work in rich text documents only, and each one is undone in one step.");
    // The row and column limits quoted here are only text; this page shows them but does not
    // enforce them.
    const QString tables =
        tr("<b>Tables</b>\n"
           "Table, \"Insert a table...\" asks for a number of rows (up to 100) and columns (up to 50) and puts the "
           "table after the cursor or the selection, with a thin border around every cell, which browsers show "
           "too. In a table, Tab goes to the end of the next cell's text and Shift+Tab to the previous cell; Tab in "
           "the last cell adds a row. With the cursor in a table, the same menu inserts a row above or below, a "
           "column to the left or right, removes the rows or the columns that the selection touches (or the "
           "cursor's), and deletes the whole table. Each of these is undone in one step.");
    // Links are not coloured and line breaks are converted, the same choices as on the Autosave
    // and File lists pages.
    showPage(&formatsButton, tr("Supported formats"),
             prepare(text + QStringLiteral("\n\n") + writing + QStringLiteral("\n\n") + linksAndPictures +
                         QStringLiteral("\n\n") + tables,
                     false, true));
}

void Help::displayAutosave()
{
    // The default delay and the meaning of a zero delay are stated only in this text; this dialog
    // reads no setting.
    const QString text = tr("Norvek Editor saves your documents by itself every x minutes, x being the delay that you "
                            "set with Options, \"Change the autosave delay\" (5&nbsp;minutes by default). A delay of "
                            "0 turns autosave off. There are two modes.\n"
                            "\n"
                            "<b>Global mode</b>\n"
                            "When Options, \"Autosave all tabs at the same time\" is checked, all the tabs are saved "
                            "together every x minutes.\n"
                            "\n"
                            "<b>Individual mode</b> (the default)\n"
                            "Each tab has its own countdown of x minutes, which starts again when you save it.\n"
                            "\n"
                            "Tabs without a file (new documents that were never saved) are never autosaved.");
    // A single section, so it is prepared directly without joining.
    showPage(&autosaveButton, tr("Autosave"), prepare(text, false, true));
}

void Help::displaySearch()
{
    // Laid out in HTML already: its line breaks are plain white space.
    const QString text = tr("Ctrl+F (or F3) opens the search and replace window. It holds:"
                            "<ul>"
                            "<li><b>The search field</b>, with arrows to go to the previous or the next occurrence "
                            "(the Up and Down keys do the same).</li>"
                            "<li><b>\"Case-sensitive\"</b>: without it, upper and lower case are ignored.</li>"
                            "<li><b>The replace field</b>, which may be left empty to delete the occurrences. "
                            "\"Replace\" replaces the selected occurrence and selects the next one; "
                            "\"Replace all\" replaces every occurrence.</li>"
                            "<li><b>\"Minimum length of the search term\"</b>: the shortest search term for which a "
                            "search runs, there to avoid heavy and useless searches while a word is being typed. "
                            "It is 2 by default, and goes from 1, for one-letter searches, up to&nbsp;9.</li>"
                            "</ul>");
    // Joined to the first text with no separator: both are HTML lists, and their block layout
    // keeps them apart.
    const QString options =
        tr("<ul>"
           "<li><b>\"Whole words\"</b>: only the occurrences that neither begin nor end inside a word.</li>"
           "<li><b>\"Regular expression\"</b>: the term is a regular expression. In the replacement, \\1 to \\9 "
           "stand for its groups, \\0 for the whole match, \\n for a line break and \\\\ for a backslash.</li>"
           "<li><b>The counter</b> beside the arrows tells which occurrence is selected and how many there are; "
           "after \"Replace all\", the line under it tells how many were replaced.</li>"
           "</ul>"
           "The three options are kept for the next time.");
    // Neither option applies: the page has no links, and converting line breaks would add empty
    // lines between its list items.
    showPage(&searchButton, tr("Search & replace"), prepare(text + options, false, false));
}

void Help::displayFileLists()
{
    // Its "Example" heading, like the others, relies on prepare to turn the surrounding "\n" into
    // line breaks.
    const QString text = tr("File lists exist since version&nbsp;9.0. A file list (*.nvkfl) is a file that holds the "
                            "paths of other files.\n"
                            "\n"
                            "File, \"Save as a list\" creates one from the files open in the tabs. Opening the list "
                            "later opens all those files again.\n"
                            "\n"
                            "<b>Example</b>\n"
                            "With letter.txt, report.nvk and notes.html open, save them as a list named work.nvkfl. "
                            "Opening work.nvkfl then opens letter.txt, report.nvk and notes.html, each in its tab.\n"
                            "\n"
                            "The paths are absolute: moving the files breaks the list.");
    // The last page button; like every page, it goes through showPage, so only its own button ends
    // up disabled.
    showPage(&fileListsButton, tr("File lists"), prepare(text, false, true));
}

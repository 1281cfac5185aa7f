/*
 * Builds the spelling part of the Tools menu and keeps one language code, spellingLanguage, for
 * every tab. applySpelling gives each editor that code when checking as you type is both checked
 * and enabled, and an empty language otherwise, so an unchecked option and a missing dictionary
 * both switch checking off. Toggling the option or picking a language writes extra, saves it and
 * reapplies to every tab. The F7 check opens a modal dialog on the current editor with the same
 * code, and does nothing while no code is set.
 */
#include "mainwindow/mainwindow.h"

#include "editor/editor.h"
#include "dialogs/spellcheckdialog.h"
#include "editor/spellingunderlines.h"
#include "spelling/spellingservice.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

#include <algorithm>

namespace {
const QString checkAsYouTypeKey = QStringLiteral("checkSpellingAsYouType");
const QString languageKey = QStringLiteral("spellingLanguage");
} // namespace

// The spelling entries at the end of the Tools menu: checking as you type (on unless extra.set
// says otherwise) and the language of every document, chosen among the installed dictionaries.
// Without a dictionary the entries stay, disabled, and say why.
void NVKMainWin::addSpellingEntries(QMenu* menu)
{
    NVKGlobal::SpellingService* service = NVKGlobal::SpellingService::instance();
    menu->addSeparator();
    actions.optCheckSpellingAsYouType = menu->addAction(tr("Check spelling as you type"));
    actions.optCheckSpellingAsYouType->setCheckable(true);
    actions.optCheckSpellingAsYouType->setChecked(extra.flag(checkAsYouTypeKey, true));

    QMenu* languages = menu->addMenu(tr("Spelling language"));
    languages->setObjectName(QStringLiteral("spellingLanguageMenu"));
    actions.spellingLanguageMenuAction = languages->menuAction();
    auto* group = new QActionGroup(languages);
    QString chosen = extra.value(languageKey);
    // A stored code that names an installed dictionary is used as it is; an empty one is matched
    // against the system locale instead.
    const bool known = std::any_of(service->dictionaries().cbegin(), service->dictionaries().cend(),
                                   [&](const NVKGlobal::Dictionary& d) { return d.code == chosen; });
    // A dictionary gone since, or a code written by hand ("fr" for "fr_FR"): the closest one.
    if (!known)
        chosen = NVKGlobal::preferredDictionary(service->dictionaries(),
                                                chosen.isEmpty() ? QLocale::system() : QLocale(chosen));
    for (const NVKGlobal::Dictionary& dictionary : service->dictionaries()) {
        QAction* language = languages->addAction(dictionary.displayName());
        language->setObjectName(QStringLiteral("spellingLanguage_") + dictionary.code);
        language->setData(dictionary.code);
        language->setCheckable(true);
        language->setChecked(dictionary.code == chosen);
        group->addAction(language);
    }
    // The resolved code is used for this run but not written back: extra keeps what the user last
    // picked until a new pick.
    spellingLanguage = chosen;

    actions.actionCheckSpelling = menu->addAction(tr("Check spelling…"));
    actions.actionCheckSpelling->setShortcut(QKeySequence(Qt::Key_F7));
    QObject::connect(actions.actionCheckSpelling, &QAction::triggered, this, &NVKMainWin::checkSpelling);

    // The option keeps its stored check mark here, but once disabled it makes applySpelling turn
    // checking off.
    if (!service->hasDictionaries()) {
        const QString why = tr("No spelling dictionary is installed (for example the package hunspell-en-us)");
        for (QAction* action :
             {actions.optCheckSpellingAsYouType, actions.spellingLanguageMenuAction, actions.actionCheckSpelling}) {
            action->setEnabled(false);
            action->setToolTip(why);
        }
        menu->setToolTipsVisible(true);
    }

    QObject::connect(actions.optCheckSpellingAsYouType, &QAction::toggled, this, [this](bool on) {
        extra.setFlag(checkAsYouTypeKey, on);
        extra.save();
        applySpellingToAll();
    });
    // Only a pick by the user reaches here; setting the check marks while building the menu does
    // not trigger the group.
    QObject::connect(group, &QActionGroup::triggered, this, [this](QAction* language) {
        spellingLanguage = language->data().toString();
        extra.setValue(languageKey, spellingLanguage);
        extra.save();
        applySpellingToAll();
    });
}

void NVKMainWin::applySpelling(Editor* editor)
{
    // The null test lets this run before the menu entries exist, and then the editor gets an empty
    // language.
    const bool on = actions.optCheckSpellingAsYouType && actions.optCheckSpellingAsYouType->isChecked() &&
                    actions.optCheckSpellingAsYouType->isEnabled();
    editor->spelling()->setLanguage(on ? spellingLanguage : QString());
}

void NVKMainWin::applySpellingToAll()
{
    for (int i = 0; i < tabs.count(); ++i) {
        // Tabs without an editor are skipped.
        if (Editor* editor = editorAt(i))
            applySpelling(editor);
    }
}

void NVKMainWin::checkSpelling()
{
    Editor* editor = currentTabEditor();
    // Without a dictionary there is no language, and then F7 does nothing.
    if (!editor || spellingLanguage.isEmpty())
        return;
    SpellCheckDialog dialog(editor, NVKGlobal::SpellingService::instance(), spellingLanguage, this);
    dialog.exec();
}

/*
 * Drives a MistakeSearch over the editor's document, starting at the selection, one step at a
 * time. findNext() either shows a found word, reports the end, or schedules itself again through a
 * zero-delay timer so the window keeps answering during a long walk. word and wordPosition hold
 * the word on show; -1 means there is none, and replace() then does nothing. Replacements go
 * through one cursor inside an edit block, and each is reported to the search with
 * search->replaced() so the positions it still has to visit stay in step with the text.
 */
#include "dialogs/spellcheckdialog.h"

#include "spelling/mistakesearch.h"
#include "spelling/spellchecker.h"
#include "spelling/spellingservice.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

using NVKGlobal::MistakeSearch;

namespace {

// The word's sentence, or as much of its paragraph as fits a line, with the word in bold.
QString contextOf(const QTextBlock& block, int offset, int length)
{
    // Takes up to 40 characters on each side of the word and marks a cut side with an ellipsis.
    // For example, offset 100 and length 5 in a 300-character block give from 60 and to 145, so
    // both sides get an ellipsis. Each piece is escaped on its own, so the only markup is the bold
    // and colour tags around the word.
    constexpr int around = 40;
    const QString text = block.text();
    const int from = qMax(0, offset - around);
    const int to = qMin(int(text.size()), offset + length + around);
    const QString before = (from > 0 ? QStringLiteral("…") : QString()) + text.mid(from, offset - from);
    const QString after =
        text.mid(offset + length, to - offset - length) + (to < text.size() ? QStringLiteral("…") : QString());
    return before.toHtmlEscaped() + QStringLiteral("<b><font color=\"#E01B24\">") +
           text.mid(offset, length).toHtmlEscaped() + QStringLiteral("</font></b>") + after.toHtmlEscaped();
}

} // namespace

SpellCheckDialog::SpellCheckDialog(QTextEdit* textEdit, NVKGlobal::SpellingService* spelling, const QString& code,
                                   QWidget* parent)
    : QDialog(parent)
    , editor(textEdit)
    , service(spelling)
    , language(code)
{
    setObjectName(QStringLiteral("spellCheckDialog"));
    setWindowTitle(tr("Check spelling"));
    auto* grid = new QGridLayout(this);

    auto* notFound = new QLabel(tr("Not in the dictionary:"), this);
    context = new QLabel(this);
    context->setObjectName(QStringLiteral("spellingContext"));
    context->setTextFormat(Qt::RichText);
    context->setWordWrap(true);
    context->setMinimumWidth(420);
    replacement = new QLineEdit(this);
    replacement->setObjectName(QStringLiteral("spellingReplacement"));
    auto* replacementLabel = new QLabel(tr("Replace &with:"), this);
    replacementLabel->setBuddy(replacement);
    suggestions = new QListWidget(this);
    suggestions->setObjectName(QStringLiteral("spellingSuggestions"));
    auto* suggestionsLabel = new QLabel(tr("&Suggestions:"), this);
    suggestionsLabel->setBuddy(suggestions);
    status = new QLabel(this);
    status->setObjectName(QStringLiteral("spellingStatus"));

    replaceButton = new QPushButton(tr("&Replace"), this);
    replaceButton->setObjectName(QStringLiteral("spellingReplace"));
    replaceAllButton = new QPushButton(tr("Replace a&ll"), this);
    replaceAllButton->setObjectName(QStringLiteral("spellingReplaceAll"));
    ignoreButton = new QPushButton(tr("&Ignore"), this);
    ignoreButton->setObjectName(QStringLiteral("spellingIgnore"));
    addButton = new QPushButton(tr("&Add to dictionary"), this);
    addButton->setObjectName(QStringLiteral("spellingAdd"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, Qt::Vertical, this);
    buttons->setObjectName(QStringLiteral("spellingButtons"));
    // No button becomes default by taking focus; Replace is the one default, so Enter in the
    // replacement field replaces the word.
    for (QPushButton* button : {replaceButton, replaceAllButton, ignoreButton, addButton}) {
        button->setAutoDefault(false);
        buttons->addButton(button, QDialogButtonBox::ActionRole);
    }
    replaceButton->setDefault(true);

    grid->addWidget(notFound, 0, 0, 1, 2);
    grid->addWidget(context, 1, 0, 1, 2);
    grid->addWidget(replacementLabel, 2, 0);
    grid->addWidget(replacement, 2, 1);
    grid->addWidget(suggestionsLabel, 3, 0, 1, 2);
    grid->addWidget(suggestions, 4, 0, 1, 2);
    grid->addWidget(status, 5, 0, 1, 2);
    grid->addWidget(buttons, 0, 2, 6, 1);
    setTabOrder(replacement, suggestions);

    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Choosing a suggestion copies it into the replacement field. setCurrentRow(0) in
    // showMistake() fills the field the same way.
    connect(suggestions, &QListWidget::currentTextChanged, replacement, &QLineEdit::setText);
    // Activating a suggestion replaces the word with it at once, since the field already holds its
    // text.
    connect(suggestions, &QListWidget::itemActivated, this, [this] { replace(false); });
    connect(replaceButton, &QPushButton::clicked, this, [this] { replace(false); });
    connect(replaceAllButton, &QPushButton::clicked, this, [this] { replace(true); });
    // The word buttons are enabled only by showMistake(), which runs after search exists, so
    // search is never null here.
    connect(ignoreButton, &QPushButton::clicked, this, [this] {
        search->ignore(word);
        findNext();
    });
    // The word is also ignored for the rest of this walk. Without a service, only that ignore
    // happens.
    connect(addButton, &QPushButton::clicked, this, [this] {
        if (service)
            service->addToPersonalList(word);
        search->ignore(word);
        findNext();
    });
    // Everything but Close stays off until a word is shown.
    setWordButtonsEnabled(false);

    // Without a service the else branch runs, and start() returns at once for lack of a checker.
    // The !search test below keeps a repeated dictionaryReady from starting a second walk.
    if (service && !service->checker(language)) {
        // The dictionary loads on the spelling thread; the walk starts when it is there.
        status->setText(tr("Loading the dictionary…"));
        connect(service, &NVKGlobal::SpellingService::dictionaryReady, this, [this](const QString& ready) {
            if (ready == language && !search)
                start();
        });
        connect(service, &NVKGlobal::SpellingService::dictionaryFailed, this, [this](const QString& failed) {
            if (failed == language)
                status->setText(tr("The dictionary could not be loaded."));
        });
    } else {
        // The walk is deferred to the event loop, so it begins after the constructor has returned.
        QTimer::singleShot(0, this, &SpellCheckDialog::start);
    }
}

SpellCheckDialog::~SpellCheckDialog() = default;

// When the editor is read-only, only Ignore, Add and the suggestion list stay usable. If the
// editor is gone, every widget simply follows enabled.
void SpellCheckDialog::setWordButtonsEnabled(bool enabled)
{
    for (QWidget* widget : std::initializer_list<QWidget*>{replacement, suggestions, replaceButton, replaceAllButton,
                                                           ignoreButton, addButton})
        widget->setEnabled(enabled && (widget == ignoreButton || widget == addButton || widget == suggestions ||
                                       !editor || !editor->isReadOnly()));
}

void SpellCheckDialog::start()
{
    const std::shared_ptr<NVKGlobal::SpellChecker> checker = service ? service->checker(language) : nullptr;
    if (!checker || !editor)
        return;
    // The walk begins at the start of the selection, or at the cursor when nothing is selected.
    search = std::make_unique<MistakeSearch>(editor->document(), checker, editor->textCursor().selectionStart());
    findNext();
}

void SpellCheckDialog::findNext()
{
    if (!search || !editor)
        return;
    // The buttons are off between steps, so nothing can act on a word that is no longer the
    // current one.
    setWordButtonsEnabled(false);
    switch (search->step()) {
    case MistakeSearch::Step::Found:
        showMistake(search->position(), search->word());
        break;
    case MistakeSearch::Step::Finished:
        finish();
        break;
    case MistakeSearch::Step::Continue:
        status->setText(tr("Checking…"));
        QTimer::singleShot(0, this, &SpellCheckDialog::findNext);
        break;
    }
}

// Selects the word in the editor and scrolls to it. The replacement field is cleared before the
// list is filled, so it stays empty when there are no suggestions, and replace() refuses empty
// text.
void SpellCheckDialog::showMistake(int position, const QString& misspelt)
{
    wordPosition = position;
    word = misspelt;
    const QTextBlock block = editor->document()->findBlock(position);
    context->setText(contextOf(block, position - block.position(), misspelt.size()));
    QTextCursor selection(editor->document());
    selection.setPosition(position);
    selection.setPosition(position + misspelt.size(), QTextCursor::KeepAnchor);
    editor->setTextCursor(selection);
    editor->ensureCursorVisible();
    suggestions->clear();
    replacement->clear();
    // The checker is asked for again, since the service may be gone; then the list stays empty.
    const std::shared_ptr<NVKGlobal::SpellChecker> checker = service ? service->checker(language) : nullptr;
    if (checker)
        suggestions->addItems(checker->suggestions(misspelt));
    if (suggestions->count() > 0)
        suggestions->setCurrentRow(0);
    status->clear();
    setWordButtonsEnabled(true);
    replacement->setFocus();
}

void SpellCheckDialog::finish()
{
    // With wordPosition at -1, a later replace() returns without touching the text.
    wordPosition = -1;
    context->clear();
    suggestions->clear();
    replacement->clear();
    status->setText(tr("The check is complete: %n word(s) not in the dictionary.", nullptr, search->found()));
    setWordButtonsEnabled(false);
}

void SpellCheckDialog::replace(bool everywhere)
{
    const QString with = replacement->text();
    // An empty replacement never deletes the word.
    if (!editor || editor->isReadOnly() || wordPosition < 0 || with.isEmpty())
        return;
    QTextDocument* document = editor->document();
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    const auto replaceAt = [&](int position) {
        cursor.setPosition(position);
        cursor.setPosition(position + word.size(), QTextCursor::KeepAnchor);
        cursor.insertText(with);
        search->replaced(position, word.size(), with.size());
    };
    cursor.setPosition(wordPosition);
    cursor.setPosition(wordPosition + word.size(), QTextCursor::KeepAnchor);
    // If the text at the stored position no longer matches the word, because it was edited
    // meanwhile, that spot is left alone. Replace all can still find the word elsewhere.
    if (cursor.selectedText() == word)
        replaceAt(wordPosition);
    if (everywhere) {
        // The same word elsewhere, whole and with the same case: one undo step for all.
        const QTextDocument::FindFlags whole = QTextDocument::FindWholeWords | QTextDocument::FindCaseSensitively;
        for (int from = 0;;) {
            const QTextCursor found = document->find(word, from, whole);
            if (found.isNull())
                break;
            const int at = found.selectionStart();
            replaceAt(at);
            // Resuming past the inserted text keeps the loop finite. With "colour" replaced by
            // "colour scheme", a search from at would find the new "colour" again, forever.
            from = at + with.size(); // past the replacement, which may hold the word itself
        }
    }
    cursor.endEditBlock();
    // After all replacements, which form a single undo step, the walk goes on to the next mistake.
    findNext();
}

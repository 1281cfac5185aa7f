#pragma once

#include <QDialog>
#include <QPointer>

#include <memory>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTextEdit;

namespace NVKGlobal {
class MistakeSearch;
class SpellingService;
} // namespace NVKGlobal

// "Check spelling": walks the document from the cursor through its misspelt words, one at a time,
// each shown in its sentence and selected in the text, with the dictionary's suggestions; the word
// can be replaced (here or everywhere, each time one undo step), ignored or added to the personal
// word list. At the end it says how many words it found.
class SpellCheckDialog : public QDialog {
    Q_OBJECT

public:
    SpellCheckDialog(QTextEdit* editor, NVKGlobal::SpellingService* service, const QString& language,
                     QWidget* parent = nullptr);
    ~SpellCheckDialog() override;

    QLabel* context = nullptr;
    QLineEdit* replacement = nullptr;
    QListWidget* suggestions = nullptr;
    QPushButton* replaceButton = nullptr;
    QPushButton* replaceAllButton = nullptr;
    QPushButton* ignoreButton = nullptr;
    QPushButton* addButton = nullptr;
    QLabel* status = nullptr;

private:
    void start();
    void findNext();
    void showMistake(int position, const QString& word);
    void finish();
    void replace(bool everywhere);
    void setWordButtonsEnabled(bool enabled);

    QPointer<QTextEdit> editor;
    QPointer<NVKGlobal::SpellingService> service;
    QString language;
    std::unique_ptr<NVKGlobal::MistakeSearch> search;
    int wordPosition = -1;
    QString word;
};

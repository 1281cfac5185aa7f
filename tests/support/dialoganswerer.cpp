/*
 * Answers modal dialogs during a test from a queue of expectations. A 5 ms timer polls the active
 * modal widget, and each new one takes the first expectation, whose handler checks the dialog and
 * returns an error text or an empty string. The handler queues the click, accept or reject, so the
 * dialog closes after the handler returns. A dialog nobody expected, or one that fails its check,
 * is rejected and recorded in errors, and report() lists these along with the expectations left
 * unmet. handled keeps the dialogs already answered so that a slow close is not answered twice,
 * and the Hide event filter lets a reused dialog object count again.
 */
#include "dialoganswerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>

// Error lines name the dialog by class and title, adding the icon number and text for a message
// box; a null widget gives "(none)".
QString describeDialog(QWidget* dialog)
{
    if (!dialog)
        return QStringLiteral("(none)");
    QString text =
        QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(dialog->metaObject()->className()), dialog->windowTitle());
    if (auto* box = qobject_cast<QMessageBox*>(dialog))
        text += QStringLiteral(" icon %1 text \"%2\"").arg(box->icon()).arg(box->text());
    return text;
}

DialogAnswerer::DialogAnswerer()
{
    // The timer keeps firing inside a dialog's exec() loop, so poll sees the dialog while the code
    // that opened it is still blocked.
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, this, &DialogAnswerer::poll);
    timer.start();
}

DialogAnswerer::~DialogAnswerer() = default;

void DialogAnswerer::reset()
{
    // Neither answered nor handled is cleared, so the count of answers goes on across resets.
    expected.clear();
    errors.clear();
}

QString DialogAnswerer::report() const
{
    QStringList lines = errors;
    for (const Expectation& e : expected)
        lines << QStringLiteral("expected dialog did not come: ") + e.description;
    return lines.join(QLatin1Char('\n'));
}

// A dialog object that was answered and has closed may be shown again (a member dialog): once it
// hides, its next showing is a new dialog to answer.
bool DialogAnswerer::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Hide) {
        // Forgets the object so that poll treats its next showing as new; the filter goes too, and
        // poll installs it again at that showing.
        handled.removeIf([watched](const QPointer<QWidget>& done) { return done == watched; });
        watched->removeEventFilter(this);
    }
    return false;
}

DialogAnswerer& DialogAnswerer::add(const QString& description, std::function<QString(QWidget*)> handle)
{
    expected.append({description, std::move(handle)});
    return *this;
}

void DialogAnswerer::poll()
{
    // QPointer turns null when its dialog is deleted, so deleted dialogs drop out here.
    handled.removeIf([](const QPointer<QWidget>& done) { return !done; });
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible())
        return;
    // A dialog answered earlier stays active until its queued click or reject runs, so it is
    // skipped rather than answered twice.
    for (const QPointer<QWidget>& done : handled)
        if (done == modal)
            return; // still closing
    handled.append(modal);
    modal->installEventFilter(this);
    // With nothing expected the dialog is rejected through the queue, and a widget that is not a
    // QDialog is closed directly instead.
    if (expected.isEmpty()) {
        errors << QStringLiteral("unexpected dialog: ") + describeDialog(modal);
        QMetaObject::invokeMethod(modal, "reject", Qt::QueuedConnection);
        if (!qobject_cast<QDialog*>(modal))
            modal->close();
        return;
    }
    // Expectations are used in the order they were added, whatever dialog comes; a mismatch still
    // uses up the expectation and is recorded in errors.
    Expectation next = expected.takeFirst();
    const QString error = next.handle(modal);
    if (!error.isEmpty()) {
        errors << QStringLiteral("expected %1, got %2: %3").arg(next.description, describeDialog(modal), error);
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
        else
            modal->close();
        return;
    }
    // Counts only the dialogs whose handler returned no error.
    ++answered;
}

// Returns the first mismatch among icon, title and text, or an empty string when all of them
// match; a null box means the widget was not a QMessageBox.
static QString checkBox(QMessageBox* box, QMessageBox::Icon icon, const QString& title, const QString& text)
{
    if (!box)
        return QStringLiteral("not a message box");
    if (box->icon() != icon)
        return QStringLiteral("icon %1 instead of %2").arg(box->icon()).arg(icon);
    if (box->windowTitle() != title)
        return QStringLiteral("title \"%1\"").arg(box->windowTitle());
    if (box->text() != text)
        return QStringLiteral("text \"%1\"").arg(box->text());
    return QString();
}

DialogAnswerer& DialogAnswerer::messageBox(QMessageBox::Icon icon, const QString& title, const QString& text,
                                           QMessageBox::StandardButton click, QMessageBox::StandardButtons buttons)
{
    return add(QStringLiteral("message box \"%1\" / \"%2\"").arg(title, text), [=](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        QString error = checkBox(box, icon, title, text);
        if (!error.isEmpty())
            return error;
        // An empty buttons set skips the check of which standard buttons the box shows.
        if (buttons && box->standardButtons() != buttons)
            return QStringLiteral("buttons 0x%1 instead of 0x%2")
                .arg(int(box->standardButtons()), 0, 16)
                .arg(int(buttons), 0, 16);
        QAbstractButton* button = box->button(click);
        if (!button)
            return QStringLiteral("no button 0x%1").arg(int(click), 0, 16);
        // Queued, so the click happens from the event loop after poll returns, not inside the
        // handler.
        QMetaObject::invokeMethod(button, "click", Qt::QueuedConnection);
        return QString();
    });
}

DialogAnswerer& DialogAnswerer::messageBoxClick(QMessageBox::Icon icon, const QString& title, const QString& text,
                                                const QString& buttonText)
{
    return add(QStringLiteral("message box \"%1\" / \"%2\"").arg(title, text), [=](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        QString error = checkBox(box, icon, title, text);
        if (!error.isEmpty())
            return error;
        // Buttons are matched by their exact text, so buttons added with a custom label can be
        // clicked; the first match wins.
        for (QAbstractButton* button : box->buttons()) {
            if (button->text() == buttonText) {
                QMetaObject::invokeMethod(button, "click", Qt::QueuedConnection);
                return QString();
            }
        }
        return QStringLiteral("no button \"%1\"").arg(buttonText);
    });
}

// A dialog of class Dialog with this title: fill() sets it up and says whether to accept it.
template <typename Dialog>
DialogAnswerer& DialogAnswerer::typed(const QString& kind, const QString& title, std::function<bool(Dialog*)> fill)
{
    return add(QStringLiteral("%1 \"%2\"").arg(kind, title), [=](QWidget* w) {
        auto* dialog = qobject_cast<Dialog*>(w);
        if (!dialog)
            return QStringLiteral("not a ") + kind;
        if (dialog->windowTitle() != title)
            return QStringLiteral("title \"%1\"").arg(dialog->windowTitle());
        // fill runs before the queued accept or reject, so the values it sets are already in the
        // dialog when the caller reads the result.
        const bool accept = fill(dialog);
        QMetaObject::invokeMethod(dialog, accept ? "accept" : "reject", Qt::QueuedConnection);
        return QString();
    });
}

DialogAnswerer& DialogAnswerer::fileDialog(const QString& title, const QString& fileName,
                                           std::function<void(QFileDialog*)> inspect)
{
    return typed<QFileDialog>(QStringLiteral("file dialog"), title, [=](QFileDialog* dialog) {
        if (inspect)
            inspect(dialog);
        // An empty file name cancels the dialog after inspect has looked at it.
        if (fileName.isEmpty())
            return false;
        // Choosing a file that already exists then asks nothing more.
        dialog->setOption(QFileDialog::DontConfirmOverwrite);
        dialog->selectFile(fileName);
        return true;
    });
}

DialogAnswerer& DialogAnswerer::fileDialogMulti(const QString& title, const QStringList& fileNames)
{
    return typed<QFileDialog>(QStringLiteral("file dialog"), title, [=](QFileDialog* dialog) {
        if (fileNames.isEmpty())
            return false;
        // The widget dialog takes several names as quoted words in its line edit.
        QStringList quoted;
        for (const QString& name : fileNames)
            quoted << QLatin1Char('"') + name + QLatin1Char('"');
        // One name goes into the edit without quotes; when no edit is found, only the first name
        // is selected.
        if (auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            edit->setText(fileNames.size() == 1 ? fileNames.first() : quoted.join(QLatin1Char(' ')));
        else
            dialog->selectFile(fileNames.first());
        return true;
    });
}

DialogAnswerer& DialogAnswerer::colorDialog(const QString& title, const QColor& color,
                                            std::function<void(QColorDialog*)> inspect)
{
    return typed<QColorDialog>(QStringLiteral("colour dialog"), title, [=](QColorDialog* dialog) {
        if (inspect)
            inspect(dialog);
        // An invalid colour means reject, and the dialog's colour is left as it was.
        if (color.isValid())
            dialog->setCurrentColor(color);
        return color.isValid();
    });
}

DialogAnswerer& DialogAnswerer::fontDialog(const QString& title, const QFont& font, bool accept)
{
    return typed<QFontDialog>(QStringLiteral("font dialog"), title, [=](QFontDialog* dialog) {
        // With accept false the dialog is rejected and left untouched.
        if (accept)
            dialog->setCurrentFont(font);
        return accept;
    });
}

DialogAnswerer& DialogAnswerer::inputDialog(const QString& title, int value, bool accept)
{
    return typed<QInputDialog>(QStringLiteral("input dialog"), title, [=](QInputDialog* dialog) {
        if (accept)
            dialog->setIntValue(value);
        return accept;
    });
}

DialogAnswerer& DialogAnswerer::custom(const QString& description, std::function<QString(QWidget*)> handler)
{
    // poll closes a dialog only when the handler returns an error, so on success the handler has
    // to answer or close the dialog itself.
    return add(description, std::move(handler));
}

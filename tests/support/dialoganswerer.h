#pragma once

#include <QColor>
#include <QFont>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <functional>

// Answers the modal dialogs that an action opens through exec(), in the order they are expected.
// Arm it before the action; after the action, allAnswered() tells whether every expected dialog
// came, was what was expected and was answered. A dialog that is not the expected one, or that
// comes when none is expected, is closed and recorded as a failure, so a test never hangs.
class DialogAnswerer : public QObject {
    Q_OBJECT

public:
    DialogAnswerer();
    ~DialogAnswerer() override;

    // A QMessageBox of this kind, title and text; clicks the standard button. When buttons is not
    // empty, the box must offer exactly those standard buttons.
    DialogAnswerer& messageBox(QMessageBox::Icon icon, const QString& title, const QString& text,
                               QMessageBox::StandardButton click, QMessageBox::StandardButtons buttons = {});
    // The same, clicking the button with this text (custom buttons).
    DialogAnswerer& messageBoxClick(QMessageBox::Icon icon, const QString& title, const QString& text,
                                    const QString& buttonText);
    // A QFileDialog with this title: selects fileName and accepts, or rejects when it is empty.
    // inspect, when given, sees the dialog first (filters, mode).
    DialogAnswerer& fileDialog(const QString& title, const QString& fileName,
                               std::function<void(class QFileDialog*)> inspect = {});
    // Several files at once, for open dialogs.
    DialogAnswerer& fileDialogMulti(const QString& title, const QStringList& fileNames);
    // A QColorDialog with this title: picks color, or rejects when it is invalid.
    DialogAnswerer& colorDialog(const QString& title, const QColor& color,
                                std::function<void(class QColorDialog*)> inspect = {});
    // A QFontDialog with this title: picks font and accepts, or rejects when accept is false.
    DialogAnswerer& fontDialog(const QString& title, const QFont& font, bool accept = true);
    // A QInputDialog with this title: sets the integer value and accepts, or rejects.
    DialogAnswerer& inputDialog(const QString& title, int value, bool accept = true);
    // Any other dialog: the handler checks and answers it; it returns an error text or "".
    DialogAnswerer& custom(const QString& description, std::function<QString(QWidget*)> handler);

    bool allAnswered() const { return expected.isEmpty() && errors.isEmpty(); }
    // What went wrong, for QVERIFY2.
    QString report() const;
    int answeredCount() const { return answered; }
    // Forget what is still expected (after a failing check).
    void reset();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Expectation {
        QString description;
        std::function<QString(QWidget*)> handle; // returns "" when the dialog was the right one
    };
    void poll();
    DialogAnswerer& add(const QString& description, std::function<QString(QWidget*)> handle);
    template <typename Dialog>
    DialogAnswerer& typed(const QString& kind, const QString& title, std::function<bool(Dialog*)> fill);

    QList<Expectation> expected;
    QStringList errors;
    QTimer timer;
    QList<QPointer<QWidget>> handled;
    int answered = 0;
};

// Describes a message box for failure reports.
QString describeDialog(QWidget* dialog);

#pragma once

#include <QFrame>
#include <QPointer>

#include <functional>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QToolButton;

// A notice about one document, shown above its text without stopping the user (never a modal
// box): an icon for its kind, a message, optional action buttons and a close button. One bar per
// document; a new message replaces the one shown.
class MessageBar : public QFrame {
    Q_OBJECT

public:
    enum class Kind { Information, Warning, Error };

    explicit MessageBar(QWidget* parent = nullptr);

    // Puts the bar right above content in the box layout of content's parent. When that layout
    // does not exist yet (content is being built), this is retried once control returns to the
    // event loop.
    void attachAbove(QWidget* content);

    // Shows text with the icon of kind, without any action button (add them afterwards).
    void showMessage(const QString& text, Kind kind = Kind::Information);
    // Adds a button after the message; clicking it dismisses the bar, then calls action.
    QPushButton* addAction(const QString& text, const QString& objectName, std::function<void()> action);

    QString text() const;
    // Changes the message shown, keeping its kind and its buttons.
    void setText(const QString& text);
    Kind kind() const { return shownKind; }

signals:
    // The bar was dismissed, by its close button or an action.
    void closed();

public slots:
    void dismiss();

private:
    bool placeAbove(QWidget* content);
    void clearActions();

    QLabel* icon;
    QLabel* label;
    QHBoxLayout* actions;
    QToolButton* closeButton;
    Kind shownKind = Kind::Information;
};

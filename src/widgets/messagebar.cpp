/*
 * Builds and drives the notice bar shown inside a page. The constructor lays out the icon, the
 * text, a row for action buttons and a close button, then hides the bar. attachAbove puts the bar
 * into the content's box layout, either at once or after the event loop turns. showMessage clears
 * the earlier buttons, sets the icon, text and tint, and shows the bar. Buttons added by addAction
 * and the close button both go through dismiss, which hides the bar and emits closed.
 */
#include "widgets/messagebar.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

namespace {

QStyle::StandardPixmap iconOf(MessageBar::Kind kind)
{
    switch (kind) {
    case MessageBar::Kind::Warning:
        return QStyle::SP_MessageBoxWarning;
    case MessageBar::Kind::Error:
        return QStyle::SP_MessageBoxCritical;
    case MessageBar::Kind::Information:
        // Information takes the information icon, returned after the switch.
        break;
    }
    return QStyle::SP_MessageBoxInformation;
}

// Translucent tints read on the light and the dark theme alike.
QString styleOf(MessageBar::Kind kind)
{
    // Each colour is an "r, g, b" triple pasted into rgba(). The fill uses alpha 40 of 255 and the
    // border 160. Information keeps this first triple unless the kind is Warning or Error.
    const char* color = "61, 174, 233";
    if (kind == MessageBar::Kind::Warning)
        color = "246, 116, 0";
    else if (kind == MessageBar::Kind::Error)
        color = "218, 68, 83";
    return QStringLiteral("MessageBar { background-color: rgba(%1, 40); border: 1px solid rgba(%1, 160); "
                          "border-radius: 3px; }")
        .arg(QLatin1String(color));
}

} // namespace

MessageBar::MessageBar(QWidget* parent)
    : QFrame(parent)
    , icon(new QLabel(this))
    , label(new QLabel(this))
    , actions(new QHBoxLayout)
    , closeButton(new QToolButton(this))
{
    setObjectName(QStringLiteral("messageBar"));
    icon->setObjectName(QStringLiteral("messageBarIcon"));
    label->setObjectName(QStringLiteral("messageBarText"));
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Plain text, so a message holding a file name with '<' is never read as markup.
    label->setTextFormat(Qt::PlainText);
    closeButton->setObjectName(QStringLiteral("messageBarClose"));
    closeButton->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    closeButton->setAutoRaise(true);
    closeButton->setToolTip(tr("Close"));
    connect(closeButton, &QToolButton::clicked, this, &MessageBar::dismiss);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 4, 4, 4);
    row->addWidget(icon, 0, Qt::AlignTop);
    row->addWidget(label, 1);
    row->addLayout(actions);
    row->addWidget(closeButton, 0, Qt::AlignTop);
    // The bar stays hidden until showMessage.
    hide();
}

void MessageBar::attachAbove(QWidget* content)
{
    // Placing fails while content has no parent, or its parent's layout is not a box layout
    // holding content; in that case it is tried once more later.
    if (placeAbove(content))
        return;
    // The QPointer becomes null if content is destroyed before the deferred call runs, and the
    // call is then skipped.
    QPointer<QWidget> target(content);
    QTimer::singleShot(0, this, [this, target] {
        if (target)
            placeAbove(target);
    });
}

bool MessageBar::placeAbove(QWidget* content)
{
    QWidget* page = content->parentWidget();
    auto* layout = page ? qobject_cast<QBoxLayout*>(page->layout()) : nullptr;
    if (!layout)
        return false;
    const int at = layout->indexOf(content);
    if (at < 0)
        return false;
    if (parentWidget() != page)
        setParent(page);
    // A bar already in the layout is not inserted again, so a second attachAbove does not add it
    // twice.
    if (layout->indexOf(this) < 0)
        layout->insertWidget(at, this);
    return true;
}

void MessageBar::showMessage(const QString& text, Kind kind)
{
    // The buttons of the previous message are removed first, so a new message never inherits them.
    clearActions();
    shownKind = kind;
    // The icon is drawn at the style's small-icon size.
    const int size = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    icon->setPixmap(style()->standardIcon(iconOf(kind)).pixmap(size, size));
    label->setText(text);
    setStyleSheet(styleOf(kind));
    show();
}

QPushButton* MessageBar::addAction(const QString& text, const QString& objectName, std::function<void()> action)
{
    auto* button = new QPushButton(text, this);
    button->setObjectName(objectName);
    // The bar is dismissed before action runs, so an action that shows a new message on this bar
    // is not hidden afterwards.
    connect(button, &QPushButton::clicked, this, [this, action = std::move(action)] {
        dismiss();
        if (action)
            action();
    });
    actions->addWidget(button);
    return button;
}

QString MessageBar::text() const
{
    return label->text();
}

void MessageBar::setText(const QString& text)
{
    label->setText(text);
}

void MessageBar::dismiss()
{
    // An already hidden bar does not emit closed again.
    if (isHidden())
        return;
    hide();
    emit closed();
}

void MessageBar::clearActions()
{
    // takeAt returns null once the row is empty. Buttons are deleted with deleteLater because one
    // of them may be the button whose click is still being handled.
    while (QLayoutItem* item = actions->takeAt(0)) {
        if (QWidget* button = item->widget())
            button->deleteLater();
        delete item;
    }
}

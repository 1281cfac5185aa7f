/*
 * Builds one Frame tile per toolbar catalogue entry: an icon label with a check box, placed on a
 * grid at the row, column and span the catalogue gives, plus an Ok button that closes the dialog.
 * The check boxes start from the caller's flags. The tiles' signals reach the caller through
 * getFrames().
 */
#include "dialogs/toolbarcustomizer.h"

#include "io/paths.h"
#include "widgets/toolbarcatalogue.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>

namespace {

constexpr int okButtonRow = 9;
constexpr int okButtonColumn = 2;
// Icons are scaled to this height, keeping their proportions.
constexpr int iconHeight = 24;
constexpr int dialogWidth = 300;

} // namespace

Frame::Frame(std::uint8_t index, QCheckBox* box, QWidget* parent)
    : QFrame(parent)
    , tileIndex(index)
    , checkBox(box)
{
    // Every toggle, by click, keyboard or mouseReleaseEvent(), becomes changeSetting() with this
    // tile's index.
    QObject::connect(checkBox, &QCheckBox::toggled, this, &Frame::switched);
}

Frame::~Frame()
{
    delete checkBox;
}

void Frame::switched()
{
    emit changeSetting(tileIndex);
}

void Frame::mouseReleaseEvent(QMouseEvent* event)
{
    // A release that ends outside the tile toggles nothing.
    if (rect().contains(event->position().toPoint()))
        checkBox->toggle();
}

ToolbarCustomizer::ToolbarCustomizer(QWidget* parent, bool* flags)
    : QDialog(parent, Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("toolbarCustomizer"));
    setWindowTitle(tr("Customize the toolbar"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    okButton = new QPushButton(QStringLiteral("Ok"));
    okButton->setObjectName(QStringLiteral("okButton"));
    QObject::connect(okButton, &QPushButton::clicked, this, &QDialog::close);

    for (int i = 0; i < toolbarCatalogueSize; ++i) {
        iconLabels[i] = new QLabel;
        iconLabels[i]->setObjectName(QStringLiteral("iconLabel%1").arg(i));
        // The box starts as a child of its icon label. It moves into the tile when the second loop
        // sets the tile's layout.
        auto* box = new QCheckBox(iconLabels[i]);
        box->setObjectName(QStringLiteral("checkBox%1").arg(i));
        frames[i] = new Frame(std::uint8_t(i), box);
        frames[i]->setObjectName(QStringLiteral("frame%1").arg(i));
        frameLayouts[i] = new QHBoxLayout;
        // Nothing listens to the tiles yet: this only shows the stored state.
        box->setChecked(flags[i]);
        frames[i]->setFrameShape(QFrame::StyledPanel);
    }

    for (int i = 0; i < toolbarCatalogueSize; ++i) {
        const QPixmap icon(NVKGlobal::resourcePath(QLatin1String(toolbarCatalogue[i].icon)));
        // A missing file leaves the label empty; scaling a null pixmap only warns.
        if (!icon.isNull())
            iconLabels[i]->setPixmap(icon.scaledToHeight(iconHeight, Qt::SmoothTransformation));
        frameLayouts[i]->addWidget(iconLabels[i]);
        frameLayouts[i]->addWidget(frames[i]->checkBox);
        frames[i]->setLayout(frameLayouts[i]);
    }

    grid = new QGridLayout;
    for (int i = 0; i < toolbarCatalogueSize; ++i) {
        const ToolbarItem::TilePlace& place = toolbarCatalogue[i].tile;
        grid->addWidget(frames[i], place.row, place.column, 1, place.columnSpan);
    }
    grid->addWidget(okButton, okButtonRow, okButtonColumn);
    setLayout(grid);
    // Only the width is set; the height stays what the layout gave.
    resize(dialogWidth, height());
}

ToolbarCustomizer::~ToolbarCustomizer()
{
    for (QLabel* label : iconLabels)
        delete label;
    for (Frame* frame : frames)
        delete frame;
}

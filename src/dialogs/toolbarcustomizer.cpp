#include "dialogs/toolbarcustomizer.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>

namespace {

// The tile icon of each toolbar item, relative to the program's resources directory. The two
// choosers have pictures of their own; the other items share the toolbar's icons.
const QString icons[Params::toolbarItemCount] = {
    QStringLiteral("file/new.png"),
    QStringLiteral("file/open.png"),
    QStringLiteral("file/save.png"),
    QStringLiteral("file/saveAs.png"),
    QStringLiteral("file/saveAll.png"),
    QStringLiteral("tools/closeTab.png"),
    QStringLiteral("tools/custToolBar_fontComboBox.png"),
    QStringLiteral("tools/custToolBar_fontSize.png"),
    QStringLiteral("tools/text/color.png"),
    QStringLiteral("tools/text/color_background.png"),
    QStringLiteral("tools/text/bold.png"),
    QStringLiteral("tools/text/italic.png"),
    QStringLiteral("tools/text/underline.png"),
    QStringLiteral("tools/text/strike.png"),
    QStringLiteral("tools/text/case_upper.png"),
    QStringLiteral("tools/text/case_lower.png"),
    QStringLiteral("tools/lists/discs.png"),
    QStringLiteral("tools/hr.png"),
    QStringLiteral("help/icon.png"),
};

// Where each tile stands in the grid: row, column, columns spanned.
struct TilePlace {
    int row;
    int column;
    int columnSpan;
};

const TilePlace tilePlaces[Params::toolbarItemCount] = {
    {0, 0, 1}, {0, 1, 1}, {0, 2, 1}, // New, Open, Save
    {1, 0, 1}, {1, 1, 1}, {1, 2, 1}, // Save as, Save all, Close the tab
    {2, 0, 2}, {2, 2, 1},            // font chooser, size chooser
    {3, 0, 1}, {3, 1, 1},            // Color, Background color
    {4, 0, 1}, {4, 1, 1},            // Bold, Italic
    {5, 0, 1}, {5, 1, 1},            // Underline, Strike
    {3, 2, 1}, {4, 2, 1}, {5, 2, 1}, // Upper, Lower, list button
    {6, 0, 1}, {6, 1, 1},            // Horizontal bar, Help
};

constexpr int okButtonRow = 7;
constexpr int okButtonColumn = 2;
constexpr int iconHeight = 24;
constexpr int dialogWidth = 300;

} // namespace

Frame::Frame(std::uint8_t index, QCheckBox* box, QWidget* parent)
    : QFrame(parent)
    , tileIndex(index)
    , checkBox(box)
{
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

    for (int i = 0; i < Params::toolbarItemCount; ++i) {
        iconLabels[i] = new QLabel;
        iconLabels[i]->setObjectName(QStringLiteral("iconLabel%1").arg(i));
        auto* box = new QCheckBox(iconLabels[i]);
        box->setObjectName(QStringLiteral("checkBox%1").arg(i));
        frames[i] = new Frame(std::uint8_t(i), box);
        frames[i]->setObjectName(QStringLiteral("frame%1").arg(i));
        frameLayouts[i] = new QHBoxLayout;
        // Nothing listens to the tiles yet: this only shows the stored state.
        box->setChecked(flags[i]);
        frames[i]->setFrameShape(QFrame::StyledPanel);
    }

    const QString resources = QCoreApplication::applicationDirPath() + QStringLiteral("/resources/");
    for (int i = 0; i < Params::toolbarItemCount; ++i) {
        const QPixmap icon(resources + icons[i]);
        // A missing file leaves the label empty; scaling a null pixmap only warns.
        if (!icon.isNull())
            iconLabels[i]->setPixmap(icon.scaledToHeight(iconHeight, Qt::SmoothTransformation));
        frameLayouts[i]->addWidget(iconLabels[i]);
        frameLayouts[i]->addWidget(frames[i]->checkBox);
        frames[i]->setLayout(frameLayouts[i]);
    }

    grid = new QGridLayout;
    for (int i = 0; i < Params::toolbarItemCount; ++i)
        grid->addWidget(frames[i], tilePlaces[i].row, tilePlaces[i].column, 1, tilePlaces[i].columnSpan);
    grid->addWidget(okButton, okButtonRow, okButtonColumn);
    setLayout(grid);
    resize(dialogWidth, height());
}

ToolbarCustomizer::~ToolbarCustomizer()
{
    for (QLabel* label : iconLabels)
        delete label;
    for (Frame* frame : frames)
        delete frame;
}

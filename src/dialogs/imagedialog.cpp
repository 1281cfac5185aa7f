/*
 * Builds a fixed-size dialog for a picture's width, its height and its alternative text, which the
 * caller reads through width() and alternativeText() once it closes. The width box drives the
 * height label through showHeight, which scales the picture's natural proportions. The constructor
 * records the value the box first shows. width() compares the box's value with that record, so a
 * width left untouched gives back the width the dialog was given, even when that was 0.
 */
#include "dialogs/imagedialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Wider than any screen; a larger number would only be a typing slip.
constexpr int widestImage = 20000;

} // namespace

ImageDialog::ImageDialog(QSize naturalSize, int width, const QString& alternativeText, QWidget* parent)
    : QDialog(parent)
    , natural(naturalSize)
    , givenWidth(width)
{
    setObjectName(QStringLiteral("imageDialog"));
    setWindowTitle(tr("Picture"));
    widthBox = new QSpinBox;
    widthBox->setObjectName(QStringLiteral("imageWidth"));
    widthBox->setRange(1, widestImage);
    widthBox->setSuffix(tr(" px"));
    // A width of 0 starts the box at the natural width. If the natural size is empty, that width
    // is 0, and the spin box clamps it to its minimum of 1.
    widthBox->setValue(width > 0 ? width : natural.width());
    // Read back from the box, after the range clamp, so that width() compares against what was
    // really shown.
    shownWidth = widthBox->value();
    heightLabel = new QLabel;
    heightLabel->setObjectName(QStringLiteral("imageHeight"));
    alternativeTextEdit = new QLineEdit(alternativeText);
    alternativeTextEdit->setObjectName(QStringLiteral("imageAlternativeText"));
    // Room for about forty average characters.
    alternativeTextEdit->setMinimumWidth(fontMetrics().averageCharWidth() * 40);
    buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->setObjectName(QStringLiteral("buttons"));

    auto* fields = new QFormLayout;
    fields->addRow(tr("&Width:"), widthBox);
    fields->addRow(tr("Height:"), heightLabel);
    fields->addRow(tr("&Alternative text:"), alternativeTextEdit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(buttons);
    // The dialog takes its layout's size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(widthBox, &QSpinBox::valueChanged, this, &ImageDialog::showHeight);
    connect(buttons, &QDialogButtonBox::accepted, this, &ImageDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &ImageDialog::reject);
    widthBox->selectAll();
    widthBox->setFocus(Qt::OtherFocusReason);
    // Called once by hand, so the height shows before any change to the width.
    showHeight();
}

// With given width 0 and natural size 800×600, the box shows 800. Left at 800, or changed and
// brought back to 800, this returns 0. Set to 400, it returns 400.
int ImageDialog::width() const
{
    // Left as it was, a picture without a width of its own keeps none (it may have no known size).
    return widthBox->value() == shownWidth ? givenWidth : widthBox->value();
}

QString ImageDialog::alternativeText() const
{
    // Text made only of spaces comes back empty.
    return alternativeTextEdit->text().trimmed();
}

void ImageDialog::showHeight()
{
    // An empty size has a width or height of 0 or less, so this also keeps the division below from
    // dividing by zero.
    if (natural.isEmpty()) {
        heightLabel->clear();
        return;
    }
    // Computed in double and rounded to the nearest value. For example, a width of 400 on a
    // 800×600 picture gives 400 × 600 / 800 = 300.
    const qint64 height = std::llround(double(widthBox->value()) * natural.height() / natural.width());
    // A very flat picture rounds to 0, shown as 1. For example, width 1 on a 2000×1 picture gives
    // 0.0005.
    heightLabel->setText(tr("%1 px").arg(std::max<qint64>(height, 1)));
}

#pragma once

#include <QDialog>
#include <QSize>

class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QSpinBox;

// "Picture": the width a picture is shown at, in pixels, its height following from its own
// proportions, and the alternative text read out or shown in its place.
class ImageDialog : public QDialog {
    Q_OBJECT

public:
    // naturalSize is the picture's own size; width 0 means that size.
    ImageDialog(QSize naturalSize, int width, const QString& alternativeText, QWidget* parent = nullptr);

    // The width chosen; 0 to keep the picture's own.
    int width() const;
    QString alternativeText() const;

    QSpinBox* widthBox = nullptr;
    QLabel* heightLabel = nullptr;
    QLineEdit* alternativeTextEdit = nullptr;
    QDialogButtonBox* buttons = nullptr;

private:
    void showHeight();

    QSize natural;
    int givenWidth;
    int shownWidth = 0;
};

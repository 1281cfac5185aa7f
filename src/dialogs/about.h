#pragma once

#include <QDialog>

class QGridLayout;
class QLabel;
class QPushButton;

// The program's picture, a link to its licence and the credits for the dark theme and the
// icons. Its size is fixed to its contents.
class About : public QDialog {
    Q_OBJECT

public:
    explicit About(QWidget* parent);

private:
    QGridLayout* grid;
    QLabel* imageLabel;
    // The licence link and the credits, rich text whose links open in the desktop's browser.
    QLabel* creditsLabel;
    QPushButton* okButton;
};

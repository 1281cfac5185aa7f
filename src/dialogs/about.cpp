/*
 * Builds the About dialog: a picture, the credits with a licence link and acknowledgements, and an
 * Ok button, laid out in one grid and fixed at the grid's preferred size.
 */
#include "dialogs/about.h"

#include "io/paths.h"

#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

About::About(QWidget* parent)
    : QDialog(parent, Qt::Dialog)
{
    setObjectName(QStringLiteral("aboutWindow"));
    grid = new QGridLayout;
    imageLabel = new QLabel;
    imageLabel->setObjectName(QStringLiteral("imageLabel"));
    // The second argument is tr's disambiguation, which translators see beside the text.
    const QString credits =
        tr("<a href=\"https://www.gnu.org/licenses/gpl-3.0.en.html\">"
           "https://www.gnu.org/licenses/gpl-3.0.en.html</a>"
           "<br /><br />"
           "Dark theme from <a href=\"https://github.com/ColinDuquesnoy/QDarkStyleSheet\">QDarkStyleSheet</a>"
           "<br />"
           "Icons from the Breeze icon theme by <a href=\"https://kde.org\">KDE</a>",
           "Replace the language ending of the licence page's address (the \"en\" of "
           "gpl-3.0.en.html, twice) by your language's, so that the link leads to the licence in "
           "your language");
    // The link colour is added by text replacement after translation, so a translated text's links
    // get it too.
    creditsLabel =
        new QLabel(QString(credits).replace(QStringLiteral("<a"), QStringLiteral("<a style=\"color: #2A78CC\"")));
    creditsLabel->setObjectName(QStringLiteral("creditsLabel"));
    okButton = new QPushButton(QStringLiteral("Ok"));
    okButton->setObjectName(QStringLiteral("okButton"));

    setWindowTitle(tr("About Norvek Editor"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    // A translation may name a picture of its own.
    imageLabel->setPixmap(QPixmap(NVKGlobal::programPath(tr("/resources/about.png"))));

    creditsLabel->setFont(QFont(QStringLiteral("Arial"), 12));
    creditsLabel->setTextFormat(Qt::RichText);
    // Links open in the external browser instead of only emitting linkActivated.
    creditsLabel->setOpenExternalLinks(true);

    connect(okButton, &QPushButton::clicked, this, &About::close);
    grid->addWidget(imageLabel, 0, 0, 1, 4);
    grid->addWidget(creditsLabel, 3, 0, 1, 4);
    grid->addWidget(okButton, 5, 3, 1, 1);
    setLayout(grid);
    // Called after every widget and the pixmap are in the grid, so the hint covers them; the
    // dialog cannot then be resized.
    setFixedSize(grid->sizeHint());
}

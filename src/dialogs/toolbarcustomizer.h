#pragma once

#include "widgets/toolbarcatalogue.h"

#include <QDialog>
#include <QFrame>

#include <cstdint>

class QCheckBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QMouseEvent;
class QPushButton;

// One tile of the toolbar customizer: an icon and a check box standing for one toolbar item.
// Every toggle of the check box, from a click anywhere on the tile or from the keyboard, emits
// changeSetting() with the tile's catalogue index.
class Frame : public QFrame {
    Q_OBJECT

public:
    // Takes ownership of box, which must not be null.
    Frame(std::uint8_t index, QCheckBox* box, QWidget* parent = nullptr);
    ~Frame() override;

    std::uint8_t tileIndex;
    QCheckBox* checkBox;

signals:
    // The item at catalogue index i was switched; carries no state, the listener flips its flag.
    void changeSetting(std::uint8_t i);

public slots:
    void switched();

protected:
    // A release over the tile, outside the check box's own hit area, toggles the check box.
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// The modal dialog in which the user chooses the toolbar's items, one tile per catalogue item.
// It only reads the flags; the caller listens to the tiles and applies every switch at once.
class ToolbarCustomizer : public QDialog {
    Q_OBJECT

public:
    // flags points to the first of the toolbar's flags, one a catalogue item.
    ToolbarCustomizer(QWidget* parent, bool* flags);
    ~ToolbarCustomizer() override;

    // The address of the first of the tiles, for connecting to their changeSetting().
    Frame** getFrames() { return frames; }

private:
    QGridLayout* grid = nullptr;
    QPushButton* okButton = nullptr;
    QLabel* iconLabels[toolbarCatalogueSize] = {};
    Frame* frames[toolbarCatalogueSize] = {};
    QHBoxLayout* frameLayouts[toolbarCatalogueSize] = {};
};

#pragma once

#include "widgets/windowactions.h"
#include "settings/params.h"

#include <cstddef>
#include <cstdint>
#include <iterator>

// The toolbar's catalogue: the items the user may show, in their fixed order. The same index
// addresses the main window's toolbarItems, the flags Params::toolbarActions and the customizer's
// tiles; this table is the one place that says what each index is and which action it shows.
struct ToolbarItem {
    enum Id : std::uint8_t {
        New,
        Open,
        Save,
        SaveAs,
        SaveAll,
        CloseTab,
        FontChooser,
        SizeChooser,
        Color,
        BackgroundColor,
        Bold,
        Italic,
        Underline,
        StrikeOut,
        Upper,
        Lower,
        Lists,
        HorizontalBar,
        Help,
        // Added after the described items; their flags live in extra.set.
        AlignLeft,
        AlignCenter,
        AlignRight,
        AlignJustify,
        ParagraphStyle,
    };
    // Where a tile stands in the customizer's grid.
    struct TilePlace {
        int row;
        int column;
        int columnSpan;
    };

    Id id;
    // The window's action for the item; none for the choosers, which are widgets.
    QAction* WindowActions::*action;
    // Under resources/ beside the program: the action's icon and the customizer tile's picture
    // (the choosers have no icon of their own, only a picture).
    const char* icon;
    // Disabled while no document is open.
    bool needsDocument;
    TilePlace tile;
    // The extra.set key of the item's flag, for the items params.set has no place for; the others
    // are flagged in Params::toolbarActions at their index.
    const char* extraKey = nullptr;
};

inline constexpr ToolbarItem toolbarCatalogue[] = {
    {ToolbarItem::New, &WindowActions::actionNew, "file/new.png", false, {0, 0, 1}},
    {ToolbarItem::Open, &WindowActions::actionOpen, "file/open.png", false, {0, 1, 1}},
    {ToolbarItem::Save, &WindowActions::actionSave, "file/save.png", true, {0, 2, 1}},
    {ToolbarItem::SaveAs, &WindowActions::actionSaveAs, "file/saveAs.png", true, {1, 0, 1}},
    {ToolbarItem::SaveAll, &WindowActions::actionSaveAll, "file/saveAll.png", true, {1, 1, 1}},
    {ToolbarItem::CloseTab, &WindowActions::actionCloseTab, "tools/closeTab.png", true, {1, 2, 1}},
    {ToolbarItem::FontChooser, nullptr, "tools/custToolBar_fontComboBox.png", true, {2, 0, 2}},
    {ToolbarItem::SizeChooser, nullptr, "tools/custToolBar_fontSize.png", true, {2, 2, 1}},
    {ToolbarItem::Color, &WindowActions::actionColor, "tools/text/color.png", true, {3, 0, 1}},
    {ToolbarItem::BackgroundColor,
     &WindowActions::actionBackgroundColor,
     "tools/text/color_background.png",
     true,
     {3, 1, 1}},
    {ToolbarItem::Bold, &WindowActions::actionBold, "tools/text/bold.png", true, {4, 0, 1}},
    {ToolbarItem::Italic, &WindowActions::actionItalic, "tools/text/italic.png", true, {4, 1, 1}},
    {ToolbarItem::Underline, &WindowActions::actionUnderline, "tools/text/underline.png", true, {5, 0, 1}},
    {ToolbarItem::StrikeOut, &WindowActions::actionStrikeOut, "tools/text/strike.png", true, {5, 1, 1}},
    {ToolbarItem::Upper, &WindowActions::actionUpper, "tools/text/case_upper.png", true, {3, 2, 1}},
    {ToolbarItem::Lower, &WindowActions::actionLower, "tools/text/case_lower.png", true, {4, 2, 1}},
    {ToolbarItem::Lists, &WindowActions::listsMenuAction, "tools/lists/discs.png", true, {5, 2, 1}},
    {ToolbarItem::HorizontalBar, &WindowActions::actionHorizontalBar, "tools/hr.png", true, {6, 0, 1}},
    {ToolbarItem::Help, &WindowActions::actionHelp, "help/icon.png", false, {6, 1, 1}},
    {ToolbarItem::AlignLeft,
     &WindowActions::actionAlignLeft,
     "tools/paragraph/alignLeft.png",
     true,
     {6, 2, 1},
     "toolbarAlignLeft"},
    {ToolbarItem::AlignCenter,
     &WindowActions::actionAlignCenter,
     "tools/paragraph/alignCenter.png",
     true,
     {7, 0, 1},
     "toolbarAlignCenter"},
    {ToolbarItem::AlignRight,
     &WindowActions::actionAlignRight,
     "tools/paragraph/alignRight.png",
     true,
     {7, 1, 1},
     "toolbarAlignRight"},
    {ToolbarItem::AlignJustify,
     &WindowActions::actionAlignJustify,
     "tools/paragraph/alignJustify.png",
     true,
     {7, 2, 1},
     "toolbarAlignJustify"},
    {ToolbarItem::ParagraphStyle,
     nullptr,
     "tools/paragraph/custToolBar_paragraphStyle.png",
     true,
     {8, 0, 2},
     "toolbarParagraphStyle"},
};

inline constexpr int toolbarCatalogueSize = int(std::size(toolbarCatalogue));

static_assert(
    [] {
        for (std::size_t i = 0; i < std::size(toolbarCatalogue); ++i)
            if ((toolbarCatalogue[i].extraKey == nullptr) != (i < std::size_t(Params::toolbarItemCount)))
                return false;
        return true;
    }(),
    "params.set flags the first items, extra.set the ones after them");

static_assert(
    [] {
        for (std::size_t i = 0; i < std::size(toolbarCatalogue); ++i)
            if (toolbarCatalogue[i].id != i)
                return false;
        return true;
    }(),
    "each item stands at the index its id names");

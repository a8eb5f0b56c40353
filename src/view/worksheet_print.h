#pragma once
// Worksheets on A4 paper: the layout of the items in columns and pages, and its drawing with
// QPainter onto a PDF file, a printer or a preview picture. Everything is laid out once in sheet
// units (1/1200 inch), whatever the device, so the preview shows exactly the pages that print.

#include <QImage>
#include <QRectF>
#include <QString>
#include <vector>

#include "sheets/worksheet.h"

class QPainter;
class QPagedPaintDevice;
class QPrinter;

namespace zorvel::view {

struct SheetOptions {
    bool large = false;  // "大字": text and line spacing one and a half times
    bool key = true;     // "附答案": each copy followed by its answer key on a new page
};

// An item (or a key) where it stands on its page, its number's room included.
struct PlacedItem {
    int index = 0;  // into the sheet's items
    QRectF box{};
};

struct PlacedHeading {
    QString text{};
    QRectF box{};
};

struct SheetPage {
    int copy = 0;         // into the copies
    bool key = false;     // a page of the answer key
    int number = 1;       // within its copy, from 1
    int pagesInCopy = 1;  // the copy's pages, key included
    bool titled = false;  // the first page of the items or of the key: title and name line
    std::vector<PlacedHeading> headings{};
    std::vector<PlacedItem> items{};
};

class SheetLayout {
public:
    static constexpr double kUnitsPerInch = 1200;
    SheetLayout(std::vector<sheets::Worksheet> copies, SheetOptions options);

    const std::vector<SheetPage>& pages() const { return pages_; }
    const std::vector<sheets::Worksheet>& copies() const { return copies_; }
    // A4 in sheet units, and the part of it items may take.
    static QRectF paper();
    QRectF body() const;

    // Draws page `page` on a painter whose coordinates are sheet units on the paper.
    void paint(QPainter& painter, int page) const;
    // The page as a picture `width` pixels wide, white paper under it.
    QImage preview(int page, int width) const;

    // The fonts and measures the layout and the drawing share.
    struct Fonts;

private:
    void layOutCopy(int copy);

    std::vector<sheets::Worksheet> copies_;
    SheetOptions options_;
    std::vector<SheetPage> pages_;
};

// Prints every page on `device` (a QPdfWriter or a QPrinter), one page after the other; false
// when the device cannot be painted on.
bool printSheets(const SheetLayout& layout, QPagedPaintDevice& device);
// Writes the sheets to `file` as a PDF, whole or not at all (an earlier file of that name stays as
// it was on failure); the reason for the user when it fails, empty when done.
QString writeSheetsPdf(const SheetLayout& layout, const QString& file);
// Sets up a printer for the sheets: A4 portrait, the whole paper addressed.
void prepareSheetPrinter(QPrinter& printer, const QString& title);

}  // namespace zorvel::view

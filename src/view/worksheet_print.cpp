/*
 * Turns worksheets into A4 pages and draws those pages to an image, a printer or a PDF. The
 * constructor lays out the copies one after another, storing for every page its headings, item
 * boxes and number. `paint` later draws one stored page, working out fonts, label width and blank
 * widths again from the same sheet and options, so measuring and drawing have to change together.
 * All positions are in sheet units, and the preview and `printSheets` differ just in the scale
 * they set on the painter before calling `paint`. `writeSheetsPdf` goes through `printSheets` too,
 * with a PDF writer as the device.
 */
#include "view/worksheet_print.h"

#include <QBuffer>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <QSvgRenderer>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "drills/pictures.h"
#include "version.h"

namespace zorvel::view {

using sheets::ItemPiece;
using sheets::SheetItem;
using sheets::Worksheet;

namespace {

constexpr double kUnitsPerPoint = SheetLayout::kUnitsPerInch / 72.0;
constexpr double kUnitsPerMm = SheetLayout::kUnitsPerInch / 25.4;

// The length is passed along, so the bytes are read as UTF-8 up to the string's own size rather
// than to a first zero byte.
QString qs(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// One face for every text, so a PDF embeds one font and a printer needs none of its own.
QFont sheetFont(double points, bool bold = false) {
    QFont f;
    // The families are tried in this order. A different face has different widths, so column
    // counts and page breaks can change with the fonts installed.
    f.setFamilies({QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Sans CJK"),
                   QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("DejaVu Sans")});
    // Sizes in sheet units, not points: the same layout then draws at any resolution.
    f.setPixelSize(static_cast<int>(std::lround(points * kUnitsPerPoint)));
    f.setBold(bold);
    // Without hinting, glyph widths are not snapped to the pixel grid, so text measured in sheet
    // units still fits its box after the painter is scaled.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// Both renderers are built on the first call and kept, so a picture is parsed once however many
// times it is drawn. An animal whose asset is not the puppy's gets the bird.
QSvgRenderer& animalRenderer(const AnimalPicture& animal) {
    static QSvgRenderer puppy(QStringLiteral(":/") + qs(std::string(kPuppy.asset)));
    static QSvgRenderer bird(QStringLiteral(":/") + qs(std::string(kBird.asset)));
    return animal.asset == kPuppy.asset ? puppy : bird;
}

}  // namespace

// The fonts and the measures that follow from them; "大字" makes all of them half again larger.
struct SheetLayout::Fonts {
    // With `large`, item text goes from 14 to 21 points, and the gaps, clock face and animals
    // follow because they are multiples of `em` or `line`. The footer takes no scale and stays at
    // 8 points.
    explicit Fonts(bool large)
        : scale(large ? 1.5 : 1.0),
          title(sheetFont(17 * scale, true)),
          nameLine(sheetFont(12 * scale)),
          heading(sheetFont(12 * scale, true)),
          item(sheetFont(14 * scale)),
          footer(sheetFont(8)),
          itemMetrics(item),
          em(item.pixelSize()),
          line(itemMetrics.height()),
          rowGap(0.8 * line),
          keyRowGap(0.35 * line),
          columnGap(1.5 * em),
          clockFace(4.6 * em),
          animalWidth(1.3 * em),
          animalHeight(animalWidth * kPuppy.height / kPuppy.width) {}
    // Members are initialised in the order declared here: `itemMetrics` needs `item`, and the gaps
    // need `em` and `line`. Moving a declaration up past one it depends on would make the
    // constructor read an unset value.
    double scale;
    QFont title, nameLine, heading, item, footer;
    QFontMetricsF itemMetrics;
    double em, line, rowGap, keyRowGap, columnGap, clockFace, animalWidth, animalHeight;

    // Measures in the item font. Number labels and key texts are measured with it as well, so they
    // must also be drawn in that font.
    double width(const QString& text) const { return itemMetrics.horizontalAdvance(text); }
};

namespace {

// What an item's parts measure in a section: every blank as wide as the section's longest key
// needs, so a blank says nothing about its own key.
struct ItemGeometry {
    // Held by reference, so a geometry must not outlive the `Fonts` it was made from.
    const SheetLayout::Fonts& f;
    double blank;     // one blank's width
    double room = 0;  // the widest line an item may have (0: no limit)

    // An item too wide for the page breaks into lines: between Chinese characters, at spaces,
    // never inside a number or a blank.
    std::vector<std::vector<ItemPiece>> lines(const std::vector<ItemPiece>& pieces) const {
        // Starts with one empty line, so `out.back()` is valid from the beginning and an item
        // without pieces still counts as one line high.
        std::vector<std::vector<ItemPiece>> out(1);
        if (room <= 0 || piecesWidth(pieces) <= room) {
            out.front() = pieces;
            return out;
        }
        std::vector<ItemPiece> tokens;
        for (const ItemPiece& piece : pieces) {
            // A blank becomes a token of its own and is never split.
            if (piece.blank) {
                tokens.push_back(piece);
                continue;
            }
            const QString text = qs(piece.text);
            QString word;
            auto flush = [&] {
                if (!word.isEmpty()) tokens.push_back({false, word.toStdString()});
                word.clear();
            };
            for (const QChar c : text) {
                word += c;
                // The break comes after the character, so a space stays at the end of its word and
                // a number stays with the Chinese character behind it: "12个苹果" gives "12个", "苹"
                // and "果".
                if (c.isSpace() || c.unicode() >= 0x2E80) flush();
            }
            // Ends the word at the piece's end, so text never runs on into the next piece's token.
            flush();
        }
        // An opening bracket stays with the blank after it.
        std::vector<std::vector<ItemPiece>> groups;
        // `glued` can be true only once a token has been placed, so `groups.back()` exists
        // whenever it is used.
        bool glued = false;
        for (const ItemPiece& token : tokens) {
            if (glued)
                groups.back().push_back(token);
            else
                groups.push_back({token});
            // The token after an opening bracket joins its group whether it is a blank or text,
            // and a run of brackets keeps gluing.
            glued = !token.blank && (token.text.ends_with("(") || token.text.ends_with("（"));
        }
        double width = 0;
        for (const std::vector<ItemPiece>& group : groups) {
            const double w = piecesWidth(group);
            // With room for 100 and groups of 60, 50 and 30, the second would reach 110 and starts
            // a new line, where the third brings it to 80. A group wider than the room goes on a
            // line by itself and sticks out; the check for an empty line avoids leaving a bare
            // line above it.
            if (width + w > room && !out.back().empty()) {
                out.emplace_back();
                width = 0;
            }
            out.back().insert(out.back().end(), group.begin(), group.end());
            width += w;
        }
        return out;
    }
    double lineGap() const { return 0.35 * f.em; }

    // Adds up the same advances `drawPieces` makes, piece by piece, so the measured width is where
    // drawing ends.
    double piecesWidth(const std::vector<ItemPiece>& pieces) const {
        double w = 0;
        for (const ItemPiece& p : pieces) w += p.blank ? blank : f.width(qs(p.text));
        return w;
    }
    // The wider of the two numbers plus 0.15 em on either side of it.
    double barWidth(long long top, long long bottom) const {
        return std::max(f.width(QString::number(top)), f.width(QString::number(bottom))) +
               0.3 * f.em;
    }
    // The size of a row without its number label. The branches are tested in the same order as in
    // `drawContent`, and each size must cover what is drawn there, or rows would overlap on the
    // page.
    QSizeF content(const ExerciseRow& row) const {
        if (row.clock) {
            // The answer line under the dial can be wider than the dial when the keys are long, so
            // the larger of the two is taken.
            const double below = f.width(QStringLiteral("（）")) + blank;
            return {std::max(f.clockFace, below), f.clockFace + 0.25 * f.em + f.line};
        }
        if (row.picture) {
            // Both groups share the width of the larger one: 7 puppies and 3 birds take 7 columns
            // if a row holds that many. The lower bound of 1 keeps a width when both counts are
            // zero.
            const int most = std::max(row.picture->puppies, row.picture->birds);
            const int columns = std::clamp(most, 1, kAnimalsPerRow);
            const double width =
                std::max(columns * f.animalWidth, piecesWidth(sheets::itemPieces(row)));
            return {width, animalsHeight(row.picture->puppies) + animalsHeight(row.picture->birds) +
                               0.6 * f.em + f.line};
        }
        if (row.fractions) {
            const StackedFractions& s = *row.fractions;
            // The terms match the steps by which `drawFractions` moves right: fraction, sign,
            // fraction, equals sign, answer.
            const double w = barWidth(s.numerators[0], s.denominators[0]) +
                             barWidth(s.numerators[1], s.denominators[1]) +
                             f.width(qs(" " + s.sign + " ")) + f.width(QStringLiteral(" = ")) +
                             blank;
            // The bar lies one line and 0.1 em down and the denominators begin 0.1 em below it, so
            // they end at two lines and 0.2 em.
            return {w, 2 * f.line + 0.2 * f.em};
        }
        const std::vector<std::vector<ItemPiece>> wrapped = lines(sheets::itemPieces(row));
        double widest = 0;
        for (const std::vector<ItemPiece>& line : wrapped)
            widest = std::max(widest, piecesWidth(line));
        // `lines` returns at least one line, so the gap count is never negative; three lines take
        // three line heights and two gaps.
        const auto count = static_cast<double>(wrapped.size());
        return {widest, count * f.line + (count - 1) * lineGap()};
    }
    // Rounds up to whole rows, so one animal more than a full row makes two rows. A count of zero
    // still takes one row, and counts above `kMostAnimals` take no more height than that many.
    double animalsHeight(int count) const {
        const int rows =
            std::max(1, (std::min(count, kMostAnimals) + kAnimalsPerRow - 1) / kAnimalsPerRow);
        return rows * f.animalHeight + 0.3 * f.em;
    }

    // Texts and blanks on one line from `x`, the text's baseline at `baseline`.
    void drawPieces(QPainter& p, const std::vector<ItemPiece>& pieces, double x,
                    double baseline) const {
        // Text is drawn in the painter's current font, while `x` moves on by item-font widths, so
        // the item font must be set before this is called.
        for (const ItemPiece& piece : pieces) {
            if (piece.blank) {
                drawBlank(p, x, baseline);
                x += blank;
            } else {
                const QString text = qs(piece.text);
                p.drawText(QPointF(x, baseline), text);
                x += f.width(text);
            }
        }
    }
    void drawBlank(QPainter& p, double x, double baseline) const {
        const double y = baseline + 0.12 * f.em;
        p.save();
        p.setPen(QPen(Qt::black, 0.05 * f.em));
        // The line stops 0.15 em short at both ends, so two blanks side by side stay 0.3 em apart
        // and can be told from one long blank.
        p.drawLine(QPointF(x + 0.15 * f.em, y), QPointF(x + blank - 0.15 * f.em, y));
        p.restore();
    }

    void drawClock(QPainter& p, const ClockTime& time, QRectF face) const {
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        const QPointF c = face.center();
        // The radius comes from the width alone, so the face is expected to be square.
        const double r = face.width() / 2;
        p.setPen(QPen(Qt::black, 0.035 * r));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(c, r * 0.97, r * 0.97);
        // Sixty minute ticks, every fifth a long one; the hour numbers inside them.
        for (int k = 0; k < 60; ++k) {
            // Angles run clockwise from twelve; y is subtracted because the painter's y grows
            // downward. For k = 15 the angle is a quarter turn, sine 1 and cosine 0, which puts
            // the tick at three o'clock.
            const double a = k * std::numbers::pi / 30;
            const double outer = r * 0.92, inner = k % 5 == 0 ? r * 0.80 : r * 0.87;
            p.setPen(QPen(Qt::black, k % 5 == 0 ? 0.035 * r : 0.015 * r));
            p.drawLine(QPointF(c.x() + inner * std::sin(a), c.y() - inner * std::cos(a)),
                       QPointF(c.x() + outer * std::sin(a), c.y() - outer * std::cos(a)));
        }
        QFont numbers = f.item;
        // At least 1, because Qt does not accept a font pixel size of zero.
        numbers.setPixelSize(std::max(1, static_cast<int>(std::lround(r * 0.24))));
        p.setFont(numbers);
        p.setPen(Qt::black);
        for (int h = 1; h <= 12; ++h) {
            const double a = h * std::numbers::pi / 6, at = r * 0.63;
            const QPointF centre(c.x() + at * std::sin(a), c.y() - at * std::cos(a));
            p.drawText(QRectF(centre.x() - r * 0.2, centre.y() - r * 0.2, r * 0.4, r * 0.4),
                       Qt::AlignCenter, QString::number(h));
        }
        // The hands where the page puts them: their ends are in the dial's -100..100 scale.
        auto end = [&](HandEnd e) { return QPointF(c.x() + e.x * r / 100, c.y() + e.y * r / 100); };
        // The hour hand is drawn first and thicker, the thinner minute hand over it, and the hub
        // last so that it covers where they meet.
        QPen hand(Qt::black, 0.07 * r);
        hand.setCapStyle(Qt::RoundCap);
        p.setPen(hand);
        p.drawLine(c, end(hourHandEnd(time.hour, time.minute)));
        hand.setWidthF(0.04 * r);
        p.setPen(hand);
        p.drawLine(c, end(minuteHandEnd(time.minute)));
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawEllipse(c, 0.06 * r, 0.06 * r);
        // Brings back the item font and the pen, which the answer line under the dial and the
        // items after it rely on.
        p.restore();
    }

    double drawAnimals(QPainter& p, const AnimalPicture& animal, int count, QPointF at) const {
        QSvgRenderer& renderer = animalRenderer(animal);
        // The same upper limit as in `animalsHeight`, so the animals drawn stay inside the height
        // returned. The caller adds that height to find where the next group starts.
        const int shown = std::clamp(count, 0, kMostAnimals);
        for (int k = 0; k < shown; ++k)
            renderer.render(&p, QRectF(at.x() + (k % kAnimalsPerRow) * f.animalWidth,
                                       at.y() + (k / kAnimalsPerRow) * f.animalHeight,
                                       f.animalWidth, f.animalHeight));
        return animalsHeight(count);
    }

    void drawFractions(QPainter& p, const StackedFractions& s, QPointF at) const {
        // The bar is the reference: the numerator's baseline is a descent and 0.12 em above it,
        // the denominator's an ascent and 0.1 em below it.
        const double barY = at.y() + f.line + 0.1 * f.em;
        const double top = barY - 0.12 * f.em - f.itemMetrics.descent();
        const double bottom = barY + 0.1 * f.em + f.itemMetrics.ascent();
        const double middle = barY + (f.itemMetrics.ascent() - f.itemMetrics.descent()) / 2 -
                              f.itemMetrics.strikeOutPos() + 0.02 * f.em;
        // Both lambdas draw at `x` and then move it on, so the order of the calls below is the
        // order on paper.
        double x = at.x();
        QPen bar(Qt::black, 0.05 * f.em);
        auto fraction = [&](const QString& n, const QString& d, double w) {
            p.drawText(QPointF(x + (w - f.width(n)) / 2, top), n);
            p.drawText(QPointF(x + (w - f.width(d)) / 2, bottom), d);
            p.save();
            p.setPen(bar);
            p.drawLine(QPointF(x + 0.05 * f.em, barY), QPointF(x + w - 0.05 * f.em, barY));
            p.restore();
            x += w;
        };
        auto sign = [&](const QString& text) {
            p.drawText(QPointF(x, middle), text);
            x += f.width(text);
        };
        fraction(QString::number(s.numerators[0]), QString::number(s.denominators[0]),
                 barWidth(s.numerators[0], s.denominators[0]));
        sign(qs(" " + s.sign + " "));
        fraction(QString::number(s.numerators[1]), QString::number(s.denominators[1]),
                 barWidth(s.numerators[1], s.denominators[1]));
        sign(QStringLiteral(" = "));
        // The answer's two boxes, numerator over denominator.
        p.save();
        p.setPen(QPen(Qt::black, 0.04 * f.em));
        const double boxHeight = 0.95 * f.em;
        // `blankWidths` gives at least 2.5 em, so the boxes are at least 2 em wide.
        const double left = x + 0.25 * f.em, width = blank - 0.5 * f.em;
        p.drawRect(QRectF(left, barY - 0.12 * f.em - boxHeight, width, boxHeight));
        p.drawRect(QRectF(left, barY + 0.12 * f.em, width, boxHeight));
        p.setPen(bar);
        p.drawLine(QPointF(x + 0.05 * f.em, barY), QPointF(x + blank - 0.05 * f.em, barY));
        p.restore();
    }

    // Draws from the box's top left corner; the kind of row is chosen in the order `content` uses.
    void drawContent(QPainter& p, const ExerciseRow& row, QRectF box) const {
        const double ascent = f.itemMetrics.ascent();
        if (row.clock) {
            // Measured again so that the dial sits in the middle when the answer line is the wider
            // one. The line is then centred under the dial and begins no further left than the
            // box.
            const double width = content(row).width();
            const QRectF face(box.left() + (width - f.clockFace) / 2, box.top(), f.clockFace,
                              f.clockFace);
            drawClock(p, *row.clock, face);
            const double below = f.width(QStringLiteral("（）")) + blank;
            const double x = face.center().x() - below / 2;
            drawPieces(p, {{false, "（"}, {true, {}}, {false, "）"}}, x,
                       face.bottom() + 0.25 * f.em + ascent);
            return;
        }
        if (row.picture) {
            double y = box.top();
            y += drawAnimals(p, kPuppy, row.picture->puppies, {box.left(), y});
            y += drawAnimals(p, kBird, row.picture->birds, {box.left(), y});
            // `content` reserves 0.6 em besides the animals and the text line: 0.3 em is this gap,
            // the rest stays free below the question.
            drawPieces(p, sheets::itemPieces(row), box.left(), y + 0.3 * f.em + ascent);
            return;
        }
        if (row.fractions) {
            drawFractions(p, *row.fractions, box.topLeft());
            return;
        }
        double baseline = box.top() + ascent;
        // Wraps again with the same blank and room as during layout, so the breaks fall where the
        // box was measured for them.
        for (const std::vector<ItemPiece>& line : lines(sheets::itemPieces(row))) {
            drawPieces(p, line, box.left(), baseline);
            baseline += f.line + lineGap();
        }
    }
};

// Each item's blank width: the widest key (or key part) of its section needs, with room around.
std::vector<double> blankWidths(const Worksheet& sheet, const SheetLayout::Fonts& f) {
    std::vector<double> out(sheet.items.size(), 2.5 * f.em);
    for (const sheets::Section& section : sheets::sectionsOf(sheet)) {
        // A widest key of 3 em gives a blank of 4.2 em; one of 0.6 em would need 1.8 em and gets
        // the minimum of 2.5. An empty second key asks for 1.2 em and so changes nothing.
        double blank = 2.5 * f.em;
        for (int i = section.first; i < section.first + section.count; ++i) {
            const ExerciseRow& row = sheet.items[static_cast<std::size_t>(i)].row;
            for (const std::string& part : {row.key, row.key2})
                blank = std::max(blank, f.width(qs(part)) + 1.2 * f.em);
        }
        for (int i = section.first; i < section.first + section.count; ++i)
            out[static_cast<std::size_t>(i)] = blank;
    }
    return out;
}

QString labelOf(int index) {
    // Indices start at 0 and run through the whole sheet, so numbering goes on across sections,
    // and the key shows the same numbers.
    return QString::number(index + 1) + QLatin1Char('.');
}

QString footerText(const SheetPage& page, const Worksheet& sheet) {
    // Both numbers count within one copy, its key pages included.
    QString text = QStringLiteral("第 %1 页，共 %2 页").arg(page.number).arg(page.pagesInCopy);
    if (page.key) text = QStringLiteral("答案　") + text;
    // The number that makes this very sheet again (--seed); handed-in rows have none.
    if (sheet.seed != 0) text += QStringLiteral("　　练习编号 %1").arg(sheet.seed);
    return text;
}

}  // namespace

SheetLayout::SheetLayout(std::vector<Worksheet> copies, SheetOptions options)
    : copies_(std::move(copies)), options_(options) {
    // Copies are laid out in order, so one copy's pages lie together in `pages_`, the questions
    // before the key. No copies means no pages.
    for (int c = 0; c < static_cast<int>(copies_.size()); ++c) layOutCopy(c);
}

QRectF SheetLayout::paper() {
    const QSizeF mm = QPageSize(QPageSize::A4).size(QPageSize::Millimeter);
    return {0, 0, mm.width() * kUnitsPerMm, mm.height() * kUnitsPerMm};
}

QRectF SheetLayout::body() const {
    // On A4, 210 by 297 mm, this leaves 180 by 265 mm. The footer is drawn in the bottom margin,
    // outside this area, so the layout need not reserve room for it.
    const double side = 15 * kUnitsPerMm, top = 14 * kUnitsPerMm, bottom = 18 * kUnitsPerMm;
    return paper().adjusted(side, top, -side, -bottom);
}

namespace {

double titleBlockHeight(const SheetLayout::Fonts& f, const QString& title, double width) {
    // The huge height leaves the wrapped title unbounded, so the result is its real height for any
    // number of lines.
    const QRectF t = QFontMetricsF(f.title).boundingRect(
        QRectF(0, 0, width, 1e6), Qt::AlignHCenter | Qt::TextWordWrap, title);
    // Must cover what `paint` puts above the items: the title, half a line, the name line, and a
    // full line of space. Key pages get the same height although no name line is drawn there.
    return t.height() + 0.5 * f.line + QFontMetricsF(f.nameLine).height() + 1.0 * f.line;
}

QString titleOf(const Worksheet& sheet, bool key) {
    return key ? qs(std::string(sheets::kKeyHeading)) + QStringLiteral("：") + qs(sheet.title)
               : qs(sheet.title);
}

}  // namespace

void SheetLayout::layOutCopy(int copy) {
    const Worksheet& sheet = copies_[static_cast<std::size_t>(copy)];
    const Fonts f(options_.large);
    const QRectF area = body();
    // Remembers where this copy starts, since its pages can be numbered only after all of them
    // exist.
    const std::size_t firstPage = pages_.size();
    double y = 0;
    // Starts a page and sets `y` to the first free position on it; a page without a title begins
    // at the top of the body.
    auto newPage = [&](bool key, bool titled) {
        pages_.push_back({.copy = copy, .key = key, .titled = titled});
        y = area.top();
        if (titled) y += titleBlockHeight(f, titleOf(sheet, key), area.width());
    };
    const int count = static_cast<int>(sheet.items.size());
    // The last number's width serves every item, so contents line up within a column. `paint`
    // repeats this formula to find where a box's content begins. An empty sheet measures "1.".
    const double label = f.width(labelOf(std::max(count - 1, 0))) + 0.7 * f.em;

    // Items of one block in as many columns of the widest one as fit, row by row; a row that
    // does not fit goes whole to the next page.
    auto place = [&](const std::vector<int>& indices, const std::vector<QSizeF>& sizes,
                     double rowGap, const QString& heading) {
        double widest = 0;
        for (const QSizeF& s : sizes) widest = std::max(widest, label + s.width());
        // n columns need n widths and n - 1 gaps, hence the gap added on both sides of the
        // division. With a width of 1000, a gap of 50 and a widest item of 200, 1050 / 250 gives 4
        // columns of 212.5 each. An item wider than the page still gets one column.
        const int columns =
            std::max(1, static_cast<int>((area.width() + f.columnGap) / (widest + f.columnGap)));
        const double cell = (area.width() + f.columnGap) / columns - f.columnGap;
        const double headingHeight =
            heading.isEmpty() ? 0 : QFontMetricsF(f.heading).height() + 0.4 * f.line;
        for (std::size_t start = 0; start < indices.size(); start += columns) {
            const std::size_t end = std::min(indices.size(), start + columns);
            double height = 0;
            for (std::size_t k = start; k < end; ++k) height = std::max(height, sizes[k].height());
            // The heading is counted with its first row, so the two move to the next page together
            // and a heading is never left alone at the bottom.
            const double needed = height + (start == 0 ? headingHeight : 0);
            SheetPage* page = &pages_.back();
            // A row too tall for any page is placed on an empty one regardless; without this test
            // it would leave a blank page before it.
            const bool empty = page->items.empty() && page->headings.empty();
            if (y + needed > area.bottom() && !empty) {
                newPage(page->key, false);
                // Adding a page may move the vector's storage, so the old pointer must not be used
                // after `newPage`.
                page = &pages_.back();
            }
            if (start == 0 && !heading.isEmpty()) {
                page->headings.push_back(
                    {heading, QRectF(area.left(), y, area.width(), headingHeight)});
                y += headingHeight;
            }
            for (std::size_t k = start; k < end; ++k)
                page->items.push_back(
                    {indices[k],
                     QRectF(area.left() + static_cast<double>(k - start) * (cell + f.columnGap), y,
                            label + sizes[k].width(), sizes[k].height())});
            // The gap is added without a check, so it may run past the bottom; that matters only
            // if another row follows, and that row then starts a new page.
            y += height + rowGap;
        }
    };

    // `place` works on the last page, so one must exist before the first call. A sheet without
    // items still gets its titled page.
    newPage(false, true);
    const std::vector<sheets::Section> sections = sheets::sectionsOf(sheet);
    const std::vector<double> blanks = blankWidths(sheet, f);
    for (const sheets::Section& section : sections) {
        std::vector<int> indices;
        std::vector<QSizeF> sizes;
        for (int i = section.first; i < section.first + section.count; ++i) {
            // The room is what the label leaves of the body's width; `paint` must pass the same
            // value or items would wrap differently from their boxes.
            const ItemGeometry geometry{f, blanks[static_cast<std::size_t>(i)],
                                        area.width() - label};
            indices.push_back(i);
            sizes.push_back(geometry.content(sheet.items[static_cast<std::size_t>(i)].row));
        }
        place(indices, sizes, f.rowGap, sections.size() > 1 ? qs(section.caption) : QString());
    }

    if (options_.key && count > 0) {
        // The key always begins on a page of its own, so it can be kept apart from the questions.
        newPage(true, true);
        std::vector<int> indices;
        std::vector<QSizeF> sizes;
        // The key is one block over all sections, so its columns are as wide as the longest key
        // text of the sheet needs.
        for (int i = 0; i < count; ++i) {
            indices.push_back(i);
            sizes.push_back(
                QSizeF(f.width(qs(sheets::keyText(sheet.items[static_cast<std::size_t>(i)].row))),
                       f.line));
        }
        place(indices, sizes, f.keyRowGap, QString());
    }

    const int inCopy = static_cast<int>(pages_.size() - firstPage);
    // Two question pages and one key page become 1 to 3 of 3, and the next copy starts at 1 again.
    for (std::size_t k = firstPage; k < pages_.size(); ++k) {
        pages_[k].number = static_cast<int>(k - firstPage) + 1;
        pages_[k].pagesInCopy = inCopy;
    }
}

void SheetLayout::paint(QPainter& p, int index) const {
    // `at` throws for an index outside the pages. The painter must already be scaled so that one
    // unit is one sheet unit.
    const SheetPage& page = pages_.at(static_cast<std::size_t>(index));
    const Worksheet& sheet = copies_.at(static_cast<std::size_t>(page.copy));
    const Fonts f(options_.large);
    const QRectF area = body();
    p.save();
    p.setPen(Qt::black);
    if (page.titled) {
        const QString title = titleOf(sheet, page.key);
        p.setFont(f.title);
        // Receives the space the title really took, so the name line moves down when a long title
        // wraps.
        QRectF titleBox;
        p.drawText(QRectF(area.left(), area.top(), area.width(), 1e6),
                   Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, title, &titleBox);
        if (!page.key) {
            p.setFont(f.nameLine);
            p.drawText(QRectF(area.left(), titleBox.bottom() + 0.5 * f.line, area.width(),
                              QFontMetricsF(f.nameLine).height()),
                       Qt::AlignHCenter | Qt::AlignTop, qs(std::string(sheets::kNameLine)));
        }
    }
    p.setFont(f.heading);
    for (const PlacedHeading& h : page.headings)
        p.drawText(h.box, Qt::AlignLeft | Qt::AlignTop, h.text);

    p.setFont(f.item);
    const int count = static_cast<int>(sheet.items.size());
    const double label = f.width(labelOf(std::max(count - 1, 0))) + 0.7 * f.em;
    const std::vector<double> blanks = blankWidths(sheet, f);
    const double ascent = f.itemMetrics.ascent();
    for (const PlacedItem& placed : page.items) {
        const SheetItem& item = sheet.items.at(static_cast<std::size_t>(placed.index));
        const QString number = labelOf(placed.index);
        // Aligns numbers on the right, 0.7 em before the content, so the dots of "9." and "10."
        // stand under each other.
        p.drawText(QPointF(placed.box.left() + label - 0.7 * f.em - f.width(number),
                           placed.box.top() + ascent),
                   number);
        const QRectF content = placed.box.adjusted(label, 0, 0, 0);
        if (page.key) {
            p.drawText(QPointF(content.left(), content.top() + ascent),
                       qs(sheets::keyText(item.row)));
        } else {
            const ItemGeometry geometry{f, blanks[static_cast<std::size_t>(placed.index)],
                                        area.width() - label};
            geometry.drawContent(p, item.row, content);
        }
    }

    p.setFont(f.footer);
    p.setPen(QColor(90, 90, 90));
    const double footerTop = paper().bottom() - 12 * kUnitsPerMm;
    p.drawText(QRectF(area.left(), footerTop, area.width(), 6 * kUnitsPerMm),
               Qt::AlignHCenter | Qt::AlignTop, footerText(page, sheet));
    p.restore();
}

QImage SheetLayout::preview(int page, int width) const {
    const QRectF a4 = paper();
    // The height follows A4's proportions: a width of 420 pixels gives 594.
    QImage image(width, static_cast<int>(std::lround(width * a4.height() / a4.width())),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    // A page number out of range, as when there are no pages, gives a plain white image rather
    // than an error.
    if (page < 0 || page >= static_cast<int>(pages_.size())) return image;
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(width / a4.width(), width / a4.width());
    paint(p, page);
    return image;
}

bool printSheets(const SheetLayout& layout, QPagedPaintDevice& device) {
    QPainter p;
    if (!p.begin(&device)) return false;
    // Turns sheet units into device dots. The device's origin must be the paper's corner, since
    // `paint` adds the margins itself.
    const double scale = device.logicalDpiX() / SheetLayout::kUnitsPerInch;
    for (int k = 0; k < static_cast<int>(layout.pages().size()); ++k) {
        // Beginning the painter already opened the first page, so a new one is asked for only from
        // the second on.
        if (k > 0 && !device.newPage()) return false;
        // Without saving and restoring, the scales would multiply and the second page would be
        // drawn at the wrong size.
        p.save();
        p.scale(scale, scale);
        layout.paint(p, k);
        p.restore();
    }
    return p.end();
}

QString writeSheetsPdf(const SheetLayout& layout, const QString& file) {
    // Made in memory and written in one go: a failure leaves no half file behind.
    QByteArray bytes;
    {
        // The inner block ends the writer and the buffer before `bytes` is saved, so nothing still
        // writes to it by then.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        // One dot per sheet unit, so `printSheets` works with a scale of 1 here.
        writer.setResolution(static_cast<int>(SheetLayout::kUnitsPerInch));
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageOrientation(QPageLayout::Portrait);
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setCreator(qs(std::string(kProductName)));
        if (!layout.copies().empty()) writer.setTitle(qs(layout.copies().front().title));
        if (!printSheets(layout, writer)) return QStringLiteral("无法生成 PDF。");
    }
    QSaveFile save(file);
    // `QSaveFile` writes to a temporary file and replaces the target on commit, so an existing
    // file stays as it was if a step fails. The commit is reached only after every byte was
    // accepted.
    if (!save.open(QIODevice::WriteOnly) || save.write(bytes) != bytes.size() || !save.commit()) {
        const QFileInfo target(file);
        // The causes a user can put right are looked for first; the system's own message is the
        // fallback.
        if (target.isDir()) return QStringLiteral("“%1”是一个文件夹，而不是文件。").arg(file);
        const QFileInfo folder(target.absolutePath());
        if (!folder.isDir())
            return QStringLiteral("无法写入“%1”：文件夹“%2”不存在。").arg(file, folder.filePath());
        return QStringLiteral("无法写入“%1”：%2").arg(file, save.errorString());
    }
    return {};
}

void prepareSheetPrinter(QPrinter& printer, const QString& title) {
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    // Puts the origin at the paper's corner instead of the printable area's, so the printer's
    // margins are not added to the ones in `body`. This has to be set before painting begins.
    printer.setFullPage(true);
    printer.setDocName(title);
    printer.setCreator(qs(std::string(kProductName)));
}

}  // namespace zorvel::view

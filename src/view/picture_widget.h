#pragma once
// A picture box: one of our pictures (SVG, or PNG for the help window's pictures of the program
// itself), and the box's lines (the clock hands) drawn over it in the box's own scale.

#include <QPixmap>
#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

#include "form/controls.h"

class QSvgRenderer;

namespace zorvel::view {

class PrerenderedPictures;

class PictureWidget final : public QWidget {
public:
    // `pictures`, when given, holds the build's drawings of pictures at their shown size.
    PictureWidget(QWidget* parent, const PictureBox& model,
                  const PrerenderedPictures* pictures = nullptr);
    ~PictureWidget() override;
    // A line control the box holds; it is drawn, never a widget of its own.
    void addLine(const Line& line) { lines_.push_back(&line); }
    void apply();
    // How many times the design's size the box is shown: a picture kept at its own size and the
    // hands' widths grow with it.
    void setScale(double scale);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The picture at the box's size and the screen's pixel ratio, for a box with hands; made again
    // only when one of them or the picture changes. Boxes showing the same picture at the same
    // size share it.
    const QPixmap& rendered();
    void renderInto(QPainter& p);
    // The SVG's renderer, read when first needed: a picture copied from its build-time drawing
    // never parses its SVG.
    QSvgRenderer* svg();

    const PictureBox& model_;
    const PrerenderedPictures* pictures_;
    std::vector<const Line*> lines_;
    QString loaded_;
    std::unique_ptr<QSvgRenderer> renderer_;
    bool parsed_ = false;
    QPixmap raster_;
    QString key_;
    QPixmap cache_;
    double scale_ = 1.0;
};

}  // namespace zorvel::view

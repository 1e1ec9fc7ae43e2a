// The population graph: the live cells of the board against the generation,
// for the generations the series holds, drawn by ourselves with QPainter.
//
// The population axis (left) starts at 0, the generation axis (bottom) spans
// the generations held; both carry round-number ticks (view/GraphAxes). The
// line and the latest value (a dot and its number) are drawn in lineColor,
// the style's accent: style sheets set it as "qproperty-lineColor"; the
// default suits the plain look, whose graph lies on the board's dark colour.
// Everything else takes the palette: Base behind the graph, Text for the
// axes, labels and the faint grid.
//
// The series may change ~900 times a second while painting it costs far more
// than a generation, so changes only schedule a repaint: however often
// seriesChanged() is called, the graph paints at most once per repaint
// interval (100 ms), and once more after the last change. A paint draws at
// most two points per pixel column, the smallest and largest population that
// falls on it, so an oscillation faster than the pixels still shows as a band.
#pragma once

#include "view/GraphAxes.h"

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRect>
#include <QTimer>
#include <QWidget>

#include <optional>

namespace vetrolia {

class PopulationSeries;

class PopulationGraph : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor lineColor READ lineColor WRITE setLineColor RESET resetLineColor)

public:
    // A light azure that reads well on the plain look's dark board colour.
    static constexpr QColor DefaultLineColor{0x4f, 0xb0, 0xff};
    static constexpr int DefaultRepaintInterval = 100;

    explicit PopulationGraph(QWidget *parent = nullptr);

    // The series drawn, owned by the caller; nullptr draws an empty graph.
    void setSeries(const PopulationSeries *series);
    const PopulationSeries *series() const { return series_; }

    QColor lineColor() const { return lineColor_; }
    void setLineColor(const QColor &color);
    void resetLineColor() { setLineColor(DefaultLineColor); }

    // Tells the graph that the series changed: schedules a repaint within the
    // repaint interval unless one is already waiting. Costs nothing more, so
    // it may be called after every generation. A hidden graph schedules
    // nothing: it paints the series as it is when it is shown.
    void seriesChanged();
    // True while a scheduled repaint waits for its interval to pass.
    bool repaintPending() const { return repaintTimer_.isActive(); }
    // A repaint already waiting is re-timed to the new interval, so tests set
    // 0 to have it delivered by the next pass of the event loop.
    void setRepaintInterval(int milliseconds);

    // Where the series is drawn: the area inside the axes, in widget coordinates.
    QRect plotRect() const;
    // The centre of the pixel that shows (generation, population) on the
    // current axes; meaningful only while the series holds an entry.
    QPointF pointAt(long long generation, int population) const;
    // The generation held that is drawn nearest to the pixel column of x
    // (left and right of the plot: the first and the last held); nullopt
    // while the series is empty.
    std::optional<long long> generationAt(int x) const;

    QSize sizeHint() const override { return {560, 320}; }
    QSize minimumSizeHint() const override { return {200, 120}; }

signals:
    // The graph is about to draw the series as it is now. What shows the
    // series in words takes it from here, so it agrees with the picture and
    // follows at the graph's pace; the generations run between the timer and
    // the paint would otherwise set the two apart.
    void refreshed();
    // The left button was pressed on the graph over this generation.
    void generationClicked(long long generation);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    struct Layout {
        QRect plot;
        AxisRange generations;
        AxisRange populations;
    };
    Layout layout() const;
    // The latest value's font.
    QFont valueFont() const;
    static QPointF mapPoint(const Layout &layout, long long generation, int population);
    void paintAxes(QPainter &painter, const Layout &layout) const;
    void paintSeries(QPainter &painter, const Layout &layout) const;

    const PopulationSeries *series_ = nullptr;
    QColor lineColor_ = DefaultLineColor;
    int repaintInterval_ = DefaultRepaintInterval;
    QTimer repaintTimer_;
};

} // namespace vetrolia

#include "view/PopulationGraph.h"

#include "core/PopulationSeries.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace vetrolia {

namespace {

constexpr int TickLength = 4;
constexpr int Gap = 4;
constexpr qreal DotRadius = 3.5;

QString numberText(long long value) { return QString::number(value); }

// The colour a share of the way from one colour to another.
QColor mixed(const QColor &from, const QColor &to, qreal share)
{
    return QColor::fromRgbF(from.redF() + (to.redF() - from.redF()) * share,
                            from.greenF() + (to.greenF() - from.greenF()) * share,
                            from.blueF() + (to.blueF() - from.blueF()) * share);
}

} // namespace

QFont PopulationGraph::valueFont() const
{
    QFont bold = font();
    bold.setBold(true);
    return bold;
}

PopulationGraph::PopulationGraph(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    repaintTimer_.setSingleShot(true);
    connect(&repaintTimer_, &QTimer::timeout, this, qOverload<>(&QWidget::update));
}

void PopulationGraph::setSeries(const PopulationSeries *series)
{
    series_ = series;
    update();
}

void PopulationGraph::setLineColor(const QColor &color)
{
    if (color == lineColor_)
        return;
    lineColor_ = color;
    update();
}

void PopulationGraph::seriesChanged()
{
    if (!repaintTimer_.isActive() && isVisible())
        repaintTimer_.start(repaintInterval_);
}

void PopulationGraph::setRepaintInterval(int milliseconds)
{
    repaintInterval_ = std::max(milliseconds, 0);
    if (repaintTimer_.isActive())
        repaintTimer_.start(repaintInterval_);
}

QRect PopulationGraph::plotRect() const { return layout().plot; }

QPointF PopulationGraph::pointAt(long long generation, int population) const
{
    return mapPoint(layout(), generation, population);
}

// The generations are whole numbers spread over the plot's columns; the
// column's share of the axis rounds to the nearest, which the series holds
// unless the series skips numbers there.
std::optional<long long> PopulationGraph::generationAt(int x) const
{
    if (!series_ || series_->empty())
        return std::nullopt;
    const Layout graph = layout();
    const double share = std::clamp(static_cast<double>(x - graph.plot.left()) / (graph.plot.width() - 1), 0.0, 1.0);
    const auto generation = graph.generations.low + std::llround(share * static_cast<double>(graph.generations.high -
                                                                                               graph.generations.low));
    return std::clamp(generation, (*series_)[0].generation, series_->latest().generation);
}

void PopulationGraph::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    if (const std::optional<long long> generation = generationAt(event->position().toPoint().x()))
        emit generationClicked(*generation);
}

// Room is made, from the outside in, for the captions, the tick labels and
// the ticks; the number of ticks each axis gets follows from the room its
// labels need.
PopulationGraph::Layout PopulationGraph::layout() const
{
    const QFontMetrics metrics(font());
    const int lineHeight = metrics.height();
    const bool empty = !series_ || series_->empty();

    Layout result;
    const int top = lineHeight * 3 / 2 + 2 * Gap;                   // the population caption
    const int bottom = TickLength + Gap + 2 * lineHeight + 2 * Gap; // tick labels, generation caption
    const int plotHeight = std::max(height() - top - bottom, 2);
    result.populations = populationAxis(empty ? 0 : series_->maxPopulation(), std::max(plotHeight / (2 * lineHeight), 1));

    const long long first = empty ? 0 : (*series_)[0].generation;
    const long long last = empty ? 0 : series_->latest().generation;
    const int widestGeneration = std::max(metrics.horizontalAdvance(numberText(first)),
                                          metrics.horizontalAdvance(numberText(std::max(first, last))));
    const int left = Gap + metrics.horizontalAdvance(numberText(result.populations.high)) + Gap + TickLength;
    // On the right, half the last generation's label, or the latest value
    // beside its dot: room for the widest number the population axis holds,
    // so the plot keeps its width as the value changes.
    const int valueRoom = static_cast<int>(std::ceil(DotRadius)) + Gap +
                          QFontMetrics(valueFont()).horizontalAdvance(numberText(result.populations.high));
    const int right = std::max({widestGeneration / 2, valueRoom, 2 * Gap}) + Gap;
    const int plotWidth = std::max(width() - left - right, 2);
    const int labelRoom = widestGeneration + 3 * metrics.horizontalAdvance(QLatin1Char('0'));
    result.generations = generationAxis(first, last, std::max(plotWidth / labelRoom, 1));
    result.plot = QRect(left, top, plotWidth, plotHeight);
    return result;
}

// Points lie on pixel centres: the line's columns and rows are crisp.
QPointF PopulationGraph::mapPoint(const Layout &layout, long long generation, int population)
{
    const QRect &plot = layout.plot;
    const double xShare = (static_cast<double>(generation) - static_cast<double>(layout.generations.low)) /
                          static_cast<double>(layout.generations.high - layout.generations.low);
    const double yShare = static_cast<double>(population) / static_cast<double>(layout.populations.high);
    const double column = std::floor(std::clamp(xShare, 0.0, 1.0) * (plot.width() - 1));
    const double row = std::floor(std::clamp(yShare, 0.0, 1.0) * (plot.height() - 1));
    return {plot.left() + column + 0.5, plot.bottom() - row + 0.5};
}

void PopulationGraph::paintEvent(QPaintEvent *)
{
    emit refreshed();
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    const Layout graph = layout();
    paintAxes(painter, graph);
    if (series_ && !series_->empty())
        paintSeries(painter, graph);
    else
        painter.drawText(graph.plot, Qt::AlignCenter, QCoreApplication::translate("PopulationGraph", "Még nincs adat"));
}

void PopulationGraph::paintAxes(QPainter &painter, const Layout &graph) const
{
    const QRect &plot = graph.plot;
    const QColor text = palette().color(QPalette::Text);
    const QColor grid = mixed(palette().color(QPalette::Base), text, 0.14);
    const QFontMetrics metrics(font());
    const bool empty = !series_ || series_->empty();

    painter.setPen(text);
    painter.drawText(QRect(Gap, Gap, width() - 2 * Gap, metrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     QCoreApplication::translate("PopulationGraph", "Élő sejtek"));
    painter.drawText(QRect(Gap, height() - Gap - metrics.height(), width() - 2 * Gap, metrics.height()),
                     Qt::AlignRight | Qt::AlignVCenter, QCoreApplication::translate("PopulationGraph", "Generáció"));

    if (!empty) {
        for (const long long value : graph.populations.ticks.values) {
            const int y = static_cast<int>(mapPoint(graph, graph.generations.low, static_cast<int>(value)).y());
            painter.setPen(grid);
            if (value != 0)
                painter.drawLine(plot.left() + 1, y, plot.right(), y);
            painter.setPen(text);
            painter.drawLine(plot.left() - TickLength, y, plot.left() - 1, y);
            const QRect label(0, y - metrics.height() / 2, plot.left() - TickLength - Gap, metrics.height());
            painter.drawText(label, Qt::AlignRight | Qt::AlignVCenter, numberText(value));
        }
        for (const long long value : graph.generations.ticks.values) {
            const int x = static_cast<int>(mapPoint(graph, value, 0).x());
            painter.setPen(grid);
            if (x != plot.left())
                painter.drawLine(x, plot.top(), x, plot.bottom() - 1);
            painter.setPen(text);
            painter.drawLine(x, plot.bottom() + 1, x, plot.bottom() + TickLength);
            const QString number = numberText(value);
            const int labelWidth = metrics.horizontalAdvance(number);
            painter.drawText(QRect(x - labelWidth, plot.bottom() + TickLength + Gap, 2 * labelWidth, metrics.height()),
                             Qt::AlignHCenter | Qt::AlignTop, number);
        }
    }
    painter.setPen(text);
    painter.drawLine(plot.left(), plot.top(), plot.left(), plot.bottom());
    painter.drawLine(plot.left(), plot.bottom(), plot.right(), plot.bottom());
}

void PopulationGraph::paintSeries(QPainter &painter, const Layout &graph) const
{
    const PopulationSeries &series = *series_;

    // One run of entries per pixel column; each column gives the line its
    // smallest and largest population, in the order they came.
    std::vector<QPointF> line;
    line.reserve(2 * static_cast<std::size_t>(graph.plot.width()) + 2);
    QPointF lowest, highest;
    std::size_t lowestAt = 0, highestAt = 0;
    const auto closeColumn = [&] {
        const bool lowestFirst = lowestAt <= highestAt;
        line.push_back(lowestFirst ? lowest : highest);
        if (lowest != highest)
            line.push_back(lowestFirst ? highest : lowest);
    };
    for (std::size_t i = 0; i < series.size(); ++i) {
        const PopulationSeries::Entry entry = series[i];
        const QPointF point = mapPoint(graph, entry.generation, entry.population);
        if (i > 0 && point.x() == lowest.x()) {
            // Rows grow downwards: the lowest population has the largest y.
            if (point.y() > lowest.y()) {
                lowest = point;
                lowestAt = i;
            } else if (point.y() < highest.y()) {
                highest = point;
                highestAt = i;
            }
            continue;
        }
        if (i > 0)
            closeColumn();
        lowest = highest = point;
        lowestAt = highestAt = i;
    }
    closeColumn();

    painter.save();
    painter.setClipRect(graph.plot.adjusted(-4, -4, 4, 4));
    painter.setRenderHint(QPainter::Antialiasing);
    // A line two pixels wide, laid down as three one-pixel lines: as drawn,
    // one pixel to the right and one pixel lower. One-pixel lines take the
    // raster engine's fast path; a wider pen goes through the general
    // stroker, which costs ten to twenty times as much on a dense series
    // (bench_graph) and looks the same.
    painter.setPen(QPen(lineColor_, 0));
    if (line.size() > 1) {
        for (const QPointF offset : {QPointF(0, 0), QPointF(1, 0), QPointF(0, 1)}) {
            painter.translate(offset);
            painter.drawPolyline(line.data(), static_cast<int>(line.size()));
            painter.translate(-offset);
        }
    }

    const PopulationSeries::Entry latest = series.latest();
    const QPointF dot = mapPoint(graph, latest.generation, latest.population);
    painter.setPen(Qt::NoPen);
    painter.setBrush(lineColor_);
    painter.drawEllipse(dot, DotRadius + 0.5, DotRadius + 0.5);
    painter.restore();

    // The number to the right of the dot, where the line never runs (the
    // dot ends it), kept above the generation labels.
    const QFont bold = valueFont();
    const QFontMetrics metrics(bold);
    QRect label(0, 0, metrics.horizontalAdvance(numberText(latest.population)), metrics.height());
    label.moveLeft(static_cast<int>(std::ceil(dot.x() + DotRadius)) + Gap);
    label.moveTop(static_cast<int>(dot.y()) - metrics.height() / 2);
    if (label.bottom() > graph.plot.bottom() + TickLength)
        label.moveBottom(graph.plot.bottom() + TickLength);
    painter.setFont(bold);
    painter.setPen(lineColor_);
    painter.drawText(label, Qt::AlignLeft | Qt::AlignVCenter, numberText(latest.population));
}

} // namespace vetrolia

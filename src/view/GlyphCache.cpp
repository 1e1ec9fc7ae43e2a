/*
 * Turns a cell code into a pixmap of its text, drawn at the first request and returned by
 * reference afterwards. glyph compares the requested style with the stored one, empties the slots
 * if they differ, and calls draw only for a slot that is still null. A null pixmap is thus the
 * sole sign of a glyph not yet drawn, which size relies on as well.
 */
#include "view/GlyphCache.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <cmath>

namespace vetrolia {

using vetrolia::CellCode;

const QPixmap &GlyphCache::glyph(CellCode code, int pixelSize, const QColor &color,
                                 qreal devicePixelRatio)
{
    const std::u16string_view text = vetrolia::cellTextUtf16(code);
    // Returning before the style check means that a code without text never drops the glyphs held.
    if (text.empty())
        return none_;
    if (pixelSize != pixelSize_ || color.rgba() != color_ || devicePixelRatio != devicePixelRatio_) {
        glyphs_.fill(QPixmap());
        pixelSize_ = pixelSize;
        color_ = color.rgba();
        devicePixelRatio_ = devicePixelRatio;
    }
    QPixmap &cached = glyphs_[code];
    if (cached.isNull())
        cached = draw(code, pixelSize, color, devicePixelRatio);
    return cached;
}

int GlyphCache::size() const
{
    return static_cast<int>(std::count_if(glyphs_.begin(), glyphs_.end(),
                                          [](const QPixmap &p) { return !p.isNull(); }));
}

QFont GlyphCache::fontFor(CellCode code, int pixelSize)
{
    QFont font;
    font.setFamilies({vetrolia::isSmileText(code) ? QStringLiteral("Noto Color Emoji")
                                                  : QStringLiteral("DejaVu Sans")});
    // Qt rejects a pixel size of zero or less.
    font.setPixelSize(std::max(1, pixelSize));
    return font;
}

QPixmap GlyphCache::draw(CellCode code, int pixelSize, const QColor &color, qreal devicePixelRatio)
{
    const std::u16string_view utf16 = vetrolia::cellTextUtf16(code);
    const QString text = QString::fromUtf16(utf16.data(), static_cast<qsizetype>(utf16.size()));
    const QFont font = fontFor(code, pixelSize);
    const QFontMetricsF metrics(font);
    // Rounding up keeps the text from being clipped, and the minimum of 1 avoids an empty pixmap,
    // which would be null and so drawn again at every call.
    const QSizeF line(std::max<qreal>(1, std::ceil(metrics.horizontalAdvance(text))),
                      std::max<qreal>(1, std::ceil(metrics.height())));

    QPixmap pixmap((line * devicePixelRatio).toSize());
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(QRectF(QPointF(0, 0), line), Qt::AlignCenter, text);
    return pixmap;
}

} // namespace vetrolia

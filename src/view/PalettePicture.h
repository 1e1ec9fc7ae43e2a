// One picture of the palette: draws a catalogue shape and is a drag source.
//
// The picture paints its shape from the catalogue cells, so there is no
// artwork to keep in step with the catalogue. Cells are whole device pixels
// wide, so a shape stays crisp at any device pixel ratio. Live cells take
// the palette's foreground colour and the glider arrow of guns and gliders
// the highlight colour, so style sheets restyle the palette like any other
// widget.
//
// A left-button drag carries only the shape's Tag, in a private MIME format:
// the drop target cannot rely on QDropEvent::source() (it is null for drags
// built in tests and from other programs) and must not mistake a palette
// drag for dropped text or files. The Tag travels with the drag because
// the shape pressed must be the shape stamped: a quick hand is already over
// the next picture when the drag begins. The picture itself decides nothing:
// it reports presses, releases and drags passing over it (with the Tag a
// palette drag carries), and the main window keeps the chosen shape and
// switches hit testing.
#pragma once

#include "patterns/PaletteShapes.h"

#include <QPoint>
#include <QWidget>

class QDrag;
class QDragMoveEvent;
class QMimeData;

namespace vetrolia {

class PalettePicture : public QWidget {
    Q_OBJECT

public:
    // The private MIME format of a palette drag; its data is the Tag as decimal text.
    static constexpr const char *MimeType = "application/x-vetrolia-palette-tag";

    // The shape's cells are not copied: they must outlive the picture, as
    // the catalogue's do. Preconditions: shape.width > 0, shape.height > 0.
    explicit PalettePicture(const vetrolia::PaletteShape &shape, QWidget *parent = nullptr);

    // The Tag a palette drag carries; 0 (no shape's Tag) for any other drag.
    static int carriedTag(const QMimeData &data);

    int Tag() const { return shape_.tag; }
    const vetrolia::PaletteShape &shape() const { return shape_; }

    // Off: mouse and drag events pass through the picture to what lies
    // beneath it (Qt finds drop targets by the same rule as mouse targets).
    void setHitTest(bool on);
    bool hitTest() const { return !testAttribute(Qt::WA_TransparentForMouseEvents); }

signals:
    // Every mouse press, whatever the button.
    void pressed(PalettePicture *sender, Qt::MouseButton button);
    // Any drag entering or moving over the picture, wherever it comes from
    // (this picture, another one, another program); carriedTag as above.
    void draggedOver(PalettePicture *sender, int carriedTag);
    // Every mouse release, and the end of a drag this picture started
    // (dropped anywhere or cancelled) with the left button.
    void released(PalettePicture *sender, Qt::MouseButton button);
    // Raised right before the drag's own event loop runs: the drag's MIME
    // data, pixmap and hot spot are set.
    void dragStarting(QDrag *drag);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void acceptDragOver(QDragMoveEvent *event);
    void startDrag();

    vetrolia::PaletteShape shape_;
    QPoint pressPosition_;
    // A left press that may still become a drag.
    bool dragArmed_ = false;
    // The drag's end has already reported the release of the press that
    // began it; a release that still arrives for that press is not reported
    // again. The next press clears it, as some platforms swallow that release.
    bool releaseReported_ = false;
    bool hovered_ = false;
};

} // namespace vetrolia

// The palette: the layout table against the catalogue, a picture's signals
// for presses, releases, the drags it starts and the drags passing over it,
// hit testing as the window routes mouse and drag events, and what a
// picture draws.
#include "view/PaletteLayout.h"
#include "view/PalettePicture.h"
#include "UiTestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

// Readable failure messages for the Qt values compared below.
void PrintTo(const QColor &colour, std::ostream *out) { *out << colour.name().toStdString(); }
void PrintTo(const QPoint &point, std::ostream *out) { *out << point.x() << "," << point.y(); }
void PrintTo(const QRect &rect, std::ostream *out)
{
    *out << rect.x() << "," << rect.y() << " " << rect.width() << "x" << rect.height();
}

namespace {

using namespace vetrolia;

const PaletteShape &shapeOf(int tag)
{
    const PaletteShape *shape = findPaletteShape(tag);
    if (!shape)
        throw std::invalid_argument("no catalogue entry for Tag " + std::to_string(tag));
    return *shape;
}

const PaletteItem *layoutRow(const std::string &objectName)
{
    for (const PaletteItem &item : paletteLayout())
        if (item.objectName == objectName)
            return &item;
    return nullptr;
}

// ---------------------------------------------------------------- layout

TEST(PaletteLayout, HoldsEachCatalogueShapeOnceUnderItsOwnName)
{
    std::multiset<int> layoutTags;
    std::set<std::string> names;
    std::map<std::string, int> perPanel;
    for (const PaletteItem &item : paletteLayout()) {
        layoutTags.insert(item.tag);
        names.insert(item.objectName);
        ++perPanel[item.panel];
    }
    std::multiset<int> catalogueTags;
    for (const PaletteShape &shape : PaletteShapes())
        catalogueTags.insert(shape.tag);

    EXPECT_EQ(layoutTags, catalogueTags);
    EXPECT_EQ(names.size(), paletteLayout().size());
    const std::map<std::string, int> panels{
        {"BalPanel", 5}, {"JobbPanel", 2}, {"FelsoPanel", 8}, {"AlsoPanel", 6}};
    EXPECT_EQ(perPanel, panels);
}

TEST(PaletteLayout, PlacesPicturesAsDesigned)
{
    struct Row {
        const char *name;
        int tag;
        const char *panel;
        QRect geometry;
    };
    const Row rows[] = {
        {"JobbraLeImage", 18, "BalPanel", QRect(2, 4, 62, 197)},
        {"Image4Fcsillag", 22, "BalPanel", QRect(0, 212, 34, 106)},
        {"ZedImage", 7, "BalPanel", QRect(18, 340, 42, 41)},
        {"ImageGunFelJobb", 4, "JobbPanel", QRect(2, 386, 62, 197)},
        {"ImageGunBalra", 1, "FelsoPanel", QRect(64, 0, 197, 62)},
        {"TombImage", 8, "FelsoPanel", QRect(266, 38, 23, 22)},
        {"lepegeto_jobbrol_balra_fel_image", 14, "FelsoPanel", QRect(823, 18, 42, 42)},
        {"ujnagyImage", 24, "AlsoPanel", QRect(303, 2, 81, 36)},
        {"lepegeto_balra_fel", 12, "AlsoPanel", QRect(823, 2, 42, 42)},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const PaletteItem *item = layoutRow(row.name);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->tag, row.tag);
        EXPECT_STREQ(item->panel, row.panel);
        EXPECT_EQ(item->geometry, row.geometry);
    }
}

// A Tag paired with a slot of the wrong orientation (an upright gun in a
// wide slot) would squeeze its cells to a pixel or two.
TEST(PaletteLayout, EverySlotFitsItsShapeWithCellsOfAtLeastFivePixels)
{
    for (const PaletteItem &item : paletteLayout()) {
        SCOPED_TRACE(item.objectName);
        const PaletteShape &shape = shapeOf(item.tag);
        EXPECT_GE(std::min(item.geometry.width() / shape.width,
                           item.geometry.height() / shape.height),
                  5);
    }
}

TEST(PaletteLayout, CreatesANamedPlacedPictureOfTheRowsShape)
{
    QWidget panel;
    const PaletteItem &item = *layoutRow("fuggolegesImage");
    PalettePicture *picture = createPalettePicture(item, &panel);

    EXPECT_EQ(picture->parentWidget(), &panel);
    EXPECT_EQ(picture->objectName(), "fuggolegesImage");
    EXPECT_EQ(picture->geometry(), QRect(37, 204, 23, 133));
    EXPECT_EQ(picture->Tag(), 11);
    EXPECT_EQ(picture->shape().cells.data(), shapeOf(11).cells.data());
    EXPECT_TRUE(picture->hitTest());
    EXPECT_TRUE(picture->acceptDrops());
}

// ---------------------------------------------------------------- signals

std::string buttonName(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return "left";
    case Qt::RightButton:
        return "right";
    case Qt::MiddleButton:
        return "middle";
    default:
        return "other";
    }
}

// A picture of the block in a shown window, with its signals written down
// in the order they come.
class PalettePictureSignals : public ::testing::Test {
protected:
    QWidget window;
    PalettePicture *picture = new PalettePicture(shapeOf(8), &window);
    std::vector<std::string> events;
    // The drags the picture started, kept past their end (offscreen, the
    // drag is over before the mouse move that started it returns).
    std::vector<QPointer<QDrag>> drags;

    void SetUp() override
    {
        window.resize(200, 100);
        picture->setGeometry(20, 10, 40, 40);
        QObject::connect(picture, &PalettePicture::pressed,
                         [this](PalettePicture *sender, Qt::MouseButton button) {
                             EXPECT_EQ(sender, picture);
                             events.push_back("pressed " + buttonName(button));
                         });
        QObject::connect(picture, &PalettePicture::released,
                         [this](PalettePicture *sender, Qt::MouseButton button) {
                             EXPECT_EQ(sender, picture);
                             events.push_back("released " + buttonName(button));
                         });
        QObject::connect(picture, &PalettePicture::draggedOver, [this](PalettePicture *sender, int carriedTag) {
            EXPECT_EQ(sender, picture);
            events.push_back("dragged over " + std::to_string(carriedTag));
        });
        QObject::connect(picture, &PalettePicture::dragStarting, [this](QDrag *drag) {
            drags.emplace_back(drag);
            events.push_back("drag " + drag->mimeData()->data(PalettePicture::MimeType).toStdString());
        });
        window.show();
        processPendingEvents();
    }

    void mouse(QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QMouseEvent event(type, pos, picture->mapToGlobal(pos), button, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(picture, &event);
    }
    void press(QPoint pos, Qt::MouseButton button = Qt::LeftButton)
    {
        mouse(QEvent::MouseButtonPress, pos, button, button);
    }
    void move(QPoint pos, Qt::MouseButtons held = Qt::LeftButton)
    {
        mouse(QEvent::MouseMove, pos, Qt::NoButton, held);
    }
    void release(QPoint pos, Qt::MouseButton button = Qt::LeftButton)
    {
        mouse(QEvent::MouseButtonRelease, pos, button, Qt::NoButton);
    }
};

TEST_F(PalettePictureSignals, PressAndReleaseReportTheirButton)
{
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        press({5, 5}, button);
        release({5, 5}, button);
    }
    const std::vector<std::string> expected{"pressed left",    "released left",
                                            "pressed right",   "released right",
                                            "pressed middle",  "released middle"};
    EXPECT_EQ(events, expected);
}

TEST_F(PalettePictureSignals, LeftDragCarriesOnlyTheTagAndEndsWithOneRelease)
{
    const int distance = QApplication::startDragDistance();
    press({5, 6});
    move({5 + distance, 6});
    const std::vector<std::string> expected{"pressed left", "drag 8", "released left"};
    EXPECT_EQ(events, expected);
    // Moving on after the drag has ended starts no second drag, and the
    // press's own release, if it still comes, is not reported again.
    move({5 + 3 * distance, 6});
    release({5 + 3 * distance, 6});
    EXPECT_EQ(events, expected);
    ASSERT_EQ(drags.size(), 1u);
    ASSERT_FALSE(drags[0].isNull());
    const QDrag &drag = *drags[0];
    EXPECT_EQ(drag.mimeData()->formats(), QStringList{PalettePicture::MimeType});
    EXPECT_FALSE(drag.mimeData()->hasText());
    EXPECT_FALSE(drag.mimeData()->hasUrls());
    EXPECT_EQ(drag.supportedActions(), Qt::CopyAction);
    EXPECT_EQ(drag.hotSpot(), QPoint(5, 6));
    EXPECT_EQ(drag.pixmap().deviceIndependentSize().toSize(), picture->size());

    // The next press is a fresh one: its release is reported again.
    events.clear();
    press({5, 5});
    release({5, 5});
    const std::vector<std::string> fresh{"pressed left", "released left"};
    EXPECT_EQ(events, fresh);
}

// Some platforms swallow the release that ends a drag; the release of the
// next press must not be taken for it.
TEST_F(PalettePictureSignals, ReleaseAfterADragWhoseReleaseWasSwallowedIsReported)
{
    press({5, 5});
    move({5 + QApplication::startDragDistance(), 5});
    events.clear();
    press({5, 5});
    release({5, 5});
    const std::vector<std::string> expected{"pressed left", "released left"};
    EXPECT_EQ(events, expected);
}

TEST_F(PalettePictureSignals, NoDragWithoutALeftButtonMovedFarEnough)
{
    const int distance = QApplication::startDragDistance();
    struct Case {
        const char *what;
        Qt::MouseButton pressed;
        Qt::MouseButtons held;
        int moveBy;
    };
    const Case cases[] = {
        {"short left move", Qt::LeftButton, Qt::LeftButton, distance - 1},
        {"right-button move", Qt::RightButton, Qt::RightButton, 3 * distance},
        {"left press, move with the button already up", Qt::LeftButton, Qt::NoButton,
         3 * distance},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        events.clear();
        press({5, 5}, c.pressed);
        move({5 + c.moveBy, 5}, c.held);
        EXPECT_EQ(events, std::vector<std::string>{"pressed " + buttonName(c.pressed)});
        release({5 + c.moveBy, 5}, c.pressed);
    }
    EXPECT_TRUE(drags.empty());
}

// A drag from anywhere (a palette drag, or a file from another program)
// passing over the picture: reported with the Tag it carries, which is not
// the picture's own, and accepted as a copy, whatever the drag proposed.
TEST_F(PalettePictureSignals, DragOverIsReportedWithTheCarriedTagAndAcceptedAsCopy)
{
    QMimeData palette;
    palette.setData(PalettePicture::MimeType, "22");
    QMimeData file;
    file.setUrls({QUrl::fromLocalFile("/tmp/board.dat")});
    const std::pair<const QMimeData *, const char *> drags[] = {{&palette, "dragged over 22"},
                                                                {&file, "dragged over 0"}};
    for (const auto &[data, reported] : drags) {
        SCOPED_TRACE(data->formats().join(',').toStdString());
        events.clear();
        QDragEnterEvent enter({4, 4}, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton,
                              Qt::NoModifier);
        enter.setDropAction(Qt::MoveAction);
        enter.ignore();
        QCoreApplication::sendEvent(picture, &enter);
        EXPECT_TRUE(enter.isAccepted());
        EXPECT_EQ(enter.dropAction(), Qt::CopyAction);

        QDragMoveEvent over({8, 8}, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton,
                            Qt::NoModifier);
        over.setDropAction(Qt::MoveAction);
        over.ignore();
        QCoreApplication::sendEvent(picture, &over);
        EXPECT_TRUE(over.isAccepted());
        EXPECT_EQ(over.dropAction(), Qt::CopyAction);

        // A drop on the picture is taken and does nothing more.
        QDropEvent drop(QPointF(8, 8), Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton,
                        Qt::NoModifier);
        drop.ignore();
        QCoreApplication::sendEvent(picture, &drop);
        EXPECT_TRUE(drop.isAccepted());
        EXPECT_EQ(drop.dropAction(), Qt::CopyAction);

        EXPECT_EQ(events, (std::vector<std::string>{reported, reported}));
    }
}

// Only a whole positive number in the palette's own format is a Tag; text,
// files and damaged data carry none.
TEST(PalettePictureDrag, CarriedTagIsReadOnlyFromThePaletteFormat)
{
    const std::pair<QByteArray, int> cases[] = {{"22", 22}, {"1", 1}, {"", 0}, {"abc", 0}, {"-3", 0},
                                                {"0", 0},   {"7x", 0}};
    for (const auto &[bytes, tag] : cases) {
        SCOPED_TRACE(bytes.toStdString());
        QMimeData data;
        data.setData(PalettePicture::MimeType, bytes);
        EXPECT_EQ(PalettePicture::carriedTag(data), tag);
    }
    QMimeData text;
    text.setText("22");
    EXPECT_EQ(PalettePicture::carriedTag(text), 0);
}

// ---------------------------------------------------------------- hit testing

// A panel under the picture that takes drops and notes what reaches it.
class RecordingPanel : public QWidget {
public:
    RecordingPanel() { setAcceptDrops(true); }
    int presses = 0;
    int dragEnters = 0;

protected:
    void mousePressEvent(QMouseEvent *) override { ++presses; }
    void dragEnterEvent(QDragEnterEvent *event) override
    {
        ++dragEnters;
        event->acceptProposedAction();
    }
};

// Mouse and drag events sent to the window, which routes them as the
// platform's would: to the picture while it hit-tests, past it otherwise.
TEST(PalettePictureHitTest, OffLetsMouseAndDragsThroughToThePanelBeneath)
{
    RecordingPanel panel;
    panel.resize(120, 80);
    auto *picture = new PalettePicture(shapeOf(3), &panel);
    picture->setGeometry(30, 20, 30, 30);
    int pictureEvents = 0;
    QObject::connect(picture, &PalettePicture::pressed, [&] { ++pictureEvents; });
    QObject::connect(picture, &PalettePicture::draggedOver, [&] { ++pictureEvents; });
    panel.show();
    processPendingEvents();
    QWindow *window = panel.windowHandle();
    ASSERT_NE(window, nullptr);

    QMimeData data;
    data.setData(PalettePicture::MimeType, "3");
    const QPoint onPicture(45, 35);
    auto clickAndDragOver = [&] {
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, onPicture);
        QDragEnterEvent enter(onPicture, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &enter);
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(window, &leave);
    };

    clickAndDragOver();
    EXPECT_EQ(pictureEvents, 2);
    EXPECT_EQ(panel.presses, 0);
    EXPECT_EQ(panel.dragEnters, 0);

    picture->setHitTest(false);
    EXPECT_FALSE(picture->hitTest());
    pictureEvents = 0;
    clickAndDragOver();
    EXPECT_EQ(pictureEvents, 0);
    EXPECT_EQ(panel.presses, 1);
    EXPECT_EQ(panel.dragEnters, 1);

    picture->setHitTest(true);
    EXPECT_TRUE(picture->hitTest());
    clickAndDragOver();
    EXPECT_EQ(pictureEvents, 2);
    EXPECT_EQ(panel.presses, 1);
    EXPECT_EQ(panel.dragEnters, 1);
}

// ---------------------------------------------------------------- painting

const QColor Background(Qt::white);
const QColor Live(Qt::black);
const QColor Accent(Qt::red);

// The picture of tag at size drawn at the device pixel ratio, on a white
// background, with black live cells and a red accent; prepare acts on the
// picture first.
QImage paint(int tag, QSize size, qreal ratio = 1,
             const std::function<void(PalettePicture &)> &prepare = {})
{
    PalettePicture picture(shapeOf(tag));
    QPalette colours = picture.palette();
    colours.setColor(QPalette::Window, Background);
    colours.setColor(QPalette::WindowText, Live);
    colours.setColor(QPalette::Highlight, Accent);
    picture.setPalette(colours);
    picture.resize(size);
    if (prepare)
        prepare(picture);
    QImage image((QSizeF(size) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Background);
    picture.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image.convertToFormat(QImage::Format_RGB32);
}

QColor pixelAt(const QImage &image, QPointF logical)
{
    return image.pixelColor((logical * image.devicePixelRatio()).toPoint());
}

bool isAccent(QColor c) { return c.red() - std::max(c.green(), c.blue()) > 60; }

// The tub (3 x 3 cells, the middle one empty) in a 60 x 30 picture: cells
// of 10 pixels, the box centred across, 15 pixels of margin on either side.
TEST(PalettePicturePainting, DrawsLiveCellsScaledAndCentred)
{
    for (qreal ratio : {1.0, 1.5, 2.0}) {
        SCOPED_TRACE(ratio);
        const QImage image = paint(3, {60, 30}, ratio);
        auto centre = [](int dc, int dr) { return QPointF(15 + 10 * dc + 4.5, 10 * dr + 4.5); };
        for (QPoint cell : {QPoint(1, 0), QPoint(0, 1), QPoint(2, 1), QPoint(1, 2)})
            EXPECT_EQ(pixelAt(image, centre(cell.x(), cell.y())), Live)
                << "live " << cell.x() << "," << cell.y();
        for (QPoint cell : {QPoint(0, 0), QPoint(2, 0), QPoint(1, 1), QPoint(0, 2), QPoint(2, 2)})
            EXPECT_EQ(pixelAt(image, centre(cell.x(), cell.y())), Background)
                << "dead " << cell.x() << "," << cell.y();
        EXPECT_EQ(pixelAt(image, {5, 15}), Background);
        EXPECT_EQ(pixelAt(image, {55, 15}), Background);
    }
}

// Blurred edges would show as greys between the two colours.
TEST(PalettePicturePainting, CellEdgesAreSharpAtAnyPixelRatio)
{
    for (qreal ratio : {1.0, 1.25, 1.5, 2.0}) {
        for (const char *name : {"TombImage", "koronaImage", "Image4VCsillag"}) {
            SCOPED_TRACE(std::string(name) + " at " + std::to_string(ratio));
            const PaletteItem &item = *layoutRow(name);
            const QImage image = paint(item.tag, item.geometry.size(), ratio);
            int live = 0;
            int other = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    const QColor c = image.pixelColor(x, y);
                    live += c == Live;
                    other += c != Live && c != Background;
                }
            EXPECT_GT(live, 0);
            EXPECT_EQ(other, 0);
        }
    }
}

// Where the gliders of each gun and glider travel, as column and row signs.
const std::map<int, QPoint> GliderDirections{
    {1, {1, 1}},    {2, {-1, 1}},  {4, {-1, -1}}, {5, {1, -1}},  {16, {-1, -1}}, {17, {1, -1}},
    {18, {1, 1}},   {19, {-1, 1}}, {12, {-1, -1}}, {13, {1, 1}}, {14, {-1, 1}},  {15, {1, -1}},
};

// Every picture at its palette size: an accent arrow leaning into the corner
// its gliders head for, on guns and gliders only.
TEST(PalettePicturePainting, GunsAndGlidersPointWhereTheirGlidersGo)
{
    for (const PaletteItem &item : paletteLayout()) {
        SCOPED_TRACE(item.objectName);
        const QImage image = paint(item.tag, item.geometry.size());
        int count = 0;
        QPointF sum;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (isAccent(image.pixelColor(x, y))) {
                    ++count;
                    sum += QPointF(x, y);
                }
        const auto direction = GliderDirections.find(item.tag);
        if (direction == GliderDirections.end()) {
            EXPECT_EQ(count, 0);
            continue;
        }
        ASSERT_GT(count, 40);
        // The arrow's mass lies well inside the quarter of its corner.
        const QPointF fromCentre = sum / count - QPointF(image.width(), image.height()) / 2;
        EXPECT_GT(fromCentre.x() * direction->second.x(), image.width() / 5.0);
        EXPECT_GT(fromCentre.y() * direction->second.y(), image.height() / 5.0);
    }
}

// Every picture at its palette size shows its shape, under the arrow too:
// each live cell is darker than every dead cell of the box. Cells are whole
// pixels, the largest that fit, and the box is centred.
TEST(PalettePicturePainting, EveryPictureShowsItsShapeAtItsPaletteSize)
{
    for (const PaletteItem &item : paletteLayout()) {
        SCOPED_TRACE(item.objectName);
        const PaletteShape &shape = shapeOf(item.tag);
        const QSize size = item.geometry.size();
        const QImage image = paint(item.tag, size);
        const int cell = std::min(size.width() / shape.width, size.height() / shape.height);
        const QPoint origin((size.width() - cell * shape.width + 1) / 2,
                            (size.height() - cell * shape.height + 1) / 2);
        // Mean grey of the middle of a cell, so that a thin arrow edge
        // crossing one pixel does not decide.
        auto grey = [&](int dc, int dr) {
            const int x0 = origin.x() + dc * cell + cell / 4;
            const int y0 = origin.y() + dr * cell + cell / 4;
            int sum = 0;
            int n = 0;
            for (int y = y0; y < y0 + cell / 2; ++y)
                for (int x = x0; x < x0 + cell / 2; ++x, ++n)
                    sum += qGray(image.pixel(x, y));
            return sum / n;
        };
        std::set<std::pair<int, int>> live;
        int darkestDead = 255;
        int lightestLive = 0;
        for (const CellOffset offset : shape.cells) {
            live.insert({offset.dc, offset.dr});
            lightestLive = std::max(lightestLive, grey(offset.dc, offset.dr));
        }
        for (int dc = 0; dc < shape.width; ++dc)
            for (int dr = 0; dr < shape.height; ++dr)
                if (!live.contains({dc, dr}))
                    darkestDead = std::min(darkestDead, grey(dc, dr));
        if (live.size() < static_cast<std::size_t>(shape.width * shape.height)) {
            EXPECT_LT(lightestLive + 80, darkestDead);
        }
        EXPECT_LT(lightestLive, 80);
    }
}

TEST(PalettePicturePainting, HoverFramesThePictureUntilTheMouseLeavesOrHitTestingGoesOff)
{
    auto enter = [](PalettePicture &picture) {
        QEnterEvent event(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QCoreApplication::sendEvent(&picture, &event);
    };
    auto leave = [](PalettePicture &picture) {
        QEvent event(QEvent::Leave);
        QCoreApplication::sendEvent(&picture, &event);
    };
    struct Case {
        const char *what;
        std::function<void(PalettePicture &)> prepare;
        bool framed;
    };
    const Case cases[] = {
        {"never entered", {}, false},
        {"entered", enter, true},
        {"entered and left", [&](PalettePicture &p) { enter(p); leave(p); }, false},
        {"entered, hit testing off", [&](PalettePicture &p) { enter(p); p.setHitTest(false); },
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QImage image = paint(8, {40, 40}, 1, c.prepare);
        EXPECT_EQ(isAccent(pixelAt(image, {0, 20})), c.framed);
        EXPECT_EQ(isAccent(pixelAt(image, {39, 20})), c.framed);
    }
}

} // namespace

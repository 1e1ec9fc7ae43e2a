/*
 * Holds the palette's arrangement as a constant table and builds a picture widget from a row of
 * it. A caller walks the rows, finds the panel each one names, and passes row and panel to
 * createPalettePicture.
 */
#include "view/PaletteLayout.h"

#include "view/PalettePicture.h"

namespace vetrolia {

namespace {

// Tags and object names are each unique here, and a tag selects the shape drawn, so a changed tag
// changes the picture but not its place.
constexpr PaletteItem Layout[] = {
    {"JobbraLeImage", 18, "BalPanel", QRect(2, 4, 62, 197)},
    {"Image4Fcsillag", 22, "BalPanel", QRect(0, 212, 34, 106)},
    {"fuggolegesImage", 11, "BalPanel", QRect(37, 204, 23, 133)},
    {"ZedImage", 7, "BalPanel", QRect(18, 340, 42, 41)},
    {"JobbraFelmage", 5, "BalPanel", QRect(2, 394, 62, 197)},

    {"ImageGunFelJobb_tukor", 19, "JobbPanel", QRect(2, 4, 62, 197)},
    {"ImageGunFelJobb", 4, "JobbPanel", QRect(2, 386, 62, 197)},

    {"lepegeto_b_j_le_Image", 13, "FelsoPanel", QRect(18, 18, 42, 42)},
    {"ImageGunBalra", 1, "FelsoPanel", QRect(64, 0, 197, 62)},
    {"TombImage", 8, "FelsoPanel", QRect(266, 38, 23, 22)},
    {"koronaImage", 3, "FelsoPanel", QRect(296, 34, 26, 26)},
    {"Image4VCsillag", 23, "FelsoPanel", QRect(328, 30, 102, 29)},
    {"vizszintesImage", 10, "FelsoPanel", QRect(434, 38, 174, 20)},
    {"ImageGunJobbra", 2, "FelsoPanel", QRect(620, 0, 197, 62)},
    {"lepegeto_jobbrol_balra_fel_image", 14, "FelsoPanel", QRect(823, 18, 42, 42)},

    {"lepegeto_balrol_jobbra_fel_image", 15, "AlsoPanel", QRect(18, 2, 42, 42)},
    {"ImageGunBalra_tukor", 17, "AlsoPanel", QRect(62, 2, 197, 62)},
    {"ujlepegetoImage", 25, "AlsoPanel", QRect(263, 2, 37, 37)},
    {"ujnagyImage", 24, "AlsoPanel", QRect(303, 2, 81, 36)},
    {"GunImageJobbra_tukor", 16, "AlsoPanel", QRect(620, 2, 197, 62)},
    {"lepegeto_balra_fel", 12, "AlsoPanel", QRect(823, 2, 42, 42)},
};

} // namespace

// The table has static storage, so the span stays valid for the whole run.
std::span<const PaletteItem> paletteLayout() { return Layout; }

// Does not read item.panel: the caller must pass the matching widget, which then owns the picture.
// Qt leaves a child added to a panel already on screen hidden until it is shown.
PalettePicture *createPalettePicture(const PaletteItem &item, QWidget *panel)
{
    auto *picture = new PalettePicture(*vetrolia::findPaletteShape(item.tag), panel);
    picture->setObjectName(QString::fromLatin1(item.objectName));
    picture->setGeometry(item.geometry);
    return picture;
}

} // namespace vetrolia

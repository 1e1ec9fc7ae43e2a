// The four whole-board presets of the menu "Alakzatok".
//
// Each replaces the visible board at once. None touches the timer, the
// generation counter or the undo list; the random and full presets also empty
// the grid's texts, the gun presets leave them as they are.
#pragma once

#include "core/Board.h"
#include "core/CellText.h"
#include "core/Random.h"

#include <cstdint>

namespace vetrolia {

// Where the upright guns go: see Presets.cpp.
inline constexpr CellPosition UprightGunUpRightAt{25, 25};
inline constexpr CellPosition UprightGunUpLeftAt{79, 25};

// Two guns facing each other along the top (Tags 1 and 2) and a block where
// their streams meet; newmat becomes mat in all 18000 cells.
void Fomatrix_Glosper1_INI(FOMATRIX &mat, FOMATRIX &newmat, BoardSize size);

// Two upright guns (Tags 5 and 4); PresetMarker := 3; newmat becomes mat.
void Fomatrix_Glosper_Fuggoleges(FOMATRIX &mat, FOMATRIX &newmat, BoardSize size,
                                 std::uint8_t &PresetMarker);

// Empties the texts, then one Random(2) per visible cell, columns outer:
// 0 live, 1 dead. newmat becomes mat.
void Fomatrix_Random(FOMATRIX &mat, FOMATRIX &newmat, BoardSize size, CellTexts &texts,
                     RandomGenerator &random);

// PresetMarker := 2; empties the texts; every visible cell live in both boards.
void Fomatrix_FULL(FOMATRIX &mat, FOMATRIX &newmat, BoardSize size, CellTexts &texts,
                   std::uint8_t &PresetMarker);

} // namespace vetrolia

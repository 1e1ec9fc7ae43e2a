// Small Life patterns for the engine's tests, drawn row by row: "O" a live
// cell, "." a dead one.
#pragma once

#include <string>
#include <vector>

using Picture = std::vector<std::string>;

inline const Picture Block = {"OO", "OO"};
inline const Picture Beehive = {".OO.", "O..O", ".OO."};
inline const Picture Blinker = {"OOO"};
inline const Picture GliderDownRight = {".O.", "..O", "OOO"};
// Period 3.
inline const Picture Pulsar = {"..OOO...OOO..", ".............", "O....O.O....O", "O....O.O....O",
                               "O....O.O....O", "..OOO...OOO..", ".............", "..OOO...OOO..",
                               "O....O.O....O", "O....O.O....O", "O....O.O....O", ".............",
                               "..OOO...OOO.."};
// Period 15.
inline const Picture Pentadecathlon = {"..O....O..", "OO.OOOO.OO", "..O....O.."};

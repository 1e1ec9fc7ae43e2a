// Boards drawn as rows of '.' and 'O', for comparisons that print readably.
#pragma once

#include "core/Board.h"

#include <string>
#include <vector>

// The visible board as rows of '.' and 'O', trailing dead rows and columns trimmed.
inline std::vector<std::string> boardPicture(const vetrolia::FOMATRIX &board, vetrolia::BoardSize size)
{
    std::vector<std::string> rows;
    for (int r = 0; r < size.rows; ++r) {
        std::string row;
        for (int c = 0; c < size.cols; ++c)
            row.push_back(board.alive(c, r) ? 'O' : '.');
        row.erase(row.find_last_not_of('.') + 1);
        rows.push_back(row);
    }
    while (!rows.empty() && rows.back().empty())
        rows.pop_back();
    return rows;
}

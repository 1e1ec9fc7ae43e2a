/*
 * Keeps each entry in two containers, a vector for the order and a hash set for lookup. Both must
 * change together, or membership would disagree with the list.
 */
#include "core/UndoList.h"

#include <algorithm>
#include <charconv>

namespace vetrolia {

std::string undoKey(int col, int row)
{
    return std::to_string(col) + ';' + std::to_string(row);
}

std::optional<CellPosition> parseUndoKey(std::string_view key)
{
    const auto split = key.find(';');
    if (split == std::string_view::npos)
        return std::nullopt;
    CellPosition cell;
    const char *colEnd = key.data() + split;
    const char *end = key.data() + key.size();
    const auto col = std::from_chars(key.data(), colEnd, cell.col);
    const auto row = std::from_chars(colEnd + 1, end, cell.row);
    // from_chars stops at the first character it cannot use, so the pointer checks refuse "3x;4"
    // and "3;4;5".
    if (col.ec != std::errc{} || col.ptr != colEnd || row.ec != std::errc{} || row.ptr != end)
        return std::nullopt;
    return cell;
}

bool UndoList::ismetlodesek_ellenorzese(std::string_view key) const
{
    return members_.find(std::string(key)) != members_.end();
}

bool UndoList::appendIfAbsent(std::string key)
{
    // The set takes a copy because key is moved into the vector below.
    if (!members_.insert(key).second)
        return false;
    entries_.push_back(std::move(key));
    return true;
}

void UndoList::removeLast()
{
    // Erased from the set first, while back() still refers to a live string.
    members_.erase(entries_.back());
    entries_.pop_back();
}

// Erased cells are mostly recent ones, so the search starts from the newest.
bool UndoList::remove(int col, int row)
{
    const std::string key = undoKey(col, row);
    if (members_.erase(key) == 0)
        return false;
    // base() points one past the element found, hence the - 1.
    entries_.erase(std::find(entries_.rbegin(), entries_.rend(), key).base() - 1);
    return true;
}

} // namespace vetrolia

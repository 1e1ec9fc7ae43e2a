// The undo list: cells switched on by editing, newest last.
//
// Entries are texts "column;row". An entry is appended only when absent. Undo
// removes the newest; erasing a cell removes that cell's entry wherever it
// stands, so a later undo does not spend itself on a dead cell. A digit-mode board can add up
// to 18000 entries at once, so membership is answered from a hash set while
// the vector keeps the order.
#pragma once

#include "core/Board.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace vetrolia {

// The entry text of a cell: decimal column, ";", decimal row.
std::string undoKey(int col, int row);
// Reads an entry text back; nullopt when it is not "int;int".
std::optional<CellPosition> parseUndoKey(std::string_view key);

class UndoList {
public:
    // True when an entry equal to key is present (exact comparison).
    bool ismetlodesek_ellenorzese(std::string_view key) const;
    // Appends key unless it is present; returns whether it was appended.
    bool appendIfAbsent(std::string key);
    bool appendIfAbsent(int col, int row) { return appendIfAbsent(undoKey(col, row)); }

    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }
    const std::string &last() const { return entries_.back(); }
    const std::vector<std::string> &entries() const { return entries_; }
    // Removes the newest entry; precondition: !empty().
    void removeLast();
    // Removes the cell's entry if there is one; returns whether there was.
    bool remove(int col, int row);

private:
    std::vector<std::string> entries_;
    std::unordered_set<std::string> members_;
};

} // namespace vetrolia

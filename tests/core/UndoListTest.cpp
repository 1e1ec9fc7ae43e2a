// The undo list: entry texts, exact membership, append-if-absent and removal
// newest first.
#include "core/UndoList.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vetrolia {
namespace {

TEST(UndoKey, IsColumnSemicolonRowWithoutPadding)
{
    EXPECT_EQ(undoKey(12, 7), "12;7");
    EXPECT_EQ(undoKey(0, 0), "0;0");
    EXPECT_EQ(undoKey(179, 99), "179;99");
}

TEST(UndoKey, ParsesBackWhatItWrites)
{
    // The cells include both extremes of the 180 x 100 array, 0;0 and 179;99.
    for (const CellPosition cell : {CellPosition{0, 0}, {12, 7}, {179, 99}, {3, 40}}) {
        const auto parsed = parseUndoKey(undoKey(cell.col, cell.row));
        ASSERT_TRUE(parsed.has_value()) << undoKey(cell.col, cell.row);
        EXPECT_EQ(*parsed, cell);
    }
}

TEST(UndoKey, RejectsTextsThatAreNotTwoNumbers)
{
    // The whole text has to be used up: a valid start as in "12;7x" is not enough, and blanks are
    // refused even before a number.
    for (const std::string_view text : {"", "12", "12;", ";7", "a;7", "12;7x", "12;;7", "12,7", " 12;7", "12; 7"})
        EXPECT_EQ(parseUndoKey(text), std::nullopt) << '"' << text << '"';
}

TEST(UndoList, EmptyListHoldsNothing)
{
    const UndoList list;
    EXPECT_TRUE(list.empty());
    EXPECT_FALSE(list.ismetlodesek_ellenorzese("10;5"));
    EXPECT_FALSE(list.ismetlodesek_ellenorzese(""));
}

TEST(UndoList, MembershipIsAnExactMatchOfTheWholeText)
{
    UndoList list;
    list.appendIfAbsent(10, 5);

    EXPECT_TRUE(list.ismetlodesek_ellenorzese("10;5"));
    // "10;05" gives the same numbers but is another text. "0;5" is part of "10;5", and "10;5" is
    // part of "110;5", so a substring search would wrongly report both.
    for (const std::string_view other : {"10;05", "5;10", "10;5 ", "10;", "0;5", "110;5", "10;50"})
        EXPECT_FALSE(list.ismetlodesek_ellenorzese(other)) << '"' << other << '"';
}

TEST(UndoList, AppendingAPresentEntryKeepsOne)
{
    UndoList list;
    EXPECT_TRUE(list.appendIfAbsent(3, 4));
    EXPECT_TRUE(list.appendIfAbsent(5, 6));
    EXPECT_FALSE(list.appendIfAbsent(3, 4));
    // The text overload has to find an entry that was added by column and row, so both forms share
    // one membership.
    EXPECT_FALSE(list.appendIfAbsent("5;6"));

    EXPECT_EQ(list.entries(), (std::vector<std::string>{"3;4", "5;6"}));
}

TEST(UndoList, RemovesNewestFirstAndForgetsRemovedEntries)
{
    UndoList list;
    list.appendIfAbsent(1, 1);
    list.appendIfAbsent(2, 2);
    list.appendIfAbsent(3, 3);
    EXPECT_EQ(list.last(), "3;3");

    // Removal has to update both the order and the membership; a key left behind would make the
    // later append of 3;3 fail.
    list.removeLast();
    EXPECT_EQ(list.last(), "2;2");
    EXPECT_FALSE(list.ismetlodesek_ellenorzese("3;3"));
    EXPECT_TRUE(list.ismetlodesek_ellenorzese("1;1"));
    EXPECT_TRUE(list.ismetlodesek_ellenorzese("2;2"));

    // A cell switched on again after its undo is a new entry at the end.
    EXPECT_TRUE(list.appendIfAbsent(3, 3));
    // 2;2 is still held, so it is refused and keeps its place instead of moving to the end.
    EXPECT_FALSE(list.appendIfAbsent(2, 2));
    EXPECT_EQ(list.entries(), (std::vector<std::string>{"1;1", "2;2", "3;3"}));

    // Three entries are held at this point, so three removals empty the list exactly.
    list.removeLast();
    list.removeLast();
    list.removeLast();
    EXPECT_TRUE(list.empty());
    EXPECT_FALSE(list.ismetlodesek_ellenorzese("1;1"));
}

// An erased cell leaves the list from wherever it stands; the others keep
// their order, and the cell painted again comes back as the newest.
TEST(UndoList, RemovingACellKeepsTheOthersInOrder)
{
    UndoList list;
    for (int i = 1; i <= 4; ++i)
        list.appendIfAbsent(i, i);
    EXPECT_TRUE(list.remove(2, 2));
    // The result tells whether an entry was there: 2;2 has just gone and 9;9 was never added, so
    // both calls return false and change nothing.
    EXPECT_FALSE(list.remove(2, 2));
    EXPECT_FALSE(list.remove(9, 9));
    EXPECT_EQ(list.entries(), (std::vector<std::string>{"1;1", "3;3", "4;4"}));
    EXPECT_FALSE(list.ismetlodesek_ellenorzese("2;2"));
    EXPECT_TRUE(list.appendIfAbsent(2, 2));
    EXPECT_EQ(list.last(), "2;2");
    // This time 2;2 is the newest entry, so taking it out by cell must also move last() back to
    // 4;4.
    EXPECT_TRUE(list.remove(2, 2));
    EXPECT_EQ(list.last(), "4;4");
}

} // namespace
} // namespace vetrolia

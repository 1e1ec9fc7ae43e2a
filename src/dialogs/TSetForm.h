// The settings dialog "Beállítások": the visual style and the seven colours.
//
// Created once at start-up after the main window and kept until exit; closing
// only hides it, and the chosen swatch row, colours and title stay for the
// next showing. The colours (LColor) are the main window's own seven,
// edited in place; every change repaints the board.
//
// A colour picked in ColorListBox1 goes to the swatch row last clicked in
// StringGrid1 (row 0 at first), or to the board's text colour after a click
// on the sample in StringGrid2, until a swatch row is clicked again.
//
// Left of the buttons, the bottom strip holds the language of the program's
// texts, which changes at once.
//
// The bottom strip also holds the rule the board runs by: a named rule picked
// from the list, or one typed in either notation, applies at once; a typed
// text that is no usable rule stays in the field, framed red with the reason
// as its tool tip, and the rule in use stays. Each activation shows the rule
// in use again, as each showing does: loading a pattern can change the rule
// while the dialog is open.
//
// Everything can be done from the keyboard. Tab goes from the styles through
// the six swatches and the sample, one stop each, to the colours, the
// buttons and the rule; Enter in the rule field applies it as typing does;
// Space or Enter on a swatch or the sample chooses it as a click
// does. Only a real choice changes a colour: a click, Space or Enter, or a
// key that moves to another colour, never the focus arriving. The row the
// keys act on carries a dotted frame in every style.
#pragma once

#include "core/Colours.h"
#include "core/Rule.h"

#include <QBrush>
#include <QDialog>
#include <QRect>

#include <array>
#include <cstdint>

class QComboBox;
class QKeyEvent;
class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace vetrolia {

class SettingsHost;

class TSetForm : public QDialog {
    Q_OBJECT

public:
    // The colours the program starts with before any settings are read.
    static constexpr std::array<std::uint32_t, 7> DefaultColours = DefaultCellColours;
    static constexpr const char *SampleText = "10 ♔♕☻ ☻";

    // Runs the dialog's start-up (FormCreate) against the main window.
    TSetForm(SettingsHost &host, QWidget *parent);

    std::array<std::uint32_t, 7> &LColor; // the main window's colours
    std::uint8_t SelectedRow = 0;          // the swatch row the next pick changes
    bool SrtingGRidekFontSzinei = false;   // "string grids' font colours": the next pick changes the text colour
    QBrush aRowColorSET;                   // the brush a swatch row is painted with
    QRect aNewRectFSET;                    // the rectangle it fills

    QWidget *FelsoPanel = nullptr;            // the top strip with the caption
    QLabel *Label1 = nullptr;                 // "Beállítások"
    QListWidget *ListBox1 = nullptr;          // the style books
    QListWidget *ColorListBox1 = nullptr;     // the named colours to pick from
    QTableWidget *StringGrid1 = nullptr;      // the six cell-colour swatches
    QTableWidget *StringGrid2 = nullptr;      // the text colour's sample
    QWidget *AlsoPanel = nullptr;             // the bottom strip with the buttons
    QPushButton *CloseButton = nullptr;
    QPushButton *DefaultColorsButton = nullptr;
    QLabel *RuleLabel = nullptr;              // "Szabály:"
    QComboBox *RuleComboBox = nullptr;        // the named rules; any rule may be typed
    QLabel *LanguageLabel = nullptr;          // "Nyelv:"
    QComboBox *LanguageComboBox = nullptr;    // "Magyar", "English": each in its own language

    // Gives the dialog the style book of that number and shows it as the
    // list's current row; outside 0..8 no style and no current row.
    void setStyleBook(int number);
    // "default colours, cells": the seven colours to the defaults, here and in the main window.
    void DEfaultColorsCElls();
    void setSampleTextColor(std::uint32_t argb);
    std::uint32_t sampleTextColor() const { return sampleTextColor_; }

    // --- Handlers ------------------------------------------------------------
    void FormActivate();
    void FormKeyDown(QKeyEvent *event);
    void ListBox1Click();
    void ListBox1KeyUp(QKeyEvent *event);
    void StringGrid1CellClick(int column, int row);
    void StringGrid2CellClick();
    void ColorListBox1Click();
    void ColorListBox1KeyUp(QKeyEvent *event);
    void StringGrid1DrawColumnCell(QPainter &painter, int column, const QRect &bounds, int row);
    void DefaultColorsButtonClick();
    void CloseButtonClick();
    void RuleComboBoxChange(int index); // a named rule picked from the list
    void RuleComboBoxTyping();          // the field's text, checked as typed
    void LanguageComboBoxChange(int index);

protected:
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void FormCreate();
    void buildLists();
    void buildGrids();
    void buildButtons();
    QWidget *stripRow(const QRect &place, int leftMargin, int rightMargin);
    void buildRuleChoice();
    void buildLanguageChoice();
    // Sets the dialog's texts in the language in use.
    void retranslate();
    void showRule();
    void showChosenRule(const LifeRule &rule);
    void markRuleField(const QString &refusal);
    void dressPlainGrids(bool plain);
    void markTarget(QPainter &painter, const QRect &cell, const QColor &frame) const;

    SettingsHost &host_;
    std::uint32_t sampleTextColor_ = DefaultColours[6];
    // Keys pressed in the colour list and not yet released there, and its
    // current row when the first of them went down or the last pick was made.
    int colourKeysDown_ = 0;
    int colourRowBeforeKeys_ = -1;
};

} // namespace vetrolia

#pragma once
// Lets the controls of a window drawn at fixed places take the room their texts need at the
// user's font, without one control ever covering another.
//
// - Each control remembers its designed place (pixels within its parent) the first time it is
//   seen; the designed places say which controls stand beside or below which.
// - A control whose text would be cut grows: labels, check boxes, options and buttons widen, a
//   wrapping label grows downwards, one-line boxes and buttons grow to the font's height.
// - A label beside a box stands right-aligned, its right edge 60 twips left of the box, and is only
//   as wide as its text needs (or its own designed width, when it has one).
// - Where a grown control now reaches into a neighbour it was designed clear of, the neighbour's
//   column (everything of the same parent at or beyond the neighbour, labels with their boxes)
//   moves right, or its rows move down. Frames and tab controls grow with what they hold, and the
//   window grows beyond its designed client size by as much as its controls need.
class QLabel;
class QLineEdit;
class QSize;
class QString;
class QWidget;

namespace tesk {

// A caption as it is shown: "&&" as "&", the mnemonic marks dropped, trimmed.
QString WithoutMnemonic(QString text);

// Remembers the control's present place as the one it was designed for.
void RememberDesignedPlace(QWidget* w);

// Marks `label` as the label of `box` (both children of one parent); `width` is the label's own
// width in pixels, 0 when it takes only what its text needs.
void SetBuddyLabel(QLabel* label, QWidget* box, int width);

// Marks a value box (a number the user types or a file holds): besides its designed characters it
// takes the room its whole present value needs whenever the window is fitted.
void ShowWholeValue(QLineEdit* box);

// The client size the window was designed for; FitToText never makes it smaller. For a window
// with a scrolling page (ScreenFit.h), `window` is the page.
void SetDesignedClientSize(QWidget* window, const QSize& size);

// Applies the rules above to every control under `window` (on its scrolling page, where it has
// one, which then takes the size and the window with it). Safe to call again after a text has
// changed: controls only grow or move away from each other.
void FitToText(QWidget* window);

// The size of a window laid out by Qt's layouts, designed in pixels at the program's font at 96
// dpi, at the window's font: as many digits wide and text lines high as designed, never smaller.
QSize ScaledToText(const QWidget* window, const QSize& designed);

}  // namespace tesk
